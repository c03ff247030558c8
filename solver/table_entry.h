// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"
#include "solver/transposition_table.h"
#include "solver/value.h"

#include <algorithm>
#include <cstdint>

namespace stapelino::solver {

// What the search keeps of a position in the table: both bounds of its
// score, since the null-window probes of one solve meet the same positions
// from both sides, and the column of the move that reached the lower bound,
// the likeliest refutation next time. The column is that of the position
// the key stands for, which may be the mirror image.
//
// Packed into the table's value bits, low to high:
//
//   bits  0 ..  5   lower bound - MinScore + 1, 0 for none
//   bits  6 .. 11   upper bound - MinScore + 1, 0 for none
//   bits 12 .. 14   1 + column of the lower bound's move, 0 for none
//
// The search stores an entry only with at least one bound, so a stored
// value is never 0, which the table keeps for an empty slot.
struct TableEntry {
    int lower = MinScore - 1; // MinScore - 1 when unknown
    int upper = MaxScore + 1; // MaxScore + 1 when unknown
    int col = -1;             // -1 when unknown

    static constexpr int BoundBits = 6;
    static constexpr int ColumnBits = 3;
    static constexpr uint16_t BoundMask = (1 << BoundBits) - 1;
    // Every score and "none" fit a bound, every column and "none" the column.
    static_assert(MaxScore - MinScore + 2 <= 1 << BoundBits);
    static_assert(Position::Width + 1 <= 1 << ColumnBits);
    static_assert(2 * BoundBits + ColumnBits <= TranspositionTable::ValueBits);

    // The entry a stored value holds; 0, nothing stored, is the unknown one.
    static TableEntry decode(uint16_t bits) {
        const int low = bits & BoundMask;
        const int high = (bits >> BoundBits) & BoundMask;
        return {low == 0 ? MinScore - 1 : low + MinScore - 1,
                high == 0 ? MaxScore + 1 : high + MinScore - 1, (bits >> 2 * BoundBits) - 1};
    }

    // The value to store; bounds beyond the scores there are clamped to them.
    uint16_t encode() const {
        const int low = lower < MinScore ? 0 : std::min(lower, MaxScore) - MinScore + 1;
        const int high = upper > MaxScore ? 0 : std::max(upper, MinScore) - MinScore + 1;
        return static_cast<uint16_t>(low | (high << BoundBits) | ((col + 1) << 2 * BoundBits));
    }
};

} // namespace stapelino::solver
