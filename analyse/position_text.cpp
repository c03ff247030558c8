// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analyse/position_text.h"

#include "analyse/quoting.h"
#include "game/fours.h"
#include "game/move_rules.h"
#include "game/notation.h"

namespace stapelino {

namespace {

constexpr std::string_view Blanks = " \t\r\n\v\f";
constexpr std::string_view RowsCharacters = "/.xo";

const char* sideName(Side side) {
    return side == Side::Red ? "red" : "blue";
}

// The game's notation counts bytes and repeats what it does not know as it
// is; so every character outside it is caught here first, counted as a
// character, shown escaped.
std::string foreignCharacterInRows(std::string_view text) {
    int row = 1;
    int character = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = characterLength(text.substr(i));
        const std::string_view c = text.substr(i, length);
        if (c == "/") {
            ++row;
            character = 0;
        } else {
            ++character;
            if (length > 1 || RowsCharacters.find(c.front()) == std::string_view::npos) {
                return "position: unknown character " + quoteForMessage(c) + " in row " +
                       std::to_string(row) + ", character " + std::to_string(character) +
                       " (use '.', 'x' or 'o')";
            }
        }
        i += length;
    }
    return {};
}

PositionInput readRows(std::string_view text) {
    PositionInput result;
    result.error = foreignCharacterInRows(text);
    if (!result.ok()) {
        return result;
    }
    const ParsedPosition parsed = parsePosition(text);
    if (!parsed.ok()) {
        result.error = "position: " + parsed.error;
        return result;
    }
    result.board = parsed.board;
    Board winMask;
    const uint8_t winner = markFours(result.board, winMask, RedPiece);
    if (winner != Empty) {
        result.error = std::string("position already holds a line of four of ") +
                       sideName(static_cast<Side>(winner));
    }
    return result;
}

PositionInput readMoveList(std::string_view text) {
    PositionInput result;
    Board winMask;
    GameResult gameResult = GameResult::Running;
    Side side = Side::Red;
    int move = 0;
    for (size_t i = 0; i < text.size(); ++move) {
        const size_t length = characterLength(text.substr(i));
        const std::string_view c = text.substr(i, length);
        i += length;
        const std::string where = "move list: move " + std::to_string(move + 1);
        if (length > 1 || c.front() < '1' || c.front() > '0' + Columns) {
            result.error = where + ": " + quoteForMessage(c) + " is not a column 1 to " +
                           std::to_string(Columns);
            return result;
        }
        const int col = c.front() - '0';
        if (gameResult != GameResult::Running && gameResult != GameResult::Draw) {
            result.error = where + " (column " + std::to_string(col) +
                           ") comes after a line of four of " + sideName(opponentOf(side));
            return result;
        }
        if (!result.board.isOpen(col)) {
            result.error = where + ": column " + std::to_string(col) + " is full";
            return result;
        }
        gameResult = applyMove(result.board, winMask, gameResult, side, col).result;
        side = opponentOf(side);
    }
    if (gameResult == GameResult::RedWon || gameResult == GameResult::BlueWon) {
        result.error =
            std::string("position already holds a line of four of ") + sideName(opponentOf(side));
    }
    return result;
}

} // namespace

std::string_view trimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

PositionForm formOf(std::string_view text) {
    return text.find_first_of(RowsCharacters) == std::string_view::npos ? PositionForm::MoveList
                                                                        : PositionForm::Rows;
}

PositionInput readPosition(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty()) {
        PositionInput result;
        result.error = "no position given";
        return result;
    }
    PositionInput result = formOf(text) == PositionForm::Rows ? readRows(text) : readMoveList(text);
    if (result.ok() && result.board.isFull()) {
        result.error = "position has no open column";
    }
    return result;
}

PieceCounts countPieces(const Board& board) {
    PieceCounts counts;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            counts.red += board.at(col, row) == RedPiece;
            counts.blue += board.at(col, row) == BluePiece;
        }
    }
    return counts;
}

std::optional<Side> sideToMoveByCount(PieceCounts counts) {
    if (counts.red == counts.blue) {
        return Side::Red;
    }
    if (counts.red == counts.blue + 1) {
        return Side::Blue;
    }
    return std::nullopt;
}

} // namespace stapelino
