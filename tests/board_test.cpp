#include "game/board.h"
#include "game/fours.h"
#include "game/match_flow.h"
#include "game/move_rules.h"
#include "game/notation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace stapelino;

namespace {

Board boardOf(const std::string& text) {
    const ParsedPosition parsed = parsePosition(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.board;
}

bool holdsFour(const Board& board) {
    Board scratch;
    return markFours(board, scratch, Red) != Empty;
}

using Cells = std::vector<std::pair<int, int>>;

Cells markedCells(const Board& winMask) {
    Cells cells;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            if (winMask.at(col, row) != Empty) {
                cells.emplace_back(col, row);
            }
        }
    }
    return cells;
}

} // namespace

TEST(Board, PiecesStackFromTheBottomAndAFullColumnRefusesTheSeventh) {
    Board board;
    Board winMask;
    for (int expectedRow = BottomRow; expectedRow >= TopRow; --expectedRow) {
        const uint8_t player = expectedRow % 2 ? Red : Blue; // alternate: no vertical four
        const MoveOutcome outcome = applyMove(board, winMask, Running, player, 3);
        ASSERT_TRUE(outcome.placed);
        EXPECT_EQ(outcome.row, expectedRow);
        EXPECT_EQ(board.at(3, expectedRow), player);
    }
    const Board before = board;
    const MoveOutcome seventh = applyMove(board, winMask, Running, Red, 3);
    EXPECT_FALSE(seventh.placed);
    EXPECT_EQ(seventh.result, Running);
    EXPECT_EQ(board, before);
}

TEST(Board, LandingRowSkipsOccupiedCellsFromTheBottom) {
    const Board board = boardOf("......./......./...o.../...x.../...o..x/..xx..o");
    EXPECT_EQ(board.landingRow(1), 6);
    EXPECT_EQ(board.landingRow(3), 5);
    EXPECT_EQ(board.landingRow(4), 2);
    EXPECT_EQ(board.landingRow(7), 4);
    EXPECT_TRUE(board.isLandingCell(4, 2));
    EXPECT_FALSE(board.isLandingCell(4, 1));
}

struct FourCase {
    const char* name;
    const char* before;
    uint8_t player;
    int col;
    uint8_t result;
    Cells lit; // cells of every line of four after the move
};

void PrintTo(const FourCase& c, std::ostream* os) {
    *os << c.name;
}

class MoveJudging : public ::testing::TestWithParam<FourCase> {};

