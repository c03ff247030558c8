// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/match.h"

#include "game/match_flow.h"

namespace stapelino {

void Match::clearBoard() {
    board_.clear();
    winMask_.clear();
    lastDrawnCol_ = Columns;
}

void Match::start(RandomSource& rng) {
    clearBoard();
    startingSide_ = stapelino::startingSide(result_, rng);
    result_ = GameResult::Running;
    toMove_ = startingSide_;
}

MoveOutcome Match::play(int col) {
    const MoveOutcome outcome = applyMove(board_, winMask_, result_, toMove_, col);
    if (!outcome.placed) {
        return outcome;
    }
    lastDrawnCol_ = static_cast<uint8_t>(col);
    result_ = outcome.result;
    switch (result_) {
    case GameResult::Running:
        toMove_ = opponentOf(toMove_);
        return outcome;
    case GameResult::RedWon:
        ++redWins_;
        break;
    case GameResult::BlueWon:
        ++blueWins_;
        break;
    case GameResult::Draw:
        break;
    }
    dimFinishedBoard(board_, winMask_);
    lastDrawnCol_ = Columns;
    return outcome;
}

} // namespace stapelino
