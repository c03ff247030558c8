// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>

namespace stapelino::solver {

// A fixed-size table from position keys to small stored values, shared by
// every thread of a search.
//
// The table is a prime number of buckets of two slots; a key belongs to the
// bucket of its remainder modulo that prime, and a slot keeps the quotient,
// which with the bucket tells the key exactly. Each slot is one 64-bit word
// holding quotient, value and the position's piece count, read and written
// in one piece with relaxed atomics: threads may overwrite each other's
// entries, but no reader ever sees the key of one write with the value of
// another, so a hit is always a value stored for exactly this position.
//
// The first slot of a bucket keeps the position with the fewest pieces
// seen there, whose search cost the most; the second takes what the first
// turns away. The remainder keeps the positions of one part of the tree
// near each other in memory, which measured faster than spreading them
// evenly.
class TranspositionTable {
  public:
    // The default: 2^20 slots, eight bytes each, 8 MiB in all. A single
    // question waits mostly on its look-ups, and a table that stays in the
    // processor's caches answers them sooner than a larger one saves
    // searching: 1.5 times faster on one thread than 64 MiB, 1.2 times on
    // two, at 4 to 8 % more positions searched (positions of 9 to 16 pieces).
    static constexpr uint64_t DefaultSlots = uint64_t{1} << 20;
    // The smallest table, 2 MiB: enough buckets that a quotient of a key
    // (below 2^KeyBits) fits its bits.
    static constexpr uint64_t MinSlots = uint64_t{1} << 18;
    // The memory one slot takes.
    static constexpr uint64_t SlotBytes = sizeof(std::atomic<uint64_t>);
    // The bits of a stored value, opaque to the table.
    static constexpr int ValueBits = 15;
    // Every key is below 2^KeyBits: a column's key takes its height and a
    // bit above it.
    static constexpr int KeyBits = Position::Width * (Position::Height + 1);

    // Two slots for each of the largest prime number of buckets up to
    // slots / 2 (at least MinSlots / 2).
    explicit TranspositionTable(uint64_t slots = DefaultSlots);

    // The memory a table made for `slots` takes: its slots, rounded up to
    // whole large pages.
    [[nodiscard]] static uint64_t bytesFor(uint64_t slots);

    // Whether a table made for `slots` fits the machine's physical memory:
    // a larger one could only be had by swapping or by the kernel killing
    // a process. True where the memory cannot be told.
    [[nodiscard]] static bool fitsInMemory(uint64_t slots);

    // Stores value (1 .. 2^15 - 1) for key, the key of a position of
    // `pieces` pieces; key below 2^KeyBits.
    void put(Key key, uint16_t value, int pieces) {
        std::atomic<uint64_t>* bucket = bucketOf(key);
        const uint64_t first = bucket[0].load(std::memory_order_relaxed);
        const bool firstFree = (first & ValueMask) == 0;
        const bool firstSame = !firstFree && quotientOf(first) == quotientOfKey(key);
        if (firstFree || firstSame || pieces <= piecesOf(first)) {
            bucket[0].store(wordOf(key, value, pieces), std::memory_order_relaxed);
            if (!firstFree && !firstSame) {
                bucket[1].store(first, std::memory_order_relaxed); // steps aside
            }
        } else {
            bucket[1].store(wordOf(key, value, pieces), std::memory_order_relaxed);
        }
    }

    // Stores as put, but in the second slot, unread: a store does not wait
    // for memory as a read does. A first slot that holds the key keeps its
    // older value, which get finds first; it is as true as this one.
    void putAside(Key key, uint16_t value, int pieces) {
        bucketOf(key)[1].store(wordOf(key, value, pieces), std::memory_order_relaxed);
    }

    // The value stored for key, or 0 when there is none.
    [[nodiscard]] uint16_t get(Key key) const {
        const std::atomic<uint64_t>* bucket = bucketOf(key);
        const uint64_t quotient = quotientOfKey(key);
        for (int i = 0; i < 2; ++i) {
            const uint64_t word = bucket[i].load(std::memory_order_relaxed);
            if (quotientOf(word) == quotient && (word & ValueMask) != 0) {
                return static_cast<uint16_t>(word & ValueMask);
            }
        }
        return 0;
    }

    // Starts loading the bucket of key, to be read soon by get().
    void prefetch(Key key) const { __builtin_prefetch(bucketOf(key)); }

    uint64_t slotCount() const { return 2 * buckets_; }

    // Forgets every entry. Not while a search runs.
    void clear();

  private:
    static uint64_t bucketsFor(uint64_t slots);
    static uint64_t bytesOfBuckets(uint64_t buckets);

    static constexpr int PieceBits = 6;
    static constexpr uint64_t ValueMask = (uint64_t{1} << ValueBits) - 1;
    // A slot's word: the quotient of the key by the bucket count above the
    // piece count above the value. The fewest buckets, a prime above
    // MinSlots / 4, leave the largest quotient.
    static_assert(Position::Cells < 1 << PieceBits);
    static_assert(KeyBits - std::countr_zero(MinSlots / 4) + PieceBits + ValueBits <= 64);

    // key / buckets_ for every key below 2^KeyBits, by one multiplication:
    // a division by a number known only at run time takes many times as
    // long, and every look-up needs one before its memory can be fetched.
    uint64_t quotientOfKey(Key key) const {
        return static_cast<uint64_t>(static_cast<unsigned __int128>(key) * reciprocal_ >>
                                     reciprocalShift_);
    }
    std::atomic<uint64_t>* bucketOf(Key key) const {
        return &entries_[2 * (key - quotientOfKey(key) * buckets_)];
    }
    uint64_t wordOf(Key key, uint16_t value, int pieces) const {
        return quotientOfKey(key) << (ValueBits + PieceBits) |
               static_cast<uint64_t>(pieces) << ValueBits | value;
    }
    static uint64_t quotientOf(uint64_t word) { return word >> (ValueBits + PieceBits); }
    static int piecesOf(uint64_t word) {
        return static_cast<int>(word >> ValueBits & ((1 << PieceBits) - 1));
    }

    // Freed with std::free, since it comes from std::aligned_alloc.
    struct Free {
        void operator()(std::atomic<uint64_t>* entries) const;
    };
    uint64_t buckets_;
    // ceil(2^reciprocalShift_ / buckets_), with reciprocalShift_ = KeyBits +
    // the bits of buckets_: then its error times any key stays below 1 /
    // buckets_ of 2^reciprocalShift_, and the product's top bits are the
    // exact quotient.
    int reciprocalShift_;
    uint64_t reciprocal_;
    std::unique_ptr<std::atomic<uint64_t>[], Free> entries_;
};

} // namespace stapelino::solver
