// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/game_result.h"
#include "game/random.h"
#include "game/side.h"

#include <cstdint>

namespace stapelino {

// Who begins a game, from the result of the previous one: the loser of a
// won game; after a draw, and before the first game, chance decides with a
// draw of 0..9 (5..9 red). No number is drawn when the loser begins.
Side startingSide(GameResult previousResult, RandomSource& rng);

// A side's mode is the index of its list: 0 "Automatik Aus" (a person
// plays), 1 "Vorschlagen" (a person plays, shown the computer's proposal),
// 2 "Automatik Ein" (the computer plays). No selection (-1) counts as 0.
constexpr int ModeManual = 0;
constexpr int ModeSuggest = 1;
constexpr int ModeAutomatic = 2;

constexpr bool proposesMove(int mode) {
    return mode > ModeManual;
}
constexpr bool computerPlays(int mode) {
    return mode == ModeAutomatic;
}
constexpr bool personMoves(int mode) {
    return mode < ModeAutomatic;
}

// The pause that lets a computer move be seen before it is played.
constexpr uint32_t PauseMs = 800;

// Milliseconds between two readings of a 32-bit tick counter, correct
// across its wrap to 0.
constexpr uint32_t elapsedMs(uint32_t t0, uint32_t t) {
    return t - t0;
}

} // namespace stapelino
