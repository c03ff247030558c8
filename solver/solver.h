// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"
#include "solver/transposition_table.h"

#include <array>
#include <cstdint>
#include <vector>

namespace stapelino::solver {

// The exact value of one column for the side to move.
struct ColumnValue {
    enum class Kind : uint8_t { Win, Loss, Draw, Full };
    Kind kind = Kind::Full;
    int n = 0; // Win: the side to move wins with its n-th piece from now, the move in this
               // column counting as 1; Loss: the other side wins with its n-th piece from
               // now; 0 for Draw and Full

    bool operator==(const ColumnValue&) const = default;
};

// Perfect play by alpha-beta search with null windows, a transposition table
// and threat-based move ordering. One solver keeps its table between calls,
// so positions of the same game profit from each other.
//
// Scores: 0 for a draw; when the side to move wins with the piece placed on
// a board of w pieces, (43 - w) / 2, that is 22 minus the pieces it then has
// on the board in a game that began on an empty board; the negative of the
// opponent's score when the opponent wins. A faster win scores higher.
class Solver {
  public:
    // Allocates the table: 48 MiB, the solver's only large memory.
    Solver();

    // The exact value of every column (index 0 = column 1) for the side to
    // move. Assumes nobody has won yet and the board is not full.
    std::array<ColumnValue, Position::Width> analyze(const Position& pos);

    // The exact score of pos (see above). Assumes nobody has won yet.
    int solve(const Position& pos);

    // Whether pos scores at least `score` for the side to move. One
    // null-window search: far cheaper than solve, the more so the further
    // `score` lies from the true score. Assumes nobody has won yet.
    bool scoresAtLeast(const Position& pos, int score);

    // Whether playing col (0..6, not full) is worth at least `threshold`:
    // a win at least as fast, a draw or better, a loss at least as slow.
    // One null-window search, where analyze needs several per column.
    bool columnReaches(const Position& pos, int col, ColumnValue threshold);

    // Win, draw or loss of every column without the distances (index 0 =
    // column 1): at most two null-window searches per column.
    std::array<ColumnValue::Kind, Position::Width> outcomes(const Position& pos);

    // Positions searched since construction or the last reset.
    uint64_t nodeCount() const { return nodes_; }

    // Empties the table and the node count.
    void reset();

  private:
    // A value no score takes: solveNear without a guess.
    static constexpr int NoGuess = 1000;

    // The exact score of pos, searched first around `guess`, a likely score.
    int solveNear(const Position& pos, int guess);

    int negamax(const Position& pos, int alpha, int beta);

    TranspositionTable table_;
    uint64_t nodes_ = 0;
};

// The value of a move that gives its player `score` (solver scores, see
// above) when played on a board of `piecesBefore` pieces.
ColumnValue columnValueOfScore(int score, int piecesBefore);

// The least score of a move played on a board of `piecesBefore` pieces that
// is worth `v` or more. A win further away than the board allows asks for
// any win, a loss further away for a draw or better.
int scoreOfColumnValue(ColumnValue v, int piecesBefore);

// The best columns (1-based) of analyze's result, in ascending order: the
// fastest win, else a draw, else the slowest loss; empty when all are full.
std::vector<int> bestColumns(const std::array<ColumnValue, Position::Width>& values);

} // namespace stapelino::solver
