// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/final_selection.h"

namespace stapelino {

int markCandidates(const Board& board, DecisionState& state) {
    int count = 0;
    for (int col = 1; col <= Columns; ++col) {
        if (board.isOpen(col)) {
            state.ZufAus[col] = 1;
            ++count;
        }
    }
    return count;
}

int dropDangerColumns(DecisionState& state, int count) {
    for (int col = 1; col <= Columns; ++col) {
        if (state.Sperre[col] == 1 && count > 1 && state.ZufAus[col] == 1) {
            state.ZufAus[col] = 0;
            --count;
        }
    }
    return count;
}

void clearNonCandidates(DecisionState& state) {
    for (int col = 1; col <= Columns; ++col) {
        if (state.ZufAus[col] == 0) {
            state.Vorwahl[col] = 0;
            state.Vorwahl2[col] = 0;
        }
    }
}

void keepPreferred(DecisionState& state) {
    int preferred = 0;
    for (int col = 1; col <= Columns; ++col) {
        if (state.Vorwahl[col] == 1 || state.Vorwahl2[col] > 0) {
            ++preferred;
        }
    }
    if (preferred == 0) {
        return;
    }
    for (int col = 1; col <= Columns; ++col) {
        if (state.Vorwahl[col] == 0 && state.Vorwahl2[col] == 0) {
            state.ZufAus[col] = 0;
        }
    }
}

void keepBestScores(DecisionState& state) {
    int32_t best = 0;
    for (int col = 1; col <= Columns; ++col) {
        if (state.ZufAus[col] == 1 && state.Vorwahl2[col] > best) {
            best = state.Vorwahl2[col];
        }
    }
    for (int col = 1; col <= Columns; ++col) {
        if (state.ZufAus[col] == 1 && state.Vorwahl2[col] < best) {
            state.ZufAus[col] = 0;
        }
    }
}

uint8_t pickCandidate(const DecisionState& state, RandomSource& rng) {
    int col = 0;
    do {
        col = rng.below(Columns) + 1;
    } while (state.ZufAus[col] != 1);
    return static_cast<uint8_t>(col);
}

} // namespace stapelino
