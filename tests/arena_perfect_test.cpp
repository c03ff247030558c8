// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The perfect player: it keeps every win, else every draw, from the first
// move of every game, picks among the columns that do at random, and, since
// 7 x 6 is a win for the side that begins, wins every game it begins
// whatever the other side plays.

#include "arena/accuracy.h"
#include "arena/series.h"
#include "cli/seeded_random.h"
#include "players/perfect_player.h"
#include "players/player_table.h"
#include "players/strength_player.h"
#include "solver/board_conversion.h"
#include "solver/opening_database.h"
#include "solver/oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace stapelino::arena {
namespace {

using cli::SeededRandom;
using solver::Outcome;

const solver::OpeningDatabase& database() {
    EXPECT_EQ(solver::OpeningDatabase::builtInRefusal(), std::nullopt);
    return solver::OpeningDatabase::builtIn();
}

TEST(PerfectPlayer, WinsEveryGameItBegins) {
    constexpr int Games = 18;
    players::PerfectPlayer perfect(database());
    int began = 0;
    for (uint64_t seed = 1; began < Games; ++seed) {
        // One game per seed: the first game's beginner is drawn, so about
        // half of the seeds let the perfect player (red) begin.
        players::StrengthPlayer opponent(static_cast<int>(seed % 9));
        SeededRandom rng(seed);
        const Tally tally = playSeries(perfect, opponent, 1, rng);
        if (tally.redBegan == 1) {
            ++began;
            EXPECT_EQ(tally.redWins, 1) << "seed " << seed << " against strength " << seed % 9;
        }
    }
}

// In games the other side begins, the perfect player is exact from its
// first move too: every move keeps the best outcome there is, judged by
// the search.
TEST(PerfectPlayer, KeepsTheBestOutcomeFromTheFirstMoveOfGamesItDoesNotBegin) {
    players::PerfectPlayer perfect(database());
    solver::Oracle judge(database());
    AccuracyRow row;
    int games = 0;
    for (uint64_t seed = 1; games < 6; ++seed) {
        players::StrengthPlayer opponent(static_cast<int>(3 + seed % 6));
        SeededRandom rng(seed);
        // The strength plays red here; the perfect player blue.
        const Tally tally = playSeries(opponent, perfect, 1, rng, [&](const Match& match, int col) {
            const solver::Position pos = solver::positionFromBoard(match.board(), match.toMove());
            if (match.toMove() == Side::Blue && pos.moveCount() <= 14) {
                judgeMove(judge.outcome(pos).value(), judge.columnOutcome(pos, col - 1).value(),
                          row);
            }
        });
        games += static_cast<int>(tally.redBegan);
    }
    EXPECT_GT(row.positions, 20);
    EXPECT_EQ(row.kept, row.positions);
}

// Strength 8 always plays the same short game when it begins, one that a
// player looking only at the next move or two walks into.
TEST(PerfectPlayer, BeatsStrengthEightThatBegins) {
    players::PerfectPlayer perfect(database());
    players::StrengthPlayer eight(8);
    SeededRandom rng(5);
    const Tally tally = playSeries(eight, perfect, 10, rng);
    EXPECT_EQ(tally.redWins, 0);
    EXPECT_GT(tally.redBegan, 0);
}

// A position of 20 pieces or more from a game between strength-0 players,
// nobody able to win at once, whose columns' exact values pass `wanted`.
std::optional<solver::Position>
positionFromWeakGames(solver::Oracle& oracle,
                      const std::function<bool(const solver::ColumnValues&)>& wanted) {
    players::StrengthPlayer zero(0);
    for (uint64_t seed = 1; seed < 200; ++seed) {
        std::optional<solver::Position> found;
        SeededRandom rng(seed);
        playSeries(zero, zero, 1, rng, [&](const Match& match, int) {
            const solver::Position pos = solver::positionFromBoard(match.board(), match.toMove());
            if (!found && pos.moveCount() >= 20 && !pos.canWinNext() && !pos.opponentCanWinNext() &&
                wanted(oracle.values(pos))) {
                found = pos;
            }
        });
        if (found) {
            return found;
        }
    }
    return std::nullopt;
}

// The columns the perfect player picks in pos over 60 seeds.
std::set<int> chosenColumns(const solver::Position& pos) {
    players::PerfectPlayer perfect(database());
    std::set<int> chosen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SeededRandom rng(seed);
        chosen.insert(perfect.chooseIndex(pos, rng));
    }
    return chosen;
}

// The columns whose value passes `pick`.
std::set<int> columnsWhere(const solver::ColumnValues& values,
                           const std::function<bool(const solver::ColumnValue&)>& pick) {
    std::set<int> cols;
    for (int col = 0; col < Columns; ++col) {
        if (const auto& v = values[static_cast<size_t>(col)]; v && pick(*v)) {
            cols.insert(col);
        }
    }
    return cols;
}

std::set<int> openColumns(const solver::ColumnValues& values) {
    return columnsWhere(values, [](const solver::ColumnValue&) { return true; });
}

TEST(PerfectPlayer, DrawsAmongAllWinningColumnsAndNoOther) {
    solver::Oracle oracle;
    const auto isWin = [](const solver::ColumnValue& v) { return v.outcome == Outcome::Win; };
    // Two wins at different distances, and a column that does not win.
    const std::optional<solver::Position> pos =
        positionFromWeakGames(oracle, [&](const solver::ColumnValues& values) {
            const std::set<int> wins = columnsWhere(values, isWin);
            std::set<int> distances;
            for (const int col : wins) {
                distances.insert(values[static_cast<size_t>(col)]->n);
            }
            return distances.size() >= 2 && wins.size() < openColumns(values).size();
        });
    ASSERT_TRUE(pos) << "no seeded game passes such a position";
    EXPECT_EQ(chosenColumns(*pos), columnsWhere(oracle.values(*pos), isWin));
}

// Where every column loses, it draws among those that lose slowest, since a
// player that errs may still let it off.
TEST(PerfectPlayer, DrawsAmongTheSlowestLossesWhereEveryColumnLoses) {
    solver::Oracle oracle;
    const auto slowest = [](const solver::ColumnValues& values) {
        int n = 0;
        for (const auto& v : values) {
            n = v && v->outcome == Outcome::Loss ? std::max(n, v->n) : n;
        }
        return n;
    };
    // Every column loses, two of them slowest, one sooner.
    const std::optional<solver::Position> pos =
        positionFromWeakGames(oracle, [&](const solver::ColumnValues& values) {
            const int n = slowest(values);
            const auto all = openColumns(values);
            const auto losses =
                columnsWhere(values, [](auto& v) { return v.outcome == Outcome::Loss; });
            const auto slow = columnsWhere(values, [&](auto& v) { return v.n == n; });
            return losses == all && slow.size() >= 2 && slow.size() < all.size();
        });
    ASSERT_TRUE(pos) << "no seeded game passes such a position";
    const solver::ColumnValues values = oracle.values(*pos);
    const int n = slowest(values);
    EXPECT_EQ(chosenColumns(*pos), columnsWhere(values, [&](auto& v) {
                  return v.outcome == Outcome::Loss && v.n == n;
              }));
}

} // namespace
} // namespace stapelino::arena
