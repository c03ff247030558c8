// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"
#include "game/side.h"
#include "solver/position.h"

namespace stapelino::solver {

// The solver's position of a game board with `toMove` to move. Dimmed pieces
// (codes 3 and 4) count as pieces of their colour, since the game only dims
// pieces that stand on the board. Assumes no piece floats above an empty
// cell; the piece counts are not checked, the solver plays on from whatever
// stands there with `toMove` first.
Position positionFromBoard(const Board& board, Side toMove);

// The game board of pos, whose side to move is `toMove`; plain piece codes.
Board boardFromPosition(const Position& pos, Side toMove);

} // namespace stapelino::solver
