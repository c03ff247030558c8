// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arena/series.h"
#include "cli/console.h"
#include "cli/parallel_jobs.h"
#include "players/player_table.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stapelino::arena {

using players::PlayerId;

// Games between two players; `red` takes the red side of every game.
struct Pairing {
    PlayerId red = 0;
    PlayerId blue = 0;
    int games = 0;
};

struct RunSettings {
    uint64_t seed = 0;
    int threads = 1;
    players::PlayerSetup setup;
};

// What the search tables of all threads may take together unless told
// otherwise: each thread holds one at most (the perfect player's, or the
// judge's of --accuracy).
constexpr uint64_t DefaultTableMemoryMiB = 1024;
constexpr uint64_t MinTableMemoryMiB = 16;
constexpr uint64_t MaxTableMemoryMiB = uint64_t{1} << 20;

// The slots of each thread's table so that `threads` tables take at most
// `mib` MiB: the search's default size where that fits, else smaller; none
// when even the smallest table would not fit.
std::optional<uint64_t> tableSlotsWithin(uint64_t mib, int threads);

// The most games a pairing plays in one run.
constexpr int MaxGames = 100'000'000;

// Games are played in series of this many: each series is one match with a
// generator seeded from the run's seed, the two players and the series'
// number, so a seed plays the same games on any number of threads.
constexpr int SeriesLength = 50;

// One series of a run.
struct Series {
    size_t pairing; // index into the run's pairings
    int number;     // from 0 within its pairing
    int games;
    uint64_t seed;
};

// The series of a run, one after the other, each made when asked for, so
// that a long run takes no memory in proportion to its games.
class SeriesPlan {
  public:
    SeriesPlan(const std::vector<Pairing>& pairings, uint64_t seed);

    size_t size() const { return firstSeries_.back(); }
    Series at(size_t index) const;

  private:
    const std::vector<Pairing>& pairings_;
    uint64_t seed_;
    std::vector<size_t> firstSeries_; // of each pairing, then the total
};

// Plays every series of the pairings on the run's threads and tells `play`
// which series to play, with the state of the thread that plays it
// (play(series, state)); each thread makes its state with makeState() (its
// players, a judge, its counts) when it takes its first series. Shows the
// games played on the console's progress line. Returns the states, one for
// each thread that played, for summing.
template <typename MakeState, typename Play>
auto playAllSeries(const std::vector<Pairing>& pairings, const RunSettings& settings,
                   cli::Console& console, const MakeState& makeState, const Play& play) {
    const SeriesPlan plan(pairings, settings.seed);
    int64_t total = 0;
    for (const Pairing& pairing : pairings) {
        total += pairing.games;
    }
    std::atomic<int64_t> done = 0;
    const cli::Console::Progress progress = console.showProgress(
        [&] { return std::to_string(done.load()) + " of " + std::to_string(total) + " games"; });
    auto states =
        cli::runJobs(plan.size(), settings.threads, makeState, [&](size_t index, auto& state) {
            const Series series = plan.at(index);
            play(series, state);
            done += series.games;
        });
    return states;
}

// The sum of each count over the states of a run's threads: `counts` names
// the states' member that holds `size` counts. Counts add up to the same in
// any order.
template <typename State, typename Count>
std::vector<Count> sumOverThreads(const std::vector<State>& states,
                                  std::vector<Count> State::*counts, size_t size) {
    std::vector<Count> sum(size);
    for (const State& state : states) {
        for (size_t i = 0; i < size; ++i) {
            sum[i] += (state.*counts)[i];
        }
    }
    return sum;
}

// Plays every pairing and returns its tally, in the order given.
std::vector<Tally> playPairings(const std::vector<Pairing>& pairings, const RunSettings& settings,
                                cli::Console& console);

} // namespace stapelino::arena
