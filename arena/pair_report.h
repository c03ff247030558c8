// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arena/series.h"
#include "arena/tournament.h"

#include <string>

namespace stapelino::arena {

// The results of one pairing: wins of each side, draws, each side's share of
// wins in the games it began, and the mean length of a game in moves.
std::string formatPair(const Pairing& pairing, const Tally& tally);

} // namespace stapelino::arena
