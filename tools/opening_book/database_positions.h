// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"

#include <vector>

namespace stapelino::book {

// Every position with `pieces` pieces that a game can reach without a line
// of four, one per mirror pair in its canonical orientation, sorted by key.
std::vector<solver::Position> reachablePositions(int pieces);

// The side to move has no choice worth storing: it wins at once, or must
// block the opponent's four (or cannot, and loses).
bool isForced(const solver::Position& pos);

// The positions whose outcome the opening database keeps: reachable with
// `pieces` pieces and not forced (for 8 pieces, the classic set of 67,557).
std::vector<solver::Position> outcomePositions(int pieces);

} // namespace stapelino::book
