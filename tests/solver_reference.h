// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A plain minimax for checking the solver: a grid of characters, every move
// tried, every line of four looked for cell by cell. Slow but plainly right,
// so it is only used on boards with few empty cells.

#include <array>
#include <string>
#include <unordered_map>

namespace stapelino::solver::reference {

// grid[col][row], row 0 at the bottom; '.' empty, 'x' red, 'o' blue.
using Grid = std::array<std::array<char, 6>, 7>;

inline bool hasFour(const Grid& grid, char piece) {
    constexpr int Directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (int col = 0; col < 7; ++col) {
        for (int row = 0; row < 6; ++row) {
            for (const auto& d : Directions) {
                int length = 0;
                while (length < 4) {
                    const int c = col + d[0] * length;
                    const int r = row + d[1] * length;
                    if (c < 0 || c >= 7 || r < 0 || r >= 6 || grid[c][r] != piece) {
                        break;
                    }
                    ++length;
                }
                if (length == 4) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The outcome for the player who has just moved or is to move, depending on
// use: a win with its n-th piece, a loss to the other's n-th piece, a draw.
struct Outcome {
    char kind = '0'; // '+' win, '-' loss, '0' draw, 'x' column full
    int n = 0;
};

// Higher is better for the side it belongs to.
inline int rank(const Outcome& o) {
    return o.kind == '+' ? 100 - o.n : o.kind == '0' ? 50 : o.kind == '-' ? o.n : -1;
}

inline std::array<Outcome, 7> columnOutcomes(Grid& grid, char toMove);

// The best outcome for toMove; a draw on a full board. Remembered per grid,
// since many move orders reach the same grid.
inline Outcome bestOutcome(Grid& grid, char toMove) {
    static std::unordered_map<std::string, Outcome> known;
    std::string key(&grid[0][0], sizeof(Grid));
    key += toMove;
    if (const auto it = known.find(key); it != known.end()) {
        return it->second;
    }
    Outcome best;
    bool any = false;
    for (const Outcome& o : columnOutcomes(grid, toMove)) {
        if (o.kind != 'x' && (!any || rank(o) > rank(best))) {
            best = o;
            any = true;
        }
    }
    return known[key] = any ? best : Outcome{};
}

// The outcome of every column for toMove; assumes no four stands.
inline std::array<Outcome, 7> columnOutcomes(Grid& grid, char toMove) {
    std::array<Outcome, 7> outcomes;
    const char other = toMove == 'x' ? 'o' : 'x';
    for (int col = 0; col < 7; ++col) {
        int row = 0;
        while (row < 6 && grid[col][row] != '.') {
            ++row;
        }
        if (row == 6) {
            outcomes[col] = {'x', 0};
            continue;
        }
        grid[col][row] = toMove;
        if (hasFour(grid, toMove)) {
            outcomes[col] = {'+', 1};
        } else {
            const Outcome reply = bestOutcome(grid, other);
            if (reply.kind == '+') {
                outcomes[col] = {'-', reply.n};
            } else if (reply.kind == '-') {
                outcomes[col] = {'+', reply.n + 1};
            } else {
                outcomes[col] = {'0', 0};
            }
        }
        grid[col][row] = '.';
    }
    return outcomes;
}

// An outcome as one field: "+N", "-N", "0" or "x".
inline std::string formatOutcome(const Outcome& o) {
    return o.kind == '+' || o.kind == '-' ? o.kind + std::to_string(o.n) : std::string(1, o.kind);
}

// The outcomes as one line of fields.
inline std::string formatOutcomes(const std::array<Outcome, 7>& outcomes) {
    std::string text;
    for (const Outcome& o : outcomes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += formatOutcome(o);
    }
    return text;
}

} // namespace stapelino::solver::reference
