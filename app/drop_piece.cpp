// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Applying a move in the window: the rules come from the match, the window
// adds the drawing, the turn indicator and the score.
#include "app/tform1.h"

#include "ui/accessible_text.h"
#include "ui/cell_label.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace stapelino;

void TForm1::NewBoard() {
    board_->clearCells();
    match_.clearBoard();
}

void TForm1::DropPiece(int col, Mover mover) {
    // A shown proposal goes, also when the move is refused.
    board_->hideMarker();
    const Side side = match_.toMove();
    const MoveOutcome outcome = match_.play(col, mover);
    if (!outcome.placed) {
        return;
    }
    board_->drawCell({col, outcome.row}, piecePicture(side, false));
    FollowAnalysis();
    if (outcome.result == GameResult::Running) {
        ShowTurn();
        return;
    }

    // The game is over: the score, Start (which takes the keyboard focus
    // back), and every piece dimmed but the winning lines.
    ShowScore();
    startButton_->setEnabled(true);
    QWidget* focused = focusWidget();
    if (focused == nullptr ||
        std::find(columnButtons_.begin(), columnButtons_.end(), focused) != columnButtons_.end()) {
        startButton_->setFocus();
    }
    board_->showFinishedBoard(match_.board());
    AnnounceResult(outcome.result);
}

void TForm1::ShowTurn() {
    const Side side = match_.toMove();
    turnPicture_->setPixmap(pictures_[turnPictureOf(side)]);
    const QString text =
        side == Side::Red ? QStringLiteral("Rot am Zug") : QStringLiteral("Blau am Zug");
    updateAccessibleName(turnPicture_, text);
    turnPicture_->setToolTip(text);
}

void TForm1::AnnounceResult(GameResult result) {
    QString text;
    switch (result) {
    case GameResult::RedWon:
        text = QStringLiteral("Rot gewinnt");
        break;
    case GameResult::BlueWon:
        text = QStringLiteral("Blau gewinnt");
        break;
    case GameResult::Draw:
        text = QStringLiteral("Unentschieden");
        break;
    case GameResult::Running:
        return;
    }
    // The turn picture keeps showing the side that moved last; it now says
    // how the game ended.
    turnPicture_->setToolTip(text);
    Announce(text);
}

void TForm1::Announce(const QString& text) {
    // The turn picture says it, and a screen reader is told at once.
    updateAccessibleName(turnPicture_, text);
    QAccessibleEvent alert(turnPicture_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
