// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ai/decision_state.h"
#include "game/board.h"

namespace stapelino {

// Marks in MarkGrid the empty cell beyond each end of an adjacent pair of
// opponent pieces (horizontal, diagonal, or above a vertical pair). The cell
// need not be playable yet.
void runTwoMarksPass(const Board& board, DecisionState& state);

// Marks every landing cell that sits between two opponent pieces on a
// horizontal or diagonal line.
void runGapMarksPass(const Board& board, DecisionState& state);

// Sets Vorwahl for each column whose landing cell is marked.
void runPreselectionStep(const Board& board, DecisionState& state);

} // namespace stapelino
