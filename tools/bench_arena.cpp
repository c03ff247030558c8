// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Games per second of the arena: strength 8 against 8, on one thread and on
// two, through the same code the arena runs.

#include "arena/series.h"
#include "arena/tournament.h"
#include "cli/console.h"
#include "cli/seeded_random.h"
#include "players/strength_player.h"

#include <benchmark/benchmark.h>

namespace {

using namespace stapelino::arena;
using stapelino::cli::SeededRandom;

constexpr int Games = 10000;

// One thread, no pool: CPU time per game.
void BM_SeriesEightAgainstEight(benchmark::State& state) {
    uint64_t seed = 1;
    for (auto _ : state) {
        SeededRandom rng(seed++);
        stapelino::players::StrengthPlayer eight(8);
        const Tally tally = playSeries(eight, eight, Games, rng);
        benchmark::DoNotOptimize(tally.moves);
    }
    state.SetItemsProcessed(state.iterations() * Games);
}
BENCHMARK(BM_SeriesEightAgainstEight)->Unit(benchmark::kMillisecond);

// The arena's series on 1 or 2 threads side by side: wall-clock time per game.
void BM_ThreadsEightAgainstEight(benchmark::State& state) {
    RunSettings settings;
    settings.threads = static_cast<int>(state.range(0));
    stapelino::cli::Console console("bench_arena");
    const PlayerId eight = *stapelino::players::findPlayer("8");
    for (auto _ : state) {
        const auto tallies = playPairings({{eight, eight, 10 * Games}}, settings, console);
        benchmark::DoNotOptimize(tallies.front().moves);
        ++settings.seed;
    }
    state.SetItemsProcessed(state.iterations() * 10 * Games);
}
BENCHMARK(BM_ThreadsEightAgainstEight)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
