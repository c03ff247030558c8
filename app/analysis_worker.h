// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/analysis_search.h"

#include <QObject>
#include <QString>

#include <optional>
#include <stop_token>
#include <string>

namespace stapelino {

// The analysis's search on a thread of its own, one position at a time;
// what it finds goes back by signals, each with the generation of the
// position it belongs to.
class AnalysisWorker : public QObject {
    Q_OBJECT

  public:
    explicit AnalysisWorker(std::optional<std::string> databaseName)
        : search_(std::move(databaseName)) {}

    // Answers the position of `moves` (columns '1' to '7', nobody has won,
    // not full) until `stop` is requested. Runs on the worker's thread.
    void analyse(quint64 generation, const std::string& moves, std::stop_token stop);

    // Gives the table back.
    void release() { search_.release(); }

  signals:
    // outcome: a solver::Outcome's number; n as in solver::ColumnValue.
    void outcomeFound(quint64 generation, int col, int outcome);
    void valueFound(quint64 generation, int col, int outcome, int n);
    void finished(quint64 generation);
    // One line about a database that was refused.
    void notice(const QString& line);

  private:
    solver::AnalysisSearch search_;
};

} // namespace stapelino
