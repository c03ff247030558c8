// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/move_rules.h"

#include "game/fours.h"

namespace stapelino {

MoveOutcome applyMove(Board& board, Board& winMask, GameResult gameResult, Side player, int col) {
    MoveOutcome outcome;
    outcome.result = gameResult;
    if (!board.isOpen(col) || gameResult != GameResult::Running) {
        return outcome;
    }
    outcome.placed = true;
    outcome.row = board.landingRow(col);
    board.set(col, outcome.row, pieceOf(player));

    // Only lines through the new piece can be new, so every line found is the
    // mover's and every one of them stays lit when the board is dimmed.
    if (markFours(board, winMask, pieceOf(player)) != Empty) {
        outcome.result = winFor(player);
    } else if (board.isFull()) {
        outcome.result = GameResult::Draw;
    }
    return outcome;
}

void dimFinishedBoard(Board& board, const Board& winMask) {
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            if (board.at(col, row) != Empty) {
                board.set(col, row, board.at(col, row) + DimOffset);
            }
            if (winMask.at(col, row) != Empty) {
                board.set(col, row, winMask.at(col, row));
            }
        }
    }
}

} // namespace stapelino
