// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stapelino::solver {

// What perfect play makes of a position or a column, in three degrees of
// detail, and every conversion between them. Nothing else ranks or
// converts values.
//
// Score of a position, for the side to move: 0 for a draw; when the side to
// move wins with the piece placed on a board of w pieces, (43 - w) / 2, that
// is 22 minus the pieces it then has on the board in a game that began on an
// empty board; the negative of the opponent's score when the opponent wins.
// A faster win scores higher.
using Score = int;

// A winner needs four pieces of its own, which bounds every score.
constexpr Score MinScore = -(Position::Cells / 2) + 3;
constexpr Score MaxScore = (Position::Cells + 1) / 2 - 3;

// The score of the side to move when it wins with its next piece, on a
// board of `pieces` pieces; the negative when the opponent does.
constexpr Score winNowScore(int pieces) {
    return (Position::Cells + 1 - pieces) / 2;
}

// Win, draw or loss without the distance, in the order of preference.
enum class Outcome : int8_t { Loss, Draw, Win };

constexpr Outcome outcomeOfScore(Score score) {
    return score > 0 ? Outcome::Win : score < 0 ? Outcome::Loss : Outcome::Draw;
}

// The outcome for the other side: a move's outcome is the opposite of the
// position it leaves to the opponent.
constexpr Outcome opposite(Outcome outcome) {
    return outcome == Outcome::Win    ? Outcome::Loss
           : outcome == Outcome::Loss ? Outcome::Win
                                      : Outcome::Draw;
}

// The scores a position of `pieces` pieces with this outcome can have.
struct ScoreRange {
    Score lower;
    Score upper;
};
ScoreRange scoresOf(Outcome outcome, int pieces);

// Whether a position of `pieces` pieces can have this score at all.
bool isPossibleScore(Score score, int pieces);

// The exact value of one open column for the side to move.
struct ColumnValue {
    Outcome outcome = Outcome::Draw;
    int n = 0; // Win: the side to move wins with its n-th piece from now, the move in this
               // column counting as 1; Loss: the other side wins with its n-th piece from
               // now; 0 for a draw

    bool operator==(const ColumnValue&) const = default;
};

// Per column, index 0 = column 1; nothing for a full column.
using ColumnValues = std::array<std::optional<ColumnValue>, Position::Width>;
using ColumnOutcomes = std::array<std::optional<Outcome>, Position::Width>;

// The value of a move that gives its player `score` when played on a board
// of `piecesBefore` pieces.
ColumnValue columnValueOfScore(Score score, int piecesBefore);

// The least score of a move played on a board of `piecesBefore` pieces that
// is worth `v` or more. A win further away than the board allows asks for
// any win, a loss further away for a draw or better.
Score scoreOfColumnValue(ColumnValue v, int piecesBefore);

// Higher is better: wins above draws above losses, a faster win and a
// slower loss higher.
int rank(const ColumnValue& v);

ColumnOutcomes outcomesOf(const ColumnValues& values);

// The best columns (1-based), ascending: the fastest win, else a draw, else
// the slowest loss; by outcome alone for outcomes. Empty when all are full.
std::vector<int> bestColumns(const ColumnValues& values);
std::vector<int> bestColumns(const ColumnOutcomes& outcomes);

// In words: "win 3", "loss 2", "draw", "full"; "win", "draw", "loss", "full".
std::string valueWords(const std::optional<ColumnValue>& value);
std::string outcomeWords(const std::optional<Outcome>& outcome);

// As one field: "+3", "-2", "0", "x"; "+", "0", "-", "x".
std::string valueField(const std::optional<ColumnValue>& value);
std::string outcomeField(const std::optional<Outcome>& outcome);

// The outcome a field of one character stands for; nothing for "x" or any
// other text.
std::optional<Outcome> outcomeOfField(std::string_view text);

} // namespace stapelino::solver
