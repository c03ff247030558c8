// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/opening_book/database_positions.h"

#include "solver/opening_database.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

namespace stapelino::book {

using solver::Position;

// Grows the positions level by level: each pass plays every allowed column from the positions of
// `count` pieces to get those of count + 1. With pieces = 0 no pass runs and the empty board alone
// is returned.
std::vector<Position> reachablePositions(int pieces) {
    std::vector<Position> level{Position()};
    for (int count = 0; count < pieces; ++count) {
        // Different move orders meet in the same position. One set per level is enough, as
        // positions of different levels differ in their number of pieces.
        std::unordered_set<solver::Key> seen;
        std::vector<Position> next;
        for (const Position& pos : level) {
            for (int col = 0; col < Position::Width; ++col) {
                if (!pos.canPlay(col) || pos.isWinningMove(col)) {
                    continue; // a four ends the game: nothing follows it
                }
                Position child(pos);
                child.play(col);
                // A child and its mirror image share the canonical key, so the seven first moves
                // leave four positions. Expanding one of a pair loses nothing: the other's
                // children are the mirror images.
                if (seen.insert(child.canonicalKey()).second) {
                    next.push_back(child.isCanonical() ? child : child.mirrored());
                }
            }
        }
        level = std::move(next);
    }
    // merge searches this list by key with a binary search, so the order must hold.
    std::sort(level.begin(), level.end(),
              [](const Position& a, const Position& b) { return a.key() < b.key(); });
    return level;
}

std::vector<Position> outcomePositions(int pieces) {
    std::vector<Position> positions = reachablePositions(pieces);
    // Erasing keeps the order of the rest, so the result is still sorted by key.
    std::erase_if(positions, [](const Position& pos) {
        return !solver::OpeningDatabase::keepsOutcomeOf(pos);
    });
    return positions;
}

std::string movesOf(const Position& pos) {
    // Takes back the last mover's pieces from the tops of the columns, one
    // by one, until the board is empty; a take-back that leads nowhere is
    // undone and another tried.
    std::string moves;
    const auto takeBack = [&](const auto& self, const Position& at) -> bool {
        if (at.moveCount() == 0) {
            return true;
        }
        const solver::Bitboard occupied = at.occupiedMask();
        const solver::Bitboard lastMover = occupied ^ at.sideToMoveMask();
        for (int col = 0; col < Position::Width; ++col) {
            const solver::Bitboard column = occupied & Position::columnMask(col);
            if (column == 0) {
                continue;
            }
            // The highest set bit of the column is its top piece: with the lowest three cells
            // filled, bit_width counts up to the third, and the shift lands on it.
            const solver::Bitboard top = solver::Bitboard{1} << (std::bit_width(column) - 1);
            if ((top & lastMover) == 0) {
                continue;
            }
            // Before the move it was the last mover's turn, so that side's pieces, less the top
            // one, become the side to move.
            const Position before(lastMover ^ top, occupied ^ top);
            if (self(self, before)) {
                // Appended while the recursion returns, so the earliest move comes first although
                // the search runs backwards.
                moves.push_back(static_cast<char>('1' + col));
                return true;
            }
        }
        return false;
    };
    takeBack(takeBack, pos);
    return moves;
}

} // namespace stapelino::book
