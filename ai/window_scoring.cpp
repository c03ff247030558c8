// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/window_scoring.h"

#include "ai/line_windows.h"

#include <array>

namespace stapelino {

namespace {

// Points of one window by how many of its three other cells hold own pieces
// (row) and the opponent's (column). A window with both colours can never be
// a four and earns nothing; three of a colour earn no more than two.
constexpr std::array<std::array<int, 4>, 4> WindowPoints = {{
    //  opp 0  1  2  3
    {1, 2, 5, 5},  // own 0
    {5, 0, 0, 0},  // own 1
    {11, 0, 0, 0}, // own 2
    {11, 0, 0, 0}, // own 3
}};

} // namespace

void ScoreWindow(const std::array<uint8_t, 3>& others, int col, DecisionState& state) {
    int own = 0;
    int opp = 0;
    for (const uint8_t code : others) {
        own += code == state.ownPiece();
        opp += code == state.oppPiece();
    }
    state.Vorwahl2[col] += WindowPoints[own][opp];
}

void runWindowScoringPass(const Board& board, DecisionState& state) {
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            if (!board.isLandingCell(col, row)) {
                continue;
            }
            const FittingWindows& windows = fittingWindows(col, row);
            for (int n = 0; n < windows.count; ++n) {
                const auto& [a, b, c] = windows.others[n];
                ScoreWindow(
                    {board.at(a.col, a.row), board.at(b.col, b.row), board.at(c.col, c.row)}, col,
                    state);
            }
        }
    }
}

} // namespace stapelino
