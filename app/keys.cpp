// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys: a column for each of 1 to 7, and the keys players of other
// games of this kind expect. None of them adds anything to the window.
#include "app/tform1.h"

#include "ui/manual_window.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

using namespace stapelino;

void TForm1::CreateShortcuts() {
    auto onKey = [this](const QKeySequence& keys, const auto& action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    // The keys 1 to 7 click the column buttons, except where the diagnostic
    // box takes them as text.
    for (int col = 1; col <= Columns; ++col) {
        onKey(QKeySequence(Qt::Key_0 + col), [this, col] { columnButtons_[col - 1]->click(); });
    }
    // A new game, as the button would start it: not while one runs.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)}) {
        onKey(keys, [this] {
            if (startButton_->isEnabled()) {
                startButton_->click();
            }
        });
    }
    onKey(QKeySequence(Qt::CTRL | Qt::Key_Z), &TForm1::TakeBackMove);
    onKey(QKeySequence(Qt::Key_F1), &TForm1::ShowManual);
    // Closing ends the program, also in the computer's pause (closeEvent).
    onKey(QKeySequence(Qt::CTRL | Qt::Key_Q), &QWidget::close);
}

void TForm1::ShowManual() {
    // Made when first asked for, so that start-up does not pay for it.
    if (manual_ == nullptr) {
        manual_ = new ManualWindow(this);
        // Ctrl+Q ends the program from the manual as well.
        connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), manual_), &QShortcut::activated,
                this, &QWidget::close);
    }
    manual_->show();
    manual_->raise();
    manual_->activateWindow();
}
