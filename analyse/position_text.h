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
//   move list  the columns played in order, digits 1 to 7, red first unless
//              the game began with blue: "45"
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
// `first` makes a move list's first move.
PositionInput readPosition(std::string_view text, Side first = Side::Red);

struct PieceCounts {
    int red = 0;
    int blue = 0;
};

PieceCounts countPieces(const Board& board);

// The side that began, where a game is known to have begun with one (a move
// list, --first), and how that came to be known, for a message:
// "--first blue", "a move list begins with red".
struct FirstMover {
    Side side;
    std::string said;
};

struct SideToMove {
    Side side = Side::Red;
    std::string error; // one printable line; empty when fine
    bool ok() const { return error.empty(); }
};

// The side to move by the piece counts, as the sides take turns: the one
// with fewer pieces; when both have as many, the side that began, else
// `player` (which then tells who began), else red. Refused: counts no game
// reaches, a side that began with fewer pieces, and a `player` other than
// the counts tell.
SideToMove sideToMove(PieceCounts counts, std::optional<Side> player,
                      const std::optional<FirstMover>& first);

} // namespace stapelino
