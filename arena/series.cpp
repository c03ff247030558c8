// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/series.h"

namespace stapelino::arena {

// Plays a run of games between two players within one match and counts the results. playSeries
// asks the player whose turn it is for a column until the game ends, then books the result under
// the winner and under the side that began. Tallies add up field by field, so a new field needs a
// line in the addition too.
Tally& Tally::operator+=(const Tally& other) {
    games += other.games;
    redWins += other.redWins;
    blueWins += other.blueWins;
    draws += other.draws;
    redBegan += other.redBegan;
    redWinsWhenBegan += other.redWinsWhenBegan;
    blueBegan += other.blueBegan;
    blueWinsWhenBegan += other.blueWinsWhenBegan;
    moves += other.moves;
    return *this;
}

Tally playSeries(players::Player& red, players::Player& blue, int games, RandomSource& rng,
                 const MoveWatcher& watch) {
    Tally tally;
    Match match;
    for (int game = 0; game < games; ++game) {
        match.start(rng);
        // Read before the first move, because toMove follows the turn during the game.
        const Side began = match.toMove();
        while (match.result() == GameResult::Running) {
            players::Player& player = match.toMove() == Side::Red ? red : blue;
            const int col = player.choose(match, rng);
            // Calling an empty std::function would throw, and the default watcher is empty.
            if (watch) {
                watch(match, col);
            }
            match.play(col);
            ++tally.moves;
        }
        ++tally.games;
        const bool redBegan = began == Side::Red;
        ++(redBegan ? tally.redBegan : tally.blueBegan);
        switch (match.result()) {
        case GameResult::RedWon:
            ++tally.redWins;
            // The bool adds 1 if red began and 0 otherwise.
            tally.redWinsWhenBegan += redBegan;
            break;
        case GameResult::BlueWon:
            ++tally.blueWins;
            tally.blueWinsWhenBegan += !redBegan;
            break;
        case GameResult::Draw:
        // The loop above ends only when the result is no longer Running, so only draws are counted
        // here.
        case GameResult::Running:
            ++tally.draws;
            break;
        }
    }
    return tally;
}

} // namespace stapelino::arena
