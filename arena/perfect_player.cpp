// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/perfect_player.h"

#include "solver/board_conversion.h"

#include <cstdlib>
#include <vector>

namespace stapelino::arena {

using solver::ColumnValue;
using solver::Outcome;
using solver::Position;

namespace {

// The best columns without the search where the position tells them: a win
// at once is the fastest win there is, and when all columns but one hand
// the other side a four at once, that one is better than all the others.
std::vector<int> obviousBest(const Position& pos) {
    std::vector<int> cols;
    for (int col = 0; col < Position::Width; ++col) {
        if (pos.canPlay(col) && pos.isWinningMove(col)) {
            cols.push_back(col + 1);
        }
    }
    if (!cols.empty()) {
        return cols;
    }
    const uint64_t safe = pos.possibleNonLosingMoves();
    if (safe != 0 && (safe & (safe - 1)) == 0) {
        for (int col = 0; col < Position::Width; ++col) {
            if ((safe & Position::columnMask(col)) != 0) {
                cols.push_back(col + 1);
            }
        }
    }
    return cols;
}

int pickOne(const std::vector<int>& cols, RandomSource& rng) {
    return cols[static_cast<size_t>(rng.below(static_cast<int>(cols.size())))];
}

// The open columns (0..6) in a random order.
std::vector<int> shuffledColumns(const Position& pos, RandomSource& rng) {
    std::vector<int> cols;
    for (int col = 0; col < Position::Width; ++col) {
        if (pos.canPlay(col)) {
            cols.push_back(col);
        }
    }
    for (size_t i = cols.size(); i > 1; --i) {
        std::swap(cols[i - 1], cols[static_cast<size_t>(rng.below(static_cast<int>(i)))]);
    }
    return cols;
}

} // namespace

namespace {

// Exact without the book: an even count of pieces before its move means the
// player began.
bool isExactOutsideBook(const Position& pos) {
    return pos.moveCount() % 2 == 0 || pos.moveCount() >= ExactFromPieces;
}

} // namespace

bool PerfectPlayer::isExactAt(const Board& board, Side toMove) const {
    const Position pos = solver::positionFromBoard(board, toMove);
    return isExactOutsideBook(pos) || book_.find(pos).has_value();
}

solver::ColumnOutcomes PerfectPlayer::outcomes(const Board& board, Side toMove) {
    const Position pos = solver::positionFromBoard(board, toMove);
    if (const auto stored = book_.find(pos)) {
        return solver::outcomesOf(*stored);
    }
    return play_.outcomes(pos);
}

int PerfectPlayer::choose(const Board& board, Side toMove, RandomSource& rng) {
    const Position pos = solver::positionFromBoard(board, toMove);
    if (const std::vector<int> obvious = obviousBest(pos); !obvious.empty()) {
        return pickOne(obvious, rng);
    }
    if (const auto stored = book_.find(pos)) {
        // The book's best: the fastest win where it keeps the distances
        // (its first pieces), else any win.
        return pickOne(solver::bestColumns(*stored), rng);
    }
    if (!isExactOutsideBook(pos)) {
        return horizonColumn(pos, rng);
    }
    return exactColumn(pos, rng);
}

int PerfectPlayer::exactColumn(const Position& pos, RandomSource& rng) {
    const std::vector<int> order = shuffledColumns(pos, rng);
    for (const Outcome outcome : {Outcome::Win, Outcome::Draw}) {
        for (const int col : order) {
            // A win further away than the board allows: any win. Asked for
            // a draw only once no column wins: "a draw or better" then means
            // a draw.
            if (play_.columnReaches(pos, col, {outcome, Position::Cells})) {
                return col + 1;
            }
        }
    }
    // Every column loses: the slowest loss, the first of them in the order.
    const ColumnValues values = play_.values(pos);
    int best = order.front();
    for (const int col : order) {
        if (values[col]->n > values[best]->n) {
            best = col;
        }
    }
    return best + 1;
}

int PerfectPlayer::horizonColumn(const Position& pos, RandomSource& rng) {
    std::vector<int> winning;
    uint64_t safe = 0;
    for (int col = 0; col < Position::Width; ++col) {
        if (!pos.canPlay(col)) {
            continue;
        }
        if (play_.columnReaches(pos, col, {Outcome::Win, HorizonPieces})) {
            winning.push_back(col + 1);
        } else if (play_.columnReaches(pos, col, {Outcome::Loss, HorizonPieces + 1})) {
            safe |= Position::columnMask(col);
        }
    }
    if (!winning.empty()) {
        return pickOne(winning, rng);
    }
    if (safe == 0) {
        safe = pos.possible(); // every column loses soon: any will do
    }
    std::vector<int> middle;
    int nearest = Position::Width;
    constexpr int Centre = Position::Width / 2;
    for (int col = 0; col < Position::Width; ++col) {
        if ((safe & Position::columnMask(col)) == 0) {
            continue;
        }
        const int distance = std::abs(col - Centre);
        if (distance < nearest) {
            nearest = distance;
            middle.clear();
        }
        if (distance == nearest) {
            middle.push_back(col + 1);
        }
    }
    return pickOne(middle, rng);
}

} // namespace stapelino::arena
