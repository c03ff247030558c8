// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ai/decision_state.h"
#include "game/board.h"
#include "game/random.h"

namespace stapelino {

// The filters that narrow the open columns down to the candidates of the
// random pick, in the order they run. Each works on ZufAus.

// Every open column becomes a candidate. Returns how many there are.
int markCandidates(const Board& board, DecisionState& state);

// Drops danger columns from the left while more than one candidate remains,
// so the last candidate always stays. Returns the remaining count.
int dropDangerColumns(DecisionState& state, int count);

// A dropped column must not keep a preference or a score.
void clearNonCandidates(DecisionState& state);

// When some candidate is preselected or scored, only those stay.
void keepPreferred(DecisionState& state);

// Only the candidates with the highest score stay.
void keepBestScores(DecisionState& state);

// Draws columns 1..7 until a candidate comes up, so each candidate is equally
// likely. There must be one.
uint8_t pickCandidate(const DecisionState& state, RandomSource& rng);

} // namespace stapelino
