// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/transposition_table.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include <unistd.h>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace stapelino::solver {

namespace {

// Large pages: every look-up lands somewhere else in the table, and with small
// pages nearly each one would also miss the address translation cache.
constexpr size_t PageBytes = size_t{2} << 20;

bool isPrime(uint64_t n) {
    for (uint64_t d = 2; d * d <= n; ++d) {
        if (n % d == 0) {
            return false;
        }
    }
    return n >= 2;
}

uint64_t primeAtMost(uint64_t n) {
    while (!isPrime(n)) {
        --n;
    }
    return n;
}

} // namespace

uint64_t TranspositionTable::bytesFor(uint64_t slots) {
    return bytesOfBuckets(bucketsFor(slots));
}

bool TranspositionTable::fitsInMemory(uint64_t slots) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageBytes = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageBytes <= 0) {
        return true;
    }
    return bytesFor(slots) / static_cast<uint64_t>(pageBytes) <= static_cast<uint64_t>(pages);
}

uint64_t TranspositionTable::bucketsFor(uint64_t slots) {
    return primeAtMost(std::max(slots, MinSlots) / 2);
}

uint64_t TranspositionTable::bytesOfBuckets(uint64_t buckets) {
    return (2 * buckets * SlotBytes + PageBytes - 1) / PageBytes * PageBytes;
}

TranspositionTable::TranspositionTable(uint64_t slots)
    : buckets_(bucketsFor(slots)), reciprocalShift_(KeyBits + std::bit_width(buckets_)),
      reciprocal_(static_cast<uint64_t>(
          ((static_cast<unsigned __int128>(1) << reciprocalShift_) + buckets_ - 1) / buckets_)) {
    const size_t bytes = bytesOfBuckets(buckets_);
    void* memory = std::aligned_alloc(PageBytes, bytes);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
#ifdef __linux__
    madvise(memory, bytes, MADV_HUGEPAGE); // only a hint; small pages work too
#endif
    auto* words = static_cast<std::atomic<uint64_t>*>(memory);
    for (uint64_t i = 0; i < slotCount(); ++i) {
        new (&words[i]) std::atomic<uint64_t>(0);
    }
    entries_.reset(words);
}

void TranspositionTable::Free::operator()(std::atomic<uint64_t>* entries) const {
    std::free(entries);
}

void TranspositionTable::clear() {
    // No search runs, so plain writes do; word by word atomics would take
    // longer than many a search.
    std::memset(static_cast<void*>(entries_.get()), 0, slotCount() * sizeof(std::atomic<uint64_t>));
}

} // namespace stapelino::solver
