// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "players/player_table.h"

#include <cstdint>
#include <vector>

namespace stapelino::arena {

using players::PlayerId;

// The games of two players: what `a` scored against `b` (win 1, draw ½).
struct PairScore {
    PlayerId a = 0;
    PlayerId b = 0;
    double scoreOfA = 0;
    int64_t games = 0;
};

// One rating per player (0..players-1) on the Elo scale, fitted to all games
// by the Bradley–Terry model, with player 0 at 0. Every pair that played
// counts one draw more than it played, so that a player who won or lost
// every game still gets a finite rating. Players without games get 0.
std::vector<double> fitRatings(int players, const std::vector<PairScore>& scores);

} // namespace stapelino::arena
