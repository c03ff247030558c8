// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/oracle.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace stapelino::solver {

namespace {

Position after(const Position& pos, int col) {
    Position child(pos);
    child.play(col);
    return child;
}

} // namespace

Oracle::Oracle(const OpeningDatabase& database, uint64_t tableSlots, int threads)
    : solver_(database, tableSlots, threads) {}

std::optional<Score> Oracle::score(const Position& pos, std::stop_token stop) {
    return solver_.solve(pos, std::move(stop));
}

std::optional<Outcome> Oracle::outcome(const Position& pos, std::stop_token stop) {
    return solver_.outcome(pos, std::nullopt, std::move(stop));
}

ColumnValues Oracle::values(const Position& pos, std::stop_token stop,
                            const std::function<void(int col, ColumnValue)>& onColumn) {
    ColumnValues values;
    const auto settle = [&](int col, ColumnValue value) {
        values[col] = value;
        if (onColumn) {
            onColumn(col, value);
        }
    };
    // The columns that do not win at once, left to right: each is searched
    // near the score of the one before, and neighbouring columns most often
    // score alike (fewer positions than middle columns first).
    std::vector<Position> children;
    std::vector<int> searchedCols;
    for (int col = 0; col < Position::Width; ++col) {
        if (!pos.canPlay(col)) {
            continue; // stays full
        }
        if (pos.isWinningMove(col)) {
            settle(col, ColumnValue{Outcome::Win, 1});
        } else {
            children.push_back(after(pos, col));
            searchedCols.push_back(col);
        }
    }
    // The position's own score, or its outcome, where known at once bounds
    // every column's from above, so every child's from below.
    const std::optional<ScoreRange> own = solver_.knownScores(pos);
    const Score atLeast = own ? std::max(MinScore, -own->upper) : MinScore;
    const int pieces = pos.moveCount();
    solver_.solveEach(children, atLeast, std::move(stop), [&](size_t i, Score score) {
        settle(searchedCols[i], columnValueOfScore(-score, pieces));
    });
    return values;
}

ColumnOutcomes Oracle::outcomes(const Position& pos, std::stop_token stop,
                                const std::function<void(int col, Outcome)>& onColumn) {
    ColumnOutcomes outcomes;
    const auto settle = [&](int col, Outcome outcome) {
        outcomes[col] = outcome;
        if (onColumn) {
            onColumn(col, outcome);
        }
    };
    // The position's own outcome, where known at once, bounds every
    // column's: in a lost position each column loses, in a drawn one none
    // wins. Searched first it would cost more than it saves.
    const std::optional<Outcome> own = solver_.knownOutcome(pos);
    // The other columns left to right, side by side on the solver's
    // threads, each guessed to be like the one finished before.
    std::vector<Position> children;
    std::vector<int> searchedCols;
    for (int col = 0; col < Position::Width; ++col) {
        if (!pos.canPlay(col)) {
            continue;
        }
        if (own == Outcome::Loss) {
            settle(col, Outcome::Loss);
        } else if (pos.isWinningMove(col)) {
            settle(col, Outcome::Win);
        } else {
            children.push_back(after(pos, col));
            searchedCols.push_back(col);
        }
    }
    // No column of a drawn position wins: no child loses.
    solver_.outcomeEach(
        children, own == Outcome::Draw ? Outcome::Draw : Outcome::Loss, std::move(stop),
        [&](size_t i, Outcome childOutcome) { settle(searchedCols[i], opposite(childOutcome)); });
    return outcomes;
}

std::optional<Outcome> Oracle::columnOutcome(const Position& pos, int col, std::stop_token stop) {
    if (pos.isWinningMove(col)) {
        return Outcome::Win;
    }
    const std::optional<Outcome> child =
        solver_.outcome(after(pos, col), std::nullopt, std::move(stop));
    return child ? std::optional(opposite(*child)) : std::nullopt;
}

std::optional<bool> Oracle::columnReaches(const Position& pos, int col, ColumnValue threshold,
                                          std::stop_token stop) {
    if (pos.isWinningMove(col)) {
        return true; // a win with this very piece beats every threshold
    }
    // The column's score is minus the child's: at least s when the child
    // scores at most -s, that is not at least -s + 1.
    const Score least = -scoreOfColumnValue(threshold, pos.moveCount()) + 1;
    const std::optional<bool> childReaches =
        solver_.scoresAtLeast(after(pos, col), least, std::move(stop));
    return childReaches ? std::optional(!*childReaches) : std::nullopt;
}

} // namespace stapelino::solver
