// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/analysis_search.h"

#include "solver/oracle.h"
#include "solver/usable_cores.h"

#include <algorithm>
#include <filesystem>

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

AnalysisSearch::AnalysisSearch(std::string databasePath) : databasePath_(std::move(databasePath)) {}

AnalysisSearch::~AnalysisSearch() = default;

std::string AnalysisSearch::prepare() {
    std::string refused;
    if (!databaseChosen_) {
        databaseChosen_ = true;
        std::error_code ignored;
        if (!databasePath_.empty() && std::filesystem::exists(databasePath_, ignored)) {
            auto file = std::make_unique<OpeningDatabase>();
            refused = file->loadFile(databasePath_);
            if (refused.empty()) {
                file_ = std::move(file);
                database_ = file_.get();
            }
        }
        if (file_ == nullptr && OpeningDatabase::builtInError().empty()) {
            database_ = &OpeningDatabase::builtIn();
        }
    }
    if (oracle_ == nullptr) {
        // Every core works on each question: a person waits for the answer.
        oracle_ = std::make_unique<Oracle>(*database_, TableBytes / TranspositionTable::SlotBytes,
                                           usableCores());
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

void AnalysisSearch::release() {
    oracle_.reset();
}

} // namespace stapelino::solver
