// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/value.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace stapelino::solver {

// What the analysis knows of one column so far: full, or first its
// outcome, then its exact value.
struct ColumnAnswer {
    bool full = false;
    std::optional<Outcome> outcome;
    std::optional<ColumnValue> value;

    bool operator==(const ColumnAnswer&) const = default;
};
using ColumnAnswers = std::array<ColumnAnswer, Position::Width>;

// The German words the analysis window shows, in UTF-8. Long form: "Sieg
// mit dem 3. Stein", "Remis", "Niederlage mit dem 5. Stein", "voll"; only
// "Sieg" or "Niederlage" while the distance is not known, "…" while nothing
// is.
std::string columnWords(const ColumnAnswer& answer);

// Short form: "+3", "0", "−5" (a real minus sign), "voll"; "+" or "−"
// without the distance, "…" while nothing is known.
std::string columnShort(const ColumnAnswer& answer);

// The best columns (1-based): by exact value once every open column has
// one, by outcome once every open column has that; empty before.
std::vector<int> bestColumns(const ColumnAnswers& answers);

// The position's value in one line for the side to move ("Rot am Zug
// gewinnt mit dem 4. Stein", "Remis bei bestem Spiel", "Blau am Zug
// verliert mit dem 5. Stein"; without the distance while only outcomes are
// known); empty while some outcome is not.
std::string positionLine(bool redToMove, const ColumnAnswers& answers);

// "rechnet … 2,4 s": the time spent so far, with a decimal comma.
std::string elapsedLine(long long milliseconds);

} // namespace stapelino::solver
