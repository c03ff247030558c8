// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace stapelino {

// Where the rules draw their random numbers from. The game uses Random; a
// test hands a rule a scripted source to say which numbers it draws.
class RandomSource {
  public:
    virtual ~RandomSource() = default;

    // An integer from 0 to n - 1.
    virtual int below(int n) = 0;
};

// The one random generator of a window: Start's choice of the side that
// begins and the computer player's pick draw from it in turn, so a seed fixes
// the whole sequence of a run.
class Random final : public RandomSource {
  public:
    explicit Random(uint64_t seed) : engine_(seed) {}

    // A seed that differs from run to run, for when none is given.
    static uint64_t seedFromClock() {
        return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }

    // Each value in the range with the same chance.
    int below(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

  private:
    std::mt19937_64 engine_;
};

} // namespace stapelino
