// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/notation.h"

namespace stapelino {

namespace {

constexpr char RowSeparator = '/';

char symbolOf(uint8_t code) {
    switch (code) {
    case RedPiece:
        return 'x';
    case BluePiece:
        return 'o';
    default:
        return '.';
    }
}

std::string cellName(int col, int row) {
    std::string name = "(";
    name += std::to_string(col);
    name += ", ";
    name += std::to_string(row);
    name += ')';
    return name;
}

} // namespace

ParsedPosition parsePosition(std::string_view text) {
    ParsedPosition result;
    int row = TopRow;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(RowSeparator, start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        if (row > BottomRow) {
            result.error = "position has more than " + std::to_string(Rows) + " rows";
            return result;
        }
        if (line.size() != Columns) {
            result.error = "row " + std::to_string(row) + " has " + std::to_string(line.size()) +
                           " characters, expected " + std::to_string(Columns);
            return result;
        }
        for (int col = 1; col <= Columns; ++col) {
            const char c = line[col - 1];
            if (c == 'x') {
                result.board.set(col, row, RedPiece);
            } else if (c == 'o') {
                result.board.set(col, row, BluePiece);
            } else if (c != '.') {
                result.error = std::string("unknown character '") + c + "' at " +
                               cellName(col, row) + " (use '.', 'x' or 'o')";
                return result;
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
        ++row;
    }
    if (row != BottomRow) {
        result.error =
            "position has " + std::to_string(row) + " rows, expected " + std::to_string(Rows);
        return result;
    }
    for (int col = 1; col <= Columns; ++col) {
        for (int r = TopRow; r < BottomRow; ++r) {
            if (result.board.at(col, r) != Empty && result.board.at(col, r + 1) == Empty) {
                result.error = "piece at " + cellName(col, r) + " floats above an empty cell";
                return result;
            }
        }
    }
    return result;
}

std::string formatPosition(const Board& board) {
    std::string text;
    for (int row = TopRow; row <= BottomRow; ++row) {
        if (row != TopRow) {
            text += RowSeparator;
        }
        for (int col = 1; col <= Columns; ++col) {
            text += symbolOf(board.at(col, row));
        }
    }
    return text;
}

} // namespace stapelino
