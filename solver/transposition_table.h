// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace stapelino::solver {

// A fixed-size table from position keys to small stored values, shared by
// every thread of a search; a newer entry replaces whatever shared its slot.
//
// Each slot is one 64-bit word holding the whole key (below 2^49) and the
// value (below 2^15), read and written in one piece with relaxed atomics:
// threads may overwrite each other's entries, but no reader ever sees the
// key of one write with the value of another, so a hit is always a value
// stored for exactly this position.
//
// Look-ups land anywhere in the table, so its size trades hits against
// waiting for memory: a table that fits the processor's caches answers
// faster, a larger one remembers more of a long search.
class TranspositionTable {
  public:
    // The default: 2^23 slots, eight bytes each, 64 MiB in all.
    static constexpr uint64_t DefaultSlots = uint64_t{1} << 23;
    // The smallest table: 2 MiB.
    static constexpr uint64_t MinSlots = uint64_t{1} << 18;
    // Values take the bits below the key.
    static constexpr int ValueBits = 15;

    // The largest prime number of slots up to `slots` (at least MinSlots).
    explicit TranspositionTable(uint64_t slots = DefaultSlots);

    // Stores value (1 .. 2^15 - 1) for key; key below 2^49.
    void put(uint64_t key, uint16_t value) {
        slot(key).store(key << ValueBits | value, std::memory_order_relaxed);
    }

    // The value stored for key, or 0 when there is none.
    uint16_t get(uint64_t key) const {
        const uint64_t word = slot(key).load(std::memory_order_relaxed);
        return word >> ValueBits == key ? static_cast<uint16_t>(word & ValueMask) : 0;
    }

    // Starts loading the slot of key, to be read soon by get().
    void prefetch(uint64_t key) const { __builtin_prefetch(&slot(key)); }

    uint64_t slots() const { return size_; }

    // Forgets every entry. Not while a search runs.
    void clear();

  private:
    static constexpr uint64_t ValueMask = (uint64_t{1} << ValueBits) - 1;

    // The remainder keeps the positions of one part of the tree near each
    // other in memory, which measured faster than spreading them evenly.
    std::atomic<uint64_t>& slot(uint64_t key) const { return entries_[key % size_]; }

    // Freed with std::free, since it comes from std::aligned_alloc.
    struct Free {
        void operator()(std::atomic<uint64_t>* entries) const;
    };
    uint64_t size_;
    std::unique_ptr<std::atomic<uint64_t>[], Free> entries_;
};

} // namespace stapelino::solver
