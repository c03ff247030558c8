// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// stapelino-arena: plays the computer player against itself and against
// perfect play, without a window, and tells how strong each level is.

#include "arena/accuracy.h"
#include "arena/arena_options.h"
#include "arena/heatmap_plot.h"
#include "arena/matrix.h"
#include "arena/opening_book.h"
#include "arena/pair_report.h"
#include "arena/parallel.h"
#include "arena/tournament.h"
#include "game/random.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace stapelino;
using namespace stapelino::arena;

namespace {

constexpr int BadInput = 2;

int refuse(const std::string& message) {
    std::fprintf(stderr, "stapelino-arena: %s\n", message.c_str());
    return BadInput;
}

// Whether a file can be written at `path`, found out before a long run
// rather than after it. An existing file is left as it is.
bool writable(const std::string& path) {
    const bool existed = std::filesystem::exists(path);
    std::ofstream probe(path, std::ios::app);
    if (!probe) {
        return false;
    }
    probe.close();
    if (!existed) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return true;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void printSpeed(int64_t games, double seconds, int threads) {
    std::printf("%.1f games per second on %d thread%s (%.2f s)\n",
                seconds > 0 ? static_cast<double>(games) / seconds : 0.0, threads,
                threads == 1 ? "" : "s", seconds);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        return refuse(parsed.error);
    }
    const Options& options = parsed.options;
    if (options.mode == Mode::Help) {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (!options.plotPath.empty() && !writable(options.plotPath)) {
        return refuse("--plot: cannot write '" + options.plotPath + "'");
    }

    RunSettings settings;
    settings.seed = options.seed ? *options.seed : Random::seedFromClock();
    settings.threads = options.threads > 0 ? options.threads : defaultThreadCount();
    settings.book = &OpeningBook::builtIn();

    const auto start = std::chrono::steady_clock::now();
    switch (options.mode) {
    case Mode::Pair: {
        const Pairing pairing{options.red, options.blue, options.games};
        const Tally tally = playPairings({pairing}, settings).front();
        const double seconds = secondsSince(start);
        std::printf("seed %llu\n%s", static_cast<unsigned long long>(settings.seed),
                    formatPair(pairing, tally).c_str());
        printSpeed(tally.games, seconds, settings.threads);
        return 0;
    }
    case Mode::Matrix: {
        std::vector<PlayerId> players;
        for (PlayerId id = FirstLevel; id <= (options.withPerfect ? Perfect : LastLevel); ++id) {
            players.push_back(id);
        }
        const std::vector<Pairing> pairings = matrixPairings(players, options.games);
        const std::vector<Tally> tallies = playPairings(pairings, settings);
        const double seconds = secondsSince(start);
        const MatrixResult result = summarizeMatrix(pairings, tallies);
        std::printf("seed %llu\n%s", static_cast<unsigned long long>(settings.seed),
                    formatMatrix(result).c_str());
        int64_t games = 0;
        for (const Tally& t : tallies) {
            games += t.games;
        }
        printSpeed(games, seconds, settings.threads);
        if (!options.plotPath.empty()) {
            if (const std::string error =
                    writeHeatmap(result, options.plotPath, options.plotFormat);
                !error.empty()) {
                std::fprintf(stderr, "stapelino-arena: %s\n", error.c_str());
                return 1;
            }
        }
        return 0;
    }
    case Mode::Accuracy: {
        const AccuracyTable table = measureAccuracy(options.games, settings);
        const double seconds = secondsSince(start);
        std::printf("seed %llu\n%s", static_cast<unsigned long long>(settings.seed),
                    formatAccuracy(table, options.games).c_str());
        const int64_t pairs = (LastLevel + 1) * (LastLevel + 1);
        printSpeed(static_cast<int64_t>(options.games) * pairs, seconds, settings.threads);
        return 0;
    }
    case Mode::Help:
        break;
    }
    return 0;
}
