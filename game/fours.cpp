// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/fours.h"

namespace stapelino {

namespace {

struct Direction {
    int dc, dr;
    int firstColMin, firstColMax, firstRowMin, firstRowMax;
};

// In scan order: horizontal, vertical, falling diagonal (down to the right),
// rising diagonal (up to the right). The ranges keep all four cells on the board.
constexpr Direction Directions[] = {
    {1, 0, 1, 4, 1, 6},
    {0, 1, 1, 7, 1, 3},
    {1, 1, 1, 4, 1, 3},
    {1, -1, 1, 4, 4, 6},
};

constexpr int LineLength = 4;

} // namespace

uint8_t markFours(const Board& board, Board& winMask, uint8_t marker) {
    uint8_t found = Empty;
    for (const Direction& d : Directions) {
        for (int col = d.firstColMin; col <= d.firstColMax; ++col) {
            for (int row = d.firstRowMin; row <= d.firstRowMax; ++row) {
                const uint8_t code = board.at(col, row);
                bool line = code != Empty;
                for (int k = 1; k < LineLength && line; ++k) {
                    line = board.at(col + k * d.dc, row + k * d.dr) == code;
                }
                if (!line) {
                    continue;
                }
                for (int k = 0; k < LineLength; ++k) {
                    winMask.set(col + k * d.dc, row + k * d.dr, marker);
                }
                found = code;
            }
        }
    }
    return found;
}

} // namespace stapelino
