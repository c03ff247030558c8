// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

namespace stapelino {

constexpr int Columns = 7;
constexpr int Rows = 6;
constexpr int TopRow = 1;
constexpr int BottomRow = 6;

// Cell codes. They double as the numbers of the cell pictures, which is why
// the dimmed codes are the piece codes plus two.
constexpr uint8_t Empty = 0;
constexpr uint8_t RedPiece = 1;
constexpr uint8_t BluePiece = 2;
constexpr uint8_t DimmedRed = 3;
constexpr uint8_t DimmedBlue = 4;
constexpr uint8_t DimOffset = DimmedRed - RedPiece;

// The upright 7 x 6 grid of cell codes, addressed (column, row) from 1:
//
//        col 1   2   3   4   5   6   7
//   row 1   .   .   .   .   .   .   .     <- top: a column is full when
//   row 2   .   .   .   .   .   .   .        its row-1 cell is occupied
//   ...
//   row 6   .   .   .   x   o   .   .     <- bottom: pieces land here first
//
// Cells are stored column by column. The same type holds the win marks and
// the computer player's cell marks, which share the shape.
class Board {
  public:
    static constexpr bool onBoard(int col, int row) {
        return col >= 1 && col <= Columns && row >= TopRow && row <= BottomRow;
    }

    uint8_t at(int col, int row) const { return cells_[index(col, row)]; }
    void set(int col, int row, uint8_t code) { cells_[index(col, row)] = code; }

    // A column takes another piece while its top cell is empty.
    bool isOpen(int col) const { return at(col, TopRow) == Empty; }
    bool isFull() const;

    // Where a piece dropped into an open column comes to rest: the lowest
    // empty cell, found from the bottom; row 1 when rows 6 to 2 are occupied.
    int landingRow(int col) const;

    // The cell a piece would land on, told locally: empty, and on the bottom
    // row or on an occupied cell.
    bool isLandingCell(int col, int row) const {
        return at(col, row) == Empty && (row == BottomRow || at(col, row + 1) != Empty);
    }

    void clear() { cells_.fill(Empty); }

    bool operator==(const Board&) const = default;

  private:
    static constexpr int index(int col, int row) { return (col - 1) * Rows + (row - 1); }

    std::array<uint8_t, Columns * Rows> cells_{};
};

} // namespace stapelino
