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

// Hands the solver a stop token for one question and takes it back after,
// so that the questions without one never stop.
class StopScope {
  public:
    StopScope(Solver& solver, std::stop_token stop) : solver_(solver) {
        solver_.setStopToken(std::move(stop));
    }
    ~StopScope() { solver_.setStopToken({}); }
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

  private:
    Solver& solver_;
};

} // namespace

Oracle::Oracle(const OpeningDatabase& database, uint64_t tableSlots, int threads)
    : solver_(database, tableSlots, threads) {}

Score Oracle::score(const Position& pos) {
    return solver_.solve(pos);
}

Outcome Oracle::outcome(const Position& pos) {
    return solver_.outcome(pos);
}

ColumnValues Oracle::values(const Position& pos) {
    ColumnValues values;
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
            values[col] = ColumnValue{Outcome::Win, 1};
        } else {
            children.push_back(after(pos, col));
            searchedCols.push_back(col);
        }
    }
    // The position's own score, or its outcome, where known at once bounds
    // every column's from above, so every child's from below.
    const std::optional<ScoreRange> own = solver_.knownScores(pos);
    const Score atLeast = own ? std::max(MinScore, -own->upper) : MinScore;
    const std::vector<std::optional<Score>> scores =
        solver_.solveEach(children, std::nullopt, atLeast);
    for (size_t i = 0; i < children.size(); ++i) {
        values[searchedCols[i]] = columnValueOfScore(-scores[i].value_or(0), pos.moveCount());
    }
    return values;
}

ColumnOutcomes Oracle::outcomes(const Position& pos) {
    // The position's own outcome, where known at once, bounds every
    // column's: in a lost position each column loses, in a drawn one none
    // wins. Searched first it would cost more than it saves.
    const std::optional<Outcome> own = solver_.knownOutcome(pos);
    ColumnOutcomes outcomes;
    // The other columns left to right, side by side on the solver's
    // threads, each guessed to be like the one finished before.
    std::vector<Position> children;
    std::vector<int> searchedCols;
    for (int col = 0; col < Position::Width; ++col) {
        if (!pos.canPlay(col)) {
            continue;
        }
        if (own == Outcome::Loss) {
            outcomes[col] = Outcome::Loss;
        } else if (pos.isWinningMove(col)) {
            outcomes[col] = Outcome::Win;
        } else {
            children.push_back(after(pos, col));
            searchedCols.push_back(col);
        }
    }
    // No column of a drawn position wins: no child loses.
    const std::vector<std::optional<Outcome>> childOutcomes = solver_.outcomeEach(
        children, std::nullopt, own == Outcome::Draw ? Outcome::Draw : Outcome::Loss);
    for (size_t i = 0; i < children.size(); ++i) {
        outcomes[searchedCols[i]] = opposite(childOutcomes[i].value_or(Outcome::Draw));
    }
    return outcomes;
}

Outcome Oracle::columnOutcome(const Position& pos, int col, std::optional<Outcome> guess) {
    if (pos.isWinningMove(col)) {
        return Outcome::Win;
    }
    return opposite(
        solver_.outcome(after(pos, col), guess ? std::optional(opposite(*guess)) : std::nullopt));
}

std::optional<Outcome> Oracle::columnOutcome(const Position& pos, int col, std::stop_token stop,
                                             std::optional<Outcome> guess) {
    if (pos.isWinningMove(col)) {
        return Outcome::Win;
    }
    const StopScope scope(solver_, std::move(stop));
    const Outcome outcome =
        solver_.outcome(after(pos, col), guess ? std::optional(opposite(*guess)) : std::nullopt);
    return solver_.stopped() ? std::nullopt : std::optional(opposite(outcome));
}

std::optional<ColumnValue> Oracle::columnValue(const Position& pos, int col, std::stop_token stop) {
    if (pos.isWinningMove(col)) {
        return ColumnValue{Outcome::Win, 1};
    }
    const StopScope scope(solver_, std::move(stop));
    const Score score = solver_.solve(after(pos, col));
    if (solver_.stopped()) {
        return std::nullopt;
    }
    return columnValueOfScore(-score, pos.moveCount());
}

bool Oracle::columnReaches(const Position& pos, int col, ColumnValue threshold) {
    if (pos.isWinningMove(col)) {
        return true; // a win with this very piece beats every threshold
    }
    // The column's score is minus the child's: at least s when the child
    // scores at most -s, that is not at least -s + 1.
    const Score least = -scoreOfColumnValue(threshold, pos.moveCount()) + 1;
    return !solver_.scoresAtLeast(after(pos, col), least);
}

} // namespace stapelino::solver
