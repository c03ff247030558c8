// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ai/decision_state.h"
#include "game/board.h"

namespace stapelino {

// Both scan columns 1..7 and stop at the first landing cell that completes a
// four, so the lowest such column wins. On a find they set their flag and
// DrawCol; otherwise DrawCol keeps what it held.

// Blocks the opponent: sets Merker2.
void runBlockTest(const Board& board, DecisionState& state);

// Completes an own four: sets Merker1. It runs after the block test, so a win
// overwrites the block column.
void runWinTest(const Board& board, DecisionState& state);

} // namespace stapelino
