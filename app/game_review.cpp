// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/game_review.h"

#include <cstdlib>

namespace stapelino {

using solver::Judgement;
using solver::Position;
using solver::Score;

// Matches the old and new games move by move from the start and keeps results for that common
// beginning alone. A different beginning side shares no moves, so just the entries at index 0
// survive.
bool GameReview::follow(const std::string& moves, Side first) {
    size_t shared = 0;
    if (first == first_) {
        while (shared < moves.size() && shared < moves_.size() && moves[shared] == moves_[shared]) {
            ++shared;
        }
    }
    // False when the new game merely continues the old one, since then the whole old game is
    // shared.
    const bool dropped = shared < moves_.size();
    moves_ = moves;
    first_ = first;
    // Shrinking before growing empties the entries past the shared moves. From "4453" to "4461"
    // two moves are shared: entries 0 to 2 stay, 3 and 4 become unknown.
    scores_.resize(shared + 1);
    better_.resize(shared + 1);
    scores_.resize(moves_.size() + 1);
    better_.resize(moves_.size() + 1);
    over_ = false;
    if (!moves_.empty()) {
        // The win is tested on the position before the last move, with the column counted from 0.
        const Position before = position(moveCount() - 1);
        const int col = moves_.back() - '1';
        over_ = before.isWinningMove(col) || moveCount() == Position::Cells;
    }
    return dropped;
}

std::optional<Side> GameReview::winner() const {
    // over_ is set only when there is a last move, so testing it first keeps back() off an empty
    // string.
    if (!over_ || !position(moveCount() - 1).isWinningMove(moves_.back() - '1')) {
        return std::nullopt;
    }
    return sideOf(moveCount());
}

// The result is dereferenced unchecked: moves_ must hold a sequence that fromMoves accepts.
Position GameReview::position(int pieces) const {
    return *Position::fromMoves(moves_.substr(0, pieces));
}

// Asks for missing scores first, from the empty board onward, because the better columns are
// wanted only for moves whose verdict shows an error.
std::optional<GameReview::Want> GameReview::nextWant(int skipped) const {
    // The positions after a won or the last move have no score of their own.
    const int scored = over_ ? moveCount() - 1 : moveCount();
    for (int pieces = 0; pieces <= scored; ++pieces) {
        if (!scores_[pieces] && pieces != skipped) {
            return Want{Want::Score, pieces};
        }
    }
    for (int number = 1; number <= moveCount(); ++number) {
        if (erred(verdict(number)) && !better_[number]) {
            return Want{Want::Better, number};
        }
    }
    return std::nullopt;
}

// No bounds check: `pieces` must lie in 0..moveCount() of the game now followed.
void GameReview::setScore(int pieces, Score score) {
    scores_[pieces] = score;
}

void GameReview::setBetter(int number, std::vector<int> cols) {
    better_[number] = std::move(cols);
}

MoveVerdict GameReview::verdict(int number) const {
    MoveVerdict v;
    v.number = number;
    v.side = sideOf(number);
    v.col = moves_[number - 1] - '0';
    const Position before = position(number - 1);
    const int col = v.col - 1;
    const bool needsLeft = solver::needsScoreLeft(before, col);
    // Usually a verdict needs the scores on both sides of the move; where needsScoreLeft says no,
    // the one before it is enough.
    if (scores_[number - 1] && (!needsLeft || scores_[number])) {
        v.best = *scores_[number - 1];
        v.played = solver::moveScore(before, col, needsLeft ? *scores_[number] : 0);
        v.judgement = solver::judge(v.best, v.played);
    }
    if (better_[number]) {
        v.better = *better_[number];
    }
    return v;
}

// Each later error overwrites the earlier one. One unjudged move voids the answer, as it might
// itself be the last error.
std::optional<int> GameReview::decidingMove() const {
    std::optional<int> deciding;
    for (int number = 1; number <= moveCount(); ++number) {
        const MoveVerdict v = verdict(number);
        if (!v.judgement) {
            return std::nullopt;
        }
        if (erred(v)) {
            deciding = number;
        }
    }
    return deciding;
}

solver::AccuracyRow GameReview::accuracy(Side side) const {
    solver::AccuracyRow row;
    for (int number = 1; number <= moveCount(); ++number) {
        const MoveVerdict v = verdict(number);
        // Unjudged moves are left out, so the row covers what is known so far.
        if (v.side == side && v.judgement) {
            solver::judgeMove(solver::outcomeOfScore(v.best), solver::outcomeOfScore(v.played),
                              row);
        }
    }
    return row;
}

int GameReview::mistakes(Side side) const {
    int count = 0;
    for (int number = 1; number <= moveCount(); ++number) {
        const MoveVerdict v = verdict(number);
        count += v.side == side && erred(v);
    }
    return count;
}

std::optional<double> GameReview::redLean(int number) const {
    const MoveVerdict v = verdict(number);
    if (!v.judgement) {
        return std::nullopt;
    }
    // A win stands well off the middle line even when it is far away.
    const double distance = static_cast<double>(std::abs(v.played)) / solver::MaxScore;
    // `played` is seen from the mover: half of MaxScore gives 0.3 + 0.35 = 0.65, which becomes
    // -0.65 if blue moved.
    const double lean = v.played == 0 ? 0.0 : (v.played > 0 ? 1 : -1) * (0.3 + 0.7 * distance);
    return v.side == Side::Red ? lean : -lean;
}

} // namespace stapelino
