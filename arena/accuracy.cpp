// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/accuracy.h"

#include "arena/opening_book.h"
#include "arena/parallel.h"
#include "arena/perfect_player.h"
#include "arena/series.h"
#include "cli/seeded_random.h"
#include "solver/board_conversion.h"

#include <cstdio>
#include <memory>

namespace stapelino::arena {

using cli::deriveSeed;
using cli::SeededRandom;

namespace {

using solver::Outcome;

void judge(const solver::ColumnOutcomes& outcomes, int col, AccuracyRow& row) {
    std::optional<Outcome> best;
    for (const std::optional<Outcome>& o : outcomes) {
        best = std::max(best, o);
    }
    const std::optional<Outcome> chosen = outcomes[static_cast<size_t>(col - 1)];
    if (best >= Outcome::Draw) {
        ++row.positions;
        row.kept += chosen == best;
    }
    if (best == Outcome::Win) {
        ++row.won;
        row.thrown += chosen != best;
    }
}

struct Job {
    PlayerId level;
    PlayerId opponent;
    int series;
    int games;
};

} // namespace

AccuracyTable measureAccuracy(int games, const RunSettings& settings) {
    std::vector<Job> jobs;
    for (PlayerId level = FirstLevel; level <= LastLevel; ++level) {
        for (PlayerId opponent = FirstLevel; opponent <= LastLevel; ++opponent) {
            for (int first = 0, series = 0; first < games; first += SeriesLength) {
                jobs.push_back({level, opponent, series++, std::min(SeriesLength, games - first)});
            }
        }
    }
    std::vector<std::unique_ptr<PerfectPlayer>> judges(static_cast<size_t>(settings.threads));
    std::vector<AccuracyRow> rows(jobs.size());
    Progress progress(static_cast<int64_t>(games) * (LastLevel + 1) * (LastLevel + 1));
    runJobs(
        jobs.size(), settings.threads,
        [&](size_t j, int worker) {
            auto& perfect = judges[static_cast<size_t>(worker)];
            if (!perfect) {
                perfect = std::make_unique<PerfectPlayer>(*settings.book);
            }
            const Job& job = jobs[j];
            // The same games as --red L --blue OPPONENT with this seed; only
            // the red side's moves are judged.
            SeededRandom rng(deriveSeed(settings.seed, {static_cast<uint64_t>(job.level),
                                                        static_cast<uint64_t>(job.opponent),
                                                        static_cast<uint64_t>(job.series)}));
            AccuracyRow& row = rows[j];
            playSeries({job.level}, {job.opponent}, job.games, rng,
                       [&](const Board& board, Side toMove, PlayerId, int col) {
                           if (toMove != Side::Red) {
                               return;
                           }
                           const solver::Position pos = solver::positionFromBoard(board, toMove);
                           if (pos.moveCount() >= AccuracyFromPieces || settings.book->find(pos)) {
                               judge(perfect->outcomes(board, toMove), col, row);
                           }
                       });
            progress.add(job.games);
        },
        progress);

    AccuracyTable table{};
    for (size_t j = 0; j < jobs.size(); ++j) {
        AccuracyRow& sum = table[static_cast<size_t>(jobs[j].level)];
        sum.positions += rows[j].positions;
        sum.kept += rows[j].kept;
        sum.won += rows[j].won;
        sum.thrown += rows[j].thrown;
    }
    return table;
}

std::string formatAccuracy(const AccuracyTable& table, int games) {
    std::string out = "Moves that keep the best value, from " + std::to_string(games) +
                      " games of each strength against every strength, judged from " +
                      std::to_string(AccuracyFromPieces) +
                      " pieces on (earlier where the opening book knows the position)\n\n";
    out += "strength  judged  keep best  won positions  throw the win away\n";
    char line[128];
    auto share = [](int64_t part, int64_t whole) {
        return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
    };
    for (PlayerId level = FirstLevel; level <= LastLevel; ++level) {
        const AccuracyRow& row = table[static_cast<size_t>(level)];
        std::snprintf(line, sizeof line, "%8d %7lld %9.1f%% %14lld %18.1f%%\n", level,
                      static_cast<long long>(row.positions), share(row.kept, row.positions),
                      static_cast<long long>(row.won), share(row.thrown, row.won));
        out += line;
    }
    return out;
}

} // namespace stapelino::arena
