// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "players/strength_player.h"

#include "ai/decide_move.h"

namespace stapelino::players {

int StrengthPlayer::choose(const Match& match, RandomSource& rng) {
    return chooseColumn(match.board(), match.toMove(), level_, match.lastDrawnCol(), rng);
}

} // namespace stapelino::players
