// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/completing_columns.h"

#include "ai/line_windows.h"

namespace stapelino {

namespace {

// The lowest column whose landing cell completes a four for `colour`, or 0.
int firstCompletingColumn(const Board& board, uint8_t colour) {
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            if (board.isLandingCell(col, row) && CompletesFour(board, col, row, colour)) {
                return col;
            }
        }
    }
    return 0;
}

} // namespace

void runBlockTest(const Board& board, DecisionState& state) {
    if (const int col = firstCompletingColumn(board, state.oppPiece())) {
        state.Merker2 = true;
        state.DrawCol = static_cast<uint8_t>(col);
    }
}

void runWinTest(const Board& board, DecisionState& state) {
    if (const int col = firstCompletingColumn(board, state.ownPiece())) {
        state.Merker1 = true;
        state.DrawCol = static_cast<uint8_t>(col);
    }
}

} // namespace stapelino
