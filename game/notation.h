// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"

#include <string>
#include <string_view>

namespace stapelino {

// Positions as text: six rows from top to bottom joined by '/', seven
// characters each, '.' empty, 'x' red, 'o' blue. The tests and the analysis
// command both speak it, so a failing case can be pasted into the command.
//   "......./......./......./......./......./...x..."
struct ParsedPosition {
    Board board;
    std::string error; // empty when the text is a well-formed position
    bool ok() const { return error.empty(); }
};

// Reads the text and checks that it could stand on a real board: no piece
// floats above an empty cell. Whether a four stands or a column is open is
// for the caller to judge.
ParsedPosition parsePosition(std::string_view text);

std::string formatPosition(const Board& board);

} // namespace stapelino
