// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/analysis_search.h"

#include "solver/oracle.h"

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

void AnalysisSearch::release() {
    oracle_.reset();
}

} // namespace stapelino::solver
