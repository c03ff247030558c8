// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/value_graph.h"

#include "game/board.h"
#include "ui/accessible_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace stapelino {

namespace {

// Plots one lean value per move and turns clicks back into move numbers. showPoints replaces the
// data and schedules paintEvent, which layers bar, curve, dots and rings. xOf sets the horizontal
// scale, and mousePressEvent inverts it, so the two must change together.
constexpr int Margin = 6;
constexpr int Moves = Columns * Rows;

} // namespace

ValueGraph::ValueGraph(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Verlauf"));
    setAccessibleName(QStringLiteral("Verlauf des Werts"));
    setMinimumHeight(80);
    setCursor(Qt::PointingHandCursor);
}

void ValueGraph::showPoints(std::vector<Point> points, int shown, const QString& text) {
    points_ = std::move(points);
    shown_ = shown;
    updateAccessibleDescription(this, text);
    setToolTip(text);
    update();
}

double ValueGraph::xOf(int number) const {
    // Move 0 would fall on the left margin and the last possible move falls on the right one. With
    // 10 pixels per move, move 3 stands at 6 + 30 = 36.
    return Margin + (width() - 2.0 * Margin) * number / Moves;
}

QPoint ValueGraph::placeOf(int number) const {
    return QPoint(static_cast<int>(std::lround(xOf(number))), height() / 2);
}

void ValueGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const double top = Margin;
    const double height = this->height() - 2.0 * Margin;
    const double middle = top + height / 2;
    // Lean 1 reaches the top and -1 the bottom: in a widget 112 high the middle is 56, so 0.5
    // gives 56 - 25 = 31.
    auto yOf = [&](double lean) { return middle - lean * height / 2; };
    // Red's half above, blue's below, named so that colour is not needed.
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawLine(QPointF(Margin, middle), QPointF(width() - Margin, middle));
    painter.setFont(QFont(font().family(), 9));
    painter.setPen(QColor(0xC0, 0x00, 0x00));
    painter.drawText(QRectF(Margin, top, 60, 14), Qt::AlignLeft, QStringLiteral("Rot"));
    painter.setPen(QColor(0x00, 0x00, 0xC0));
    painter.drawText(QRectF(Margin, top + height - 14, 60, 14), Qt::AlignLeft,
                     QStringLiteral("Blau"));
    // Painted before the curve, so that the line and dots stay visible on top of the bar.
    if (shown_ > 0) {
        painter.fillRect(QRectF(xOf(shown_) - 3, top, 6, height), QColor(0xFF, 0xE0, 0x80));
    }
    QPainterPath line;
    bool drawing = false;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (!points_[i].lean) {
            // An unknown value breaks the line instead of being bridged: with moves 1, 3 and 4
            // known, only 3 and 4 are joined, and move 1 shows just its dot.
            drawing = false;
            continue;
        }
        const QPointF p(xOf(static_cast<int>(i) + 1), yOf(*points_[i].lean));
        drawing ? line.lineTo(p) : line.moveTo(p);
        drawing = true;
    }
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    for (size_t i = 0; i < points_.size(); ++i) {
        if (!points_[i].lean) {
            continue;
        }
        const QPointF p(xOf(static_cast<int>(i) + 1), yOf(*points_[i].lean));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x30, 0x30, 0x30));
        painter.drawEllipse(p, 2.0, 2.0);
        if (points_[i].erred) {
            painter.setPen(QPen(QColor(0xD5, 0x5E, 0x00), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(p, 5.0, 5.0);
        }
    }
}

void ValueGraph::mousePressEvent(QMouseEvent* event) {
    const double step = (width() - 2.0 * Margin) / Moves;
    const int number = static_cast<int>(std::lround((event->position().x() - Margin) / step));
    // Rounding picks the nearest move, whatever the click's height; places outside the listed
    // moves are ignored. The bar stays put until showPoints is called again.
    if (number >= 1 && number <= static_cast<int>(points_.size())) {
        emit moveChosen(number);
    }
}

} // namespace stapelino
