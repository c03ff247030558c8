// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/analysis_controller.h"

#include "app/analysis_worker.h"
#include "solver/position.h"
#include "ui/analysis_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <algorithm>

namespace stapelino {

using solver::ColumnAnswer;
using solver::ColumnValue;
using solver::Outcome;

namespace {

// The elapsed line is redrawn this often while the worker computes.
constexpr int TickMs = 100;
// Room between the game window and the analysis beside it.
constexpr int Gap = 8;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

AnalysisController::AnalysisController(QWidget* game,
                                       const std::optional<std::string>& databaseName)
    : QObject(game), game_(game), window_(new AnalysisWindow(game)), thread_(new QThread(this)),
      worker_(new AnalysisWorker(databaseName)) {
    thread_->setObjectName(QStringLiteral("Analyse"));
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &AnalysisWorker::outcomeFound, this, &AnalysisController::onOutcome);
    connect(worker_, &AnalysisWorker::valueFound, this, &AnalysisController::onValue);
    connect(worker_, &AnalysisWorker::finished, this, &AnalysisController::onFinished);
    connect(worker_, &AnalysisWorker::notice, window_, &AnalysisWindow::showNotice);
    connect(window_, &AnalysisWindow::closed, this, &AnalysisController::stop);
    tick_.setInterval(TickMs);
    connect(&tick_, &QTimer::timeout, this,
            [this] { window_->showElapsed(text(solver::elapsedLine(clock_.elapsed()))); });
    thread_->start();
}

AnalysisController::~AnalysisController() {
    // The search ends within milliseconds of the stop; the thread with it.
    stop_.request_stop();
    thread_->quit();
    thread_->wait();
}

void AnalysisController::follow(const std::string& moves, bool redToMove, bool gameOver) {
    if (moves == moves_ && redToMove == redToMove_ && gameOver == gameOver_) {
        return;
    }
    moves_ = moves;
    redToMove_ = redToMove;
    gameOver_ = gameOver;
    if (isOpen()) {
        start();
    }
}

bool AnalysisController::isOpen() const {
    return window_->isVisible();
}

void AnalysisController::open() {
    if (!placed_) {
        placed_ = true;
        placeBesideGame();
    }
    // The keys go to the analysis window, where Tab reaches the values and
    // the game's keys still play.
    window_->show();
    window_->raise();
    window_->activateWindow();
    start();
}

void AnalysisController::close() {
    window_->close(); // its closed signal stops the worker
}

void AnalysisController::start() {
    stop_.request_stop();
    stop_ = std::stop_source();
    ++generation_;
    answers_ = {};
    outcomesComplete_ = false;
    computing_ = !gameOver_;
    if (computing_) {
        const std::optional<solver::Position> pos = solver::Position::fromMoves(moves_);
        for (int col = 0; col < solver::Position::Width; ++col) {
            answers_[col].full = pos && !pos->canPlay(col);
        }
        clock_.start();
        tick_.start();
        QMetaObject::invokeMethod(
            worker_,
            [worker = worker_, generation = generation_, moves = moves_, stop = stop_.get_token()] {
                worker->analyse(generation, moves, stop);
            },
            Qt::QueuedConnection);
    } else {
        tick_.stop();
    }
    render();
}

void AnalysisController::stop() {
    // The keys go back to the game when its analysis had them.
    if (window_->isActiveWindow()) {
        game_->activateWindow();
    }
    stop_.request_stop();
    ++generation_;
    computing_ = false;
    tick_.stop();
    // The table is given back at once, on the worker's thread after its search.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->release(); }, Qt::QueuedConnection);
}

void AnalysisController::onOutcome(quint64 generation, int col, int outcome) {
    if (generation != generation_) {
        return; // a position no longer on the board
    }
    answers_[col].outcome = static_cast<Outcome>(outcome);
    const bool complete = std::all_of(answers_.begin(), answers_.end(),
                                      [](const ColumnAnswer& a) { return a.full || a.outcome; });
    render();
    if (complete && !outcomesComplete_) {
        outcomesComplete_ = true;
        emit outcomesShown(generation);
    }
}

void AnalysisController::onValue(quint64 generation, int col, int outcome, int n) {
    if (generation != generation_) {
        return;
    }
    answers_[col].value = ColumnValue{static_cast<Outcome>(outcome), n};
    answers_[col].outcome = static_cast<Outcome>(outcome);
    render();
}

void AnalysisController::onFinished(quint64 generation) {
    if (generation != generation_) {
        return;
    }
    computing_ = false;
    tick_.stop();
    render();
    window_->announceValue();
    emit valuesShown(generation);
}

void AnalysisController::render() {
    std::array<QString, Columns> shortForms;
    std::array<QString, Columns> words;
    if (gameOver_) {
        window_->showColumns(shortForms, words, {});
        window_->showValueLine(QStringLiteral("Spiel beendet"));
        window_->showElapsed({});
        return;
    }
    for (int col = 0; col < Columns; ++col) {
        shortForms[col] = text(solver::columnShort(answers_[col]));
        words[col] = text(solver::columnWords(answers_[col]));
    }
    window_->showColumns(shortForms, words, solver::bestColumns(answers_));
    window_->showValueLine(text(solver::positionLine(redToMove_, answers_)));
    window_->showElapsed(computing_ ? text(solver::elapsedLine(clock_.elapsed())) : QString());
}

void AnalysisController::placeBesideGame() {
    // To the right of the game window where the screen has room, else to its left.
    const QRect game = game_->frameGeometry();
    const QScreen* screen = game_->screen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
    const int width = window_->frameGeometry().width();
    int x = game.right() + 1 + Gap;
    if (!room.isNull() && x + width > room.right() + 1) {
        x = std::max(room.left(), game.left() - Gap - width);
    }
    window_->move(x, game.top());
}

} // namespace stapelino
