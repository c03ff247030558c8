// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The perfect player: it keeps every win, picks among the winning columns
// at random, and, since 7 x 6 is a win for the side that begins, wins every
// game it begins whatever the other side plays.

#include "arena/opening_book.h"
#include "arena/perfect_player.h"
#include "arena/series.h"
#include "cli/seeded_random.h"
#include "solver/board_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace stapelino::arena {
namespace {

using cli::SeededRandom;

using solver::Outcome;

TEST(PerfectPlayer, WinsEveryGameItBegins) {
    constexpr int Games = 36;
    PerfectPlayer perfect(OpeningBook::builtIn());
    int began = 0;
    for (uint64_t seed = 1; began < Games; ++seed) {
        // One game per seed: the first game's beginner is drawn, so about
        // half of the seeds let the perfect player (red) begin.
        const PlayerId opponent = static_cast<PlayerId>(seed % (LastLevel + 1));
        SeededRandom rng(seed);
        const Tally tally = playSeries({Perfect, &perfect}, {opponent}, 1, rng);
        if (tally.redBegan == 1) {
            ++began;
            EXPECT_EQ(tally.redWins, 1) << "seed " << seed << " against strength " << opponent;
        }
    }
}

// Strength 8 always plays the same short game when it begins, one that a
// player looking only at the next move or two walks into.
TEST(PerfectPlayer, BeatsStrengthEightThatBegins) {
    PerfectPlayer perfect(OpeningBook::builtIn());
    SeededRandom rng(5);
    const Tally tally = playSeries({LastLevel}, {Perfect, &perfect}, 10, rng);
    EXPECT_EQ(tally.redWins, 0);
    EXPECT_GT(tally.redBegan, 0);
}

// A position from a game between strength-0 players with two winning
// columns or more, none winning at once, and a column that does not win.
std::optional<std::pair<Board, Side>> positionWithSeveralWins(solver::PerfectPlay& play) {
    for (uint64_t seed = 1; seed < 200; ++seed) {
        std::optional<std::pair<Board, Side>> found;
        SeededRandom rng(seed);
        playSeries({FirstLevel}, {FirstLevel}, 1, rng,
                   [&](const Board& board, Side toMove, PlayerId, int) {
                       const solver::Position pos = solver::positionFromBoard(board, toMove);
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
                           found = {board, toMove};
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
    const auto found = positionWithSeveralWins(play);
    ASSERT_TRUE(found) << "no seeded game passes such a position";
    const auto& [board, toMove] = *found;
    std::set<int> winning;
    const auto outcomes = play.outcomes(solver::positionFromBoard(board, toMove));
    for (int col = 1; col <= Columns; ++col) {
        if (outcomes[static_cast<size_t>(col - 1)] == Outcome::Win) {
            winning.insert(col);
        }
    }
    PerfectPlayer perfect(OpeningBook::builtIn());
    std::set<int> chosen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SeededRandom rng(seed);
        chosen.insert(perfect.choose(board, toMove, rng));
    }
    EXPECT_EQ(chosen, winning);
}

} // namespace
} // namespace stapelino::arena
