// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arena/players.h"
#include "arena/series.h"

#include <cstdint>
#include <vector>

namespace stapelino::arena {

class OpeningBook;

// Games between two players; `red` takes the red side of every game.
struct Pairing {
    PlayerId red = 0;
    PlayerId blue = 0;
    int games = 0;
};

struct RunSettings {
    uint64_t seed = 0;
    int threads = 1;
    const OpeningBook* book = nullptr; // needed when the perfect player plays
};

// Games are played in series of this many: each series is one match with a
// generator seeded from the run's seed, the two players and the series'
// number, so a seed plays the same games on any number of threads.
constexpr int SeriesLength = 50;

// Plays every pairing and returns its tally, in the order given.
std::vector<Tally> playPairings(const std::vector<Pairing>& pairings, const RunSettings& settings);

} // namespace stapelino::arena
