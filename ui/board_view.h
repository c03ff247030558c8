// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"
#include "game/side.h"
#include "ui/cell_pictures.h"

#include <QWidget>

#include <array>
#include <optional>

namespace stapelino {

class CellLabel;

// A cell of the board, (column, row) as the rules count them.
struct Cell {
    int col = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

// The picture controls of the board are numbered Image1 to Image42 in
// reading order: row by row from the top, left to right.
constexpr int imageNumberOf(Cell cell) {
    return (cell.row - 1) * Columns + cell.col;
}
constexpr Cell cellOfImage(int number) {
    return {(number - 1) % Columns + 1, (number - 1) / Columns + 1};
}

// The 42 cells of the board, each a picture control, and the dimmed piece
// that shows the computer's proposal. The view draws what it is told; it
// knows no rule. A click on any cell is a click on its column. Each cell
// tells a screen reader where it is and what it shows ("Spalte 4, Reihe 6:
// rot").
class BoardView : public QWidget {
    Q_OBJECT

  public:
    static constexpr int CellSize = 32;

    BoardView(const CellPictures& pictures, QWidget* parent);

    // Draws `picture` into `cell`. A picture that is not a cell picture draws
    // the picture of the previous draw again; a cell off the board draws
    // nothing, though the picture is still remembered.
    void drawCell(Cell cell, Picture picture);

    // Every cell empty, column by column.
    void clearCells();

    // The board of a finished game: the pieces in full colour are its
    // winning lines, all others are dimmed.
    void showFinishedBoard(const Board& board);

    // The proposal of `side` as a dimmed piece in `cell`, an empty landing
    // cell; hideMarker draws the cell empty again.
    void showMarker(Cell cell, Side side);
    void hideMarker();
    std::optional<Cell> marker() const { return marker_; }

    CellLabel* labelOf(Cell cell) const { return cells_[imageNumberOf(cell) - 1]; }

  signals:
    void columnPicked(int col);

  private:
    // What a cell shows, in words; `finished`: after a game, where a piece
    // in full colour belongs to a winning line.
    static QString describe(Picture picture, bool marker, bool finished);
    void draw(Cell cell, Picture picture, const QString& description);

    const CellPictures& pictures_;
    std::array<CellLabel*, Columns * Rows> cells_{};
    Picture current_ = Picture::Empty; // the picture of the previous draw
    bool drawn_ = false;               // whether there was one
    std::optional<Cell> marker_;
};

} // namespace stapelino
