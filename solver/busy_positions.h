// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace stapelino::solver {

// The positions some thread of a question is searching right now, by a
// hash of their keys, a key per slot, shared by the threads of a solver.
// When two keys meet in a slot the later wins; a wrong answer only changes
// the order of the moves.
class BusyPositions {
  public:
    // Marks key as being searched; returns the slot to free once done.
    std::atomic<Key>* enter(Key key) {
        std::atomic<Key>& slot = slotOf(key);
        slot.store(key, std::memory_order_relaxed);
        return &slot;
    }
    static void leave(std::atomic<Key>* slot, Key key) {
        Key expected = key;
        slot->compare_exchange_strong(expected, 0, std::memory_order_relaxed);
    }
    bool contains(Key key) { return slotOf(key).load(std::memory_order_relaxed) == key; }

  private:
    static constexpr int Bits = 14; // 128 KiB, far more than the positions searched at once
    std::atomic<Key>& slotOf(Key key) { return slots_[(key * 0x9E3779B97F4A7C15) >> (64 - Bits)]; }
    std::array<std::atomic<Key>, size_t{1} << Bits> slots_{};
};

} // namespace stapelino::solver
