// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ai/analysis_log.h"
#include "game/board.h"
#include "game/random.h"
#include "game/side.h"

#include <cstdint>

namespace stapelino {

// One decision of the computer player.
struct Decision {
    uint8_t col = 0; // the chosen column, 1..7
    uint8_t row = 0; // its landing row
    LogBlock log;    // the seven lines that explain it
};

// Chooses a column for `player` at strength `level` (0..8;
// any other value switches every pass off). `carriedCol` is the column the
// window drew last: it shows in the log when no column is forced. Draws from
// `rng` only for the random pick. The board must have an open column.
Decision decideMove(const Board& board, Side player, int level, uint8_t carriedCol,
                    RandomSource& rng);

// The same choice as decideMove, drawing the same numbers from `rng`, without
// writing the log: for callers that only play, such as the strength arena.
uint8_t chooseColumn(const Board& board, Side player, int level, uint8_t carriedCol,
                     RandomSource& rng);

} // namespace stapelino
