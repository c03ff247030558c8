// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/completing_columns.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace stapelino {
namespace {

using test::position;

// Not a column, so any write to DrawCol shows.
constexpr uint8_t Carried = 9;

// Aggregate initialisation fills the inherited case name first and then these fields in the order
// they stand. The three neighbouring flags are all bool, so swapping two of them still compiles
// and silently changes what the cases mean.
struct WinBlockCase : test::NamedCase {
    const char* board;
    Side toMove;
    bool blockTestOn; // strength 5 and up; the win test runs from strength 1
    bool merker1;
    // Expected block flag. It can be set together with merker1, since a win found later does not
    // clear it.
    bool merker2;
    // Expected column after both tests; Carried means that neither of them wrote one.
    uint8_t drawCol;
};

class WinBlockTest : public ::testing::TestWithParam<WinBlockCase> {};

TEST_P(WinBlockTest, FlagsAndForcedColumn) {
    const WinBlockCase& c = GetParam();
    DecisionState state = clearedState(c.toMove, Carried);
    const Board board = position(c.board);
    // The block test has to run before the win test, because the later one overwrites DrawCol. In
    // WinGoesBeforeBlock it picks column 3, where blue has three pieces, and the win test then
    // replaces that with 6.
    if (c.blockTestOn) {
        runBlockTest(board, state);
    }
    runWinTest(board, state);
    EXPECT_EQ(state.Merker1, c.merker1);
    EXPECT_EQ(state.Merker2, c.merker2);
    EXPECT_EQ(state.DrawCol, c.drawCol);
}

// Boards list the top row first, with x for red and o for blue. In BlocksRisingDiagonal blue holds
// (1,6), (2,5) and (3,4); column 4 is filled up to row 4, so a piece dropped there lands on (4,3)
// and stops the four.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinBlockTest,
    ::testing::Values(
        WinBlockCase{"BlocksRightEndOfRow", "......./......./......./......./......./ooo....",
                     Side::Red, true, false, true, 4},
        WinBlockCase{"BlocksGapInRow", "......./......./......./......./......./oo.o...", Side::Red,
                     true, false, true, 3},
        WinBlockCase{"BlocksOnTopOfThree", "......./......./......./....o../....o../....o..",
                     Side::Red, true, false, true, 5},
        WinBlockCase{"BlocksRisingDiagonal", "......./......./......./..ox.../.oxx.../oxoo...",
                     Side::Red, true, false, true, 4},
        WinBlockCase{"BlocksFallingDiagonalAtCorner",
                     "......./......./...o.../...xo../...xxo./...oxx.", Side::Red, true, false,
                     true, 7},
        WinBlockCase{"BlocksForBlueToo", "......./......./......./......./......./xxx....",
                     Side::Blue, true, false, true, 4},
        WinBlockCase{"IgnoresCellThatIsNotPlayableYet",
                     "......./......./......./......./ooo..../xxo....", Side::Red, true, false,
                     false, Carried},
        WinBlockCase{"LowestOfTwoBlocks", "......./......./......./.o..o../.o..o../.o..o..",
                     Side::Red, true, false, true, 2},
        // Column 4 is full; a four of blue would run through its top cell.
        WinBlockCase{"NeverAFullColumn", "ooox.../xxxo.../ooox.../xxxo.../ooox.../xxxo...",
                     Side::Red, true, false, false, Carried},
        WinBlockCase{"NothingToFind", "......./......./......./......./.ooo.../.xox...", Side::Red,
                     true, false, false, Carried},
        WinBlockCase{"WinGoesBeforeBlock", "......./......./......./..o..x./..o..x./..o..x.",
                     Side::Red, true, true, true, 6},
        WinBlockCase{"WinWithoutBlockTest", "......./......./......./..o..x./..o..x./..o..x.",
                     Side::Red, false, true, false, 6},
        WinBlockCase{"ThreatLeftAloneWithoutBlockTest",
                     "......./......./......./......./......./ooo....", Side::Red, false, false,
                     false, Carried},
        WinBlockCase{"LowestOfTwoWins", "......./......./......./.x..x../.x..x../.x..x..",
                     Side::Red, true, true, false, 2}),
    test::CaseName());

} // namespace
} // namespace stapelino
