// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "players/player.h"

namespace stapelino::players {

// The game's own computer player at one strength, choosing exactly as the
// window's does, without writing its log.
class StrengthPlayer final : public Player {
  public:
    explicit StrengthPlayer(int level) : level_(level) {}

    int choose(const Match& match, RandomSource& rng) override;

  private:
    int level_;
};

} // namespace stapelino::players
