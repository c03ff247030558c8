// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/opening_database.h"
#include "solver/position.h"
#include "solver/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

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

    // `databasePath`: a deeper database read instead of the built-in one
    // when a file is there; empty: the built-in one only.
    explicit AnalysisSearch(std::string databasePath);
    ~AnalysisSearch();

    // Chooses the database (once) and makes the table. Returns what is
    // wrong with a file at databasePath that was refused, the first time;
    // empty otherwise.
    std::string prepare();

    // Answers pos (nobody has won, not full). Returns whether it finished,
    // false when stopped. The callbacks come one at a time, possibly from
    // the solver's threads.
    bool run(const Position& pos, std::stop_token stop,
             const std::function<void(int col, Outcome)>& onOutcome,
             const std::function<void(int col, ColumnValue)>& onValue);

    // Gives the table back; the database stays.
    void release();
    bool holdsTable() const { return oracle_ != nullptr; }

  private:
    std::string databasePath_;
    bool databaseChosen_ = false;
    std::unique_ptr<OpeningDatabase> file_;
    const OpeningDatabase* database_ = &OpeningDatabase::none();
    std::unique_ptr<Oracle> oracle_;
};

} // namespace stapelino::solver
