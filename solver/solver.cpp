// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/solver.h"

#include "solver/move_sorter.h"

#include <algorithm>
#include <bit>

namespace stapelino::solver {

namespace {

constexpr int Cells = Position::Cells;

// A winner needs four pieces of its own, which bounds every score.
constexpr int MinScore = -(Cells / 2) + 3;
constexpr int MaxScore = (Cells + 1) / 2 - 3;

// Table entries keep both bounds of a position, since the null-window
// probes of one solve meet the same positions from both sides: bits 0..5
// hold the lower bound, bits 6..11 the upper bound, each as score - MinScore
// + 1 with 0 for none; bits 12..14 hold 1 + the column of the move that
// reached the lower bound, 0 for none. The column is that of the position
// the key stands for, which may be the mirror image. An entry is never 0.
constexpr int BoundBits = 6;
constexpr uint16_t BoundMask = (1 << BoundBits) - 1;

struct Entry {
    int lower; // MinScore - 1 when unknown
    int upper; // MaxScore + 1 when unknown
    int col;   // -1 when unknown
};

Entry decode(uint16_t bits) {
    const int lower = bits & BoundMask;
    const int upper = (bits >> BoundBits) & BoundMask;
    return {lower == 0 ? MinScore - 1 : lower + MinScore - 1,
            upper == 0 ? MaxScore + 1 : upper + MinScore - 1, (bits >> 2 * BoundBits) - 1};
}

uint16_t encode(const Entry& e) {
    const int lower = e.lower < MinScore ? 0 : std::min(e.lower, MaxScore) - MinScore + 1;
    const int upper = e.upper > MaxScore ? 0 : std::max(e.upper, MinScore) - MinScore + 1;
    return static_cast<uint16_t>(lower | (upper << BoundBits) | ((e.col + 1) << 2 * BoundBits));
}

// The column a move (a single landing bit) is played in.
int columnOf(uint64_t move) {
    return std::countr_zero(move) / (Position::Height + 1);
}

// Central columns take part in more fours, so they are tried first.
constexpr std::array<int, Position::Width> ColumnOrder = {3, 2, 4, 1, 5, 0, 6};

// Probes that follow a guess before solveNear falls back to halving the
// range: enough to settle a right guess, and often one that is off by one.
constexpr int GuidedProbes = 2;

} // namespace

Solver::Solver() = default;

void Solver::reset() {
    table_.clear();
    nodes_ = 0;
}

// Assumes the side to move cannot win at once and alpha < beta.
int Solver::negamax(const Position& pos, int alpha, int beta) {
    ++nodes_;
    const int moves = pos.moveCount();
    const uint64_t next = pos.possibleNonLosingMoves();
    if (next == 0) {
        return -(Cells - moves) / 2; // the opponent wins with its next piece
    }
    if (moves >= Cells - 2) {
        return 0; // neither of the last two pieces can win
    }

    // The opponent cannot win with its next piece, nor the side to move with
    // this one: that bounds the score from both sides.
    int lower = -(Cells - 2 - moves) / 2;
    int upper = (Cells - 1 - moves) / 2;
    const uint64_t ownKey = pos.key();
    const uint64_t mirrorKey = Position::mirrored(ownKey);
    const bool mirror = mirrorKey < ownKey;
    const uint64_t key = mirror ? mirrorKey : ownKey;
    Entry entry = decode(table_.get(key));
    lower = std::max(lower, entry.lower);
    upper = std::min(upper, entry.upper);
    // the column that reached a lower bound here before
    const int tableMove = entry.col >= 0 && mirror ? Position::Width - 1 - entry.col : entry.col;
    if (alpha < lower) {
        alpha = lower;
        if (alpha >= beta) {
            return alpha;
        }
    }
    if (beta > upper) {
        beta = upper;
        if (alpha >= beta) {
            return beta;
        }
    }

    // A child already known to be bad enough for the opponent ends the
    // search here without a move. Its entries are fetched all at once first,
    // since waiting for each in turn would cost more than the whole rest.
    uint64_t moveOf[Position::Width];
    uint64_t childKey[Position::Width];
    int children = 0;
    for (int i = Position::Width - 1; i >= 0; --i) {
        const int col = ColumnOrder[i];
        if (const uint64_t move = next & Position::columnMask(col); move != 0) {
            Position child(pos);
            child.playMove(move);
            moveOf[children] = move;
            childKey[children] = child.symmetricKey();
            table_.prefetch(childKey[children]);
            ++children;
        }
    }
    MoveSorter sorter;
    for (int i = 0; i < children; ++i) {
        const int childUpper = decode(table_.get(childKey[i])).upper;
        if (-childUpper >= beta) {
            return -childUpper;
        }
        // The move that refuted this position before most likely does so again.
        const uint64_t move = moveOf[i];
        sorter.add(move, columnOf(move) == tableMove ? Position::Cells : pos.moveScore(move));
    }
    // Fail-soft: the best score found is returned even outside the window,
    // so that a probe bounds the score as tightly as it can.
    int best = -Cells;
    while (const uint64_t move = sorter.next()) {
        Position child(pos);
        child.playMove(move);
        const int score = -negamax(child, -beta, -alpha);
        if (score >= beta) {
            const int col = columnOf(move);
            entry.lower = score;
            entry.col = mirror ? Position::Width - 1 - col : col;
            table_.put(key, encode(entry));
            return score;
        }
        best = std::max(best, score);
        alpha = std::max(alpha, score);
    }
    entry.upper = best;
    table_.put(key, encode(entry));
    return best;
}

bool Solver::scoresAtLeast(const Position& pos, int score) {
    if (pos.canWinNext()) {
        return (Cells + 1 - pos.moveCount()) / 2 >= score;
    }
    return negamax(pos, score - 1, score) >= score;
}

int Solver::solve(const Position& pos) {
    return solveNear(pos, NoGuess);
}

int Solver::solveNear(const Position& pos, int guess) {
    const int moves = pos.moveCount();
    if (pos.canWinNext()) {
        return (Cells + 1 - moves) / 2;
    }
    int lower = -(Cells - moves) / 2;
    int upper = (Cells + 1 - moves) / 2;
    // Null-window probes narrow [lower, upper] until it closes. With a guess
    // the first probes ask "above the guess?" and then step along the bound
    // just found, which settles a right guess in two probes; without one,
    // and after GuidedProbes of them, they halve the range, leaning towards
    // 0 because small scores are common and cheap to refute.
    int guidedProbes = guess == NoGuess ? 0 : GuidedProbes;
    while (lower < upper) {
        int probe = 0;
        if (guidedProbes > 0) {
            --guidedProbes;
            probe = std::clamp(guess, lower, upper - 1);
        } else {
            probe = lower + (upper - lower) / 2;
            if (probe <= 0 && lower / 2 < probe) {
                probe = lower / 2;
            } else if (probe >= 0 && upper / 2 > probe) {
                probe = upper / 2;
            }
        }
        const int score = negamax(pos, probe, probe + 1);
        if (score <= probe) {
            upper = score;
            guess = score - 1;
        } else {
            lower = score;
            guess = score;
        }
    }
    return lower;
}

bool Solver::columnReaches(const Position& pos, int col, ColumnValue threshold) {
    if (pos.isWinningMove(col)) {
        return true; // a win with this very piece beats every threshold
    }
    Position child(pos);
    child.play(col);
    // The column's score is minus the child's: at least s when the child
    // scores at most -s, that is not at least -s + 1.
    return !scoresAtLeast(child, -scoreOfColumnValue(threshold, pos.moveCount()) + 1);
}

std::array<ColumnValue::Kind, Position::Width> Solver::outcomes(const Position& pos) {
    using Kind = ColumnValue::Kind;
    std::array<Kind, Position::Width> kinds{};
    for (int col = 0; col < Position::Width; ++col) {
        if (!pos.canPlay(col)) {
            kinds[col] = Kind::Full;
        } else if (columnReaches(pos, col, {Kind::Win, Cells})) {
            kinds[col] = Kind::Win;
        } else if (columnReaches(pos, col, {Kind::Draw, 0})) {
            kinds[col] = Kind::Draw;
        } else {
            kinds[col] = Kind::Loss;
        }
    }
    return kinds;
}

std::array<ColumnValue, Position::Width> Solver::analyze(const Position& pos) {
    std::array<ColumnValue, Position::Width> values{};
    // Neighbouring columns often have the same value, so each child's search
    // starts from the score of the one before.
    int guess = NoGuess;
    for (const int col : ColumnOrder) {
        if (!pos.canPlay(col)) {
            continue; // stays Full
        }
        if (pos.isWinningMove(col)) {
            values[col] = {ColumnValue::Kind::Win, 1};
            continue;
        }
        Position child(pos);
        child.play(col);
        guess = solveNear(child, guess);
        values[col] = columnValueOfScore(-guess, pos.moveCount());
    }
    return values;
}

ColumnValue columnValueOfScore(int score, int piecesBefore) {
    if (score > 0) {
        return {ColumnValue::Kind::Win, (Cells + 1 - piecesBefore) / 2 - score + 1};
    }
    if (score < 0) {
        return {ColumnValue::Kind::Loss, (Cells + 2 - piecesBefore) / 2 + score};
    }
    return {ColumnValue::Kind::Draw, 0};
}

int scoreOfColumnValue(ColumnValue v, int piecesBefore) {
    switch (v.kind) {
    case ColumnValue::Kind::Win:
        return std::max(1, (Cells + 1 - piecesBefore) / 2 - v.n + 1);
    case ColumnValue::Kind::Loss:
        return std::min(0, v.n - (Cells + 2 - piecesBefore) / 2);
    case ColumnValue::Kind::Draw:
    case ColumnValue::Kind::Full:
        break;
    }
    return 0;
}

std::vector<int> bestColumns(const std::array<ColumnValue, Position::Width>& values) {
    // Rank: wins above draws above losses; faster wins and slower losses higher.
    auto rank = [](const ColumnValue& v) {
        switch (v.kind) {
        case ColumnValue::Kind::Win:
            return 2 * Cells - v.n;
        case ColumnValue::Kind::Draw:
            return Cells;
        case ColumnValue::Kind::Loss:
            return v.n;
        case ColumnValue::Kind::Full:
            break;
        }
        return -1;
    };
    int best = -1;
    for (const ColumnValue& v : values) {
        best = std::max(best, rank(v));
    }
    std::vector<int> columns;
    for (int col = 0; col < Position::Width; ++col) {
        if (best >= 0 && rank(values[col]) == best) {
            columns.push_back(col + 1);
        }
    }
    return columns;
}

} // namespace stapelino::solver
