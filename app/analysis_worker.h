// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/analysis_search.h"
#include "solver/value.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(stapelino::solver::Outcome)
Q_DECLARE_METATYPE(stapelino::solver::ColumnValue)

namespace stapelino {

// The analysis's search on a thread of its own, one question at a time;
// what it finds goes back by signals, each with the generation of the
// question it belongs to.
class AnalysisWorker : public QObject {
    Q_OBJECT

  public:
    explicit AnalysisWorker(std::optional<std::string> databaseName)
        : search_(std::move(databaseName)) {}

    // Registers the signals' value types with Qt, for the queued connections.
    static void registerTypes();

    // Answers the position of `moves` (columns '1' to '7', nobody has won,
    // not full) until `stop` is requested. Runs on the worker's thread.
    void analyse(quint64 generation, const std::string& moves, std::stop_token stop);

    // For the review: the exact score of the position of `moves` (nobody has won).
    void score(quint64 generation, const std::string& moves, std::stop_token stop);
    // For the review: the columns of the position of `moves` that reach `best`.
    void columnsScoring(quint64 generation, int number, const std::string& moves,
                        solver::Score best, std::stop_token stop);

    // Gives the table back.
    void release() { search_.release(); }

  signals:
    void outcomeFound(quint64 generation, int col, stapelino::solver::Outcome outcome);
    void valueFound(quint64 generation, int col, stapelino::solver::ColumnValue value);
    void finished(quint64 generation);
    // The exact score of the position of `pieces` pieces.
    void scoreFound(quint64 generation, int pieces, stapelino::solver::Score score);
    // The columns (1-based) that move `number` should have played.
    void betterFound(quint64 generation, int number, std::vector<int> cols);
    // One line about a database that was refused.
    void notice(const QString& line);

  private:
    // Makes the search ready for the position of `moves`; nothing when the
    // question was stopped before it began, or `moves` is no position.
    std::optional<solver::Position> begin(const std::string& moves, const std::stop_token& stop);

    solver::AnalysisSearch search_;
};

} // namespace stapelino
