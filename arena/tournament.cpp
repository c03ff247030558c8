// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/tournament.h"

#include "cli/seeded_random.h"
#include "cli/thread_pool.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace stapelino::arena {

SeriesPlan::SeriesPlan(const std::vector<Pairing>& pairings, uint64_t seed)
    : pairings_(pairings), seed_(seed) {
    firstSeries_.push_back(0);
    for (const Pairing& pairing : pairings) {
        const auto series = static_cast<size_t>((pairing.games + SeriesLength - 1) / SeriesLength);
        firstSeries_.push_back(firstSeries_.back() + series);
    }
}

Series SeriesPlan::at(size_t index) const {
    const auto after = std::upper_bound(firstSeries_.begin(), firstSeries_.end(), index);
    const auto p = static_cast<size_t>(after - firstSeries_.begin()) - 1;
    const Pairing& pairing = pairings_[p];
    const int number = static_cast<int>(index - firstSeries_[p]);
    const int games = std::min(SeriesLength, pairing.games - number * SeriesLength);
    const uint64_t seed = cli::deriveSeed(seed_, {static_cast<uint64_t>(pairing.red),
                                                  static_cast<uint64_t>(pairing.blue),
                                                  static_cast<uint64_t>(number)});
    return {p, number, games, seed};
}

std::optional<uint64_t> tableSlotsWithin(uint64_t mib, int threads) {
    using solver::TranspositionTable;
    const uint64_t share = (mib << 20) / static_cast<uint64_t>(threads);
    uint64_t slots =
        std::min(share / TranspositionTable::SlotBytes, TranspositionTable::DefaultSlots);
    // A table takes whole large pages: give up a page's worth of slots at a
    // time until the rounded size fits the share.
    constexpr uint64_t PageSlots = (uint64_t{2} << 20) / TranspositionTable::SlotBytes;
    while (slots >= TranspositionTable::MinSlots && TranspositionTable::bytesFor(slots) > share) {
        slots -= std::min(slots, PageSlots);
    }
    if (slots < TranspositionTable::MinSlots) {
        return std::nullopt;
    }
    return slots;
}

void playAllSeries(const std::vector<Pairing>& pairings, const RunSettings& settings,
                   cli::Console& console,
                   const std::function<void(const Series&, players::Lineup&, int worker)>& play) {
    const SeriesPlan plan(pairings, settings.seed);
    int64_t total = 0;
    for (const Pairing& pairing : pairings) {
        total += pairing.games;
    }
    std::atomic<int64_t> done = 0;
    console.showProgress(
        [&] { return std::to_string(done.load()) + " of " + std::to_string(total) + " games"; });
    // Players are made when a thread first needs them: the perfect player
    // holds a large table.
    std::vector<std::unique_ptr<players::Lineup>> lineups(static_cast<size_t>(settings.threads));
    cli::runJobs(plan.size(), settings.threads, [&](size_t index, int worker) {
        auto& lineup = lineups[static_cast<size_t>(worker)];
        if (!lineup) {
            lineup = std::make_unique<players::Lineup>(settings.setup);
        }
        const Series series = plan.at(index);
        play(series, *lineup, worker);
        done += series.games;
    });
    console.endProgress();
}

std::vector<Tally> playPairings(const std::vector<Pairing>& pairings, const RunSettings& settings,
                                cli::Console& console) {
    // A tally per thread and pairing, summed at the end: counts add up to
    // the same in any order.
    std::vector<std::vector<Tally>> byWorker(static_cast<size_t>(settings.threads),
                                             std::vector<Tally>(pairings.size()));
    playAllSeries(pairings, settings, console,
                  [&](const Series& series, players::Lineup& lineup, int worker) {
                      const Pairing& pairing = pairings[series.pairing];
                      cli::SeededRandom rng(series.seed);
                      byWorker[static_cast<size_t>(worker)][series.pairing] +=
                          playSeries(lineup[pairing.red], lineup[pairing.blue], series.games, rng);
                  });
    std::vector<Tally> tallies(pairings.size());
    for (const std::vector<Tally>& worker : byWorker) {
        for (size_t p = 0; p < pairings.size(); ++p) {
            tallies[p] += worker[p];
        }
    }
    return tallies;
}

} // namespace stapelino::arena
