// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cell_label.h"

#include <QMouseEvent>

namespace stapelino {

void CellLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (inDoubleClick_) {
        inDoubleClick_ = false;
        return;
    }
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void CellLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        inDoubleClick_ = true;
    }
}

} // namespace stapelino
