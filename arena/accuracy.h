// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arena/players.h"
#include "arena/tournament.h"

#include <array>
#include <cstdint>
#include <string>

namespace stapelino::arena {

// How one strength's moves compare with perfect play.
struct AccuracyRow {
    int64_t positions = 0; // moves judged: a win or a draw was there to keep
    int64_t kept = 0;      // ... and the move kept it
    int64_t won = 0;       // moves made in a won position
    int64_t thrown = 0;    // ... that gave the win away
};

using AccuracyTable = std::array<AccuracyRow, LastLevel + 1>;

// Moves are judged once this many pieces stand on the board, where the
// solver answers quickly; earlier only when the opening book knows the
// position.
constexpr int AccuracyFromPieces = 14;

// Plays `games` games of every strength against every strength (itself too)
// and judges each of its moves by the solver's values of the position.
AccuracyTable measureAccuracy(int games, const RunSettings& settings);

std::string formatAccuracy(const AccuracyTable& table, int games);

} // namespace stapelino::arena
