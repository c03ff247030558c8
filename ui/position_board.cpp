// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/position_board.h"

#include <QPainter>

namespace stapelino {

// Draws a position as a fixed-size grid of discs. showBoard stores the board and the last column
// and asks for a repaint only when either differs; paintEvent then draws everything from those two
// fields.
PositionBoard::PositionBoard(QWidget* parent) : QWidget(parent) {
    setFixedSize(CellSize * Columns + 1, CellSize * Rows + 1);
}

void PositionBoard::showBoard(const Board& board, int lastCol) {
    if (board == board_ && lastCol == lastCol_) {
        return;
    }
    board_ = board;
    lastCol_ = lastCol;
    update();
}

void PositionBoard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0x40, 0x60, 0x90));
    // A piece just played lies one row below the next landing row while its column is still open;
    // with column 0 no cell matches, so no ring appears.
    const int lastRow =
        lastCol_ == 0 ? 0 : board_.landingRow(lastCol_) + (board_.isOpen(lastCol_) ? 1 : 0);
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            const QRectF cell(CellSize * (col - 1) + 3, CellSize * (row - 1) + 3, CellSize - 5,
                              CellSize - 5);
            const uint8_t code = board_.at(col, row);
            // Dimmed pieces get the same colour as full ones; any other code leaves a white hole.
            const QColor fill = code == RedPiece || code == DimmedRed     ? QColor(0xE0, 0x10, 0x10)
                                : code == BluePiece || code == DimmedBlue ? QColor(0x10, 0x30, 0xE0)
                                                                          : QColor(Qt::white);
            // Set anew for each cell, because the ring below changes both pen and brush.
            painter.setPen(QPen(QColor(0x20, 0x30, 0x50), 1));
            painter.setBrush(fill);
            painter.drawEllipse(cell);
            if (col == lastCol_ && row == lastRow) {
                painter.setPen(QPen(Qt::white, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(cell.adjusted(9, 9, -9, -9));
            }
        }
    }
}

} // namespace stapelino
