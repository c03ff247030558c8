// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/line_windows.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace stapelino {
namespace {

using test::position;

// The table is checked against the geometry it stands for: window n lies in
// direction (n-1)/4 with the examined cell as cell (n-1)%4 along the step,
// the other cells in step order, and it fits exactly where all four cells are
// on the board.
TEST(LineWindows, TableMatchesTheGeometryOfEveryCell) {
    constexpr CellOffset Steps[] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (int n = 0; n < WindowsPerCell; ++n) {
        const LineWindow& window = LineWindows[n];
        const CellOffset step = Steps[n / 4];
        const int examined = n % 4;
        int other = 0;
        for (int k = 0; k < 4; ++k) {
            if (k == examined) {
                continue;
            }
            EXPECT_EQ(window.others[other].dc, (k - examined) * step.dc) << "window " << n + 1;
            EXPECT_EQ(window.others[other].dr, (k - examined) * step.dr) << "window " << n + 1;
            ++other;
        }
        for (int col = 1; col <= Columns; ++col) {
            for (int row = TopRow; row <= BottomRow; ++row) {
                bool onBoard = true;
                for (int k = 0; k < 4; ++k) {
                    onBoard = onBoard && Board::onBoard(col + (k - examined) * step.dc,
                                                        row + (k - examined) * step.dr);
                }
                EXPECT_EQ(window.fits(col, row), onBoard)
                    << "window " << n + 1 << " at (" << col << ", " << row << ")";
            }
        }
    }
}

struct CompletesCase : test::NamedCase {
    const char* board;
    int col, row;
    uint8_t colour;
    bool completes;
};

class CompletesFourTest : public ::testing::TestWithParam<CompletesCase> {};

TEST_P(CompletesFourTest, FindsExactlyTheCompleteWindows) {
    const CompletesCase& c = GetParam();
    EXPECT_EQ(CompletesFour(position(c.board), c.col, c.row, c.colour), c.completes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompletesFourTest,
    ::testing::Values(
        CompletesCase{"RightEndOfRow", "......./......./......./......./......./ooo....", 4, 6,
                      BluePiece, true},
        CompletesCase{"GapInRow", "......./......./......./......./......./oo.o...", 3, 6,
                      BluePiece, true},
        CompletesCase{"ThreeBelow", "......./......./......./....o../....o../....o..", 5, 3,
                      BluePiece, true},
        CompletesCase{"OtherColour", "......./......./......./....o../....o../....o..", 5, 3,
                      RedPiece, false},
        CompletesCase{"MixedRow", "......./......./......./......./......./oxo....", 4, 6,
                      BluePiece, false},
        CompletesCase{"RisingToUpperRight", "......./......./......./..ox.../.oxx.../oxoo...", 4, 3,
                      BluePiece, true},
        CompletesCase{"FallingToLowerRight", "......./......./...o.../...xo../...xxo./...oxx.", 7,
                      6, BluePiece, true},
        // Two below and the bottom edge: a window running past row 6 must not
        // read on into the next column's top cell.
        CompletesCase{"TwoBelowAtBottomEdge", ".....o./.....x./.....o./.....x./....oo./....ox.", 5,
                      4, BluePiece, false},
        CompletesCase{"RightEdgeRowOnlyToTheLeft",
                      "......./......./......./......./......./...ooo.", 7, 6, BluePiece, true},
        CompletesCase{"LeftEdgeRowOnlyToTheRight",
                      "......./......./......./......./......./.ooo...", 1, 6, BluePiece, true},
        CompletesCase{"LeftEdgeNothingToTheLeft", "......./......./......./......./......./.o.....",
                      1, 6, BluePiece, false}),
    test::CaseName());

} // namespace
} // namespace stapelino
