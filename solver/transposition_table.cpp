// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/transposition_table.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace stapelino::solver {

namespace {

// Large pages: every look-up lands somewhere else in 48 MiB, and with small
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
    const uint64_t size = primeAtMost(std::max(slots, MinSlots));
    return (size * sizeof(Entry) + PageBytes - 1) / PageBytes * PageBytes;
}

TranspositionTable::TranspositionTable(uint64_t slots)
    : size_(primeAtMost(std::max(slots, MinSlots))) {
    const size_t bytes = bytesFor(size_);
    void* memory = std::aligned_alloc(PageBytes, bytes);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
#ifdef __linux__
    madvise(memory, bytes, MADV_HUGEPAGE); // only a hint; small pages work too
#endif
    entries_.reset(static_cast<Entry*>(memory));
    clear();
}

void TranspositionTable::Free::operator()(Entry* entries) const {
    std::free(entries);
}

void TranspositionTable::clear() {
    std::fill(entries_.get(), entries_.get() + size_, Entry{0, 0});
}

} // namespace stapelino::solver
