// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analyse/solve_text.h"

namespace stapelino {

namespace {

// A line per column in words, then the best columns.
template <typename PerColumn, typename Words>
std::string report(const PerColumn& values, Words words) {
    std::string text;
    for (size_t col = 0; col < values.size(); ++col) {
        text += std::to_string(col + 1) + ": " + words(values[col]) + '\n';
    }
    text += "best:";
    for (const int col : solver::bestColumns(values)) {
        text += ' ';
        text += std::to_string(col);
    }
    text += '\n';
    return text;
}

template <typename PerColumn, typename Field>
std::string fieldsLine(std::string_view position, const PerColumn& values, Field field) {
    std::string line(position);
    for (const auto& value : values) {
        line += ' ';
        line += field(value);
    }
    line += '\n';
    return line;
}

} // namespace

std::string solveReport(const solver::ColumnValues& values) {
    return report(values, solver::valueWords);
}

std::string outcomesReport(const solver::ColumnOutcomes& outcomes) {
    return report(outcomes, solver::outcomeWords);
}

std::string batchLine(std::string_view position, const solver::ColumnValues& values) {
    return fieldsLine(position, values, solver::valueField);
}

std::string batchLine(std::string_view position, const solver::ColumnOutcomes& outcomes) {
    return fieldsLine(position, outcomes, solver::outcomeField);
}

std::string moveList(const std::vector<int>& line) {
    std::string moves;
    for (const int col : line) {
        moves.push_back(static_cast<char>('1' + col));
    }
    return moves;
}

} // namespace stapelino
