// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/analysis_worker.h"

#include "app/database_refusal_words.h"

namespace stapelino {

using solver::ColumnValue;
using solver::Outcome;
using solver::Position;

void AnalysisWorker::analyse(quint64 generation, const std::string& moves, std::stop_token stop) {
    if (stop.stop_requested()) {
        return; // a newer position came before this one was begun
    }
    if (const std::vector<solver::DatabaseRefusal> refused = search_.prepare(); !refused.empty()) {
        emit notice(databaseRefusalWords(refused));
    }
    const std::optional<Position> pos = Position::fromMoves(moves);
    if (!pos) {
        return;
    }
    const bool done = search_.run(
        *pos, stop,
        [this, generation](int col, Outcome outcome) {
            emit outcomeFound(generation, col, static_cast<int>(outcome));
        },
        [this, generation](int col, ColumnValue value) {
            emit valueFound(generation, col, static_cast<int>(value.outcome), value.n);
        });
    if (done) {
        emit finished(generation);
    }
}

} // namespace stapelino
