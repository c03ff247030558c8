// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The arena's games, their series and seeds, their tallies and the ratings.

#include "arena/accuracy.h"
#include "arena/pair_report.h"
#include "arena/ratings.h"
#include "arena/series.h"
#include "arena/tournament.h"
#include "cli/console.h"
#include "cli/seeded_random.h"
#include "game/board.h"
#include "players/strength_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace stapelino::arena {
namespace {

using cli::SeededRandom;

PlayerId player(const char* name) {
    return *players::findPlayer(name);
}

// Runs without a terminal show no progress.
cli::Console& quietConsole() {
    static cli::Console console("arena_tests");
    return console;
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
    players::StrengthPlayer two(2);
    players::StrengthPlayer six(6);
    const Tally tally = playSeries(two, six, 200, rng, [&](const Match& match, int) {
        bool empty = true;
        for (int col = 1; col <= Columns; ++col) {
            empty = empty && match.board().at(col, BottomRow) == Empty;
        }
        if (empty) {
            games.push_back({match.toMove(), match.toMove(), 0});
        }
        games.back().lastMover = match.toMove();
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
    const std::vector<Pairing> pairings = {{player("0"), player("8"), 130},
                                           {player("3"), player("4"), 75},
                                           {player("7"), player("2"), 51}};
    RunSettings settings;
    settings.seed = 42;
    settings.threads = 1;
    const std::vector<Tally> one = playPairings(pairings, settings, quietConsole());
    settings.threads = 3;
    const std::vector<Tally> three = playPairings(pairings, settings, quietConsole());
    ASSERT_EQ(one.size(), pairings.size());
    for (size_t i = 0; i < pairings.size(); ++i) {
        EXPECT_EQ(one[i], three[i]) << "pairing " << i;
        EXPECT_EQ(one[i].games, pairings[i].games);
    }
    settings.seed = 43;
    EXPECT_NE(one[0], playPairings(pairings, settings, quietConsole())[0])
        << "another seed plays other games";
}

TEST(ArenaSeries, EverySeriesPlaysGamesOfItsOwn) {
    RunSettings settings;
    settings.seed = 5;
    const Pairing one{player("1"), player("3"), SeriesLength};
    const Pairing two{player("1"), player("3"), 2 * SeriesLength};
    Tally twice = playPairings({one}, settings, quietConsole()).front();
    twice += twice;
    EXPECT_NE(playPairings({two}, settings, quietConsole()).front(), twice)
        << "the second series replays the first";
}

TEST(ArenaSeries, APlanOfManyGamesIsMadeSeriesBySeries) {
    const std::vector<Pairing> pairings = {{player("1"), player("2"), 120},
                                           {player("8"), player("8"), MaxGames}};
    const SeriesPlan plan(pairings, 9);
    ASSERT_EQ(plan.size(), 3u + MaxGames / SeriesLength);
    const Series last = plan.at(plan.size() - 1);
    EXPECT_EQ(last.pairing, 1u);
    EXPECT_EQ(last.number, MaxGames / SeriesLength - 1);
    EXPECT_EQ(plan.at(2).games, 20) << "the last series of 120 games holds the rest";
    EXPECT_EQ(plan.at(3).pairing, 1u);
    EXPECT_NE(plan.at(0).seed, plan.at(1).seed);
    EXPECT_EQ(plan.at(1).seed, SeriesPlan(pairings, 9).at(1).seed);
}

TEST(ArenaMemory, TheTablesOfAllThreadsStayWithinTheBound) {
    using solver::TranspositionTable;
    constexpr uint64_t MiB = uint64_t{1} << 20;
    struct Case {
        uint64_t mib;
        int threads;
        bool fits;
    };
    for (const Case& c : {
             Case{1024, 1, true},
             Case{128, 16, true}, // 8 MiB each: the usual table
             Case{128, 17, true}, // 7.5 MiB each, less than the usual table
             Case{1024, 256, true},
             Case{512, 256, true},  // the smallest table, one 2 MiB page, for each
             Case{511, 256, false}, // not even that
             Case{16, 8, true},
             Case{16, 9, false},
         }) {
        const std::optional<uint64_t> slots = tableSlotsWithin(c.mib, c.threads);
        ASSERT_EQ(slots.has_value(), c.fits) << c.mib << " MiB on " << c.threads << " threads";
        if (!slots) {
            continue;
        }
        const uint64_t share = c.mib * MiB / static_cast<uint64_t>(c.threads);
        EXPECT_LE(TranspositionTable::bytesFor(*slots) * static_cast<uint64_t>(c.threads),
                  c.mib * MiB)
            << c.mib << " MiB on " << c.threads << " threads";
        // The share is used: one more 2 MiB page would not fit.
        EXPECT_TRUE(*slots == TranspositionTable::DefaultSlots ||
                    TranspositionTable::bytesFor(*slots) + 2 * MiB > share)
            << *slots << " slots of a share of " << share << " bytes";
    }
    EXPECT_EQ(tableSlotsWithin(128, 16), TranspositionTable::DefaultSlots);
    EXPECT_LT(tableSlotsWithin(128, 17), TranspositionTable::DefaultSlots);
}

TEST(ArenaReport, OneGameIsSingularWhereverItIsCounted) {
    struct Case {
        int64_t redBegan;
        int64_t blueBegan;
        const char* total;
        const char* red;
        const char* blue;
    };
    for (const Case& c : {
             Case{1, 0, "1 game\n", "red began          1 game and won",
                  "blue began         0 games"},
             Case{0, 1, "1 game\n", "red began          0 games", "blue began         1 game and"},
             Case{1, 1, "2 games\n", "red began          1 game and",
                  "blue began         1 game and"},
             Case{2, 0, "2 games\n", "red began          2 games", "blue began         0 games"},
         }) {
        Tally tally;
        tally.games = c.redBegan + c.blueBegan;
        tally.redBegan = c.redBegan;
        tally.blueBegan = c.blueBegan;
        tally.draws = tally.games;
        const std::string report = formatPair({1, 2, static_cast<int>(tally.games)}, tally);
        for (const char* part : {c.total, c.red, c.blue}) {
            EXPECT_NE(report.find(part), std::string::npos) << part << " in\n" << report;
        }
    }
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

// --------------------------------------------------------------- accuracy

TEST(ArenaAccuracy, AMoveKeepsTheBestOutcomeOfItsPosition) {
    using solver::Outcome;
    struct Case {
        const char* what;
        Outcome best;
        Outcome chosen;
        AccuracyRow judged; // positions, kept, won, thrown
    };
    for (const Case& c : {
             Case{"keeps a win", Outcome::Win, Outcome::Win, {1, 1, 1, 0}},
             Case{"draws where it could win", Outcome::Win, Outcome::Draw, {1, 0, 1, 1}},
             Case{"keeps a draw", Outcome::Draw, Outcome::Draw, {1, 1, 0, 0}},
             Case{"loses where it could draw", Outcome::Draw, Outcome::Loss, {1, 0, 0, 0}},
             Case{"lost anyway", Outcome::Loss, Outcome::Loss, {0, 0, 0, 0}},
         }) {
        AccuracyRow row;
        judgeMove(c.best, c.chosen, row);
        EXPECT_EQ(row.positions, c.judged.positions) << c.what;
        EXPECT_EQ(row.kept, c.judged.kept) << c.what;
        EXPECT_EQ(row.won, c.judged.won) << c.what;
        EXPECT_EQ(row.thrown, c.judged.thrown) << c.what;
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

} // namespace
} // namespace stapelino::arena
