// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/database_fault.h"
#include "solver/opening_database.h"

#include <cstddef>
#include <optional>
#include <string>

namespace stapelino::solver {

// The largest database file read: far above any database this program makes
// (the built-in one takes about 4 MB), low enough that a wrong file costs no
// noticeable memory or time.
constexpr size_t MaxDatabaseFileBytes = size_t{64} << 20;

// Reads the database file at `path` into `into` (OpeningDatabase::load:
// header, sections' tables and checksum). Anything but a regular file (a
// FIFO, a device) and a file over MaxDatabaseFileBytes are refused before a
// byte is read; the magic and version are checked before the rest is read.
// On failure returns why, with `path`, and leaves `into` empty.
[[nodiscard]] std::optional<DatabaseRefusal> readDatabaseFile(const std::string& path,
                                                              OpeningDatabase& into);

} // namespace stapelino::solver
