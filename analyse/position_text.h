// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"
#include "game/side.h"

#include <optional>
#include <string>
#include <string_view>

namespace stapelino {

// A position as the command takes it, in one of two forms:
//   rows       six rows from top to bottom joined by '/', as the game's
//              notation writes them: "......./......./......./......./......./...xo.."
//   move list  the columns played in order, digits 1 to 7, red first: "45"
// Text holding '/', '.', 'x' or 'o' is read as rows, any other as a move list.
enum class PositionForm { Rows, MoveList };

PositionForm formOf(std::string_view text);

// `text` without the blanks around it (spaces, tabs, line ends).
std::string_view trimBlanks(std::string_view text);

struct PositionInput {
    Board board;
    std::string error; // one printable line naming what is wrong; empty when fine
    bool ok() const { return error.empty(); }
};

// Reads a position in either form, ignoring blanks around it, and accepts
// only one that is still to be played: well formed, no floating piece, no
// line of four, at least one open column. A move list must also be playable
// move by move: no move into a full column, none after a line of four.
PositionInput readPosition(std::string_view text);

struct PieceCounts {
    int red = 0;
    int blue = 0;
};

PieceCounts countPieces(const Board& board);

// The side to move told by the piece counts: red when both sides have as
// many pieces, blue when red has one more; nothing otherwise.
std::optional<Side> sideToMoveByCount(PieceCounts counts);

} // namespace stapelino
