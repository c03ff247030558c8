// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/database_fault.h"

#include <QString>

#include <vector>

namespace stapelino {

// The analysis window's one line about refused opening databases (a file's,
// then the built-in one's when it failed too), in German: "Die
// Eröffnungsdatenbank ~/… ist beschädigt (Prüfsumme falsch); es wird die
// eingebaute benutzt."
QString databaseRefusalWords(const std::vector<solver::DatabaseRefusal>& refused);

} // namespace stapelino
