// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

namespace stapelino {

// The button below a column. Like a cell, it takes a double-click as one
// click: the second press of a double-click does not press it again, so a
// hurried double-click is one move, not one for each side.
class ColumnButton : public QPushButton {
    Q_OBJECT

  public:
    using QPushButton::QPushButton;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace stapelino
