// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/analysis_words.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>
#include <stop_token>
#include <string>

class QThread;

namespace stapelino {

class AnalysisWindow;
class AnalysisWorker;

// The analysis state between the game and its window: the position on the
// board, what is known of its columns, and the worker that finds out. A
// new position stops the worker's search of the old one at once and counts
// the generation up; answers of an older generation are dropped. While the
// window is closed nothing is computed and the worker holds no table.
class AnalysisController : public QObject {
    Q_OBJECT

  public:
    // Both this and the window are children of `game`, this first, so that
    // the worker has stopped before the window goes. The database is
    // chosen on first open, as the commands choose it: the file named, else
    // the one at the default place, else the built-in one.
    AnalysisController(QWidget* game, const std::optional<std::string>& databaseName);
    ~AnalysisController() override;

    // The position on the board: the columns played ('1' to '7'), the side
    // to move, and whether the game is over.
    void follow(const std::string& moves, bool redToMove, bool gameOver);

    void open();
    void close();
    bool isOpen() const;

    AnalysisWindow* window() const { return window_; }
    // What is shown, for tests and tools: the position the answers belong
    // to, the answers, whether a computation runs.
    const std::string& moves() const { return moves_; }
    bool gameOver() const { return gameOver_; }
    const solver::ColumnAnswers& answers() const { return answers_; }
    bool computing() const { return computing_; }
    quint64 generation() const { return generation_; }

  signals:
    // Every open column's outcome is shown; every exact value is shown.
    void outcomesShown(quint64 generation);
    void valuesShown(quint64 generation);

  private:
    void start();
    void stop();
    void onOutcome(quint64 generation, int col, int outcome);
    void onValue(quint64 generation, int col, int outcome, int n);
    void onFinished(quint64 generation);
    void render();
    void placeBesideGame();

    QWidget* game_;
    AnalysisWindow* window_ = nullptr;
    QThread* thread_ = nullptr;
    AnalysisWorker* worker_ = nullptr;
    std::stop_source stop_;
    QTimer tick_;
    QElapsedTimer clock_;
    bool placed_ = false;

    std::string moves_;
    bool redToMove_ = true;
    bool gameOver_ = false;
    solver::ColumnAnswers answers_{};
    bool computing_ = false;
    bool outcomesComplete_ = false;
    quint64 generation_ = 0;
};

} // namespace stapelino
