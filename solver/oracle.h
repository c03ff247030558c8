// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/opening_database.h"
#include "solver/position.h"
#include "solver/solver.h"
#include "solver/value.h"

#include <functional>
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

    // Every question gives up once `stop` is requested: nothing then, and
    // nothing wrong is left in the table. A default token never stops.

    // The exact score of pos for the side to move.
    [[nodiscard]] std::optional<Score> score(const Position& pos, std::stop_token stop = {});

    // Win, draw or loss of pos for the side to move.
    [[nodiscard]] std::optional<Outcome> outcome(const Position& pos, std::stop_token stop = {});

    // The exact value of every column, side by side on the solver's
    // threads. `onColumn` (may be empty) is called once per column as soon
    // as it is settled, never two calls at once, possibly from a solver
    // thread. A column that a stop request left unsettled is nothing, as a
    // full column is: tell them apart with pos.canPlay(col).
    ColumnValues values(const Position& pos, std::stop_token stop = {},
                        const std::function<void(int col, ColumnValue)>& onColumn = {});

    // Win, draw or loss of every column, without the distances, as values.
    // At most two null-window searches per column where the database has no
    // answer, one in a drawn position or where the column's outcome is a
    // win or a loss as that of the column searched before.
    ColumnOutcomes outcomes(const Position& pos, std::stop_token stop = {},
                            const std::function<void(int col, Outcome)>& onColumn = {});

    // Win, draw or loss of one column (0..6, not full).
    [[nodiscard]] std::optional<Outcome> columnOutcome(const Position& pos, int col,
                                                       std::stop_token stop = {});

    // Whether playing col (0..6, not full) is worth at least `threshold`:
    // a win at least as fast, a draw or better, a loss at least as slow.
    // One null-window search at most, where values needs several per column.
    [[nodiscard]] std::optional<bool>
    columnReaches(const Position& pos, int col, ColumnValue threshold, std::stop_token stop = {});

    // The search, for its node count and to empty its table.
    Solver& solver() { return solver_; }

  private:
    Solver solver_;
};

} // namespace stapelino::solver
