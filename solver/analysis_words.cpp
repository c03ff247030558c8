// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/analysis_words.h"

#include <algorithm>

namespace stapelino::solver {

namespace {

// Puts what is known of the columns into words and picks the best of them. An exact value goes
// before a mere outcome throughout: describe() serves the long and the short form from whichever
// is there, bestColumns() compares by the better kind that all open columns have, and
// positionLine() speaks for the first of those best columns. No state is kept between calls, so
// the texts sharpen as answers arrive.
const std::string Minus = "\u2212";
const std::string Unknown = "\u2026";

std::string piece(int n) {
    return " mit dem " + std::to_string(n) + ". Stein";
}

bool allOpenHave(const ColumnAnswers& answers, bool exact) {
    return std::all_of(answers.begin(), answers.end(), [exact](const ColumnAnswer& a) {
        // A full column never gets an answer, so it must not hold the others back.
        return a.full || (exact ? a.value.has_value() : a.outcome.has_value());
    });
}

// A column in words or in short form.
std::string describe(const ColumnAnswer& answer, bool words) {
    if (answer.full) {
        return "voll";
    }
    const std::optional<Outcome> outcome = answer.value ? answer.value->outcome : answer.outcome;
    if (!outcome) {
        return Unknown;
    }
    // A draw returns before the distance is added, so its n is not shown.
    if (*outcome == Outcome::Draw) {
        return words ? "Remis" : "0";
    }
    const bool win = *outcome == Outcome::Win;
    std::string text = words ? (win ? "Sieg" : "Niederlage") : (win ? "+" : Minus);
    if (answer.value) {
        text += words ? piece(answer.value->n) : std::to_string(answer.value->n);
    }
    return text;
}

} // namespace

std::string columnWords(const ColumnAnswer& answer) {
    return describe(answer, true);
}

std::string columnShort(const ColumnAnswer& answer) {
    return describe(answer, false);
}

std::vector<int> bestColumns(const ColumnAnswers& answers) {
    // Exact values are tried first, since they tell apart columns that share an outcome.
    if (allOpenHave(answers, true)) {
        ColumnValues values;
        std::transform(answers.begin(), answers.end(), values.begin(),
                       [](const ColumnAnswer& a) { return a.value; });
        return bestColumns(values);
    }
    if (allOpenHave(answers, false)) {
        ColumnOutcomes outcomes;
        std::transform(answers.begin(), answers.end(), outcomes.begin(),
                       [](const ColumnAnswer& a) { return a.outcome; });
        return bestColumns(outcomes);
    }
    return {};
}

std::string positionLine(bool redToMove, const ColumnAnswers& answers) {
    const std::vector<int> best = bestColumns(answers);
    if (best.empty()) {
        return {};
    }
    // Columns count from 1, the array from 0.
    const ColumnAnswer& answer = answers[best.front() - 1];
    // Safe to dereference: bestColumns() was not empty, so each open column has a value or,
    // failing that, an outcome.
    const Outcome outcome = answer.value ? answer.value->outcome : *answer.outcome;
    if (outcome == Outcome::Draw) {
        return "Remis bei bestem Spiel";
    }
    const std::string side = redToMove ? "Rot am Zug " : "Blau am Zug ";
    const std::string distance = answer.value ? piece(answer.value->n) : "";
    return side + (outcome == Outcome::Win ? "gewinnt" : "verliert") + distance;
}

std::string elapsedLine(long long milliseconds) {
    // A negative time counts as 0 and the rest is cut, not rounded: 2450 ms gives 24 tenths, shown
    // as 2,4.
    const long long tenths = std::max(0LL, milliseconds) / 100;
    return "rechnet " + Unknown + " " + std::to_string(tenths / 10) + "," +
           std::to_string(tenths % 10) + " s";
}

} // namespace stapelino::solver
