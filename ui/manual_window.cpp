// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/manual_window.h"

#include "ui/control_style.h"

#include <QFile>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace stapelino {

// Qt::Window makes this a top-level window despite its parent, which still owns and deletes it.
ManualWindow::ManualWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Handbuch"));
    setWindowTitle(QStringLiteral("Stapelino – Handbuch"));
    text_ = new QTextBrowser(this);
    text_->setAccessibleName(QStringLiteral("Handbuch"));
    text_->setFont(captionFont(13)); // a longer text than the window's captions
    QFile page(QStringLiteral(":/manual/handbuch.html"));
    // If the page cannot be opened, the browser stays empty and the window still works.
    if (page.open(QIODevice::ReadOnly)) {
        text_->setHtml(QString::fromUtf8(page.readAll()));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    resize(520, 560);
    // The shortcut's default context is the whole window, so Escape works while the text browser
    // has the focus. Closing only hides the window unless Qt::WA_DeleteOnClose is set, which this
    // constructor does not do.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

} // namespace stapelino