TEST_P(MoveJudging, FindsEveryLineOfFourAndOnlyLinesOfFour) {
    const FourCase& c = GetParam();
    Board board = boardOf(c.before);
    ASSERT_FALSE(holdsFour(board));
    Board winMask;
    const MoveOutcome outcome = applyMove(board, winMask, Running, c.player, c.col);
    ASSERT_TRUE(outcome.placed);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(markedCells(winMask), c.lit);
    for (const auto& [col, row] : c.lit) {
        EXPECT_EQ(winMask.at(col, row), c.player);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MoveJudging,
    ::testing::Values(FourCase{"Horizontal",
                               "......./......./......./......./......./xxx.ooo",
                               Red,
                               4,
                               RedWon,
                               {{1, 6}, {2, 6}, {3, 6}, {4, 6}}},
                      FourCase{"Vertical",
                               "......./......./......./...xo../...xo../...xo..",
                               Red,
                               4,
                               RedWon,
                               {{4, 3}, {4, 4}, {4, 5}, {4, 6}}},
                      FourCase{"FallingDiagonal",
                               "......./......./o....../xo...../xxo..../xxx.o..",
                               Blue,
                               4,
                               BlueWon,
                               {{1, 3}, {2, 4}, {3, 5}, {4, 6}}},
                      FourCase{"RisingDiagonalAtTheRightEdge",
                               "......./......o/.....oo/....oxx/....xoo/...xoxo",
                               Blue,
                               4,
                               BlueWon,
                               {{4, 5}, {5, 4}, {6, 3}, {7, 2}}},
                      FourCase{"ThreeInARowIsNoWin",
                               "......./......./......./......./......./xx...oo",
                               Red,
                               3,
                               Running,
                               {}},
                      FourCase{"FourWithAGapIsNoWin",
                               "......./......./......./......./......./xx.x.oo",
                               Red,
                               5,
                               Running,
                               {}},
                      FourCase{"FourOfMixedColoursIsNoWin",
                               "......./......./......./......./......./xxo..oo",
                               Red,
                               4,
                               Running,
                               {}},
                      FourCase{"FiveInARowKeepsAllFive",
                               "......./......./......./......./oo..oo./xx.xxo.",
                               Red,
                               3,
                               RedWon,
                               {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}}},
                      FourCase{"CrossingLinesKeepAllSevenCells",
                               "......./......./.....o./....ox./....ooo/xxoxxox",
                               Blue,
                               4,
                               BlueWon,
                               {{3, 6}, {4, 5}, {5, 4}, {5, 5}, {6, 3}, {6, 5}, {7, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoveRules, FortySecondPieceMakingAFourWinsRatherThanDraws) {
    Board board = boardOf("xxo.xxx/oxoxoxx/oooxoxo/xxxooox/ooxoxoo/oxoxxoo");
    ASSERT_FALSE(holdsFour(board));
    Board winMask;
    const MoveOutcome outcome = applyMove(board, winMask, Running, Red, 4);
    EXPECT_TRUE(board.isFull());
    EXPECT_EQ(outcome.result, RedWon);
    EXPECT_EQ(markedCells(winMask), (Cells{{4, 1}, {5, 1}, {6, 1}, {7, 1}}));
}

TEST(MoveRules, FullBoardWithoutAFourIsADrawAndDimsEveryPiece) {
    Board board = boardOf("xoooxx./xooxxxo/oxxxoox/xoooxxo/oxxoxox/oxxooxo");
    Board winMask;
    const MoveOutcome outcome = applyMove(board, winMask, Running, Blue, 7);
    ASSERT_TRUE(outcome.placed);
    EXPECT_EQ(outcome.result, Draw);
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
    Board board = boardOf("......./......./......./......./o....../xxx.oo.");
    Board winMask;
    applyMove(board, winMask, Running, Red, 4);
    dimFinishedBoard(board, winMask);
    EXPECT_EQ(formatPosition(board), "......./......./......./......./......./xxxx...");
    EXPECT_EQ(board.at(1, 5), DimmedBlue);
    EXPECT_EQ(board.at(5, 6), DimmedBlue);
    EXPECT_EQ(board.at(4, 6), RedPiece);
}

TEST(MoveRules, NoMoveIsPlacedAfterTheGameHasEnded) {
    for (uint8_t ended : {RedWon, BlueWon, Draw}) {
        Board board;
        Board winMask;
        const MoveOutcome outcome = applyMove(board, winMask, ended, Red, 1);
        EXPECT_FALSE(outcome.placed);
        EXPECT_EQ(outcome.result, ended);
        EXPECT_EQ(board, Board{});
    }
}

struct StartCase {
    uint8_t previous;
    bool random;
    uint8_t side; // for the fixed cases
};

TEST(MatchFlow, LoserBeginsAndChanceDecidesOtherwise) {
    const StartCase cases[] = {
        {Running, true, 0}, {RedWon, false, Blue}, {BlueWon, false, Red}, {Draw, true, 0}};
    for (const StartCase& c : cases) {
        Random rng(42);
        Random twin(42);
        const uint8_t side = startingSide(c.previous, rng);
        if (c.random) {
            // The same draw of 0..9 decides: 5..9 red.
            EXPECT_EQ(side, twin.below(10) >= 5 ? Red : Blue) << int(c.previous);
        } else {
            EXPECT_EQ(side, c.side) << int(c.previous);
        }
        // A random start takes one number from the generator, a fixed one none.
        EXPECT_EQ(rng.below(1000000), twin.below(1000000)) << int(c.previous);
    }
}

TEST(MatchFlow, RandomStartIsFairOverManyGames) {
    Random rng(7);
    int red = 0;
    constexpr int Games = 20000;
    for (int i = 0; i < Games; ++i) {
        red += startingSide(Running, rng) == Red;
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
