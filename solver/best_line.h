// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/oracle.h"
#include "solver/position.h"

#include <optional>
#include <stop_token>
#include <vector>

namespace stapelino::solver {

// One perfect game from pos: the columns (0..6) in the order played, each
// the leftmost column of the best exact value in its position (the fastest
// win, else a draw, else the slowest loss), until a move completes a four or
// fills the board. So a win with the n-th piece from now takes 2n - 1 moves,
// a loss 2n, and a draw fills the board. Nothing when `stop` cut it short.
// Assumes nobody has won yet and the board is not full.
std::optional<std::vector<int>> bestLine(Oracle& oracle, Position pos, std::stop_token stop = {});

} // namespace stapelino::solver
