// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/preselection_marks.h"

#include "ai/line_windows.h"

#include <array>

namespace stapelino {

namespace {

// Bounds on the visited cell that keep every cell of a test on the board.
struct CellBounds {
    int minCol, maxCol, minRow, maxRow;

    constexpr bool contain(int col, int row) const {
        return col >= minCol && col <= maxCol && row >= minRow && row <= maxRow;
    }
};

constexpr CellBounds Inner{2, 6, 2, 5};
constexpr CellBounds InnerColumns{2, 6, 1, 6};
constexpr CellBounds InnerRows{1, 7, 2, 5};

// From an opponent piece: the partner must hold the opponent too, and the
// target beyond the other end of the pair must be empty.
struct PairTest {
    CellOffset partner;
    CellOffset target;
    CellBounds bounds;
};

constexpr std::array<PairTest, 7> PairTests = {{
    {{1, 0}, {-1, 0}, InnerColumns}, // horizontal, mark on the left
    {{-1, 0}, {1, 0}, InnerColumns}, // horizontal, mark on the right
    {{0, 1}, {0, -1}, InnerRows},    // vertical, mark above
    {{1, -1}, {-1, 1}, Inner},       // rising, mark lower left
    {{-1, -1}, {1, 1}, Inner},       // falling, mark lower right
    {{1, 1}, {-1, -1}, Inner},       // falling, mark upper left
    {{-1, 1}, {1, -1}, Inner},       // rising, mark upper right
}};

// From a landing cell: both neighbours on the line must hold the opponent.
// No vertical test: the cell below a landing cell is the only neighbour.
struct GapTest {
    CellOffset first;
    CellOffset second;
    CellBounds bounds;
};

constexpr std::array<GapTest, 3> GapTests = {{
    {{-1, 0}, {1, 0}, InnerColumns}, // horizontal
    {{-1, -1}, {1, 1}, Inner},       // falling
    {{1, -1}, {-1, 1}, Inner},       // rising
}};

uint8_t cellAt(const Board& board, int col, int row, CellOffset offset) {
    return board.at(col + offset.dc, row + offset.dr);
}

} // namespace

void runTwoMarksPass(const Board& board, DecisionState& state) {
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            if (board.at(col, row) != state.oppPiece()) {
                continue;
            }
            for (const PairTest& test : PairTests) {
                if (test.bounds.contain(col, row) &&
                    cellAt(board, col, row, test.partner) == state.oppPiece() &&
                    cellAt(board, col, row, test.target) == Empty) {
                    state.MarkGrid.set(col + test.target.dc, row + test.target.dr, 1);
                }
            }
        }
    }
}

void runGapMarksPass(const Board& board, DecisionState& state) {
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            if (!board.isLandingCell(col, row)) {
                continue;
            }
            for (const GapTest& test : GapTests) {
                if (test.bounds.contain(col, row) &&
                    cellAt(board, col, row, test.first) == state.oppPiece() &&
                    cellAt(board, col, row, test.second) == state.oppPiece()) {
                    state.MarkGrid.set(col, row, 1);
                }
            }
        }
    }
}

void runPreselectionStep(const Board& board, DecisionState& state) {
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            if (state.MarkGrid.at(col, row) == 1 && board.isLandingCell(col, row)) {
                state.Vorwahl[col] = 1;
            }
        }
    }
}

} // namespace stapelino
