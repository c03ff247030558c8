// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/decide_move.h"

#include "ai/completing_columns.h"
#include "ai/danger_columns.h"
#include "ai/decision_state.h"
#include "ai/final_selection.h"
#include "ai/pass_table.h"
#include "ai/preselection_marks.h"
#include "ai/window_scoring.h"

namespace stapelino {

namespace {

// The one decision pipeline; the log lines are written only when `log` is
// given, which changes nothing else.
uint8_t decide(const Board& board, Side player, int level, uint8_t carriedCol, RandomSource& rng,
               LogBlock* log) {
    DecisionState state = clearedState(player, carriedCol);
    state.Level = level;
    const PassEnables passes = passesFor(level);

    // The passes read only the board, so only the block test and the win test
    // depend on their order: the win goes last and overrides the block.
    if (passes.twoMarks) {
        runTwoMarksPass(board, state);
    }
    if (passes.gapMarks) {
        runGapMarksPass(board, state);
    }
    if (passes.windowScoring) {
        runWindowScoringPass(board, state);
    }
    if (passes.danger) {
        runDangerTest(board, state);
    }
    if (passes.block) {
        runBlockTest(board, state);
    }
    if (passes.win) {
        runWinTest(board, state);
    }
    runPreselectionStep(board, state);

    if (log != nullptr) {
        writePassLines(state, *log);
    }

    const int count = markCandidates(board, state);
    dropDangerColumns(state, count);
    clearNonCandidates(state);
    keepPreferred(state);
    keepBestScores(state);
    if (log != nullptr) {
        writeSelectionLines(state, *log);
    }

    // A forced column is played even when the filters dropped it.
    if (!state.Merker1 && !state.Merker2) {
        state.DrawCol = pickCandidate(state, rng);
    }
    if (log != nullptr) {
        writeMoveLines(state, *log);
    }
    return state.DrawCol;
}

} // namespace

Decision decideMove(const Board& board, Side player, int level, uint8_t carriedCol,
                    RandomSource& rng) {
    Decision decision;
    decision.col = decide(board, player, level, carriedCol, rng, &decision.log);
    decision.row = static_cast<uint8_t>(board.landingRow(decision.col));
    return decision;
}

uint8_t chooseColumn(const Board& board, Side player, int level, uint8_t carriedCol,
                     RandomSource& rng) {
    return decide(board, player, level, carriedCol, rng, nullptr);
}

} // namespace stapelino
