// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/tournament.h"

#include "arena/parallel.h"
#include "arena/perfect_player.h"
#include "cli/seeded_random.h"

#include <memory>

namespace stapelino::arena {

using cli::deriveSeed;
using cli::SeededRandom;

namespace {

struct Job {
    size_t pairing;
    int series;
    int games;
};

} // namespace

std::vector<Tally> playPairings(const std::vector<Pairing>& pairings, const RunSettings& settings) {
    std::vector<Job> jobs;
    int64_t totalGames = 0;
    for (size_t p = 0; p < pairings.size(); ++p) {
        for (int first = 0, series = 0; first < pairings[p].games; first += SeriesLength) {
            jobs.push_back({p, series++, std::min(SeriesLength, pairings[p].games - first)});
        }
        totalGames += pairings[p].games;
    }

    // One perfect player per thread, made when first needed: each holds a
    // solver table of its own.
    std::vector<std::unique_ptr<PerfectPlayer>> perfect(static_cast<size_t>(settings.threads));
    std::vector<Tally> seriesTallies(jobs.size());
    Progress progress(totalGames);
    runJobs(
        jobs.size(), settings.threads,
        [&](size_t j, int worker) {
            const Job& job = jobs[j];
            const Pairing& pairing = pairings[job.pairing];
            auto& own = perfect[static_cast<size_t>(worker)];
            if (!own && (isPerfect(pairing.red) || isPerfect(pairing.blue))) {
                own = std::make_unique<PerfectPlayer>(*settings.book);
            }
            SeededRandom rng(deriveSeed(settings.seed, {static_cast<uint64_t>(pairing.red),
                                                        static_cast<uint64_t>(pairing.blue),
                                                        static_cast<uint64_t>(job.series)}));
            seriesTallies[j] =
                playSeries({pairing.red, own.get()}, {pairing.blue, own.get()}, job.games, rng);
            progress.add(job.games);
        },
        progress);

    std::vector<Tally> tallies(pairings.size());
    for (size_t j = 0; j < jobs.size(); ++j) {
        tallies[jobs[j].pairing] += seriesTallies[j];
    }
    return tallies;
}

} // namespace stapelino::arena
