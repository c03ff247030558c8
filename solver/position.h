// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace stapelino::solver {

// A set of cells of the board, one bit each, laid out as Position shows.
using Bitboard = uint64_t;

// A number that names one position (Position::key), or one position and
// its mirror image (Position::canonicalKey): what tables and the opening
// database file positions under. It has the layout of a Bitboard.
using Key = uint64_t;

// A position as two bit masks, built for the search: `current_` holds the
// pieces of the side to move, `mask_` every piece. Each column takes seven
// bits, six cells from the bottom up and one sentinel bit that stays empty,
// so that shifting a line of cells never carries into the next column:
//
//   sentinel   6 13 20 27 34 41 48
//   top row    5 12 19 26 33 40 47
//              4 11 18 25 32 39 46
//              3 10 17 24 31 38 45
//              2  9 16 23 30 37 44
//              1  8 15 22 29 36 43
//   bottom     0  7 14 21 28 35 42
//   column     0  1  2  3  4  5  6
//
// Columns count from 0 here; the game's columns 1..7 are these plus one.
class Position {
  public:
    static constexpr int Width = 7;
    static constexpr int Height = 6;
    static constexpr int Cells = Width * Height;

    // The empty board.
    Position() = default;

    // A position from its masks: `sideToMove` the pieces of the side to move,
    // `occupied` all pieces. Assumes sideToMove is part of occupied and no
    // piece floats or lies on a sentinel bit.
    Position(Bitboard sideToMove, Bitboard occupied)
        : current_(sideToMove), mask_(occupied), moves_(std::popcount(occupied)) {}

    // The bit of a cell; row 0 is the bottom.
    static constexpr Bitboard cellBit(int col, int row) {
        return Bitboard{1} << (col * (Height + 1) + row);
    }

    // The column still has an empty cell; col 0..6.
    bool canPlay(int col) const { return (mask_ & topMask(col)) == 0; }

    // Drops a piece of the side to move into col; assumes canPlay(col).
    void play(int col) { playMove((mask_ + bottomMask(col)) & columnMask(col)); }

    // Places the side to move's piece on the single landing bit `move`, one
    // of possible(); the side to move changes.
    void playMove(Bitboard move) {
        current_ ^= mask_;
        mask_ |= move;
        ++moves_;
    }

    // The side to move completes a four by playing col; assumes canPlay(col).
    bool isWinningMove(int col) const {
        return (winningCells() & possible() & columnMask(col)) != 0;
    }

    // The side to move has a move that wins at once.
    bool canWinNext() const { return (winningCells() & possible()) != 0; }

    // The opponent would win at once if it were to move: the side to move
    // must block, or loses when it cannot.
    bool opponentCanWinNext() const { return (opponentWinningCells() & possible()) != 0; }

    // The side that moved last has a line of four: the game is over.
    bool opponentHasFour() const { return hasFour(current_ ^ mask_); }

    // Landing cells whose occupation does not let the opponent win at once:
    // no cell under an opponent's winning cell, and the one forced block if
    // the opponent threatens a single cell; 0 when every move loses at once.
    // Assumes the side to move cannot win at once.
    Bitboard possibleNonLosingMoves() const {
        Bitboard possibleMask = possible();
        const Bitboard opponentWins = opponentWinningCells();
        const Bitboard forced = possibleMask & opponentWins;
        if (forced != 0) {
            if ((forced & (forced - 1)) != 0) {
                return 0; // two threats at once cannot both be blocked
            }
            possibleMask = forced;
        }
        return possibleMask & ~(opponentWins >> 1);
    }

    // How many empty cells would complete a four for the side to move after
    // it occupies `move`; more of them make the move more promising.
    int moveScore(Bitboard move) const {
        return std::popcount(winningCells(current_ | move, mask_));
    }

    // Pieces on the board.
    int moveCount() const { return moves_; }

    // A number that differs for any two positions: the side to move's pieces
    // plus all pieces. Within a column the sum is 2^h - 1 plus the side to
    // move's pieces, for h pieces: below 2^(h+1) - 1, at least 2^h - 1, so
    // the column's highest bit tells its height and fromKey can undo it.
    Key key() const { return current_ + mask_; }

    // The position a key stands for; nothing when no position has this key
    // (a bit outside the board, or seven pieces in a column).
    static std::optional<Position> fromKey(Key key) {
        if ((key & ~(BoardMask | BottomRowMask << Height)) != 0) {
            return std::nullopt;
        }
        Bitboard current = 0;
        Bitboard mask = 0;
        for (int col = 0; col < Width; ++col) {
            const Bitboard column = (key >> (col * (Height + 1))) & ColumnKeyMask;
            const int height = std::bit_width(column + 1) - 1;
            if (height > Height) {
                return std::nullopt;
            }
            const Bitboard filled = (Bitboard{1} << height) - 1;
            mask |= filled << (col * (Height + 1));
            current |= (column - filled) << (col * (Height + 1));
        }
        return Position(current, mask);
    }

    // The position seen in a mirror: column 1 swapped with 7, 2 with 6, 3
    // with 5. It has the same value, with the columns' values mirrored.
    Position mirrored() const { return Position(mirrored(current_), mirrored(mask_)); }

