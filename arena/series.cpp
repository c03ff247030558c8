// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/series.h"

#include "ai/decide_move.h"
#include "arena/perfect_player.h"
#include "game/match.h"

namespace stapelino::arena {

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

namespace {

int chooseFor(const Seat& seat, const Match& match, RandomSource& rng) {
    if (isPerfect(seat.player)) {
        return seat.perfect->choose(match.board(), match.toMove(), rng);
    }
    return chooseColumn(match.board(), match.toMove(), seat.player, match.lastDrawnCol(), rng);
}

} // namespace

Tally playSeries(const Seat& red, const Seat& blue, int games, RandomSource& rng,
                 const MoveWatcher& watch) {
    Tally tally;
    Match match;
    for (int game = 0; game < games; ++game) {
        match.start(rng);
        const Side began = match.toMove();
        while (match.result() == GameResult::Running) {
            const Seat& seat = match.toMove() == Side::Red ? red : blue;
            const int col = chooseFor(seat, match, rng);
            if (watch) {
                watch(match.board(), match.toMove(), seat.player, col);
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
            tally.redWinsWhenBegan += redBegan;
            break;
        case GameResult::BlueWon:
            ++tally.blueWins;
            tally.blueWinsWhenBegan += !redBegan;
            break;
        case GameResult::Draw:
        case GameResult::Running:
            ++tally.draws;
            break;
        }
    }
    return tally;
}

} // namespace stapelino::arena
