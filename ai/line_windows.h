// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"

#include <array>
#include <cstdint>

namespace stapelino {

struct CellOffset {
    int8_t dc;
    int8_t dr; // +1 is the cell below
};

// Four aligned cells through an examined cell, told by the other three cells
// relative to it (in step order) and by where the examined cell may lie so
// that all four stay on the board.
struct LineWindow {
    std::array<CellOffset, 3> others;
    int8_t minCol, maxCol, minRow, maxRow;

    constexpr bool fits(int col, int row) const {
        return col >= minCol && col <= maxCol && row >= minRow && row <= maxRow;
    }
};

constexpr int WindowsPerCell = 16;

// The sixteen windows of a cell in the one order every test visits them:
// vertical, horizontal, falling, rising; in each the examined cell is the
// 1st, 2nd, 3rd and 4th cell along the step.
inline constexpr std::array<LineWindow, WindowsPerCell> LineWindows = {{
    {{{{0, 1}, {0, 2}, {0, 3}}}, 1, 7, 1, 3},       // 1  vertical, top
    {{{{0, -1}, {0, 1}, {0, 2}}}, 1, 7, 2, 4},      // 2
    {{{{0, -2}, {0, -1}, {0, 1}}}, 1, 7, 3, 5},     // 3
    {{{{0, -3}, {0, -2}, {0, -1}}}, 1, 7, 4, 6},    // 4  vertical, bottom
    {{{{1, 0}, {2, 0}, {3, 0}}}, 1, 4, 1, 6},       // 5  horizontal, left
    {{{{-1, 0}, {1, 0}, {2, 0}}}, 2, 5, 1, 6},      // 6
    {{{{-2, 0}, {-1, 0}, {1, 0}}}, 3, 6, 1, 6},     // 7
    {{{{-3, 0}, {-2, 0}, {-1, 0}}}, 4, 7, 1, 6},    // 8  horizontal, right
    {{{{1, 1}, {2, 2}, {3, 3}}}, 1, 4, 1, 3},       // 9  falling, upper left
    {{{{-1, -1}, {1, 1}, {2, 2}}}, 2, 5, 2, 4},     // 10
    {{{{-2, -2}, {-1, -1}, {1, 1}}}, 3, 6, 3, 5},   // 11
    {{{{-3, -3}, {-2, -2}, {-1, -1}}}, 4, 7, 4, 6}, // 12 falling, lower right
    {{{{1, -1}, {2, -2}, {3, -3}}}, 1, 4, 4, 6},    // 13 rising, lower left
    {{{{-1, 1}, {1, -1}, {2, -2}}}, 2, 5, 3, 5},    // 14
    {{{{-2, 2}, {-1, 1}, {1, -1}}}, 3, 6, 2, 4},    // 15
    {{{{-3, 3}, {-2, 2}, {-1, 1}}}, 4, 7, 1, 3},    // 16 rising, upper right
}};

struct CellPosition {
    int8_t col;
    int8_t row;
};

// The windows of one cell that fit on the board, still in table order, with
// their other cells as board positions. Worked out once for all 42 cells, so
// the tests, which visit every window of a cell many times per decision, need
// no bounds checks.
struct FittingWindows {
    int count = 0;
    std::array<std::array<CellPosition, 3>, WindowsPerCell> others{};
};

inline constexpr std::array<FittingWindows, Columns* Rows> FittingWindowTable = [] {
    std::array<FittingWindows, Columns * Rows> table{};
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            FittingWindows& cell = table[(col - 1) * Rows + (row - 1)];
            for (const LineWindow& window : LineWindows) {
                if (!window.fits(col, row)) {
                    continue;
                }
                for (int k = 0; k < 3; ++k) {
                    cell.others[cell.count][k] = {static_cast<int8_t>(col + window.others[k].dc),
                                                  static_cast<int8_t>(row + window.others[k].dr)};
                }
                ++cell.count;
            }
        }
    }
    return table;
}();

inline const FittingWindows& fittingWindows(int col, int row) {
    return FittingWindowTable[(col - 1) * Rows + (row - 1)];
}

// True when some window of (col, row) fits on the board and its three other
// cells all hold `colour`. The cell itself is not looked at.
bool CompletesFour(const Board& board, int col, int row, uint8_t colour);

} // namespace stapelino