    // The one key a position and its mirror image share: the smaller of the
    // two. Tables and the opening database file positions under it.
    Key canonicalKey() const {
        const Key k = key();
        return std::min(k, mirrored(k));
    }

    // This orientation is the one canonicalKey names.
    bool isCanonical() const { return key() <= mirrored(key()); }

    // The pieces of the side to move.
    Bitboard sideToMoveMask() const { return current_; }

    // All pieces.
    Bitboard occupiedMask() const { return mask_; }

    // The landing cell of every open column.
    Bitboard possible() const { return (mask_ + BottomRowMask) & BoardMask; }

    // The cells of one column; col 0..6.
    static constexpr Bitboard columnMask(int col) {
        return ((Bitboard{1} << Height) - 1) << (col * (Height + 1));
    }

    // Bits of a mask or key with the columns in reverse order. Keys mirror
    // this way too, since the sum in key() never carries across a column.
    static constexpr Bitboard mirrored(Bitboard bits) {
        Bitboard mirror = 0;
        for (int col = 0; col < Width; ++col) {
            mirror |= ((bits >> (col * (Height + 1))) & ColumnKeyMask)
                      << ((Width - 1 - col) * (Height + 1));
        }
        return mirror;
    }

    // mirrored(move) for a single bit in column col, by one shift.
    static constexpr Bitboard mirroredMove(Bitboard move, int col) {
        const int shift = (Width - 1 - 2 * col) * (Height + 1);
        return shift >= 0 ? move << shift : move >> -shift;
    }

    // Plays a move list, the columns in the order played as digits 1 to 7,
    // red first, as game records write them ("4453"). Nothing when a move
    // is no column or goes into a full one, when a move follows a line of
    // four, or when the last one completes a four; `problem` then says
    // which move and why.
    struct MoveListProblem {
        enum class Kind { NotAColumn, ColumnFull, AfterFour, EndsInFour } kind;
        int move; // from 1
    };
    static std::optional<Position> fromMoves(std::string_view moves,
                                             MoveListProblem* problem = nullptr) {
        Position pos;
        for (size_t i = 0; i < moves.size(); ++i) {
            const int col = moves[i] - '1';
            std::optional<MoveListProblem::Kind> kind;
            if (col < 0 || col >= Width) {
                kind = MoveListProblem::Kind::NotAColumn;
            } else if (pos.opponentHasFour()) {
                kind = MoveListProblem::Kind::AfterFour;
            } else if (!pos.canPlay(col)) {
                kind = MoveListProblem::Kind::ColumnFull;
            }
            if (kind) {
                if (problem != nullptr) {
                    *problem = {*kind, static_cast<int>(i) + 1};
                }
                return std::nullopt;
            }
            pos.play(col);
        }
        if (pos.opponentHasFour()) {
            if (problem != nullptr) {
                *problem = {MoveListProblem::Kind::EndsInFour, static_cast<int>(moves.size())};
            }
            return std::nullopt;
        }
        return pos;
    }

  private:
    static constexpr Bitboard ColumnKeyMask = (Bitboard{1} << (Height + 1)) - 1;

    static constexpr Bitboard bottomMask(int col) { return cellBit(col, 0); }
    static constexpr Bitboard topMask(int col) { return cellBit(col, Height - 1); }

    // The bottom cell of every column, and every cell.
    static constexpr Bitboard BottomRowMask = 0x0040810204081;
    static constexpr Bitboard BoardMask = BottomRowMask * ((Bitboard{1} << Height) - 1);

    static bool hasFour(Bitboard pieces) {
        for (const int shift : {1, Height + 1, Height, Height + 2}) { // up, along, both diagonals
            const Bitboard pairs = pieces & (pieces >> shift);
            if ((pairs & (pairs >> 2 * shift)) != 0) {
                return true;
            }
        }
        return false;
    }

    Bitboard winningCells() const { return winningCells(current_, mask_); }
    Bitboard opponentWinningCells() const { return winningCells(current_ ^ mask_, mask_); }

    // The empty cells, reachable or not, that would complete a four of
    // `pieces`: for each direction, three pieces in a row beside the cell or
    // two and one around it.
    static Bitboard winningCells(Bitboard pieces, Bitboard occupied) {
        // vertical: three pieces right below
        Bitboard r = (pieces << 1) & (pieces << 2) & (pieces << 3);
        constexpr int Shifts[] = {Height + 1, Height, Height + 2}; // row, both diagonals
        for (const int shift : Shifts) {
            Bitboard p = (pieces << shift) & (pieces << 2 * shift);
            r |= p & (pieces << 3 * shift);
            r |= p & (pieces >> shift);
            p = (pieces >> shift) & (pieces >> 2 * shift);
            r |= p & (pieces << shift);
            r |= p & (pieces >> 3 * shift);
        }
        return r & (BoardMask ^ occupied);
    }

    Bitboard current_ = 0;
    Bitboard mask_ = 0;
    int moves_ = 0;
};

} // namespace stapelino::solver
