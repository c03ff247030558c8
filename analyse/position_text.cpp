// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analyse/position_text.h"

#include "cli/quoting.h"
#include "game/fours.h"
#include "game/notation.h"
#include "solver/board_conversion.h"
#include "solver/position.h"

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
        const size_t length = cli::characterLength(text.substr(i));
        const std::string_view c = text.substr(i, length);
        if (c == "/") {
            ++row;
            character = 0;
        } else {
            ++character;
            if (length > 1 || RowsCharacters.find(c.front()) == std::string_view::npos) {
                return "position: unknown character " + cli::quoteForMessage(c) + " in row " +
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

// The side that made the n-th move of a list (from 1).
const char* moverOf(int move, Side first) {
    return sideName(move % 2 == 1 ? first : opponentOf(first));
}

std::string piecesText(int n) {
    return std::to_string(n) + (n == 1 ? " piece" : " pieces");
}

PositionInput readMoveList(std::string_view text, Side first) {
    PositionInput result;
    using Problem = solver::Position::MoveListProblem;
    Problem problem{};
    const std::optional<solver::Position> pos = solver::Position::fromMoves(text, &problem);
    if (pos) {
        result.board =
            solver::boardFromPosition(*pos, pos->moveCount() % 2 == 0 ? first : opponentOf(first));
        return result;
    }
    const std::string where = "move list: move " + std::to_string(problem.move);
    const std::string_view move = text.substr(static_cast<size_t>(problem.move - 1));
    switch (problem.kind) {
    case Problem::Kind::NotAColumn:
        // Every move before it is a digit, so its number is its place.
        result.error = where + ": " +
                       cli::quoteForMessage(move.substr(0, cli::characterLength(move))) +
                       " is not a column 1 to " + std::to_string(Columns);
        break;
    case Problem::Kind::ColumnFull:
        result.error = where + ": column " + std::string(move.substr(0, 1)) + " is full";
        break;
    case Problem::Kind::AfterFour:
        result.error = where + " (column " + std::string(move.substr(0, 1)) +
                       ") comes after a line of four of " + moverOf(problem.move - 1, first);
        break;
    case Problem::Kind::EndsInFour:
        result.error =
            std::string("position already holds a line of four of ") + moverOf(problem.move, first);
        break;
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

PositionInput readPosition(std::string_view text, Side first) {
    text = trimBlanks(text);
    if (text.empty()) {
        PositionInput result;
        result.error = "no position given";
        return result;
    }
    PositionInput result =
        formOf(text) == PositionForm::Rows ? readRows(text) : readMoveList(text, first);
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

SideToMove sideToMove(PieceCounts counts, std::optional<Side> player,
                      const std::optional<FirstMover>& first) {
    SideToMove result;
    const int more = counts.red - counts.blue;
    const std::string told =
        "red has " + piecesText(counts.red) + " and blue " + std::to_string(counts.blue);
    if (more < -1 || more > 1) {
        result.error = "position: " + told + ", which no game reaches (the sides take turns)";
        return result;
    }
    if (more != 0) {
        const Side began = more > 0 ? Side::Red : Side::Blue;
        if (first && first->side != began) {
            result.error = first->said + ": " + told + ", so " + sideName(began) + " began";
            return result;
        }
        result.side = opponentOf(began);
    } else {
        result.side = first ? first->side : player.value_or(Side::Red);
    }
    if (player && *player != result.side) {
        const std::string why = more != 0
                                    ? told
                                    : "both have " + piecesText(counts.red) + " and " +
                                          sideName(first->side) + " began (" + first->said + ")";
        result.error = std::string("--player ") + sideName(*player) + ": " + why + ", so " +
                       sideName(result.side) + " is to move";
    }
    return result;
}

} // namespace stapelino
