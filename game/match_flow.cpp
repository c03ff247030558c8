// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/match_flow.h"

namespace stapelino {

namespace {
constexpr int ChanceRange = 10;
constexpr int RedFrom = 5; // draws 5..9 give red, 0..4 blue
} // namespace

Side startingSide(GameResult previousResult, RandomSource& rng) {
    switch (previousResult) {
    case GameResult::RedWon:
        return Side::Blue;
    case GameResult::BlueWon:
        return Side::Red;
    case GameResult::Running:
    case GameResult::Draw:
        break;
    }
    return rng.below(ChanceRange) >= RedFrom ? Side::Red : Side::Blue;
}

} // namespace stapelino
