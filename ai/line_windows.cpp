// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/line_windows.h"

namespace stapelino {

bool CompletesFour(const Board& board, int col, int row, uint8_t colour) {
    const FittingWindows& windows = fittingWindows(col, row);
    for (int n = 0; n < windows.count; ++n) {
        const auto& [a, b, c] = windows.others[n];
        // Counted rather than short-circuited: all three cells are read
        // anyway, and this spares branches.
        const int held = (board.at(a.col, a.row) == colour) + (board.at(b.col, b.row) == colour) +
                         (board.at(c.col, c.row) == colour);
        if (held == 3) {
            return true;
        }
    }
    return false;
}

} // namespace stapelino
