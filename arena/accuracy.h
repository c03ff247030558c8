// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arena/tournament.h"
#include "cli/console.h"
#include "players/player_table.h"
#include "solver/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stapelino::arena {

// How one player's moves compare with perfect play.
struct AccuracyRow {
    int64_t positions = 0; // moves judged: a win or a draw was there to keep
    int64_t kept = 0;      // ... and the move kept it
    int64_t won = 0;       // moves made in a won position
    int64_t thrown = 0;    // ... that gave the win away

    AccuracyRow& operator+=(const AccuracyRow& other);
};

// Adds one move to `row`: a move of outcome `chosen` in a position of
// outcome `best` (the best of its columns). A move keeps the best value when
// its outcome is the position's, a win or a draw.
void judgeMove(solver::Outcome best, solver::Outcome chosen, AccuracyRow& row);

// Plays `games` games of every player of `players` against every one of
// them (itself too) and judges each red move from the first by perfect
// play. Returns a row per player, in order.
std::vector<AccuracyRow> measureAccuracy(const std::vector<PlayerId>& players, int games,
                                         const RunSettings& settings, cli::Console& console);

std::string formatAccuracy(const std::vector<PlayerId>& players,
                           const std::vector<AccuracyRow>& rows, int games);

} // namespace stapelino::arena
