// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/column_button.h"

#include <QMouseEvent>

namespace stapelino {

void ColumnButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QPushButton::mouseDoubleClickEvent(event);
        return;
    }
    // The window system reports the second press as a press and then a
    // double-click; releasing a button that is no longer down clicks nothing.
    setDown(false);
    event->accept();
}

} // namespace stapelino
