// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The match: Start, the turn loop that serves the computer's sides, the
// column clicks of the people, and the pause before a computer move.
#include "app/tform1.h"

#include "app/analysis_controller.h"
#include "game/match_flow.h"
#include "ui/manual_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace stapelino;

void TForm1::Button8Click() {
    RestoreSidePanel();
    // The keyboard goes on to the columns, not to the next button after Start.
    if (focusWidget() == startButton_) {
        columnButtons_.front()->setFocus();
    }
    startButton_->setEnabled(false); // a game runs while Start is disabled
    log_->clear();
    NewBoard();
    match_.start(*rng_);
    ShowTurn();
    FollowAnalysis();
    RunTurns();
}

void TForm1::RunTurns() {
    busy_ = true;
    // The modes are read at every test: a side may be switched during a pause.
    while (match_.result() == GameResult::Running && !closing_) {
        const Side side = match_.toMove();
        std::optional<Cell> proposal;
        if (proposesMove(ModeOf(side))) {
            proposal = ChooseMove();
            board_->showMarker(*proposal, side);
        }
        if (proposal && computerPlays(ModeOf(side))) {
            // The column is taken before the pause and played whatever
            // happens in it.
            PauseMove();
            if (closing_) {
                break;
            }
            DropPiece(proposal->col, Mover::Computer);
        }
        if (personMoves(ModeOf(match_.toMove()))) {
            break;
        }
    }
    busy_ = false;
}

void TForm1::ColumnClicked(int col) {
    RestoreSidePanel();
    if (busy_ || startButton_->isEnabled()) {
        return; // a computer move is under way, or no game runs
    }
    DropPiece(col, Mover::Person);
    RunTurns();
}

void TForm1::PauseMove() {
    const uint32_t t0 = options_.tickCount();
    while (!closing_) {
        const uint32_t elapsed = elapsedMs(t0, options_.tickCount());
        if (elapsed >= options_.pauseMs) {
            return;
        }
        // Handle events as they come and sleep in between; the timer wakes us
        // for the next look at the clock.
        QEventLoop wait;
        QTimer::singleShot(static_cast<int>(options_.pauseMs - elapsed), &wait, &QEventLoop::quit);
        pauseLoop_ = &wait;
        const int quitState = wait.exec();
        pauseLoop_ = nullptr;
        if (quitState < 0) {
            // The application is quitting and waits no more: neither do we.
            closing_ = true;
        }
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The turn loop may be waiting in a pause further down the stack: end the
    // wait, and let the loop play nothing more.
    closing_ = true;
    if (pauseLoop_ != nullptr) {
        pauseLoop_->quit();
    }
    // The manual belongs to the game and goes with its window.
    if (manual_ != nullptr) {
        manual_->close();
    }
    if (analysis_ != nullptr) {
        analysis_->close();
    }
    QWidget::closeEvent(event);
}
