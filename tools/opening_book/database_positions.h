// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"

#include <string>
#include <vector>

namespace stapelino::book {

// Every position with `pieces` pieces that a game can reach without a line
// of four, one per mirror pair in its canonical orientation, sorted by key.
std::vector<solver::Position> reachablePositions(int pieces);

// The positions whose outcome the opening database keeps: reachable with
// `pieces` pieces, the side to move without a four at once (for 8 pieces
// 77,715; the classic set of 67,557 leaves out those where it must block,
// too).
std::vector<solver::Position> outcomePositions(int pieces);

// A move list that reaches pos from the empty board, red first, as
// stapelino-analyse reads it ("4453"); empty for the empty board. Assumes
// pos is reachable without a line of four, as every stored position is.
std::string movesOf(const solver::Position& pos);

} // namespace stapelino::book
