// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arena/tournament.h"
#include "cli/console.h"
#include "players/player_table.h"
#include "solver/move_judgement.h"
#include "solver/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stapelino::arena {

// The measure is perfect play's own, which the analysis window shares.
using solver::AccuracyRow;
using solver::judgeMove;

// Plays `games` games of every player of `players` against every one of
// them (itself too) and judges each red move from the first by perfect
// play. Returns a row per player, in order.
std::vector<AccuracyRow> measureAccuracy(const std::vector<PlayerId>& players, int games,
                                         const RunSettings& settings, cli::Console& console);

std::string formatAccuracy(const std::vector<PlayerId>& players,
                           const std::vector<AccuracyRow>& rows, int games);

} // namespace stapelino::arena
