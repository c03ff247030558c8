// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/seeded_random.h"

namespace stapelino::cli {

namespace {
constexpr uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

uint64_t mixSeed(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

uint64_t deriveSeed(uint64_t master, std::initializer_list<uint64_t> parts) {
    uint64_t seed = mixSeed(master);
    for (const uint64_t part : parts) {
        seed = mixSeed(seed ^ mixSeed(part));
    }
    return seed;
}

SeededRandom::SeededRandom(uint64_t seed) {
    for (uint64_t& word : s_) {
        seed = mixSeed(seed);
        word = seed;
    }
}

uint64_t SeededRandom::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int SeededRandom::below(int n) {
    // Multiply and shift, rejecting the few values that would favour the
    // low results, so each of the n results is exactly as likely.
    const auto range = static_cast<uint64_t>(n);
    const uint64_t threshold = (0 - range) % range;
    while (true) {
        const unsigned __int128 product = static_cast<unsigned __int128>(next()) * range;
        if (static_cast<uint64_t>(product) >= threshold) {
            return static_cast<int>(product >> 64);
        }
    }
}

} // namespace stapelino::cli
