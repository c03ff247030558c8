// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/solver.h"

#include <array>
#include <string>
#include <string_view>

namespace stapelino {

using ColumnValues = std::array<solver::ColumnValue, solver::Position::Width>;

// One column's value in words: "win 3", "loss 2", "draw", "full".
std::string valueInWords(const solver::ColumnValue& value);

// One column's value as a single field: "+3", "-2", "0", "x".
std::string valueField(const solver::ColumnValue& value);

// The answer to one position: a line per column, then the best ones.
//   1: loss 2
//   ...
//   7: full
//   best: 3 5
std::string solveReport(const ColumnValues& values);

// The answer to one line of a batch: the position as given, then the seven
// fields, separated by spaces.
std::string batchLine(std::string_view position, const ColumnValues& values);

} // namespace stapelino
