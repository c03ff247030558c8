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
    return choose(solver::positionFromBoard(match.board(), match.toMove()), rng) + 1;
}

int PerfectPlayer::choose(const Position& pos, RandomSource& rng) {
    const std::vector<int> order = shuffledColumns(pos, rng);
    for (const Outcome outcome : {Outcome::Win, Outcome::Draw}) {
        for (const int col : order) {
            // A win further away than the board allows: any win. Asked for
            // a draw only once no column wins: "a draw or better" then means
            // a draw.
            if (play_.columnReaches(pos, col, {outcome, Position::Cells})) {
                return col;
            }
        }
    }
    // Every column loses: the slowest loss, the first of them in the order.
    const solver::ColumnValues values = play_.values(pos);
    int best = order.front();
    for (const int col : order) {
        if (solver::rank(*values[col]) > solver::rank(*values[best])) {
            best = col;
        }
    }
    return best;
}

} // namespace stapelino::players
