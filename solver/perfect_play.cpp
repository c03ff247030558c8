// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/perfect_play.h"

#include <array>
#include <utility>
#include <vector>

namespace stapelino::solver {

namespace {

// Neighbouring columns often have the same value, and the middle ones are
// the most likely to be best, so they go first.
constexpr std::array<int, Position::Width> ColumnOrder = {3, 2, 4, 1, 5, 0, 6};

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

PerfectPlay::PerfectPlay(const OpeningDatabase& database, uint64_t tableSlots, int threads)
    : database_(database), solver_(database, tableSlots, threads) {}

Score PerfectPlay::score(const Position& pos) {
    if (const std::optional<Score> stored = database_.exactScore(pos)) {
        return *stored;
    }
    return solver_.solve(pos);
}

std::optional<Outcome> PerfectPlay::storedOutcome(const Position& pos) const {
    if (const std::optional<ScoreRange> stored = database_.scores(pos);
        stored && outcomeOfScore(stored->lower) == outcomeOfScore(stored->upper)) {
        return outcomeOfScore(stored->lower);
    }
    return std::nullopt;
}

Outcome PerfectPlay::outcome(const Position& pos) {
    if (const std::optional<Outcome> stored = storedOutcome(pos)) {
        return *stored;
    }
    return solver_.outcome(pos);
}

ColumnValues PerfectPlay::values(const Position& pos) {
    ColumnValues values;
    // The columns the database does not hold, for the search, in the order
    // of ColumnOrder; a stored score guesses the first one's.
    std::vector<Position> children;
    std::vector<int> searchedCols;
    Score guess = Solver::NoGuess;
    for (const int col : ColumnOrder) {
        if (!pos.canPlay(col)) {
            continue; // stays full
        }
        if (pos.isWinningMove(col)) {
            values[col] = ColumnValue{Outcome::Win, 1};
            continue;
        }
        const Position child = after(pos, col);
        if (const std::optional<Score> stored = database_.exactScore(child)) {
            values[col] = columnValueOfScore(-*stored, pos.moveCount());
            guess = *stored;
        } else {
            children.push_back(child);
            searchedCols.push_back(col);
        }
    }
    const std::vector<std::optional<Score>> scores = solver_.solveEach(children, guess);
    for (size_t i = 0; i < children.size(); ++i) {
        values[searchedCols[i]] = columnValueOfScore(-scores[i].value_or(0), pos.moveCount());
    }
    return values;
}

ColumnOutcomes PerfectPlay::outcomes(const Position& pos) {
    ColumnOutcomes outcomes;
    for (int col = 0; col < Position::Width; ++col) {
        if (pos.canPlay(col)) {
            outcomes[col] = columnOutcome(pos, col);
        }
    }
    return outcomes;
}

Outcome PerfectPlay::columnOutcome(const Position& pos, int col) {
    return pos.isWinningMove(col) ? Outcome::Win : opposite(outcome(after(pos, col)));
}

std::optional<Outcome> PerfectPlay::columnOutcome(const Position& pos, int col,
                                                  std::stop_token stop) {
    // Only a search tells stopped() anew, so the answers without one return first.
    if (pos.isWinningMove(col)) {
        return Outcome::Win;
    }
    const Position child = after(pos, col);
    if (const std::optional<Outcome> stored = storedOutcome(child)) {
        return opposite(*stored);
    }
    const StopScope scope(solver_, std::move(stop));
    const Outcome outcome = solver_.outcome(child);
    return solver_.stopped() ? std::nullopt : std::optional(opposite(outcome));
}

std::optional<ColumnValue> PerfectPlay::columnValue(const Position& pos, int col,
                                                    std::stop_token stop) {
    if (pos.isWinningMove(col)) {
        return ColumnValue{Outcome::Win, 1};
    }
    const Position child = after(pos, col);
    if (const std::optional<Score> stored = database_.exactScore(child)) {
        return columnValueOfScore(-*stored, pos.moveCount());
    }
    const StopScope scope(solver_, std::move(stop));
    const Score score = solver_.solve(child);
    if (solver_.stopped()) {
        return std::nullopt;
    }
    return columnValueOfScore(-score, pos.moveCount());
}

bool PerfectPlay::columnReaches(const Position& pos, int col, ColumnValue threshold) {
    if (pos.isWinningMove(col)) {
        return true; // a win with this very piece beats every threshold
    }
    const Position child = after(pos, col);
    // The column's score is minus the child's: at least s when the child
    // scores at most -s, that is not at least -s + 1.
    const Score least = -scoreOfColumnValue(threshold, pos.moveCount()) + 1;
    if (const std::optional<ScoreRange> stored = database_.scores(child)) {
        if (stored->upper < least) {
            return true;
        }
        if (stored->lower >= least) {
            return false;
        }
    }
    return !solver_.scoresAtLeast(child, least);
}

} // namespace stapelino::solver
