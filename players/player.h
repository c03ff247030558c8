// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/match.h"
#include "game/random.h"

namespace stapelino::players {

// Chooses the moves of one side in games played without a window.
class Player {
  public:
    virtual ~Player() = default;

    // The column (1..7) for the side to move in the running game of `match`.
    virtual int choose(const Match& match, RandomSource& rng) = 0;
};

} // namespace stapelino::players
