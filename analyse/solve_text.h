// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/value.h"

#include <string>
#include <string_view>
#include <vector>

namespace stapelino {

// The answer to one position: a line per column, then the best ones.
//   1: loss 2
//   ...
//   7: full
//   best: 3 5
std::string solveReport(const solver::ColumnValues& values);

// The same for outcomes: "1: loss", ..., "best: 4".
std::string outcomesReport(const solver::ColumnOutcomes& outcomes);

// The answer to one line of a batch: the position as given, then the seven
// fields, separated by spaces.
std::string batchLine(std::string_view position, const solver::ColumnValues& values);
std::string batchLine(std::string_view position, const solver::ColumnOutcomes& outcomes);

// A line of play (columns 0..6) as a move list: "3361".
std::string moveList(const std::vector<int>& line);

} // namespace stapelino
