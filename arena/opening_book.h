// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"
#include "solver/solver.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace stapelino::arena {

using solver::ColumnValues;

// The solver's values of every column for early positions, computed once by
// tools/make_opening_book and kept in the repository, because the solver
// needs minutes for the first moves of a game.
//
// A position and its mirror image share one entry: it is stored under the
// smaller of the two keys, with its columns in that orientation.
//
// File: "STBK", a 32-bit entry count, then the entries sorted by key, each a
// 64-bit key and seven value bytes (little-endian). A value byte holds the
// kind in its top two bits (0 win, 1 loss, 2 draw, 3 full) and n below; n is
// 0 in entries that keep only the outcome of each column, which the solver
// finds far faster than the distances.
class OpeningBook {
  public:
    OpeningBook() = default;

    // Reads the bytes of a book file; false, leaving the book empty, when
    // they are not one.
    bool load(std::span<const unsigned char> bytes);

    // The book built into the program.
    static const OpeningBook& builtIn();

    std::optional<ColumnValues> find(const solver::Position& pos) const;

    size_t size() const { return keys_.size(); }

    // The file bytes of a book holding these positions and values.
    static std::vector<unsigned char>
    serialize(const std::vector<std::pair<solver::Position, ColumnValues>>& entries);

  private:
    std::vector<uint64_t> keys_;
    std::vector<std::array<uint8_t, solver::Position::Width>> values_;
};

} // namespace stapelino::arena
