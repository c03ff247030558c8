// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/opening_database.h"
#include "solver/position.h"
#include "solver/transposition_table.h"
#include "solver/value.h"

#include <cstdint>
#include <stop_token>
#include <utility>

namespace stapelino::solver {

// The search of perfect play: alpha-beta with null windows, a transposition
// table and threat-based move ordering, which asks the opening database
// wherever it holds a position. One solver keeps its table between calls,
// so positions of the same game profit from each other. Scores are those
// of solver/value.h.
class Solver {
  public:
    // Allocates the table, the solver's only large memory: 48 MiB by
    // default, six bytes a slot. The database must outlive the solver.
    explicit Solver(const OpeningDatabase& database = OpeningDatabase::none(),
                    uint64_t tableSlots = TranspositionTable::DefaultSlots);

    // The exact score of pos. Assumes nobody has won yet.
    Score solve(const Position& pos) { return solveNear(pos, NoGuess); }

    // The exact score of pos, searched first around `guess`, a likely score
    // such as a neighbouring column's: a right guess settles it in two
    // null-window searches.
    Score solveNear(const Position& pos, Score guess);

    // Whether pos scores at least `score` for the side to move. One
    // null-window search: far cheaper than solve, the more so the further
    // `score` lies from the true score. Assumes nobody has won yet.
    bool scoresAtLeast(const Position& pos, Score score);

    // Win, draw or loss of pos: at most two null-window searches.
    Outcome outcome(const Position& pos);

    // Every later search polls `stop` every few thousand positions; once a stop is requested it
    // unwinds at once, stores nothing more in the table, and its answer means nothing: stopped()
    // tells. A default token never stops.
    void setStopToken(std::stop_token stop) { stop_ = std::move(stop); }
    // Whether the last call was cut short by the stop request.
    bool stopped() const { return stopped_; }

    // Positions searched since construction or the last reset.
    uint64_t nodeCount() const { return nodes_; }

    // Empties the table and the node count.
    void reset();

    // A guess that is no score: solveNear then halves the range from the start.
    static constexpr Score NoGuess = 1000;

  private:
    Score negamax(const Position& pos, Score alpha, Score beta);
    // scoresAtLeast without clearing stopped_, for the calls made of several searches.
    bool probeAtLeast(const Position& pos, Score score);
    // Called by every public search first: a stop requested before it stops it too.
    void beginSearch() { stopped_ = stop_.stop_requested(); }

    const OpeningDatabase& database_;
    TranspositionTable table_;
    uint64_t nodes_ = 0;
    std::stop_token stop_;
    bool stopped_ = false;
};

} // namespace stapelino::solver
