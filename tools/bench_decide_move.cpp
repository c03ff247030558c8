// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time of one computer decision, from the cleared state to the landing row
// with its seven log lines, at every strength on a set of mid-game positions.

#include "ai/decide_move.h"
#include "game/notation.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

using namespace stapelino;

// Mid-game positions with threats, pairs and gaps for both sides, so that
// every pass has work to do.
constexpr std::array MidGame = {
    "......./......./......./......./...o.../..xxo..",
    "......./......./......./...x.../..oox../.xxoo..",
    "......./......./...o.../...x.../..xox../.oxoxo.",
    "......./......./..x..../..o.o../.xxox../ooxxox.",
    "......./......./......./..xo.../.xoox../xooxxo.",
    "......./...o.../...x.../..ox.../.xxoo../.oxxo.x",
    "......./......./....x../o..ox../x.xoo../oxoxxo.",
    "......./......./.o...../.x.o.../.oxxx../xoxoox.",
};

std::vector<Board> midGameBoards() {
    std::vector<Board> boards;
    for (const char* text : MidGame) {
        boards.push_back(parsePosition(text).board);
    }
    return boards;
}

void BM_ChooseMove(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (const char* text : MidGame) {
        if (!parsePosition(text).ok()) {
            state.SkipWithError(text);
            return;
        }
    }
    const std::vector<Board> boards = midGameBoards();
    Random rng(1);
    size_t next = 0;
    for (auto _ : state) {
        const Board& board = boards[next];
        const Side player = next % 2 == 0 ? Side::Red : Side::Blue;
        Decision decision = decideMove(board, player, level, 7, rng);
        benchmark::DoNotOptimize(decision);
        next = next + 1 == boards.size() ? 0 : next + 1;
    }
    state.SetLabel("level " + std::to_string(level));
}

BENCHMARK(BM_ChooseMove)->DenseRange(0, 8);

} // namespace

BENCHMARK_MAIN();
