// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/board_view.h"

#include "ui/accessible_text.h"
#include "ui/cell_label.h"

namespace stapelino {

BoardView::BoardView(const CellPictures& pictures, QWidget* parent)
    : QWidget(parent), pictures_(pictures) {
    // Neighbouring cells overlap by a pixel, all but the first.
    constexpr int CellControlSize = CellSize + 1;
    setObjectName(QStringLiteral("Board"));
    resize(Columns * CellSize + 1, Rows * CellSize + 1);
    for (int n = 1; n <= Columns * Rows; ++n) {
        const Cell cell = cellOfImage(n);
        auto* label = new CellLabel(this);
        label->setObjectName(QStringLiteral("Image%1").arg(n));
        const int size = n == 1 ? CellSize : CellControlSize;
        label->setGeometry(CellSize * (cell.col - 1), CellSize * (cell.row - 1), size, size);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        connect(label, &CellLabel::clicked, this,
                [this, col = cell.col] { emit columnPicked(col); });
        cells_[n - 1] = label;
    }
}

QString BoardView::describe(Picture picture, bool marker, bool finished) {
    switch (picture) {
    case Picture::Red:
        return finished ? QStringLiteral("rot, Gewinnreihe") : QStringLiteral("rot");
    case Picture::Blue:
        return finished ? QStringLiteral("blau, Gewinnreihe") : QStringLiteral("blau");
    case Picture::DimmedRed:
        return marker ? QStringLiteral("rot, Vorschlag") : QStringLiteral("rot");
    case Picture::DimmedBlue:
        return marker ? QStringLiteral("blau, Vorschlag") : QStringLiteral("blau");
    default:
        return QStringLiteral("leer");
    }
}

void BoardView::draw(Cell cell, Picture picture, const QString& description) {
    if (isCellPicture(picture)) {
        current_ = picture;
        drawn_ = true;
    }
    if (!drawn_ || !Board::onBoard(cell.col, cell.row)) {
        return;
    }
    // A cell that already shows the picture and says the words is left
    // alone: emptying the board at Start redraws every cell, most of them
    // empty already.
    CellLabel* label = labelOf(cell);
    const QPixmap& pixmap = pictures_[current_];
    if (label->pixmap().cacheKey() != pixmap.cacheKey()) {
        label->setPixmap(pixmap);
    }
    updateAccessibleName(
        label,
        QStringLiteral("Spalte %1, Reihe %2: %3").arg(cell.col).arg(cell.row).arg(description));
    updateAccessibleDescription(label, description);
}

void BoardView::drawCell(Cell cell, Picture picture) {
    const Picture shown = isCellPicture(picture) || !drawn_ ? picture : current_;
    draw(cell, picture, describe(shown, false, false));
}

void BoardView::clearCells() {
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            drawCell({col, row}, Picture::Empty);
        }
    }
}

void BoardView::showFinishedBoard(const Board& board) {
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            const Picture picture = pictureOfCell(board.at(col, row));
            draw({col, row}, picture, describe(picture, false, true));
        }
    }
}

void BoardView::showMarker(Cell cell, Side side) {
    const Picture picture = piecePicture(side, true);
    draw(cell, picture, describe(picture, true, false));
    marker_ = cell;
}

void BoardView::hideMarker() {
    if (!marker_) {
        return;
    }
    // The marker always stands on an empty landing cell, so drawing it empty
    // restores what the cell really holds.
    drawCell(*marker_, Picture::Empty);
    marker_.reset();
}

} // namespace stapelino
