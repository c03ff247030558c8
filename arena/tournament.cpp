// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/tournament.h"

#include "cli/seeded_random.h"

#include <algorithm>

namespace stapelino::arena {

// Splits pairings into series of limited length and plays them with separate players and tallies
// for each worker, which are summed at the end. The plan numbers the series of all pairings in one
// row and keeps the running totals, from which an index leads back to its pairing. The seed of a
// series comes from the plan's seed, the two players and the number of the series within its
// pairing, not from the thread that plays it.
SeriesPlan::SeriesPlan(const std::vector<Pairing>& pairings, uint64_t seed)
    : pairings_(pairings), seed_(seed) {
    firstSeries_.push_back(0);
    for (const Pairing& pairing : pairings) {
        // Rounds up, so that a remainder gets a series of its own: if SeriesLength were 100, 250
        // games would make 3.
        const auto series = static_cast<size_t>((pairing.games + SeriesLength - 1) / SeriesLength);
        firstSeries_.push_back(firstSeries_.back() + series);
    }
}

Series SeriesPlan::at(size_t index) const {
    // With starts 0, 3, 5, index 3 finds the 5, and one step back is pairing 1, number 0. A
    // pairing without games shares its start with the next one and is passed over. The index must
    // be below the last total, or p would lie past the pairings.
    const auto after = std::upper_bound(firstSeries_.begin(), firstSeries_.end(), index);
    const auto p = static_cast<size_t>(after - firstSeries_.begin()) - 1;
    const Pairing& pairing = pairings_[p];
    const int number = static_cast<int>(index - firstSeries_[p]);
    // The last series takes what is left: at a length of 100, number 2 of 250 games gets 50.
    const int games = std::min(SeriesLength, pairing.games - number * SeriesLength);
    const uint64_t seed = cli::deriveSeed(seed_, {static_cast<uint64_t>(pairing.red),
                                                  static_cast<uint64_t>(pairing.blue),
                                                  static_cast<uint64_t>(number)});
    return {p, number, games, seed};
}

std::optional<uint64_t> tableSlotsWithin(uint64_t mib, int threads) {
    using solver::TranspositionTable;
    // Shifting by 20 turns MiB into bytes; threads must be at least 1 for the division.
    const uint64_t share = (mib << 20) / static_cast<uint64_t>(threads);
    uint64_t slots =
        std::min(share / TranspositionTable::SlotBytes, TranspositionTable::DefaultSlots);
    // A table takes whole large pages: give up a page's worth of slots at a
    // time until the rounded size fits the share.
    constexpr uint64_t PageSlots = (uint64_t{2} << 20) / TranspositionTable::SlotBytes;
    while (slots >= TranspositionTable::MinSlots && TranspositionTable::bytesFor(slots) > share) {
        // Taking off no more than slots itself stops the unsigned value at 0 instead of letting it
        // wrap round to a huge one.
        slots -= std::min(slots, PageSlots);
    }
    if (slots < TranspositionTable::MinSlots) {
        return std::nullopt;
    }
    return slots;
}

std::vector<Tally> playPairings(const std::vector<Pairing>& pairings, const RunSettings& settings,
                                cli::Console& console) {
    // A thread's players are made when it first needs them: the perfect
    // player holds a large table.
    struct Worker {
        players::Lineup lineup;
        std::vector<Tally> tallies; // by pairing
    };
    const std::vector<Worker> workers = playAllSeries(
        pairings, settings, console,
        [&] {
            return Worker{players::Lineup(settings.setup), std::vector<Tally>(pairings.size())};
        },
        [&](const Series& series, Worker& worker) {
            const Pairing& pairing = pairings[series.pairing];
            cli::SeededRandom rng(series.seed);
            // Adds to the tally, since one worker may play several series of the same pairing.
            // Series of that pairing played by other workers join it in sumOverThreads.
            worker.tallies[series.pairing] += playSeries(
                worker.lineup[pairing.red], worker.lineup[pairing.blue], series.games, rng);
        });
    return sumOverThreads(workers, &Worker::tallies, pairings.size());
}

} // namespace stapelino::arena
