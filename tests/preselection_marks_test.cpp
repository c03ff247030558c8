// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/preselection_marks.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace stapelino {
namespace {

using test::Cell;
using test::position;

enum class MarkPass { TwoMarks, GapMarks };

// Red is to move throughout, so the marks come from blue ('o') pieces.
struct MarksCase : test::NamedCase {
    const char* board;
    MarkPass pass;
    std::vector<Cell> marked;
    std::vector<int> vorwahl;
};

class MarksTest : public ::testing::TestWithParam<MarksCase> {};

TEST_P(MarksTest, MarkedCellsAndPreselectedColumns) {
    const MarksCase& c = GetParam();
    const Board board = position(c.board);
    DecisionState state = clearedState(Side::Red, 0);
    if (c.pass == MarkPass::TwoMarks) {
        runTwoMarksPass(board, state);
    } else {
        runGapMarksPass(board, state);
    }
    runPreselectionStep(board, state);
    EXPECT_EQ(test::markedCells(state.MarkGrid), c.marked);
    EXPECT_EQ(test::setColumns(state.Vorwahl), c.vorwahl);
}

constexpr auto Two = MarkPass::TwoMarks;
constexpr auto Gap = MarkPass::GapMarks;
constexpr const char* EmptyBoard = "......./......./......./......./......./.......";

INSTANTIATE_TEST_SUITE_P(
    TwoMarks, MarksTest,
    ::testing::Values(
        MarksCase{"EmptyBoard", EmptyBoard, Two, {}, {}},
        MarksCase{"BothEndsOfAPair",
                  "......./......./......./......./......./..oo...",
                  Two,
                  {{2, 6}, {5, 6}},
                  {2, 5}},
        MarksCase{"PairAtLeftEdge",
                  "......./......./......./......./......./oo.....",
                  Two,
                  {{3, 6}},
                  {3}},
        MarksCase{"PairAtRightEdge",
                  "......./......./......./......./......./.....oo",
                  Two,
                  {{5, 6}},
                  {5}},
        MarksCase{"EndsOfARunOfThree",
                  "......./......./......./......./......./..ooo..",
                  Two,
                  {{2, 6}, {6, 6}},
                  {2, 6}},
        MarksCase{"AboveAVerticalPair",
                  "......./......./......./......./...o.../...o...",
                  Two,
                  {{4, 4}},
                  {4}},
        // Row 5 marks wait for the cells below them.
        MarksCase{"PairOnOwnPiecesMarksUnplayableCells",
                  "......./......./......./......./..oo.../..xx...",
                  Two,
                  {{2, 5}, {5, 5}},
                  {}},
        MarksCase{"RisingPairMarksUpperRightOnly",
                  "......./......./......./......./...o.../..ox...",
                  Two,
                  {{5, 4}},
                  {}},
        MarksCase{"FallingPairMarksUpperLeftOnly",
                  "......./......./......./......./.o...../.xo....",
                  Two,
                  {{1, 4}},
                  {}},
        // Nothing lies above row 1, least of all the next column's bottom cell.
        MarksCase{"PairAtTopOfAFullColumn",
                  "...o.../...o.../...x.../...o.../...x.../...o...",
                  Two,
                  {},
                  {}},
        MarksCase{
            "OwnPiecesNeverMark", "......./......./......./......./...x.../..xxx..", Two, {}, {}},
        MarksCase{"GapIsNoPair", "......./......./......./......./......./.o.o...", Two, {}, {}}),
    test::CaseName());

INSTANTIATE_TEST_SUITE_P(
    GapMarks, MarksTest,
    ::testing::Values(
        MarksCase{"EmptyBoard", EmptyBoard, Gap, {}, {}},
        MarksCase{
            "GapInRow", "......./......./......./......./......./.o.o...", Gap, {{3, 6}}, {3}},
        MarksCase{"GapOnFallingDiagonal",
                  "......./......./......./.o...../.x...../.xxo...",
                  Gap,
                  {{3, 5}},
                  {3}},
        MarksCase{"GapOnRisingDiagonal",
                  "......./......./......./...o.../...x.../.oxx...",
                  Gap,
                  {{3, 5}},
                  {3}},
        MarksCase{
            "GapNotPlayableYet", "......./......./......./......./.o.o.../.x.x...", Gap, {}, {}},
        MarksCase{"NoVerticalGap", "......./......./......./......./...o.../...o...", Gap, {}, {}},
        MarksCase{
            "OwnPiecesNeverMark", "......./......./......./......./......./.x.x...", Gap, {}, {}}),
    test::CaseName());

} // namespace
} // namespace stapelino
