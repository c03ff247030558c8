// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ai/decision_state.h"
#include "game/board.h"

#include <array>
#include <cstdint>

namespace stapelino {

// Adds to Vorwahl2[col] the points of one window through the landing cell of
// `col`, given its three other cells. Own pieces are worth more than the
// opponent's; a window holding both colours can never be a four and earns
// nothing.
void ScoreWindow(const std::array<uint8_t, 3>& others, int col, DecisionState& state);

// Scores every open column by all windows through its landing cell that fit
// on the board.
void runWindowScoringPass(const Board& board, DecisionState& state);

} // namespace stapelino
