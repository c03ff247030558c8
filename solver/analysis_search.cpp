// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/analysis_search.h"

#include "solver/move_judgement.h"
#include "solver/oracle.h"
#include "solver/usable_cores.h"

#include <algorithm>

namespace stapelino::solver {

namespace {

// Whether every column that can be played has its answer; a stop request
// leaves some without.
template <typename Answers> bool settlesEveryColumn(const Position& pos, const Answers& answers) {
    for (int col = 0; col < Position::Width; ++col) {
        if (pos.canPlay(col) && !answers[col]) {
            return false;
        }
    }
    return true;
}

} // namespace

AnalysisSearch::AnalysisSearch(std::optional<std::string> databaseName)
    : databaseName_(std::move(databaseName)) {}

// Defined here because the header only declares PerfectPlay, and destroying play_ needs the whole
// type.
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
        oracle_ = std::make_unique<Oracle>(
            *database_.database, TableBytes / TranspositionTable::SlotBytes, usableCores());
    }
    return refused;
}

bool AnalysisSearch::run(const Position& pos, std::stop_token stop,
                         const std::function<void(int col, Outcome)>& onOutcome,
                         const std::function<void(int col, ColumnValue)>& onValue) {
    prepare();
    // The outcomes first, cheaper than the values and enough to show the
    // best columns, then the values: the commands' two questions.
    const ColumnOutcomes outcomes = oracle_->outcomes(pos, stop, onOutcome);
    if (!settlesEveryColumn(pos, outcomes)) {
        return false;
    }
    return settlesEveryColumn(pos, oracle_->values(pos, stop, onValue));
}

std::optional<Score> AnalysisSearch::score(const Position& pos, std::stop_token stop) {
    if (pos.moveCount() == Position::Cells) {
        return 0;
    }
    prepare();
    return oracle_->score(pos, std::move(stop));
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
            const std::optional<bool> found =
                oracle_->columnReaches(pos, col, columnValueOfScore(best, pos.moveCount()), stop);
            if (!found) {
                return std::nullopt;
            }
            reaches = *found;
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
