// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arena/opening_book.h"
#include "game/board.h"
#include "game/random.h"
#include "game/side.h"
#include "solver/perfect_play.h"

#include <array>

namespace stapelino::arena {

// Perfect play: a column that keeps the value of the position, a win where
// it is won and else a draw where one is left, drawn at random among all
// columns that do, so that games differ. When every column loses, the one
// that loses slowest, since a player that errs may still let it off.
//
// The columns are judged in a random order and the first that keeps the
// value is played: every such column is equally likely to come first, and
// the solver is asked only "does this column win?", far cheaper than the
// exact value of every column. In the first positions of a game the player
// begins, the opening book has the answers; in its first four pieces it
// keeps the distances too, and there the player plays the fastest win.
//
// When the other side began, the first moves need the solver longest and
// matter least (the other side can win by force anyway). Outside the book
// and before ExactFromPieces pieces stand, the player looks only
// HorizonPieces pieces of each side ahead: it takes a win it can force in
// that time, avoids a loss the other side can force in that time, and
// among the rest keeps to the middle. From ExactFromPieces on it is exact
// in every game.
//
// Holds a solver and its table (tens of MiB): one per thread.
constexpr int ExactFromPieces = 13;
constexpr int HorizonPieces = 5;

class PerfectPlayer {
  public:
    explicit PerfectPlayer(const OpeningBook& book) : book_(book) {}

    // The column (1..7) for `toMove` on a board of a running game.
    int choose(const Board& board, Side toMove, RandomSource& rng);

    // Win, draw or loss of every column of a running game's board (index 0
    // column 1), from the book or the solver.
    solver::ColumnOutcomes outcomes(const Board& board, Side toMove);

    // True when `choose` keeps the value on this board: always in a game
    // the player began, and once enough pieces stand.
    bool isExactAt(const Board& board, Side toMove) const;

  private:
    // The choice outside the book: exact, or looking HorizonPieces ahead.
    int exactColumn(const solver::Position& pos, RandomSource& rng);
    int horizonColumn(const solver::Position& pos, RandomSource& rng);

    const OpeningBook& book_;
    solver::PerfectPlay play_;
};

} // namespace stapelino::arena
