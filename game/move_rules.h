// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"
#include "game/game_result.h"
#include "game/side.h"

namespace stapelino {

struct MoveOutcome {
    bool placed = false; // false: the column was full or the game already over
    int row = 0;         // landing row of the piece when placed
    GameResult result = GameResult::Running;
};

// Drops a piece of `player` into `col` and judges the board: every line of
// four is marked in winMask with the player's code and wins the game for the
// player (also when it fills the board); a full board without one is a draw.
// Nothing changes when the column is full or `gameResult` says the game is over.
MoveOutcome applyMove(Board& board, Board& winMask, GameResult gameResult, Side player, int col);

// The finished board shows every piece dimmed except the winning lines.
void dimFinishedBoard(Board& board, const Board& winMask);

} // namespace stapelino
