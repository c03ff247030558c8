// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/best_line.h"

#include "solver/value.h"

namespace stapelino::solver {

namespace {

// Every column's exact value; nothing once `stop` has cut one short. A
// question that cannot stop asks all columns side by side.
std::optional<ColumnValues> valuesOf(Oracle& oracle, const Position& pos,
                                     const std::stop_token& stop) {
    if (!stop.stop_possible()) {
        return oracle.values(pos);
    }
    ColumnValues values;
    for (int col = 0; col < Position::Width; ++col) {
        if (pos.canPlay(col)) {
            values[col] = oracle.columnValue(pos, col, stop);
            if (!values[col]) {
                return std::nullopt;
            }
        }
    }
    return values;
}

} // namespace

std::optional<std::vector<int>> bestLine(Oracle& oracle, Position pos, std::stop_token stop) {
    std::vector<int> line;
    while (true) {
        const std::optional<ColumnValues> values = valuesOf(oracle, pos, stop);
        if (!values) {
            return std::nullopt;
        }
        const int col = bestColumns(*values).front() - 1;
        line.push_back(col);
        if (pos.isWinningMove(col)) {
            return line;
        }
        pos.play(col);
        if (pos.moveCount() == Position::Cells) {
            return line;
        }
    }
}

} // namespace stapelino::solver
