// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/side.h"
#include "solver/move_judgement.h"
#include "solver/value.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace stapelino {

// What the analysis knows of one column so far: full, or first its
// outcome, then its exact value.
struct ColumnAnswer {
    bool full = false;
    std::optional<solver::Outcome> outcome;
    std::optional<solver::ColumnValue> value;

    bool operator==(const ColumnAnswer&) const = default;
};
using ColumnAnswers = std::array<ColumnAnswer, solver::Position::Width>;

// The analysis window's German words, all in this one file.

QString sideName(Side side); // "Rot", "Blau"

// Short form, the field's score on a board of `pieces` pieces: "+15" (the
// side to move wins; the sooner, the higher), "0", "−17" (a real minus
// sign), "voll"; "+" or "−" without the distance, "…" while nothing is known.
QString columnShort(const ColumnAnswer& answer, int pieces);

// One word under the short form: "Sieg", "Remis", "Verlust", "voll"; empty
// while nothing is known.
QString columnWord(const ColumnAnswer& answer);

// The column's value in words, naming the winner and counting the winner's
// own moves from now, this one included: "Rot gewinnt in 3 Zügen", "Blau
// gewinnt sofort", "Remis", "voll"; "Rot gewinnt" while the distance is not
// known, "…" while nothing is. Before a game, with no side to move, the
// winner is "wer beginnt," or "der Gegner".
QString columnWords(const ColumnAnswer& answer, std::optional<Side> toMove);

// The best columns (1-based): by exact value once every open column has
// one, by outcome once every open column has that; empty before.
std::vector<int> bestColumns(const ColumnAnswers& answers);

// The position in one line with the column to play: "Rot am Zug: Spalte 3
// gewinnt in 8 Zügen", "Blau am Zug: Spalte 4 hält das Remis", "Rot am Zug
// verliert: am längsten hält Spalte 5". Without a side (before a game, when
// either may begin) the line names none. Empty while some outcome is not known.
QString headline(std::optional<Side> toMove, const ColumnAnswers& answers);

// "rechnet … 2,4 s": the time spent so far, with a decimal comma.
QString elapsedLine(long long milliseconds);

// A move of the game as the review judges it.
struct MoveVerdict {
    int number = 0; // the N-th piece of the game
    Side side = Side::Red;
    int col = 0; // 1..7
    // Known once the scores before and after are.
    std::optional<solver::Judgement> judgement;
    solver::Score best = 0;   // the best move's score for `side`
    solver::Score played = 0; // this move's
    std::vector<int> better;  // the columns that reached `best`, where it erred; empty until known
};

// Whether the verdict is a Fehler or a schwerer Fehler.
bool erred(const MoveVerdict& verdict);

// "Zug 9, Rot, Spalte 1: Fehler, verschenkt den Sieg; besser Spalte 3";
// "Zug 9, Rot, Spalte 1: …" until judged.
QString moveEntry(const MoveVerdict& verdict);

// The headline after an erring move: "Rot hat den Sieg verschenkt: Spalte 3
// hätte in 8 Zügen gewonnen"; `pieces` the board's pieces before the move.
QString erringLine(const MoveVerdict& verdict, int pieces);

// "Zug 9, Rot, Spalte 1".
QString moveName(const MoveVerdict& verdict);

// The end of the game: "Rot hat gewonnen", "Blau hat gewonnen", "Remis".
QString resultLine(std::optional<Side> winner);

// "entscheidender Fehler: Zug 9, Rot, Spalte 1"; without one, that none was made.
QString decidingLine(const MoveVerdict* deciding);

// "Rot: 12 von 14 Zügen hielten das Ergebnis (86 %), 1 Fehler".
QString shareLine(Side side, const solver::AccuracyRow& row, int mistakes);

} // namespace stapelino
