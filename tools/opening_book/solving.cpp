// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/opening_book/solving.h"

#include "cli/database_choice.h"
#include "cli/parallel_jobs.h"
#include "cli/quoting.h"
#include "solver/database_format.h"
#include "solver/oracle.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>

namespace stapelino::book {

std::string exactStepDatabase(const solver::OpeningDatabase& given,
                              const std::filesystem::path& folder, int pieces,
                              solver::OpeningDatabase& into) {
    const ResultFiles::Read next = ResultFiles{folder, Detail::Exact, pieces + 1}.read();
    if (!next.error.empty()) {
        return next.error;
    }
    if (next.values.empty()) {
        into = given;
        return {};
    }
    std::vector<std::vector<std::pair<solver::Key, solver::Score>>> exact(
        static_cast<size_t>(pieces + 2));
    for (const auto& [key, value] : next.values) {
        exact.back().emplace_back(key, value.value);
    }
    // Outcomes no deeper than those exact scores tell the search nothing
    // more: the exact scores of the same pieces say more, and shallower
    // positions lie behind the search.
    const int outcomeDepth = given.outcomeDepth() > pieces + 1 ? given.outcomeDepth() : 0;
    std::vector<std::pair<solver::Key, solver::Outcome>> outcomes;
    if (outcomeDepth != 0) {
        for (const auto& [key, outcome] : given.outcomeEntries()) {
            outcomes.emplace_back(key, outcome);
        }
    }
    const std::optional<solver::DatabaseRefusal> refused =
        into.load(solver::writeDatabase(exact, outcomeDepth, outcomes));
    return !refused ? ""
                    : "exact scores of " + std::to_string(pieces + 1) +
                          " pieces: " + cli::reasonOfRefusal(*refused);
}

std::string solveShard(const std::vector<solver::Position>& positions, const ResultFiles& files,
                       const cli::Shard& shard, const SolveSettings& settings,
                       cli::Console& console) {
    const ResultFiles::Read known = files.read();
    if (!known.error.empty()) {
        return known.error;
    }
    if (!known.damaged.empty()) {
        console.complain(std::to_string(known.damaged.size()) + " damaged result line" +
                         (known.damaged.size() == 1 ? "" : "s") + " (the first " +
                         known.where(known.damaged.front()) +
                         ") left out; their positions are solved again");
    }
    std::vector<solver::Position> todo;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (shard.owns(i) && !known.values.contains(positions[i].key())) {
            todo.push_back(positions[i]);
        }
    }
    const std::filesystem::path file = files.shardFile(shard);
    if (const std::string error = dropCutLine(file); !error.empty()) {
        return error;
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        return cli::quotePath(file.string()) + ": cannot be written";
    }
    std::mutex mutex;
    std::atomic<size_t> done = 0;
    std::atomic<bool> writeFailed = false; // a full disk: hours of work would be lost
    cli::Console::Progress progress = console.showProgress([&] {
        return std::string(files.detail == Detail::Exact ? "exact" : "outcomes") + " of " +
               std::to_string(files.pieces) + " pieces, shard " + shard.text() + ": " +
               std::to_string(done.load()) + " of " + std::to_string(todo.size()) + " positions";
    });
    cli::runJobs(
        todo.size(), settings.threads,
        [&] { return std::make_unique<solver::Oracle>(*settings.database, settings.tableSlots); },
        [&](size_t job, std::unique_ptr<solver::Oracle>& oracle) {
            if (writeFailed) {
                return;
            }
            const solver::Position& pos = todo[job];
            const int value = files.detail == Detail::Exact
                                  ? oracle->score(pos).value()
                                  : static_cast<int>(oracle->outcome(pos).value());
            const std::lock_guard lock(mutex);
            if (!(out << resultLine(files.detail, pos.key(), value) << std::flush)) {
                writeFailed = true;
            }
            ++done;
        });
    progress.end();
    return writeFailed ? cli::quotePath(file.string()) + ": cannot be written" : "";
}

std::vector<size_t> drawWithoutRepetition(size_t count, size_t wanted, RandomSource& random) {
    // The first steps of a Fisher-Yates shuffle.
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) {
        order[i] = i;
    }
    const size_t drawn = std::min(count, wanted);
    for (size_t i = 0; i < drawn; ++i) {
        std::swap(order[i],
                  order[i + static_cast<size_t>(random.below(static_cast<int>(count - i)))]);
    }
    order.resize(drawn);
    return order;
}

} // namespace stapelino::book
