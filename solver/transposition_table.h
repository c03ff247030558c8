// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>

namespace stapelino::solver {

// A fixed-size table from position keys to small stored values; a newer
// entry replaces whatever shared its slot.
//
// The slot is the key modulo a prime, and only the low 32 bits of the key
// are kept. Keys stay below 2^49 and the prime is above 2^17, so by the
// Chinese remainder theorem slot and kept bits together tell every key
// apart: a hit is never a different position.
//
// Look-ups land anywhere in the table, so its size trades hits against
// waiting for memory: a table that fits the processor's caches answers
// faster, a larger one remembers more of a long search.
class TranspositionTable {
  public:
    // The default: 2^23 slots, six bytes each, 48 MiB in all.
    static constexpr uint64_t DefaultSlots = uint64_t{1} << 23;
    // At least this many, for the Chinese remainder above.
    static constexpr uint64_t MinSlots = uint64_t{1} << 18;
    // The memory one slot takes.
    static constexpr uint64_t SlotBytes = 6;

    // The largest prime number of slots up to `slots` (at least MinSlots).
    explicit TranspositionTable(uint64_t slots = DefaultSlots);

    // The memory a table made for `slots` takes: its slots, rounded up to
    // whole large pages.
    static uint64_t bytesFor(uint64_t slots);

    // Stores value (not 0) for key; key below 2^49.
    void put(uint64_t key, uint16_t value) {
        entries_[key % size_] = {static_cast<uint32_t>(key), value};
    }

    // The value stored for key, or 0 when there is none.
    uint16_t get(uint64_t key) const {
        const Entry& entry = entries_[key % size_];
        return entry.key == static_cast<uint32_t>(key) ? entry.value : 0;
    }

    // Starts loading the slot of key, to be read soon by get().
    void prefetch(uint64_t key) const { __builtin_prefetch(&entries_[key % size_]); }

    uint64_t slots() const { return size_; }

    // Forgets every entry.
    void clear();

  private:
    // Key and value side by side, so that a look-up touches one cache line
    // (rarely two); packed, since padding would cost a quarter of the table.
    struct __attribute__((packed)) Entry {
        uint32_t key;
        uint16_t value;
    };
    static_assert(sizeof(Entry) == SlotBytes);
    // Freed with std::free, since it comes from std::aligned_alloc.
    struct Free {
        void operator()(Entry* entries) const;
    };
    uint64_t size_;
    std::unique_ptr<Entry[], Free> entries_;
};

} // namespace stapelino::solver
