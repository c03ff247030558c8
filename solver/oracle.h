// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/opening_database.h"
#include "solver/position.h"
#include "solver/solver.h"
#include "solver/value.h"

#include <optional>
#include <stop_token>

namespace stapelino::solver {

// The oracle of perfect play: every question about it in one place, as
// questions to the search about the position or its children; the search
// answers what the opening database holds without searching. Holds a
// solver and its table (8 MiB by default), whose threads all work on each
// question: one per caller thread.
// All questions assume nobody has won yet and the board is not full.
class Oracle {
  public:
    // The database must outlive this object; `tableSlots` and `threads` as
    // for Solver.
    explicit Oracle(const OpeningDatabase& database = OpeningDatabase::none(),
                    uint64_t tableSlots = TranspositionTable::DefaultSlots, int threads = 1);

    // The exact score of pos for the side to move.
    Score score(const Position& pos);

    // Win, draw or loss of pos for the side to move.
    Outcome outcome(const Position& pos);

    // The exact value of every column; the columns are searched side by side.
    ColumnValues values(const Position& pos);

    // Win, draw or loss of every column, without the distances; the columns
    // are searched side by side. At most two null-window searches per
    // column where the database has no answer, one in a drawn position or
    // where the column's outcome is a win or a loss as that of the column
    // searched before.
    ColumnOutcomes outcomes(const Position& pos);

    // Win, draw or loss of one column (0..6, not full); `guess`, a likely
    // outcome such as a neighbouring column's, is searched first.
    Outcome columnOutcome(const Position& pos, int col,
                          std::optional<Outcome> guess = std::nullopt);

    // The same, but the search gives up once `stop` is requested: nothing
    // then, and nothing wrong is left in the table. For a caller that may
    // no longer want the answer, such as an analysis that follows a game.
    std::optional<Outcome> columnOutcome(const Position& pos, int col, std::stop_token stop,
                                         std::optional<Outcome> guess = std::nullopt);

    // The exact value of one column (0..6, not full); nothing when stopped.
    std::optional<ColumnValue> columnValue(const Position& pos, int col, std::stop_token stop);

    // Whether playing col (0..6, not full) is worth at least `threshold`:
    // a win at least as fast, a draw or better, a loss at least as slow.
    // One null-window search at most, where values needs several per column.
    bool columnReaches(const Position& pos, int col, ColumnValue threshold);

    // The search, for its node count and to empty its table.
    Solver& solver() { return solver_; }

  private:
    Solver solver_;
};

} // namespace stapelino::solver
