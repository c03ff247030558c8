// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/board.h"

namespace stapelino {

bool Board::isFull() const {
    for (int col = 1; col <= Columns; ++col) {
        if (isOpen(col)) {
            return false;
        }
    }
    return true;
}

int Board::landingRow(int col) const {
    for (int row = BottomRow; row > TopRow; --row) {
        if (at(col, row) == Empty) {
            return row;
        }
    }
    return TopRow;
}

} // namespace stapelino
