// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/oracle.h"
#include "solver/position.h"
#include "solver/value.h"

#include <array>
#include <cstdint>
#include <stop_token>

namespace stapelino {

// What --solve or --outcomes found for the columns of one position. A column
// is full, unknown (the time ran out before it was settled) or known, and
// everything known is exact.
struct ColumnAnswer {
    bool exact = true; // --solve: values; --outcomes: outcomes only
    int pieces = 0;    // on the board before the move
    std::array<bool, solver::Position::Width> open{};
    solver::ColumnValues values;     // with exact; nothing where full or unknown
    solver::ColumnOutcomes outcomes; // always; nothing where full or unknown
    uint64_t nodes = 0;              // positions searched for it
    double ms = 0;                   // time taken, in milliseconds

    bool known(int col) const { return outcomes[static_cast<size_t>(col)].has_value(); }
    // Every open column known: only then are the best columns known.
    bool complete() const;
};

// Asks the oracle about every column of `pos`; once `stop` is requested,
// the columns not settled by then stay unknown. A token that cannot stop
// asks without a time limit.
ColumnAnswer askColumns(solver::Oracle& oracle, const solver::Position& pos, bool exact,
                        std::stop_token stop);

} // namespace stapelino
