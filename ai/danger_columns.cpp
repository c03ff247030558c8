// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/danger_columns.h"

#include "ai/line_windows.h"

namespace stapelino {

void runDangerTest(const Board& board, DecisionState& state) {
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow + 1; row <= BottomRow; ++row) {
            if (board.isLandingCell(col, row) &&
                CompletesFour(board, col, row - 1, state.oppPiece())) {
                state.Sperre[col] = 1;
            }
        }
    }
}

} // namespace stapelino
