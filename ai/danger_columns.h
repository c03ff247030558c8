// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ai/decision_state.h"
#include "game/board.h"

namespace stapelino {

// Marks in Sperre every column where a piece dropped now would hand the
// opponent a four on the cell it opens above. A column with its last free
// cell in row 1 opens nothing and is never marked.
void runDangerTest(const Board& board, DecisionState& state);

} // namespace stapelino
