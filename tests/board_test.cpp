// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/board.h"
#include "game/fours.h"
#include "game/match_flow.h"
#include "game/move_rules.h"
#include "game/notation.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace stapelino;
using test::Cell;
using test::markedCells;
using test::position;

namespace {

bool holdsFour(const Board& board) {
    Board scratch;
    return markFours(board, scratch, RedPiece) != Empty;
}

} // namespace

TEST(Board, PiecesStackFromTheBottomAndAFullColumnRefusesTheSeventh) {
    Board board;
    Board winMask;
    for (int expectedRow = BottomRow; expectedRow >= TopRow; --expectedRow) {
        const Side player = expectedRow % 2 ? Side::Red : Side::Blue; // alternate: no vertical four
        const MoveOutcome outcome = applyMove(board, winMask, GameResult::Running, player, 3);
        ASSERT_TRUE(outcome.placed);
        EXPECT_EQ(outcome.row, expectedRow);
        EXPECT_EQ(board.at(3, expectedRow), pieceOf(player));
    }
    const Board before = board;
    const MoveOutcome seventh = applyMove(board, winMask, GameResult::Running, Side::Red, 3);
    EXPECT_FALSE(seventh.placed);
    EXPECT_EQ(seventh.result, GameResult::Running);
    EXPECT_EQ(board, before);
}

TEST(Board, LandingRowSkipsOccupiedCellsFromTheBottom) {
    const Board board = position("......./......./...o.../...x.../...o..x/..xx..o");
    EXPECT_EQ(board.landingRow(1), 6);
    EXPECT_EQ(board.landingRow(3), 5);
    EXPECT_EQ(board.landingRow(4), 2);
    EXPECT_EQ(board.landingRow(7), 4);
    EXPECT_TRUE(board.isLandingCell(4, 2));
    EXPECT_FALSE(board.isLandingCell(4, 1));
}

struct FourCase : test::NamedCase {
    const char* before;
    Side player;
    int col;
    GameResult result;
    std::vector<Cell> lit; // cells of every line of four after the move
};

class MoveJudging : public ::testing::TestWithParam<FourCase> {};

