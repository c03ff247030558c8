// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "players/player.h"
#include "solver/opening_database.h"
#include "solver/oracle.h"
#include "solver/position.h"

namespace stapelino::players {

// Perfect play: a column that keeps the value of the position, a win where
// it is won and else a draw where one is left, drawn at random among all
// columns that do, so that games differ. When every column loses, the one
// that loses slowest, since a player that errs may still let it off.
//
// The columns are judged in a random order and the first that keeps the
// value is played: every such column is equally likely to come first, and
// each judgement is the cheapest question there is ("does this column
// win?"), answered by the opening database early in a game and by one
// null-window search later.
//
// Holds a solver and its table (tens of MiB): one per thread.
class PerfectPlayer final : public Player {
  public:
    explicit PerfectPlayer(const solver::OpeningDatabase& database,
                           uint64_t tableSlots = solver::TranspositionTable::DefaultSlots)
        : oracle_(database, tableSlots) {}

    // The column (1..7), as every player gives it.
    int choose(const Match& match, RandomSource& rng) override;

    // The index (0..6) of the column for the side to move of pos, which
    // nobody has won, as the solver counts columns.
    int chooseIndex(const solver::Position& pos, RandomSource& rng);

  private:
    solver::Oracle oracle_;
};

} // namespace stapelino::players
