// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arena/players.h"
#include "game/board.h"
#include "game/random.h"
#include "game/side.h"

#include <cstdint>
#include <functional>

namespace stapelino::arena {

class PerfectPlayer;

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
};

// Told of every move before it is played: the board, the side to move, its
// player and the column it chose.
using MoveWatcher = std::function<void(const Board&, Side, PlayerId, int col)>;

// Chooses the moves of one side.
struct Seat {
    PlayerId player = 0;
    PerfectPlayer* perfect = nullptr; // needed when the player is the perfect one
};

// Plays `games` games in a row as the window would with both sides on
// "Automatik Ein": one match, Start before each game (so the loser of a won
// game begins the next), every move chosen by the game's own decision
// function or by the perfect player, all numbers drawn from `rng`.
Tally playSeries(const Seat& red, const Seat& blue, int games, RandomSource& rng,
                 const MoveWatcher& watch = {});

} // namespace stapelino::arena
