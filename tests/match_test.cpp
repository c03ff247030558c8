// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/match.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

using namespace stapelino;
using test::Cell;
using test::markedCells;
using test::ScriptedRandom;

namespace {

// Games as the columns played in turn, the first by the side that begins.
constexpr const char* RedWinsUpColumnOne = "1212121";
constexpr const char* BlueWinsUpColumnTwo = "12121232";
// Forty-two pieces, no four: the last, blue's, fills column 7.
constexpr const char* DrawnGame = "212111121422323333655355545446446667777767";

Match startedWith(int draw) {
    Match match;
    ScriptedRandom rng{draw};
    match.start(rng);
    return match;
}

// Plays every column of `cols`; each move must be placed.
void playAll(Match& match, std::string_view cols) {
    for (const char c : cols) {
        ASSERT_TRUE(match.play(c - '0').placed) << "column " << c;
    }
}

// ---------------------------------------------------------------- start

struct StartCase : test::NamedCase {
    int firstDraw;             // the draw of the first game
    const char* previousGame;  // its moves; empty for none
    std::vector<int> nextDraw; // what the next start may draw, all of it
    Side begins;
};

class MatchStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(MatchStart, PicksTheSideByThePreviousResult) {
    const StartCase& c = GetParam();
    Match match = startedWith(c.firstDraw);
    playAll(match, c.previousGame);
    ScriptedRandom rng(c.nextDraw);
    match.start(rng);
    EXPECT_EQ(match.startingSide(), c.begins);
    EXPECT_EQ(match.toMove(), c.begins);
    EXPECT_EQ(match.result(), GameResult::Running);
    EXPECT_EQ(match.board(), Board{});
    EXPECT_EQ(match.winMask(), Board{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchStart,
    ::testing::Values(StartCase{"AfterRedWonBlueBegins", 5, RedWinsUpColumnOne, {}, Side::Blue},
                      StartCase{"AfterBlueWonRedBegins", 5, BlueWinsUpColumnTwo, {}, Side::Red},
                      StartCase{"AfterADrawFiveGivesRed", 5, DrawnGame, {5}, Side::Red},
                      StartCase{"AfterADrawFourGivesBlue", 5, DrawnGame, {4}, Side::Blue},
                      // Start during a game: nobody lost it, so chance decides.
                      StartCase{"RestartedGameNineGivesRed", 0, "1234", {9}, Side::Red},
                      StartCase{"RestartedGameZeroGivesBlue", 5, "1234", {0}, Side::Blue}),
    test::CaseName());

TEST(MatchStart, FirstGameIsDecidedByChance) {
    EXPECT_EQ(startedWith(5).startingSide(), Side::Red);
    EXPECT_EQ(startedWith(4).startingSide(), Side::Blue);
    EXPECT_EQ(startedWith(4).toMove(), Side::Blue);
}

// ---------------------------------------------------------------- moves

TEST(MatchPlay, PlacedMovePassesTheTurn) {
    Match match = startedWith(0); // blue begins
    const MoveOutcome first = match.play(4);
    EXPECT_TRUE(first.placed);
    EXPECT_EQ(first.row, BottomRow);
    EXPECT_EQ(match.board().at(4, BottomRow), BluePiece);
    EXPECT_EQ(match.toMove(), Side::Red);
    match.play(4);
    EXPECT_EQ(match.board().at(4, BottomRow - 1), RedPiece);
    EXPECT_EQ(match.toMove(), Side::Blue);
    EXPECT_EQ(match.result(), GameResult::Running);
}

struct RefusedCase : test::NamedCase {
    const char* moves;
    int col;
};

class MatchRefusedMove : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(MatchRefusedMove, ChangesNothing) {
    const RefusedCase& c = GetParam();
    Match match = startedWith(5);
    playAll(match, c.moves);
    const Board board = match.board();
    const Board winMask = match.winMask();
    const GameResult result = match.result();
    const Side toMove = match.toMove();
    const uint8_t lastDrawn = match.lastDrawnCol();
    const int redWins = match.redWins();
    const int blueWins = match.blueWins();

    EXPECT_FALSE(match.play(c.col).placed);
    EXPECT_EQ(match.board(), board);
    EXPECT_EQ(match.winMask(), winMask);
    EXPECT_EQ(match.result(), result);
    EXPECT_EQ(match.toMove(), toMove);
    EXPECT_EQ(match.lastDrawnCol(), lastDrawn);
    EXPECT_EQ(match.redWins(), redWins);
    EXPECT_EQ(match.blueWins(), blueWins);
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchRefusedMove,
                         ::testing::Values(RefusedCase{"FullColumn", "111111", 1},
                                           RefusedCase{"AfterAWin", RedWinsUpColumnOne, 5},
                                           RefusedCase{"AfterADraw", DrawnGame, 7}),
                         test::CaseName());

// ---------------------------------------------------------------- the end of a game

struct EndCase : test::NamedCase {
    const char* moves; // red begins
    GameResult result;
    int redWins, blueWins;
    Side lastMover;
    std::vector<Cell> lit; // the winning line, kept bright
};

class MatchEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(MatchEnd, ScoresTheWinnerAndDimsAllButTheWinningLine) {
    const EndCase& c = GetParam();
    Match match = startedWith(5);
    playAll(match, c.moves);
    EXPECT_EQ(match.result(), c.result);
    EXPECT_EQ(match.redWins(), c.redWins);
    EXPECT_EQ(match.blueWins(), c.blueWins);
    EXPECT_EQ(match.toMove(), c.lastMover);
    EXPECT_EQ(markedCells(match.winMask()), c.lit);
    // Every piece stays and is dimmed, except the cells of the winning line.
    size_t pieces = 0;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            const uint8_t lit = match.winMask().at(col, row);
            const uint8_t cell = match.board().at(col, row);
            if (lit != Empty) {
                EXPECT_EQ(cell, pieceOf(c.lastMover)) << col << ", " << row;
            } else {
                EXPECT_TRUE(cell == Empty || cell == DimmedRed || cell == DimmedBlue)
                    << col << ", " << row << " holds " << int(cell);
            }
            pieces += cell != Empty;
        }
    }
    EXPECT_EQ(pieces, std::string_view(c.moves).size());
    // The column last drawn is the whole board's redraw, which ends at 7.
    EXPECT_EQ(match.lastDrawnCol(), Columns);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchEnd,
    ::testing::Values(EndCase{"RedWins",
                              RedWinsUpColumnOne,
                              GameResult::RedWon,
                              1,
                              0,
                              Side::Red,
                              {{1, 3}, {1, 4}, {1, 5}, {1, 6}}},
                      EndCase{"BlueWins",
                              BlueWinsUpColumnTwo,
                              GameResult::BlueWon,
                              0,
                              1,
                              Side::Blue,
                              {{2, 3}, {2, 4}, {2, 5}, {2, 6}}},
                      EndCase{
                          "DrawScoresNobody", DrawnGame, GameResult::Draw, 0, 0, Side::Blue, {}}),
    test::CaseName());

TEST(MatchEnd, ScoreAddsUpOverGames) {
    Match match = startedWith(5);
    playAll(match, RedWinsUpColumnOne);
    ScriptedRandom none{};
    match.start(none); // blue begins: the red pieces come second
    playAll(match, "21212131");
    EXPECT_EQ(match.result(), GameResult::RedWon);
    EXPECT_EQ(match.redWins(), 2);
    EXPECT_EQ(match.blueWins(), 0);
}

// ---------------------------------------------------------------- the column last drawn

TEST(MatchLastDrawnCol, FollowsDropsAndProposals) {
    Match match = startedWith(5);
    match.play(3);
    EXPECT_EQ(match.lastDrawnCol(), 3);
    match.noteProposal(6);
    EXPECT_EQ(match.lastDrawnCol(), 6);
    match.play(2);
    EXPECT_EQ(match.lastDrawnCol(), 2);
}

TEST(MatchLastDrawnCol, NewBoardRedrawsUpToSevenAndKeepsTheScore) {
    Match match = startedWith(5);
    playAll(match, RedWinsUpColumnOne);
    match.noteProposal(2);
    match.clearBoard();
    EXPECT_EQ(match.lastDrawnCol(), Columns);
    EXPECT_EQ(match.board(), Board{});
    EXPECT_EQ(match.winMask(), Board{});
    EXPECT_EQ(match.redWins(), 1);
}

// ---------------------------------------------------------------- take-back

// Plays `cols` in turn, each by the mover at the same place in `movers`:
// 'P' a person, 'C' the computer.
void playBy(Match& match, std::string_view cols, std::string_view movers) {
    ASSERT_EQ(cols.size(), movers.size());
    for (size_t i = 0; i < cols.size(); ++i) {
        const Mover mover = movers[i] == 'C' ? Mover::Computer : Mover::Person;
        ASSERT_TRUE(match.play(cols[i] - '0', mover).placed) << "column " << cols[i];
    }
}

struct TakeBackCase : test::NamedCase {
    const char* cols;   // red begins
    const char* movers; // 'P' person, 'C' computer, one per column
    size_t kept;        // moves left on the board afterwards
};

class MatchTakeBack : public ::testing::TestWithParam<TakeBackCase> {};

TEST_P(MatchTakeBack, GoesBackToBeforeThePersonsLastMove) {
    const TakeBackCase& c = GetParam();
    Match match = startedWith(5);
    playBy(match, c.cols, c.movers);
    const std::vector<PlayedMove> before = match.moves();
    // The same game played only up to the moves that stay.
    Match expected = startedWith(5);
    playAll(expected, std::string_view(c.cols).substr(0, c.kept));

    const std::vector<PlayedMove> taken = match.takeBack();
    ASSERT_EQ(taken.size(), before.size() - c.kept);
    EXPECT_TRUE(std::equal(taken.begin(), taken.end(), before.rbegin()))
        << "the moves taken back, the latest first";
    EXPECT_EQ(match.board(), expected.board());
    EXPECT_EQ(match.moves().size(), c.kept);
    EXPECT_EQ(match.result(), GameResult::Running);
    EXPECT_EQ(match.redWins(), 0);
    EXPECT_EQ(match.blueWins(), 0);
    EXPECT_EQ(match.winMask(), Board{});
    if (taken.empty()) {
        EXPECT_EQ(match.toMove(), expected.toMove());
        return;
    }
    // The person whose move went is to move again; the cell of that move is
    // the last one redrawn.
    EXPECT_EQ(taken.back().mover, Mover::Person);
    EXPECT_EQ(match.toMove(), taken.back().side);
    EXPECT_EQ(match.toMove(), expected.toMove());
    EXPECT_EQ(match.lastDrawnCol(), taken.back().col);
    // And the game goes on from there.
    EXPECT_TRUE(match.play(7).placed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchTakeBack,
    ::testing::Values(TakeBackCase{"TwoPersonsTheLastMove", "4352", "PPPP", 3},
                      TakeBackCase{"PersonAndTheComputersReply", "4352", "PCPC", 2},
                      TakeBackCase{"EveryComputerMoveSinceThePerson", "43526", "PPCCC", 1},
                      TakeBackCase{"PersonBeforeAComputerSideBegan", "4352", "CPCP", 3},
                      TakeBackCase{"NothingBeforeAPersonMoved", "43", "CC", 2},
                      TakeBackCase{"NothingRightAfterStart", "", "", 0}),
    test::CaseName());

TEST(MatchTakeBack, StepsBackToTheStartOfTheGameAndNoFurther) {
    Match match = startedWith(5);
    playAll(match, "1234");
    for (const int col : {4, 3, 2, 1}) {
        const std::vector<PlayedMove> taken = match.takeBack();
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken.front().col, col);
    }
    EXPECT_EQ(match.board(), Board{});
    EXPECT_EQ(match.toMove(), Side::Red);
    EXPECT_TRUE(match.takeBack().empty());
    EXPECT_EQ(match.toMove(), Side::Red);
}

TEST(MatchTakeBack, NothingAfterTheEndOfAGameOrAcrossStart) {
    Match match = startedWith(5);
    playAll(match, RedWinsUpColumnOne);
    const Board finished = match.board();
    EXPECT_TRUE(match.takeBack().empty());
    EXPECT_EQ(match.board(), finished);
    EXPECT_EQ(match.result(), GameResult::RedWon);
    EXPECT_EQ(match.redWins(), 1);

    ScriptedRandom none{};
    match.start(none); // blue begins
    EXPECT_TRUE(match.takeBack().empty());
    EXPECT_EQ(match.board(), Board{});
    EXPECT_EQ(match.toMove(), Side::Blue);
    EXPECT_EQ(match.redWins(), 1);
}

} // namespace
