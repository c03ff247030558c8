// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/best_line.h"

#include "solver/value.h"

namespace stapelino::solver {

// Plays pos forward on its own copy, asking the oracle for all column values anew after each move;
// a stop discards the moves found so far.
std::optional<std::vector<int>> bestLine(Oracle& oracle, Position pos, std::stop_token stop) {
    std::vector<int> line;
    while (true) {
        const ColumnValues values = oracle.values(pos, stop);
        if (stop.stop_requested()) {
            return std::nullopt; // some column may be unsettled
        }
        // bestColumns counts from 1, the line from 0: a front of 4 becomes column 3.
        const int col = bestColumns(values).front() - 1;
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
