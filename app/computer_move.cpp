// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Asking the computer player for a move and showing its reasoning.
#include "app/tform1.h"

#include "ai/decide_move.h"
#include "ui/side_panel.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

using namespace stapelino;

Cell TForm1::ChooseMove() {
    // The strength is read at every decision, so a change counts at once.
    const Side side = match_.toMove();
    const Decision decision =
        decideMove(match_.board(), side, panel_->strength(side), match_.lastDrawnCol(), *rng_);
    for (const std::string& line : decision.log) {
        AppendLogLine(line);
    }
    match_.noteProposal(decision.col);
    return {decision.col, decision.row};
}

void TForm1::AppendLogLine(const std::string& line) {
    // Each line goes on its own line after whatever the text holds, typed
    // text included. It is added at the end rather than by rewriting the
    // whole text, so the cost stays flat as the log grows, and the view and
    // the caret stay where the reader has them.
    QScrollBar* vertical = log_->verticalScrollBar();
    QScrollBar* horizontal = log_->horizontalScrollBar();
    const int top = vertical->value();
    const int left = horizontal->value();
    const QTextCursor caret = log_->textCursor();
    const int anchor = caret.anchor();
    const int position = caret.position();

    QTextCursor end(log_->document());
    end.movePosition(QTextCursor::End);
    end.insertBlock();
    end.insertText(QString::fromStdString(line));

    if (log_->textCursor().position() != position || log_->textCursor().anchor() != anchor) {
        QTextCursor restored(log_->document());
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        log_->setTextCursor(restored);
    }
    vertical->setValue(top);
    horizontal->setValue(left);
}
