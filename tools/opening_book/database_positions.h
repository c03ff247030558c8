// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"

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

} // namespace stapelino::book
