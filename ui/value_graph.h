// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <optional>
#include <vector>

namespace stapelino {

// The value of the game after every move, from red's side: up for red,
// down for blue, the nearer the edge the sooner the win, a draw on the
// middle line. Erring moves carry a ring, the move shown a bar. A click
// chooses a move.
class ValueGraph : public QWidget {
    Q_OBJECT

  public:
    struct Point {
        std::optional<double> lean; // -1..1; nothing until known
        bool erred = false;
    };

    explicit ValueGraph(QWidget* parent);

    // One point per move, in order; `shown` the move shown (1-based; 0: none).
    // `text` says the same for a screen reader.
    void showPoints(std::vector<Point> points, int shown, const QString& text);
    const std::vector<Point>& points() const { return points_; }
    // Where a click chooses move `number` (1-based), for tests and tools.
    QPoint placeOf(int number) const;

  signals:
    void moveChosen(int number);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // The horizontal place of move `number`; room for a whole game.
    double xOf(int number) const;

    std::vector<Point> points_;
    int shown_ = 0;
};

} // namespace stapelino
