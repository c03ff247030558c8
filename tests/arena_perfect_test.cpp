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
#include "solver/perfect_play.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace stapelino::arena {
namespace {

using cli::SeededRandom;
using solver::Outcome;

const solver::OpeningDatabase& database() {
    EXPECT_EQ(solver::OpeningDatabase::builtInError(), "");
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
    solver::PerfectPlay judge(database());
    AccuracyRow row;
    int games = 0;
    for (uint64_t seed = 1; games < 6; ++seed) {
        players::StrengthPlayer opponent(static_cast<int>(3 + seed % 6));
        SeededRandom rng(seed);
        // The strength plays red here; the perfect player blue.
        const Tally tally = playSeries(opponent, perfect, 1, rng, [&](const Match& match, int col) {
            const solver::Position pos = solver::positionFromBoard(match.board(), match.toMove());
            if (match.toMove() == Side::Blue && pos.moveCount() <= 14) {
                judgeMove(judge.outcome(pos), judge.columnOutcome(pos, col - 1), row);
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

// A position from a game between strength-0 players with two winning
// columns or more, none winning at once, and a column that does not win.
std::optional<solver::Position> positionWithSeveralWins(solver::PerfectPlay& play) {
    players::StrengthPlayer zero(0);
    for (uint64_t seed = 1; seed < 200; ++seed) {
        std::optional<solver::Position> found;
        SeededRandom rng(seed);
        playSeries(zero, zero, 1, rng, [&](const Match& match, int) {
            const solver::Position pos = solver::positionFromBoard(match.board(), match.toMove());
            if (found || pos.moveCount() < 20 || pos.canWinNext()) {
                return;
            }
            int wins = 0;
            int others = 0;
            for (const std::optional<Outcome>& o : play.outcomes(pos)) {
                wins += o == Outcome::Win;
                others += o == Outcome::Draw || o == Outcome::Loss;
            }
            if (wins >= 2 && others >= 1) {
                found = pos;
            }
        });
        if (found) {
            return found;
        }
    }
    return std::nullopt;
}

TEST(PerfectPlayer, DrawsAmongAllWinningColumnsAndNoOther) {
    solver::PerfectPlay play;
    const std::optional<solver::Position> pos = positionWithSeveralWins(play);
    ASSERT_TRUE(pos) << "no seeded game passes such a position";
    std::set<int> winning;
    const solver::ColumnOutcomes outcomes = play.outcomes(*pos);
    for (int col = 0; col < Columns; ++col) {
        if (outcomes[static_cast<size_t>(col)] == Outcome::Win) {
            winning.insert(col);
        }
    }
    players::PerfectPlayer perfect(database());
    std::set<int> chosen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SeededRandom rng(seed);
        chosen.insert(perfect.choose(*pos, rng));
    }
    EXPECT_EQ(chosen, winning);
}

} // namespace
} // namespace stapelino::arena
