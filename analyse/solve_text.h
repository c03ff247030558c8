// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analyse/column_answer.h"
#include "game/side.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stapelino {

// The answer to one position: a line per column, then the best ones. A
// column the time limit left unknown reads "?", and then so do the best
// columns, which are not known either.
//   1: loss 2          1: loss
//   ...                ...
//   7: full            7: ?
//   best: 3 5          best: ?
// With outcomes only the words are "win", "draw", "loss", "full" and "?".
std::string columnsReport(const ColumnAnswer& answer);

// The answer to one line of a batch: the position as given, then the seven
// fields (+N, -N, 0, x, or +, 0, -, x; ? where unknown), separated by
// spaces.
std::string batchLine(std::string_view position, const ColumnAnswer& answer);

// The answer as one line of JSON (see the man page for its fields):
//   {"position":"4453","to_move":"red","columns":[{"outcome":"loss","piece":2,
//    "score":-19},null,...],"best":[4],"nodes":1234,"ms":0.412}
// With --line, `line` is the best line asked for: "line" is then its move
// list, or null where a time limit cut it short.
struct AskedLine {
    std::optional<std::vector<int>> moves;
};
std::string jsonLine(std::string_view position, Side toMove, const ColumnAnswer& answer,
                     const std::optional<AskedLine>& line = std::nullopt);

// A line of a batch that has no answer, in JSON: its number, the position as
// read (null when the line could not be read whole) and why.
std::string jsonErrorLine(long line, std::optional<std::string_view> position,
                          std::string_view error);

// A line of play (columns 0..6) as a move list: "3361".
std::string moveList(const std::vector<int>& line);

} // namespace stapelino
