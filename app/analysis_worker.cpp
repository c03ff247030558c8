// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/analysis_worker.h"

#include "app/database_refusal_words.h"

namespace stapelino {

using solver::ColumnValue;
using solver::Outcome;
using solver::Position;

void AnalysisWorker::registerTypes() {
    qRegisterMetaType<Outcome>();
    qRegisterMetaType<ColumnValue>();
    qRegisterMetaType<std::vector<int>>();
}

std::optional<Position> AnalysisWorker::begin(const std::string& moves,
                                              const std::stop_token& stop) {
    if (stop.stop_requested()) {
        return std::nullopt; // a newer question came before this one was begun
    }
    if (const std::vector<solver::DatabaseRefusal> refused = search_.prepare(); !refused.empty()) {
        emit notice(databaseRefusalWords(refused));
    }
    return Position::fromMoves(moves);
}

void AnalysisWorker::analyse(quint64 generation, const std::string& moves, std::stop_token stop) {
    const std::optional<Position> pos = begin(moves, stop);
    if (!pos) {
        return;
    }
    const bool done = search_.run(
        *pos, stop,
        [this, generation](int col, Outcome outcome) {
            emit outcomeFound(generation, col, outcome);
        },
        [this, generation](int col, ColumnValue value) {
            emit valueFound(generation, col, value);
        });
    if (done) {
        emit finished(generation);
    }
}

void AnalysisWorker::score(quint64 generation, const std::string& moves, std::stop_token stop) {
    const std::optional<Position> pos = begin(moves, stop);
    if (!pos) {
        return;
    }
    if (const std::optional<solver::Score> s = search_.score(*pos, stop)) {
        emit scoreFound(generation, pos->moveCount(), *s);
    }
}

void AnalysisWorker::columnsScoring(quint64 generation, int number, const std::string& moves,
                                    solver::Score best, std::stop_token stop) {
    const std::optional<Position> pos = begin(moves, stop);
    if (!pos) {
        return;
    }
    if (std::optional<std::vector<int>> cols = search_.columnsScoring(*pos, best, stop)) {
        emit betterFound(generation, number, std::move(*cols));
    }
}

} // namespace stapelino
