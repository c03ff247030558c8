// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys: a column for each of 1 to 7, and the keys players of other
// games of this kind expect. None of them adds anything to the window.
#include "app/tform1.h"

#include "app/analysis_controller.h"
#include "ui/analysis_window.h"
#include "ui/manual_window.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

using namespace stapelino;

void TForm1::CreateShortcuts() {
    AddGameKeys(this);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TForm1::ShowManual);
}

void TForm1::AddGameKeys(QWidget* target) {
    auto onKey = [this, target](const QKeySequence& keys, const auto& action) {
        connect(new QShortcut(keys, target), &QShortcut::activated, this, action);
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
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_H)}) {
        onKey(keys, &TForm1::ShowAnalysis);
    }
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

void TForm1::ShowAnalysis() {
    // Made when first asked for: start-up pays neither for the window nor
    // for the database and the table behind it.
    if (analysis_ == nullptr) {
        analysis_ = new AnalysisController(this, options_.analysisDatabase);
        AddGameKeys(analysis_->window());
        connect(new QShortcut(QKeySequence(Qt::Key_F1), analysis_->window()), &QShortcut::activated,
                this, &TForm1::ShowManual);
    }
    if (analysis_->isOpen()) {
        analysis_->close();
        return;
    }
    FollowAnalysis();
    analysis_->open();
}

void TForm1::FollowAnalysis() {
    if (analysis_ == nullptr) {
        return;
    }
    std::string moves;
    for (const PlayedMove& move : match_.moves()) {
        moves += static_cast<char>('0' + move.col);
    }
    // Before the first Start neither side is known to begin.
    const bool over = match_.result() != GameResult::Running;
    analysis_->follow(moves, match_.toMove() == Side::Red, over,
                      over || !moves.empty() || !startButton_->isEnabled());
}
