// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The arena plays with the decision function's no-log path: it must choose
// exactly what the logged path chooses and draw exactly the same numbers.

#include "ai/decide_move.h"
#include "game/match.h"
#include "game/random.h"

#include <gtest/gtest.h>

namespace stapelino {
namespace {

TEST(ChoiceWithoutLog, SameColumnAndSameDrawsAsWithLogAtEveryStrength) {
    constexpr int GamesPerLevel = 40;
    for (int level = 0; level <= 8; ++level) {
        Random rng(static_cast<uint64_t>(1000 + level));
        Match match;
        for (int game = 0; game < GamesPerLevel; ++game) {
            match.start(rng);
            while (match.result() == GameResult::Running) {
                Random logged = rng;
                Random silent = rng;
                const Decision decision =
                    decideMove(match.board(), match.toMove(), level, match.lastDrawnCol(), logged);
                const uint8_t col = chooseColumn(match.board(), match.toMove(), level,
                                                 match.lastDrawnCol(), silent);
                ASSERT_EQ(col, decision.col) << "level " << level << ", game " << game;
                // Equal generators draw equal numbers from here on.
                ASSERT_EQ(logged.below(1 << 30), silent.below(1 << 30)) << "level " << level;
                rng = silent;
                match.play(col);
            }
        }
    }
}

} // namespace
} // namespace stapelino
