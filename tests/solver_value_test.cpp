// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Perfect play's vocabulary (scores, outcomes, column values, their order
// and text) and the position's keys and move lists.

#include "solver/position.h"
#include "solver/value.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace stapelino::solver {
namespace {

// Every score a position of `pieces` pieces can have, counted from how a
// game can end, not from the ranges under test: a draw (0), or a four that
// the side to move completes with its k-th piece (22 - k), or the opponent
// with its k-th (-(22 - k)), on a board of w >= pieces pieces; a four takes
// at least four pieces of one's own.
std::vector<Score> possibleScores(int pieces) {
    std::set<Score> scores{0};
    for (int w = pieces; w < Position::Cells; ++w) {
        const int k = w / 2 + 1; // the mover's pieces once its piece is in
        if (k >= 4) {
            scores.insert((w - pieces) % 2 == 0 ? 22 - k : -(22 - k));
        }
    }
    return {scores.begin(), scores.end()};
}

TEST(Values, TheScoresOfEachOutcomeAreThoseAGameCanEndIn) {
    for (int pieces = 0; pieces < Position::Cells; ++pieces) {
        std::vector<Score> ranged;
        for (const Outcome o : {Outcome::Loss, Outcome::Draw, Outcome::Win}) {
            const ScoreRange r = scoresOf(o, pieces);
            for (Score s = r.lower; s <= r.upper; ++s) {
                ranged.push_back(s);
            }
        }
        EXPECT_EQ(ranged, possibleScores(pieces)) << pieces << " pieces";
    }
}

TEST(Values, ColumnValueAndScoreConvertBothWaysAndKeepTheOrder) {
    for (int pieces = 0; pieces < Position::Cells; ++pieces) {
        // Starts empty for each piece count, so ranks are compared only between scores that belong
        // to the same number of pieces.
        std::optional<ColumnValue> previous;
        for (const Score score : possibleScores(pieces)) {
            const ColumnValue v = columnValueOfScore(score, pieces);
            EXPECT_EQ(scoreOfColumnValue(v, pieces), score) << pieces << " pieces, " << score;
            EXPECT_EQ(v.outcome, outcomeOfScore(score));
            EXPECT_GE(v.n, v.outcome == Outcome::Draw ? 0 : 1);
            if (previous) {
                EXPECT_LT(rank(*previous), rank(v)) << "a higher score ranks higher: " << score;
            }
            previous = v;
        }
    }
    // The fastest win is the win with this very piece; the fastest loss the
    // opponent's win with its next.
    EXPECT_EQ(columnValueOfScore(winNowScore(12), 12), (ColumnValue{Outcome::Win, 1}));
    // The move makes it 13 pieces, and then the opponent wins at once. That score is counted from
    // the opponent's side, hence winNowScore(13) and the minus sign.
    EXPECT_EQ(columnValueOfScore(-winNowScore(13), 12), (ColumnValue{Outcome::Loss, 1}));
}

TEST(Values, ThresholdsBeyondTheBoardMeanAnyWinOrAtLeastADraw) {
    // With 10 pieces down, 32 of the 42 cells are left, 16 for each side, so a win or loss with
    // piece 42 cannot happen. As thresholds, such a win becomes the lowest winning score, 1, and
    // such a loss becomes 0, just above the highest losing score, -1.
    EXPECT_EQ(scoreOfColumnValue({Outcome::Win, Position::Cells}, 10), 1);
    EXPECT_EQ(scoreOfColumnValue({Outcome::Loss, Position::Cells}, 10), 0);
    EXPECT_EQ(scoreOfColumnValue({Outcome::Draw, 0}, 10), 0);
}

TEST(Values, OutcomeRangesHoldExactlyTheScoresOfThatOutcome) {
    for (int pieces = 0; pieces < Position::Cells; ++pieces) {
        for (const Score score : possibleScores(pieces)) {
            const ScoreRange range = scoresOf(outcomeOfScore(score), pieces);
            EXPECT_LE(range.lower, score);
            EXPECT_GE(range.upper, score);
        }
        EXPECT_EQ(scoresOf(Outcome::Win, pieces).lower, 1);
        EXPECT_EQ(scoresOf(Outcome::Loss, pieces).upper, -1);
    }
    EXPECT_EQ(opposite(Outcome::Win), Outcome::Loss);
    EXPECT_EQ(opposite(Outcome::Draw), Outcome::Draw);
}

TEST(Values, WordsAndFields) {
    struct Case {
        std::optional<ColumnValue> value;
        const char* words;
        const char* field;
        const char* outcomeWords;
        const char* outcomeField;
    };
    for (const Case& c : {Case{ColumnValue{Outcome::Win, 1}, "win 1", "+1", "win", "+"},
                          Case{ColumnValue{Outcome::Win, 12}, "win 12", "+12", "win", "+"},
                          Case{ColumnValue{Outcome::Loss, 3}, "loss 3", "-3", "loss", "-"},
                          Case{ColumnValue{Outcome::Draw, 0}, "draw", "0", "draw", "0"},
                          Case{std::nullopt, "full", "x", "full", "x"}}) {
        EXPECT_EQ(valueWords(c.value), c.words);
        EXPECT_EQ(valueField(c.value), c.field);
        // The value goes in as the first column and its outcome is read from the same place; for a
        // full column the result has to stay empty.
        const std::optional<Outcome> outcome = outcomesOf({c.value})[0];
        EXPECT_EQ(outcomeWords(outcome), c.outcomeWords);
        EXPECT_EQ(outcomeField(outcome), c.outcomeField);
        EXPECT_EQ(outcomeOfField(c.outcomeField), outcome) << c.outcomeField;
    }
    EXPECT_EQ(outcomeOfField("++"), std::nullopt);
}

TEST(Values, BestColumnsPreferFastestWinThenDrawThenSlowestLoss) {
    const std::optional<ColumnValue> full;
    const ColumnValue draw{Outcome::Draw, 0};
    const auto win = [](int n) { return ColumnValue{Outcome::Win, n}; };
    const auto loss = [](int n) { return ColumnValue{Outcome::Loss, n}; };
    EXPECT_EQ(bestColumns(ColumnValues{win(3), win(2), draw, full, win(2), loss(1), full}),
              (std::vector<int>{2, 5}));
    EXPECT_EQ(bestColumns(ColumnValues{loss(5), draw, loss(9), full, draw, full, full}),
              (std::vector<int>{2, 5}));
    EXPECT_EQ(bestColumns(ColumnValues{loss(5), loss(9), loss(1), full, full, loss(9), full}),
              (std::vector<int>{2, 6}));
    EXPECT_EQ(bestColumns(ColumnValues{}), std::vector<int>{});
    EXPECT_EQ(bestColumns(ColumnOutcomes{Outcome::Draw, Outcome::Loss, std::nullopt, Outcome::Draw,
                                         Outcome::Loss, std::nullopt, Outcome::Draw}),
              (std::vector<int>{1, 4, 7}));
}

// ---------------------------------------------------------------------------
// Keys and move lists

// The positions of a seeded random game, one per piece count, until a four.
std::vector<Position> randomGame(uint64_t seed) {
    // The list begins with the empty board and gets a copy after each move, so it can hold up to
    // 43 positions. The last may contain a four, made by the side that has just moved and is
    // therefore now the opponent.
    std::mt19937_64 rng(seed);
    std::vector<Position> positions{Position()};
    Position pos;
    // The piece count has to be tested before a column is drawn: on a full board no column can be
    // played, and the inner loop would go on for ever.
    while (pos.moveCount() < Position::Cells && !pos.opponentHasFour()) {
        int col = 0;
        do {
            col = std::uniform_int_distribution<int>(0, Position::Width - 1)(rng);
        } while (!pos.canPlay(col));
        pos.play(col);
        positions.push_back(pos);
    }
    return positions;
}

TEST(PositionKeys, KeyGivesBackThePositionAndMirrorsShareTheCanonicalKey) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        for (const Position& pos : randomGame(seed)) {
            const std::optional<Position> back = Position::fromKey(pos.key());
            ASSERT_TRUE(back);
            EXPECT_EQ(back->sideToMoveMask(), pos.sideToMoveMask());
            EXPECT_EQ(back->occupiedMask(), pos.occupiedMask());
            EXPECT_EQ(back->moveCount(), pos.moveCount());

            const Position mirror = pos.mirrored();
            EXPECT_EQ(mirror.mirrored().key(), pos.key());
            EXPECT_EQ(mirror.canonicalKey(), pos.canonicalKey());
            // Both may be canonical when a position is its own mirror image, as the empty board
            // is. Whichever is canonical has the shared key as its plain key, which the next line
            // checks.
            EXPECT_TRUE(pos.isCanonical() || mirror.isCanonical());
            EXPECT_EQ(pos.isCanonical() ? pos.key() : mirror.key(), pos.canonicalKey());
        }
    }
    const Position left = *Position::fromMoves("1");
    EXPECT_EQ(left.mirrored().key(), Position::fromMoves("7")->key());
    EXPECT_NE(left.key(), left.mirrored().key());
}

