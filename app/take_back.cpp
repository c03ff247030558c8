// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ctrl+Z: the last move of a person goes back, and the computer's moves
// that answered it.
#include "app/tform1.h"

#include "ui/cell_label.h"

#include <QPushButton>
#include <QStringList>

using namespace stapelino;

void TForm1::TakeBackMove() {
    RestoreSidePanel();
    if (busy_ || startButton_->isEnabled()) {
        return; // the computer's move is chosen and under way, or no game runs
    }
    const std::vector<PlayedMove> taken = match_.takeBack();
    if (taken.empty()) {
        return; // no move of a person since Start
    }
    board_->hideMarker();
    QStringList moves;
    for (const PlayedMove& move : taken) {
        board_->drawCell({move.col, move.row}, Picture::Empty);
        moves.prepend(
            QStringLiteral("%1 in Spalte %2")
                .arg(move.side == Side::Red ? QStringLiteral("Rot") : QStringLiteral("Blau"))
                .arg(move.col));
    }
    ShowTurn();
    FollowAnalysis();
    AppendLogLine(
        (QStringLiteral("Zurückgenommen: ") + moves.join(QStringLiteral(", "))).toStdString());
    Announce(QStringLiteral("Zug zurückgenommen, ") + turnPicture_->accessibleName());
    // The person is to move again: a side in "Vorschlagen" sees a fresh
    // proposal, and a side switched to the computer meanwhile is played.
    RunTurns();
}
