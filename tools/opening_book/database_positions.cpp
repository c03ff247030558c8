// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/opening_book/database_positions.h"

#include "solver/opening_database.h"

#include <algorithm>
#include <unordered_set>

namespace stapelino::book {

using solver::Position;

std::vector<Position> reachablePositions(int pieces) {
    std::vector<Position> level{Position()};
    for (int count = 0; count < pieces; ++count) {
        std::unordered_set<solver::Key> seen;
        std::vector<Position> next;
        for (const Position& pos : level) {
            for (int col = 0; col < Position::Width; ++col) {
                if (!pos.canPlay(col) || pos.isWinningMove(col)) {
                    continue; // a four ends the game: nothing follows it
                }
                Position child(pos);
                child.play(col);
                if (seen.insert(child.canonicalKey()).second) {
                    next.push_back(child.isCanonical() ? child : child.mirrored());
                }
            }
        }
        level = std::move(next);
    }
    std::sort(level.begin(), level.end(),
              [](const Position& a, const Position& b) { return a.key() < b.key(); });
    return level;
}

std::vector<Position> outcomePositions(int pieces) {
    std::vector<Position> positions = reachablePositions(pieces);
    std::erase_if(positions, [](const Position& pos) {
        return !solver::OpeningDatabase::keepsOutcomeOf(pos);
    });
    return positions;
}

} // namespace stapelino::book
