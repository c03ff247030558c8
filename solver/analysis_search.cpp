// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/analysis_search.h"

#include "solver/move_judgement.h"
#include "solver/oracle.h"
#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <thread>

namespace stapelino::solver {

namespace {

// The middle columns are the likeliest best, so their exact values come first.
constexpr std::array<int, Position::Width> ValueOrder = {3, 2, 4, 1, 5, 0, 6};

} // namespace

AnalysisSearch::AnalysisSearch(std::optional<std::string> databaseName)
    : databaseName_(std::move(databaseName)) {}

AnalysisSearch::~AnalysisSearch() = default;

std::vector<DatabaseRefusal> AnalysisSearch::prepare() {
    std::vector<DatabaseRefusal> refused;
    if (!databaseChosen_) {
        databaseChosen_ = true;
        database_ = chooseDatabase(databaseName_);
        for (const auto& r : {database_.refusedFile, database_.refusedBuiltIn}) {
            if (r) {
                refused.push_back(*r);
            }
        }
    }
    if (oracle_ == nullptr) {
        // Every core works on each question: a person waits for the answer.
        const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        oracle_ = std::make_unique<Oracle>(*database_.database,
                                           TableBytes / TranspositionTable::SlotBytes, threads);
    }
    return refused;
}

bool AnalysisSearch::run(const Position& pos, std::stop_token stop,
                         const std::function<void(int col, Outcome)>& onOutcome,
                         const std::function<void(int col, ColumnValue)>& onValue) {
    prepare();
    // Each column's search first tries the outcome of the one before, as
    // Oracle::outcomes does.
    std::optional<Outcome> guess;
    for (int col = 0; col < Position::Width; ++col) {
        if (pos.canPlay(col)) {
            const std::optional<Outcome> outcome = oracle_->columnOutcome(pos, col, stop, guess);
            if (!outcome) {
                return false;
            }
            onOutcome(col, *outcome);
            if (!pos.isWinningMove(col)) {
                guess = outcome;
            }
        }
    }
    for (const int col : ValueOrder) {
        if (pos.canPlay(col)) {
            const std::optional<ColumnValue> value = oracle_->columnValue(pos, col, stop);
            if (!value) {
                return false;
            }
            onValue(col, *value);
        }
    }
    return true;
}

template <typename Ask>
auto AnalysisSearch::stoppable(std::stop_token stop, const Ask& ask)
    -> std::optional<decltype(ask())> {
    // The solver holds the stop token only for this one question.
    Solver& solver = oracle_->solver();
    solver.setStopToken(std::move(stop));
    auto answer = ask();
    const bool stopped = solver.stopped();
    solver.setStopToken({});
    if (stopped) {
        return std::nullopt;
    }
    return answer;
}

std::optional<Score> AnalysisSearch::score(const Position& pos, std::stop_token stop) {
    if (pos.moveCount() == Position::Cells) {
        return 0;
    }
    prepare();
    return stoppable(std::move(stop), [&] { return oracle_->solver().solve(pos); });
}

std::optional<std::vector<int>> AnalysisSearch::columnsScoring(const Position& pos, Score best,
                                                               std::stop_token stop) {
    prepare();
    std::vector<int> cols;
    for (int col = 0; col < Position::Width; ++col) {
        if (!pos.canPlay(col)) {
            continue;
        }
        bool reaches = false;
        if (needsScoreLeft(pos, col)) {
            // The column scores -s where its child scores s: at least `best`
            // when the child scores at most -best, that is not at least -best + 1.
            Position child(pos);
            child.play(col);
            const std::optional<bool> above =
                stoppable(stop, [&] { return oracle_->solver().scoresAtLeast(child, -best + 1); });
            if (!above) {
                return std::nullopt;
            }
            reaches = !*above;
        } else {
            reaches = moveScore(pos, col, 0) >= best;
        }
        if (reaches) {
            cols.push_back(col + 1);
        }
    }
    return cols;
}

void AnalysisSearch::release() {
    oracle_.reset();
}

} // namespace stapelino::solver
