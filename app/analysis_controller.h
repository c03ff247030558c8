// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/analysis_words.h"
#include "app/game_review.h"
#include "ui/analysis_window.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class QThread;
class QWidget;

namespace stapelino {

class AnalysisWindow;
class AnalysisWorker;

// The analysis between the game and its window: the game on the board, the
// position the window shows (the live one, or a past one while the player
// looks back), what is known of that position's columns, the review of
// every move, and the worker that finds out. A new position stops the
// worker's search of the old one at once and counts the generation up;
// answers of an older generation are dropped. The review has a generation
// of its own, counted up when moves it judged are gone. While the window is
// closed nothing is computed and the worker holds no table.
class AnalysisController : public QObject {
    Q_OBJECT

  public:
    // This and the window are children of `game`; the destructor ends the
    // worker and then the window. The database is chosen on first open, as
    // the commands choose it: the file named, else the one at the default
    // place, else the built-in one.
    AnalysisController(QWidget* game, const std::optional<std::string>& databaseName);
    ~AnalysisController() override;

    // The game on the board: the columns played ('1' to '7'), the side to
    // move (after a game: the side that moved last), whether the game is
    // over, and whether one was started at all (before, no side is named).
    void follow(const std::string& moves, bool redToMove, bool gameOver, bool started);

    void open();
    void close();
    bool isOpen() const;

    // Looking back: the position after `pieces` pieces of the game (its
    // length: the live one), one move back or on, the live position.
    void showPast(int pieces);
    void step(int delta);
    void showLive();
    bool lookingBack() const { return shown_.has_value(); }
    int shownPieces() const { return shown_.value_or(review_.moveCount()); }
    std::string shownMoves() const { return moves().substr(0, shownPieces()); }
    // What Ctrl+C copies: the shown position's moves in the analysis
    // command's notation.
    QString copyText() const;

    AnalysisWindow* window() const { return window_; }
    // What is shown, for tests and tools: the game, the shown position's
    // answers, whether its computation runs, the review.
    const std::string& moves() const { return review_.moves(); }
    bool gameOver() const { return review_.over(); }
    const ColumnAnswers& answers() const { return answers_; }
    bool computing() const { return computing_; }
    quint64 generation() const { return generation_; }
    quint64 reviewGeneration() const { return reviewGeneration_; }
    const GameReview& review() const { return review_; }
    AnalysisWorker* worker() const { return worker_; } // its signals, for tests

  signals:
    // Every open column's outcome is shown; every exact value is shown.
    void outcomesShown(quint64 generation);
    void valuesShown(quint64 generation);
    // The review learnt something.
    void reviewChanged();

  private:
    void start();
    void stop();
    void onClosed(bool hadFocus);
    void onEscape();
    void onOutcome(quint64 generation, int col, solver::Outcome outcome);
    void onValue(quint64 generation, int col, solver::ColumnValue value);
    void onFinished(quint64 generation);
    void onScore(quint64 generation, int pieces, solver::Score score);
    void onBetter(quint64 generation, int number, std::vector<int> cols);
    // Asks the worker the review's next question, one at a time.
    void askReview();
    void dropReview();
    void copy();
    void render();
    void renderReview();
    // The side to move in the shown position, nothing before a game.
    std::optional<Side> shownToMove() const;
    void placeBesideGame();

    QWidget* game_;
    QPointer<AnalysisWindow> window_;
    QThread* thread_ = nullptr;
    AnalysisWorker* worker_ = nullptr;
    std::stop_source stop_;
    std::stop_source reviewStop_;
    QTimer tick_;
    QTimer renderSoon_; // the worker's answers come in bursts: one drawing for each
    QElapsedTimer clock_;

    GameReview review_;
    bool started_ = false;
    std::optional<int> shown_; // pieces of the past position shown; nothing: the live one
    ColumnAnswers answers_{};
    bool computing_ = false;
    bool outcomesComplete_ = false;
    quint64 generation_ = 0;
    quint64 reviewGeneration_ = 0;
    bool reviewAsked_ = false;
};

} // namespace stapelino
