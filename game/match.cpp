// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/match.h"

#include "game/match_flow.h"

#include <algorithm>
#include <iterator>

namespace stapelino {

void Match::clearBoard() {
    board_.clear();
    winMask_.clear();
    moves_.clear();
    lastDrawnCol_ = Columns;
}

void Match::start(RandomSource& rng) {
    clearBoard();
    startingSide_ = stapelino::startingSide(result_, rng);
    result_ = GameResult::Running;
    toMove_ = startingSide_;
}

MoveOutcome Match::play(int col, Mover mover) {
    const MoveOutcome outcome = applyMove(board_, winMask_, result_, toMove_, col);
    if (!outcome.placed) {
        return outcome;
    }
    moves_.push_back({col, outcome.row, toMove_, mover});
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

std::vector<PlayedMove> Match::takeBack() {
    std::vector<PlayedMove> taken;
    if (result_ != GameResult::Running) {
        return taken;
    }
    const auto person = std::find_if(moves_.rbegin(), moves_.rend(), [](const PlayedMove& move) {
        return move.mover == Mover::Person;
    });
    if (person == moves_.rend()) {
        return taken;
    }
    // A running game has no line of four, so the win marks stay empty.
    taken.assign(moves_.rbegin(), std::next(person));
    moves_.erase(std::next(person).base(), moves_.end());
    for (const PlayedMove& move : taken) {
        board_.set(move.col, move.row, Empty);
    }
    toMove_ = taken.back().side;
    lastDrawnCol_ = static_cast<uint8_t>(taken.back().col);
    return taken;
}

} // namespace stapelino
