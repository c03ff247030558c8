// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"
#include "solver/value.h"

#include <cstdint>

namespace stapelino::solver {

// A move judged against perfect play, from the exact scores of the position
// before it and of the position it leaves. Worst last.
enum class Judgement : int8_t {
    Best,    // keeps the value of the position
    Slower,  // keeps the outcome, but wins later or loses sooner than the best
    Mistake, // changes the outcome by one step: a win to a draw, a draw to a loss
    Blunder, // gives a win away to a loss
};

// The score the move in `col` (not full) gives its player on `before`:
// a win with this very piece, a draw when it fills the board, else the
// negative of `scoreLeft`, the exact score of the position it leaves for
// the opponent (not asked in the other two cases).
[[nodiscard]] Score moveScore(const Position& before, int col, Score scoreLeft);

// Whether the move needs the score of the position it leaves: not when it
// wins at once or fills the board.
[[nodiscard]] bool needsScoreLeft(const Position& before, int col);

// A move that gives its player `played` where the best gives `best`.
[[nodiscard]] Judgement judge(Score best, Score played);

// Whether a move kept the position's outcome: Best or Slower.
constexpr bool keepsOutcome(Judgement j) {
    return j == Judgement::Best || j == Judgement::Slower;
}

// How one player's moves compare with perfect play, counted move by move.
struct AccuracyRow {
    int64_t positions = 0; // moves judged: a win or a draw was there to keep
    int64_t kept = 0;      // ... and the move kept it
    int64_t won = 0;       // moves made in a won position
    int64_t thrown = 0;    // ... that gave the win away

    AccuracyRow& operator+=(const AccuracyRow& other);
};

// Adds one move to `row`: a move of outcome `chosen` in a position of
// outcome `best` (the best of its columns). A move keeps the best value when
// its outcome is the position's, a win or a draw; a move in a lost position
// is not counted, as nothing was there to keep.
void judgeMove(Outcome best, Outcome chosen, AccuracyRow& row);

} // namespace stapelino::solver
