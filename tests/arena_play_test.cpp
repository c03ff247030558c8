// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The arena's games, their tallies, the ratings and the opening book file.

#include "arena/arena_options.h"
#include "arena/opening_book.h"
#include "arena/perfect_player.h"
#include "arena/ratings.h"
#include "arena/series.h"
#include "arena/tournament.h"
#include "cli/seeded_random.h"
#include "game/board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace stapelino::arena {
namespace {

using cli::SeededRandom;

bool sameTally(const Tally& a, const Tally& b) {
    return a.games == b.games && a.redWins == b.redWins && a.blueWins == b.blueWins &&
           a.draws == b.draws && a.redBegan == b.redBegan &&
           a.redWinsWhenBegan == b.redWinsWhenBegan && a.blueBegan == b.blueBegan &&
           a.blueWinsWhenBegan == b.blueWinsWhenBegan && a.moves == b.moves;
}

// ------------------------------------------------------------------ games

TEST(ArenaSeries, LoserOfAWonGameBeginsTheNext) {
    struct Game {
        Side began;
        Side lastMover;
        int pieces;
    };
    std::vector<Game> games;
    SeededRandom rng(7);
    // Strengths 2 and 6 both win against each other.
    const Tally tally =
        playSeries({2}, {6}, 200, rng, [&](const Board& board, Side toMove, PlayerId, int) {
            bool empty = true;
            for (int col = 1; col <= Columns; ++col) {
                empty = empty && board.at(col, BottomRow) == Empty;
            }
            if (empty) {
                games.push_back({toMove, toMove, 0});
            }
            games.back().lastMover = toMove;
            ++games.back().pieces;
        });
    ASSERT_EQ(games.size(), 200u);
    EXPECT_EQ(tally.redWins + tally.blueWins + tally.draws, 200);
    EXPECT_EQ(tally.redBegan + tally.blueBegan, 200);
    EXPECT_GT(tally.redWins, 0);
    EXPECT_GT(tally.blueWins, 0);
    for (size_t g = 1; g < games.size(); ++g) {
        // A game that ended before the board was full was won by its last mover.
        if (games[g - 1].pieces < Columns * Rows) {
            EXPECT_EQ(games[g].began, opponentOf(games[g - 1].lastMover)) << "game " << g;
        }
    }
}

TEST(ArenaSeries, SameSeedSameTalliesOnAnyNumberOfThreads) {
    const std::vector<Pairing> pairings = {{0, 8, 130}, {3, 4, 75}, {7, 2, 51}};
    RunSettings settings;
    settings.seed = 42;
    settings.book = &OpeningBook::builtIn();
    settings.threads = 1;
    const std::vector<Tally> one = playPairings(pairings, settings);
    settings.threads = 3;
    const std::vector<Tally> three = playPairings(pairings, settings);
    ASSERT_EQ(one.size(), pairings.size());
    for (size_t i = 0; i < pairings.size(); ++i) {
        EXPECT_TRUE(sameTally(one[i], three[i])) << "pairing " << i;
        EXPECT_EQ(one[i].games, pairings[i].games);
    }
    settings.seed = 43;
    EXPECT_FALSE(sameTally(one[0], playPairings(pairings, settings)[0]))
        << "another seed plays other games";
}

TEST(ArenaRandom, DrawsEveryValueBelowTheBound) {
    SeededRandom rng(3);
    for (const int n : {1, 2, 7, 10}) {
        std::vector<int> seen(static_cast<size_t>(n), 0);
        for (int i = 0; i < 100 * n; ++i) {
            const int value = rng.below(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            ++seen[static_cast<size_t>(value)];
        }
        for (int v = 0; v < n; ++v) {
            EXPECT_GT(seen[static_cast<size_t>(v)], 0) << v << " below " << n;
        }
    }
}

// ---------------------------------------------------------------- ratings

TEST(ArenaRatings, ScoreShareSetsTheRatingGap) {
    // 3 : 1 in points is 400 * log10(3) on the Elo scale; the one extra draw
    // per pair pulls the score towards even by that draw's weight.
    const std::vector<double> r = fitRatings(2, {{0, 1, 250.0, 1000}});
    const double share = (250.0 + 0.5) / 1001.0;
    EXPECT_DOUBLE_EQ(r[0], 0.0);
    EXPECT_NEAR(r[1], 400.0 * std::log10((1 - share) / share), 1e-6);
}

TEST(ArenaRatings, OrderFollowsTheScoresAndWinningEverythingStaysFinite) {
    const std::vector<double> r = fitRatings(3, {
                                                    {0, 1, 20.0, 100},
                                                    {1, 2, 30.0, 100},
                                                    {0, 2, 0.0, 100},
                                                });
    EXPECT_DOUBLE_EQ(r[0], 0.0);
    EXPECT_LT(r[0], r[1]);
    EXPECT_LT(r[1], r[2]);
    EXPECT_TRUE(std::isfinite(r[2]));
}

// ------------------------------------------------------------------- book

solver::Position positionOf(const std::string& moves) {
    return *solver::Position::fromMoves(moves);
}

TEST(ArenaBook, FindsAPositionAndItsMirrorImage) {
    ColumnValues values{};
    for (int col = 0; col < 7; ++col) {
        values[col] =
            solver::ColumnValue{col < 3 ? solver::Outcome::Loss : solver::Outcome::Win, col + 1};
    }
    const solver::Position pos = positionOf("1121");
    OpeningBook book;
    ASSERT_TRUE(book.load(OpeningBook::serialize({{pos, values}})));
    EXPECT_EQ(book.size(), 1u);

    const auto found = book.find(pos);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, values);
    const auto mirror = book.find(positionOf("7767"));
    ASSERT_TRUE(mirror);
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ((*mirror)[col], values[6 - col]) << "column " << col + 1;
    }
    EXPECT_FALSE(book.find(positionOf("1122")));
}

TEST(ArenaBook, RefusesBytesThatAreNoBook) {
    std::vector<unsigned char> good = OpeningBook::serialize({{positionOf("4"), ColumnValues{}}});
    OpeningBook book;
    std::vector<unsigned char> cut(good.begin(), good.end() - 1);
    EXPECT_FALSE(book.load(cut));
    std::vector<unsigned char> wrongMagic = good;
    wrongMagic[0] = 'X';
    EXPECT_FALSE(book.load(wrongMagic));
    EXPECT_EQ(book.size(), 0u);
}

TEST(ArenaBook, BuiltInBookOpensInTheMiddle) {
    // The first player wins 7 x 6 only through the middle column; the
    // columns beside it draw.
    const auto values = OpeningBook::builtIn().find(solver::Position());
    ASSERT_TRUE(values) << "the program carries the empty board in its book";
    EXPECT_EQ(solver::bestColumns(*values), std::vector<int>{4});
    EXPECT_EQ((*values)[2]->outcome, solver::Outcome::Draw);
    EXPECT_EQ((*values)[4]->outcome, solver::Outcome::Draw);
}

} // namespace
} // namespace stapelino::arena
