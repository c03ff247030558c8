// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/random.h"

#include <cstdint>
#include <initializer_list>

namespace stapelino::cli {

// The commands' random source: xoshiro256**, seeded through splitmix64. It is
// far cheaper to seed than the window's generator, which matters when every
// short series of games gets a generator of its own.
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed);

    int below(int n) override;

    [[nodiscard]] uint64_t next();

  private:
    uint64_t s_[4];
};

// One step of splitmix64: a well-mixed 64-bit value from any input.
uint64_t mixSeed(uint64_t x);

// A seed for one piece of work, from the run's seed and the numbers that name
// the piece, so that the piece plays the same games whichever thread runs it.
uint64_t deriveSeed(uint64_t master, std::initializer_list<uint64_t> parts);

} // namespace stapelino::cli
