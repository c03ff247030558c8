// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/move_judgement.h"

namespace stapelino::solver {

// Rates moves against the best one there was, by exact score in judge and by outcome alone in
// judgeMove. needsScoreLeft and moveScore test for the same two endings, so a caller can skip
// solving the position left exactly where moveScore ignores scoreLeft; the two must change
// together.
bool needsScoreLeft(const Position& before, int col) {
    return !before.isWinningMove(col) && before.moveCount() + 1 < Position::Cells;
}

Score moveScore(const Position& before, int col, Score scoreLeft) {
    if (before.isWinningMove(col)) {
        return winNowScore(before.moveCount());
    }
    if (before.moveCount() + 1 == Position::Cells) {
        return 0; // the last cell, and no four with it
    }
    return -scoreLeft;
}

Judgement judge(Score best, Score played) {
    if (played >= best) {
        return Judgement::Best;
    }
    const Outcome should = outcomeOfScore(best);
    const Outcome did = outcomeOfScore(played);
    if (did == should) {
        return Judgement::Slower;
    }
    return should == Outcome::Win && did == Outcome::Loss ? Judgement::Blunder : Judgement::Mistake;
}

AccuracyRow& AccuracyRow::operator+=(const AccuracyRow& other) {
    positions += other.positions;
    kept += other.kept;
    won += other.won;
    thrown += other.thrown;
    return *this;
}

void judgeMove(Outcome best, Outcome chosen, AccuracyRow& row) {
    if (best >= Outcome::Draw) {
        ++row.positions;
        // The comparison adds 1 or 0. A draw chosen in a won position raises positions, won and
        // thrown, but not kept.
        row.kept += chosen == best;
    }
    if (best == Outcome::Win) {
        ++row.won;
        row.thrown += chosen != best;
    }
}

} // namespace stapelino::solver
