// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/window_scoring.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <array>

namespace stapelino {
namespace {

using test::position;

// Codes relative to the side to move, so the same table serves both sides.
enum Who : uint8_t { Free, Mine, Theirs };

struct PointsCase {
    std::array<Who, 3> cells;
    int points;
};

TEST(ScoreWindow, PointsByTheThreeOtherCellsForEitherSide) {
    const PointsCase cases[] = {
        {{Free, Free, Free}, 1},       {{Theirs, Free, Free}, 2}, {{Free, Theirs, Theirs}, 5},
        {{Theirs, Theirs, Theirs}, 5}, {{Free, Mine, Free}, 5},   {{Mine, Free, Mine}, 11},
        {{Mine, Mine, Mine}, 11},      {{Mine, Theirs, Free}, 0}, {{Theirs, Theirs, Mine}, 0},
    };
    for (const Side side : {Side::Red, Side::Blue}) {
        for (const PointsCase& c : cases) {
            std::array<uint8_t, 3> codes{};
            for (int k = 0; k < 3; ++k) {
                codes[k] = c.cells[k] == Mine     ? pieceOf(side)
                           : c.cells[k] == Theirs ? pieceOf(opponentOf(side))
                                                  : Empty;
            }
            DecisionState state = clearedState(side, 0);
            state.Vorwahl2[3] = 10;
            ScoreWindow(codes, 3, state);
            EXPECT_EQ(state.Vorwahl2[3], 10 + c.points)
                << "side " << ::testing::PrintToString(side) << " cells " << int(codes[0])
                << int(codes[1]) << int(codes[2]);
            EXPECT_EQ(test::setColumns(state.Vorwahl2), std::vector<int>{3}) << "only its column";
        }
    }
}

struct ScoresCase : test::NamedCase {
    const char* board;
    Side toMove;
    PerColumn<int32_t> scores; // slot 0 unused
};

class WindowScoringTest : public ::testing::TestWithParam<ScoresCase> {};

TEST_P(WindowScoringTest, ScoresEveryLandingCell) {
    const ScoresCase& c = GetParam();
    DecisionState state = clearedState(c.toMove, 0);
    runWindowScoringPass(position(c.board), state);
    EXPECT_EQ(state.Vorwahl2, c.scores);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowScoringTest,
                         ::testing::Values(
                             // Every window is empty: the scores count the windows that fit.
                             ScoresCase{"EmptyBoard",
                                        "......./......./......./......./......./.......",
                                        Side::Red,
                                        {0, 3, 4, 5, 7, 5, 4, 3}},
                             ScoresCase{"OneOpponentPiece",
                                        "......./......./......./......./......./...o...",
                                        Side::Red,
                                        {0, 4, 6, 8, 11, 8, 6, 4}},
                             // Columns 1 and 2: every row window through them holds both colours.
                             ScoresCase{"DeadRowWindows",
                                        "......./......./......./......./......./..ox...",
                                        Side::Red,
                                        {0, 2, 2, 13, 15, 7, 7, 7}},
                             ScoresCase{"OwnAndOpponentFollowTheSideToMove",
                                        "......./......./......./......./......./..xo...",
                                        Side::Blue,
                                        {0, 2, 2, 13, 15, 7, 7, 7}},
                             // Column 4 is full: no landing cell, no score.
                             ScoresCase{"FullColumnScoresNothing",
                                        "...x.../...o.../...x.../...o.../...x.../...o...",
                                        Side::Red,
                                        {0, 8, 7, 12, 0, 12, 7, 8}}),
                         test::CaseName());

} // namespace
} // namespace stapelino
