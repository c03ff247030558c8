// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/database_choice.h"
#include "solver/database_fault.h"
#include "solver/opening_database.h"
#include "solver/position.h"
#include "solver/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace stapelino::solver {

class Oracle;

// The search behind the analysis window, on every core: every column's
// outcome first, then every exact value, each handed on as soon as it is
// known, until a stop is requested; the oracle's two questions, with the
// bounds and the column order the commands get. The database is read when
// first needed; the table is made then and given back by release().
class AnalysisSearch {
  public:
    // A table for a person's analysis.
    static constexpr uint64_t TableBytes = uint64_t{64} << 20;

    // `databaseName`: the database file named, else nothing: chosen as the
    // commands choose (solver::chooseDatabase).
    explicit AnalysisSearch(std::optional<std::string> databaseName);
    ~AnalysisSearch();

    // Chooses the database (once) and makes the table. Returns why
    // databases were refused, the first time: the file's, then the built-in
    // one's when it failed too (then the search goes without); empty
    // otherwise.
    std::vector<DatabaseRefusal> prepare();

    // Answers pos (nobody has won, not full). Returns whether it finished,
    // false when stopped. The callbacks come one at a time, possibly from
    // the solver's threads.
    bool run(const Position& pos, std::stop_token stop,
             const std::function<void(int col, Outcome)>& onOutcome,
             const std::function<void(int col, ColumnValue)>& onValue);

    // For the review of a game, on the same table: the exact score of pos
    // (nobody has won; a full board scores 0); nothing when stopped.
    [[nodiscard]] std::optional<Score> score(const Position& pos, std::stop_token stop);

    // The columns (1-based, ascending) whose move gives the side to move
    // `best`, the exact score of pos; nothing when stopped. One null-window
    // search per column at most.
    [[nodiscard]] std::optional<std::vector<int>> columnsScoring(const Position& pos, Score best,
                                                                 std::stop_token stop);

    // Gives the table back; the database stays.
    void release();
    bool holdsTable() const { return oracle_ != nullptr; }

  private:
    std::optional<std::string> databaseName_;
    bool databaseChosen_ = false;
    DatabaseChoice database_;
    std::unique_ptr<Oracle> oracle_;
};

} // namespace stapelino::solver
