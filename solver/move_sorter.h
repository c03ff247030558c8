// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"

namespace stapelino::solver {

// Up to seven moves ordered by score, best first; among equal scores the
// move added last comes first, so adding in the reverse of the preferred
// order keeps that order for ties.
class MoveSorter {
  public:
    // Adds a move (a single landing bit) with its score; at most seven.
    void add(Bitboard move, int score) {
        int pos = size_++;
        for (; pos > 0 && entries_[pos - 1].score > score; --pos) {
            entries_[pos] = entries_[pos - 1];
        }
        entries_[pos] = {move, score};
    }

    // Takes out the best move left, or 0 when none is left.
    Bitboard next() { return size_ > 0 ? entries_[--size_].move : 0; }

  private:
    struct ScoredMove {
        Bitboard move;
        int score;
    };
    ScoredMove entries_[7]{};
    int size_ = 0;
};

} // namespace stapelino::solver
