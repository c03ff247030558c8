// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "players/perfect_player.h"

#include "solver/board_conversion.h"

#include <vector>

namespace stapelino::players {

using solver::ColumnValue;
using solver::Outcome;
using solver::Position;

namespace {

// The open columns (0..6) in a random order.
std::vector<int> shuffledColumns(const Position& pos, RandomSource& rng) {
    std::vector<int> cols;
    for (int col = 0; col < Position::Width; ++col) {
        if (pos.canPlay(col)) {
            cols.push_back(col);
        }
    }
    for (size_t i = cols.size(); i > 1; --i) {
        std::swap(cols[i - 1], cols[static_cast<size_t>(rng.below(static_cast<int>(i)))]);
    }
    return cols;
}

} // namespace

int PerfectPlayer::choose(const Match& match, RandomSource& rng) {
    return chooseIndex(solver::positionFromBoard(match.board(), match.toMove()), rng) + 1;
}

int PerfectPlayer::chooseIndex(const Position& pos, RandomSource& rng) {
    const std::vector<int> order = shuffledColumns(pos, rng);
    // Any win keeps a won position and a draw a drawn one, whatever the
    // distance (a win further away than the board allows means any win);
    // in a lost position only the slowest loss does, which the position's
    // own exact score names. Either way the first column in the order that
    // keeps it, one null-window search each.
    const Outcome outcome = oracle_.outcome(pos).value();
    const ColumnValue keeps =
        outcome == Outcome::Loss
            ? solver::columnValueOfScore(oracle_.score(pos).value(), pos.moveCount())
            : ColumnValue{outcome, Position::Cells};
    for (const int col : order) {
        if (oracle_.columnReaches(pos, col, keeps).value()) {
            return col;
        }
    }
    return order.front(); // not reached: the best column keeps the value
}

} // namespace stapelino::players
