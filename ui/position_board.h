// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"

#include <QWidget>

namespace stapelino {

// A small drawing of one position: the analysis window's own board, whose
// columns are as wide as the value cells below them.
class PositionBoard : public QWidget {
    Q_OBJECT

  public:
    static constexpr int CellSize = 38;

    explicit PositionBoard(QWidget* parent);

    // `lastCol` (1..7; 0: none) is ringed: the move that led here.
    void showBoard(const Board& board, int lastCol);
    const Board& board() const { return board_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Board board_;
    int lastCol_ = 0;
};

} // namespace stapelino
