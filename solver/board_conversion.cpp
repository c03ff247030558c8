// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/board_conversion.h"

namespace stapelino::solver {

namespace {

// The game counts rows from the top, the position from the bottom.
constexpr uint64_t bitOf(int col, int row) {
    // Columns shift from 1-based to 0-based and rows turn over: column 1 in the bottom row becomes
    // cellBit(0, 0).
    return Position::cellBit(col - 1, BottomRow - row);
}

} // namespace

Position positionFromBoard(const Board& board, Side toMove) {
    const uint8_t own = pieceOf(toMove);
    uint64_t sideToMove = 0;
    uint64_t occupied = 0;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            uint8_t code = board.at(col, row);
            // Undone before the comparisons below, so that a dimmed piece also matches `own`.
            if (code == DimmedRed || code == DimmedBlue) {
                code -= DimOffset;
            }
            if (code == RedPiece || code == BluePiece) {
                // Both sides' pieces go into `occupied`, but only those of the side to move into
                // the second mask; the opponent's are the difference. Any other code leaves the
                // cell empty.
                occupied |= bitOf(col, row);
                if (code == own) {
                    sideToMove |= bitOf(col, row);
                }
            }
        }
    }
    return Position(sideToMove, occupied);
}

Board boardFromPosition(const Position& pos, Side toMove) {
    Board board;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            const uint64_t bit = bitOf(col, row);
            if ((pos.occupiedMask() & bit) != 0) {
                // Cells without a bit keep what a new Board holds. Dimming is not part of a
                // position, so it does not survive a round trip.
                const Side side = (pos.sideToMoveMask() & bit) != 0 ? toMove : opponentOf(toMove);
                board.set(col, row, pieceOf(side));
            }
        }
    }
    return board;
}

} // namespace stapelino::solver
