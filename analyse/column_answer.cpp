// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analyse/column_answer.h"

#include <chrono>

namespace stapelino {

namespace {

// Every column side by side, with the bounds the position lends them; a
// column that the stop request left unsettled stays unknown.
void askOracle(solver::Oracle& oracle, const solver::Position& pos, std::stop_token stop,
               ColumnAnswer& answer) {
    if (answer.exact) {
        answer.values = oracle.values(pos, std::move(stop));
    } else {
        answer.outcomes = oracle.outcomes(pos, std::move(stop));
    }
}

} // namespace

bool ColumnAnswer::complete() const {
    for (int col = 0; col < solver::Position::Width; ++col) {
        if (open[static_cast<size_t>(col)] && !known(col)) {
            return false;
        }
    }
    return true;
}

ColumnAnswer askColumns(solver::Oracle& oracle, const solver::Position& pos, bool exact,
                        std::stop_token stop) {
    ColumnAnswer answer;
    answer.exact = exact;
    answer.pieces = pos.moveCount();
    for (int col = 0; col < solver::Position::Width; ++col) {
        answer.open[static_cast<size_t>(col)] = pos.canPlay(col);
    }
    const uint64_t nodesBefore = oracle.solver().nodeCount();
    const auto started = std::chrono::steady_clock::now();
    askOracle(oracle, pos, std::move(stop), answer);
    answer.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    answer.nodes = oracle.solver().nodeCount() - nodesBefore;
    if (exact) {
        answer.outcomes = solver::outcomesOf(answer.values);
    }
    return answer;
}

} // namespace stapelino
