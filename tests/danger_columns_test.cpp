// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/danger_columns.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace stapelino {
namespace {

using test::position;

struct DangerCase : test::NamedCase {
    const char* board;
    Side toMove;
    std::vector<int> sperre;
};

class DangerTest : public ::testing::TestWithParam<DangerCase> {};

TEST_P(DangerTest, MarksColumnsThatOpenAFourAbove) {
    const DangerCase& c = GetParam();
    DecisionState state = clearedState(c.toMove, 0);
    runDangerTest(position(c.board), state);
    EXPECT_EQ(test::setColumns(state.Sperre), c.sperre);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DangerTest,
    ::testing::Values(
        // Above (1,6) the row to the right is blue, above (5,6) the row to the left.
        DangerCase{"RowsBesideTheCellAbove",
                   "......./......./......./......./.ooo.../.xox...",
                   Side::Red,
                   {1, 5}},
        DangerCase{"OwnPiecesNeverMark",
                   "......./......./......./......./.ooo.../.xox...",
                   Side::Blue,
                   {}},
        DangerCase{
            "RisingDiagonal", "......./......./......./..o..../.oxx.../oxox...", Side::Red, {4}},
        DangerCase{
            "FallingDiagonal", "......./......./......./....o../...xxo./...xoxo", Side::Red, {4}},
        // Three on top of each other are the block test's business.
        DangerCase{"ThreeBelowTheLandingCell",
                   "......./......./......./..o..../..o..../..o....",
                   Side::Red,
                   {}},
        // The landing cell of column 4 is in row 2: blue's four would close
        // on the top row above it.
        DangerCase{"LandingCellInRowTwo",
                   "....ooo/....xxo/...oxxx/...oxox/...ooxo/...xxox",
                   Side::Red,
                   {4}},
        // Column 4 takes one more piece, which would complete blue's top row.
        DangerCase{"LastFreeCellHasNothingAbove",
                   "....ooo/...xxox/...oxox/...xoxo/...oxox/...xoxo",
                   Side::Red,
                   {}}),
    test::CaseName());

} // namespace
} // namespace stapelino