TEST(PositionKeys, NumbersThatAreNoKeyAreRefused) {
    EXPECT_FALSE(Position::fromKey(uint64_t{1} << 49)); // beyond the seventh column
    // 126 and 127 lie on either side of the limit: a column takes six pieces, so the key that
    // would stand for seven is refused.
    EXPECT_FALSE(Position::fromKey(0x7f));              // seven pieces in column 1
    EXPECT_TRUE(Position::fromKey(0x7e));               // six pieces in column 1
    EXPECT_EQ(Position::fromKey(0)->moveCount(), 0);
}

TEST(MoveLists, ProblemsNameTheMove) {
    using Kind = Position::MoveListProblem::Kind;
    struct Case {
        const char* moves;
        Kind kind;
        int move;
    };
    // Moves are counted from 1. In "12121213" the first player's moves 1, 3, 5 and 7 fill column 1
    // to a four, so move 8 is the one reported. In "2121212" the four comes with the last move,
    // which is refused as well, under its own kind.
    for (const Case& c :
         {Case{"44a3", Kind::NotAColumn, 3}, Case{"408", Kind::NotAColumn, 2},
          Case{"48", Kind::NotAColumn, 2}, Case{"4444444", Kind::ColumnFull, 7},
          Case{"12121213", Kind::AfterFour, 8}, Case{"2121212", Kind::EndsInFour, 7}}) {
        Position::MoveListProblem problem{};
        EXPECT_FALSE(Position::fromMoves(c.moves, &problem)) << c.moves;
        EXPECT_EQ(problem.kind, c.kind) << c.moves;
        EXPECT_EQ(problem.move, c.move) << c.moves;
    }
    const std::optional<Position> pos = Position::fromMoves("4453");
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->moveCount(), 4);
    EXPECT_TRUE(Position::fromMoves("")); // the empty board
}

TEST(MoveLists, FoursInEveryDirectionEndTheGame) {
    // Red's four: across the bottom, up column 1, a rising diagonal to the
    // top row, a falling diagonal from the top row.
    for (const char* moves : {"1122334", "1212121", "25457753316661634434654456115321132",
                              "43426125164271544357417675526"}) {
        // The list without its last digit has to be valid and free of fours. This ties the refusal
        // below to the final move: in "1122334" Red's pieces in columns 1, 2 and 3 become a four
        // with the closing 4.
        const std::optional<Position> before =
            Position::fromMoves(std::string(moves).substr(0, std::string(moves).size() - 1));
        ASSERT_TRUE(before) << moves;
        EXPECT_FALSE(before->opponentHasFour()) << moves;
        Position::MoveListProblem problem{};
        EXPECT_FALSE(Position::fromMoves(moves, &problem)) << moves;
        EXPECT_EQ(problem.kind, Position::MoveListProblem::Kind::EndsInFour) << moves;
    }
}

} // namespace
} // namespace stapelino::solver
