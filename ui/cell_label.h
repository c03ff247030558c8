// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

namespace stapelino {

// A picture control that can be clicked, like the board's cells.
class CellLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    // A click completes when the button is released over the picture, as
    // with a push button. The second press of a double-click is no click of
    // its own: a hurried double-click is one move, not two.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    bool inDoubleClick_ = false; // the press under way is a double-click's second
};

} // namespace stapelino