TEST_P(MoveJudging, FindsEveryLineOfFourAndOnlyLinesOfFour) {
    const FourCase& c = GetParam();
    Board board = position(c.before);
    ASSERT_FALSE(holdsFour(board));
    Board winMask;
    const MoveOutcome outcome = applyMove(board, winMask, GameResult::Running, c.player, c.col);
    ASSERT_TRUE(outcome.placed);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(markedCells(winMask), c.lit);
    for (const auto& [col, row] : c.lit) {
        EXPECT_EQ(winMask.at(col, row), pieceOf(c.player));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MoveJudging,
    ::testing::Values(FourCase{"Horizontal",
                               "......./......./......./......./......./xxx.ooo",
                               Side::Red,
                               4,
                               GameResult::RedWon,
                               {{1, 6}, {2, 6}, {3, 6}, {4, 6}}},
                      FourCase{"Vertical",
                               "......./......./......./...xo../...xo../...xo..",
                               Side::Red,
                               4,
                               GameResult::RedWon,
                               {{4, 3}, {4, 4}, {4, 5}, {4, 6}}},
                      FourCase{"FallingDiagonal",
                               "......./......./o....../xo...../xxo..../xxx.o..",
                               Side::Blue,
                               4,
                               GameResult::BlueWon,
                               {{1, 3}, {2, 4}, {3, 5}, {4, 6}}},
                      FourCase{"RisingDiagonalAtTheRightEdge",
                               "......./......o/.....oo/....oxx/....xoo/...xoxo",
                               Side::Blue,
                               4,
                               GameResult::BlueWon,
                               {{4, 5}, {5, 4}, {6, 3}, {7, 2}}},
                      // The diagonal scans' first rows: a rising line that
                      // ends on the top row, a falling one that begins there.
                      FourCase{"RisingDiagonalUpToTheTopRow",
                               "......./..xx.../.xoo.../xoox.../xxoo.../xoxo...",
                               Side::Red,
                               4,
                               GameResult::RedWon,
                               {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
                      FourCase{"FallingDiagonalFromTheTopRow",
                               "......./xo...../ooo..../xxxo.../oxox.../xoxx...",
                               Side::Blue,
                               1,
                               GameResult::BlueWon,
                               {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
                      FourCase{"ThreeInARowIsNoWin",
                               "......./......./......./......./......./xx...oo",
                               Side::Red,
                               3,
                               GameResult::Running,
                               {}},
                      FourCase{"FourWithAGapIsNoWin",
                               "......./......./......./......./......./xx.x.oo",
                               Side::Red,
                               5,
                               GameResult::Running,
                               {}},
                      FourCase{"FourOfMixedColoursIsNoWin",
                               "......./......./......./......./......./xxo..oo",
                               Side::Red,
                               4,
                               GameResult::Running,
                               {}},
                      FourCase{"FiveInARowKeepsAllFive",
                               "......./......./......./......./oo..oo./xx.xxo.",
                               Side::Red,
                               3,
                               GameResult::RedWon,
                               {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}}},
                      FourCase{"CrossingLinesKeepAllSevenCells",
                               "......./......./.....o./....ox./....ooo/xxoxxox",
                               Side::Blue,
                               4,
                               GameResult::BlueWon,
                               {{3, 6}, {4, 5}, {5, 4}, {5, 5}, {6, 3}, {6, 5}, {7, 5}}}),
    test::CaseName());

TEST(MoveRules, FortySecondPieceMakingAFourWinsRatherThanDraws) {
    Board board = position("xxo.xxx/oxoxoxx/oooxoxo/xxxooox/ooxoxoo/oxoxxoo");
    ASSERT_FALSE(holdsFour(board));
    Board winMask;
    const MoveOutcome outcome = applyMove(board, winMask, GameResult::Running, Side::Red, 4);
    EXPECT_TRUE(board.isFull());
    EXPECT_EQ(outcome.result, GameResult::RedWon);
    EXPECT_EQ(markedCells(winMask), (std::vector<Cell>{{4, 1}, {5, 1}, {6, 1}, {7, 1}}));
}

TEST(MoveRules, FullBoardWithoutAFourIsADrawAndDimsEveryPiece) {
    Board board = position("xoooxx./xooxxxo/oxxxoox/xoooxxo/oxxoxox/oxxooxo");
    Board winMask;
    const MoveOutcome outcome = applyMove(board, winMask, GameResult::Running, Side::Blue, 7);
    ASSERT_TRUE(outcome.placed);
    EXPECT_EQ(outcome.result, GameResult::Draw);
    EXPECT_TRUE(markedCells(winMask).empty());

    dimFinishedBoard(board, winMask);
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            EXPECT_TRUE(board.at(col, row) == DimmedRed || board.at(col, row) == DimmedBlue);
        }
    }
    EXPECT_EQ(board.at(7, 1), DimmedBlue);
    EXPECT_EQ(board.at(1, 1), DimmedRed);
}

TEST(MoveRules, WinningLineStaysLitWhileTheRestIsDimmed) {
    Board board = position("......./......./......./......./o....../xxx.oo.");
    Board winMask;
    applyMove(board, winMask, GameResult::Running, Side::Red, 4);
    dimFinishedBoard(board, winMask);
    EXPECT_EQ(formatPosition(board), "......./......./......./......./......./xxxx...");
    EXPECT_EQ(board.at(1, 5), DimmedBlue);
    EXPECT_EQ(board.at(5, 6), DimmedBlue);
    EXPECT_EQ(board.at(4, 6), RedPiece);
}

TEST(MoveRules, NoMoveIsPlacedAfterTheGameHasEnded) {
    for (GameResult ended : {GameResult::RedWon, GameResult::BlueWon, GameResult::Draw}) {
        Board board;
        Board winMask;
        const MoveOutcome outcome = applyMove(board, winMask, ended, Side::Red, 1);
        EXPECT_FALSE(outcome.placed);
        EXPECT_EQ(outcome.result, ended);
        EXPECT_EQ(board, Board{});
    }
}

struct StartCase : test::NamedCase {
    GameResult previous;
    std::vector<int> draws; // what the rule may draw, all of it
    Side begins;
};

class StartingSide : public ::testing::TestWithParam<StartCase> {};

// The loser begins without a draw; otherwise one draw of 0..9 decides, 5..9
// for red.
TEST_P(StartingSide, LoserBeginsAndChanceDecidesOtherwise) {
    const StartCase& c = GetParam();
    test::ScriptedRandom rng(c.draws);
    EXPECT_EQ(startingSide(c.previous, rng), c.begins);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartingSide,
    ::testing::Values(StartCase{"RedWonBlueBegins", GameResult::RedWon, {}, Side::Blue},
                      StartCase{"BlueWonRedBegins", GameResult::BlueWon, {}, Side::Red},
                      StartCase{"FirstGameNineGivesRed", GameResult::Running, {9}, Side::Red},
                      StartCase{"FirstGameFiveGivesRed", GameResult::Running, {5}, Side::Red},
                      StartCase{"FirstGameFourGivesBlue", GameResult::Running, {4}, Side::Blue},
                      StartCase{"FirstGameZeroGivesBlue", GameResult::Running, {0}, Side::Blue},
                      StartCase{"DrawFiveGivesRed", GameResult::Draw, {5}, Side::Red},
                      StartCase{"DrawFourGivesBlue", GameResult::Draw, {4}, Side::Blue}),
    test::CaseName());

TEST(MatchFlow, RandomStartIsFairOverManyGames) {
    Random rng(7);
    int red = 0;
    constexpr int Games = 20000;
    for (int i = 0; i < Games; ++i) {
        red += startingSide(GameResult::Running, rng) == Side::Red;
    }
    // Four standard deviations (about 280) around one half.
    EXPECT_NEAR(red, Games / 2, 300);
}

TEST(MatchFlow, PauseCountsAcrossTheWrapOfTheTickCounter) {
    EXPECT_EQ(elapsedMs(0xFFFFFF00u, 0x00000220u), 0x320u);
    EXPECT_EQ(elapsedMs(100, 900), 800u);
    EXPECT_EQ(elapsedMs(0xFFFFFFFFu, 0xFFFFFFFFu), 0u);
}

TEST(MatchFlow, ModeTestsTreatNoSelectionLikeAPerson) {
    EXPECT_FALSE(proposesMove(-1));
    EXPECT_TRUE(personMoves(-1));
    EXPECT_TRUE(proposesMove(ModeSuggest));
    EXPECT_TRUE(personMoves(ModeSuggest));
    EXPECT_FALSE(computerPlays(ModeSuggest));
    EXPECT_TRUE(computerPlays(ModeAutomatic));
    EXPECT_FALSE(personMoves(ModeAutomatic));
}

struct BadPosition {
    const char* text;
    const char* error;
};

TEST(Notation, RejectsMalformedPositionsNamingTheFault) {
    const BadPosition cases[] = {
        {"......./......./......./......./.......", "5 rows"},
        {"......./......./......./......./......./......./.......", "more than 6 rows"},
        {"......./......./......./......./......./......", "row 6 has 6 characters"},
        {"......./......./......./......./......./...X...", "unknown character 'X' at (4, 6)"},
        {"......./......./......./......./...x.../.......", "(4, 5) floats"},
        {"", "row 1 has 0 characters"},
    };
    for (const BadPosition& c : cases) {
        const ParsedPosition parsed = parsePosition(c.text);
        EXPECT_FALSE(parsed.ok()) << c.text;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

TEST(Notation, ReadsWhatItWrites) {
    const std::string text = "......./......./...o.../...x.../..oxo../.xxoxo.";
    const ParsedPosition parsed = parsePosition(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.board.at(4, 3), BluePiece);
    EXPECT_EQ(parsed.board.at(2, 6), RedPiece);
    EXPECT_EQ(formatPosition(parsed.board), text);
}
