// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace stapelino::solver {

// The cores this process may run on, as nproc counts them: those of its
// CPU affinity (taskset, a container's cpuset), not all of the machine's;
// at least 1. "Every core" means these.
int usableCores();

} // namespace stapelino::solver
