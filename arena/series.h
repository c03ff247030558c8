// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/match.h"
#include "game/random.h"
#include "players/player.h"

#include <cstdint>
#include <functional>

namespace stapelino::arena {

// What a run of games adds up to. Plain counts, so that the tallies of
// pieces played on different threads add up to the same total in any order.
struct Tally {
    int64_t games = 0;
    int64_t redWins = 0;
    int64_t blueWins = 0;
    int64_t draws = 0;
    int64_t redBegan = 0;
    int64_t redWinsWhenBegan = 0;
    int64_t blueBegan = 0;
    int64_t blueWinsWhenBegan = 0;
    int64_t moves = 0;

    Tally& operator+=(const Tally& other);
    bool operator==(const Tally&) const = default;
};

// Told of every move before it is played: the match and the column chosen
// for its side to move.
using MoveWatcher = std::function<void(const Match& match, int col)>;

// Plays `games` games in a row as the window would with both sides on
// "Automatik Ein": one match, Start before each game (so the loser of a won
// game begins the next), every move chosen by the side's player, all
// numbers drawn from `rng`.
Tally playSeries(players::Player& red, players::Player& blue, int games, RandomSource& rng,
                 const MoveWatcher& watch = {});

} // namespace stapelino::arena
