// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// stapelino-arena: plays the computer player against itself and against
// perfect play, without a window, and tells how strong each level is.

#include "arena/accuracy.h"
#include "arena/arena_options.h"
#include "arena/heatmap_plot.h"
#include "arena/matrix.h"
#include "arena/pair_report.h"
#include "arena/tournament.h"
#include "cli/console.h"
#include "cli/database_choice.h"
#include "cli/parallel_jobs.h"
#include "cli/quoting.h"
#include "game/random.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace stapelino;
using namespace stapelino::arena;
using cli::Console;

namespace {

// Why no plot can be written at `path`, found out before a long run rather
// than after it; empty when it can. Only a regular file or a new name will
// do: a FIFO would stall the run, a device would swallow the picture. An
// existing file is left as it is.
std::string plotTargetError(const std::string& path) {
    const std::string named = "--plot: " + cli::quoteForMessage(path, cli::MaxQuotedPathBytes);
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes. A failed stat counts as
    // "not there yet"; if the real reason is a missing directory, the open below finds that out.
    const bool existed = ::stat(path.c_str(), &info) == 0;
    if (existed && !S_ISREG(info.st_mode)) {
        return named + " is not a regular file";
    }
    // Append mode creates a missing file but does not truncate one that is there, which is what
    // keeps an existing picture intact.
    std::ofstream probe(path, std::ios::app);
    if (!probe) {
        return "--plot: cannot write " + cli::quoteForMessage(path, cli::MaxQuotedPathBytes);
    }
    probe.close();
    // Only a file that the probe itself created is removed, so a run that stops early leaves no
    // empty picture behind. Failing to remove it is no reason to refuse the run.
    if (!existed) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return {};
}

// Measures from `start` to the moment of the call, so it has to be called after the games are
// done. For 1000 games in 4 seconds on one thread it gives "250.0 games per second on 1 thread
// (4.00 s)". An elapsed time of zero prints a rate of 0.0 instead of dividing by it.
std::string speedLine(int64_t games, std::chrono::steady_clock::time_point start, int threads) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char line[128];
    std::snprintf(line, sizeof line, "%.1f games per second on %d thread%s (%.2f s)\n",
                  seconds > 0 ? static_cast<double>(games) / seconds : 0.0, threads,
                  threads == 1 ? "" : "s", seconds);
    return line;
}

// Opens every report, so that a run whose seed came from the clock can be repeated with --seed.
std::string seedLine(uint64_t seed) {
    return "seed " + std::to_string(seed) + "\n";
}

// The players of the matrix or of the accuracy table.
std::vector<PlayerId> playersOf(bool everyone) {
    std::vector<PlayerId> ids;
    const auto types = players::playerTypes();
    // A player's id is its index in the type table, so the ids come out ascending. Without
    // `everyone`, entries that have no level are left out.
    for (size_t id = 0; id < types.size(); ++id) {
        if (everyone || types[id].level) {
            ids.push_back(static_cast<PlayerId>(id));
        }
    }
    return ids;
}

} // namespace

// Everything that can be refused is checked before the first game: arguments, plot target, then
// memory. The report is collected in one string and goes to standard output in one piece after the
// games, while complaints go through console.complain.
int main(int argc, char** argv) {
    Console console("stapelino-arena");
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        console.complain(parsed.error);
        return Console::BadInput;
    }
    const Options& options = parsed.options;
    // Help is answered before the plot target is probed or a database chosen, so it touches no
    // file.
    if (options.mode == Mode::Help) {
        return console.out(usageText()) ? Console::Ok : Console::WriteFailed;
    }
    if (!options.plotPath.empty()) {
        if (const std::string error = plotTargetError(options.plotPath); !error.empty()) {
            console.complain(error);
            return Console::BadInput;
        }
    }

    const cli::DatabaseChoice database = cli::chooseDatabase(options.database);
    // A notice does not end the run; play goes on with the database that was chosen.
    if (!database.notice.empty()) {
        console.complain(database.notice);
    }
    RunSettings settings;
    settings.seed = options.seed.value_or(Random::seedFromClock());
    // The parser accepts no thread count below 1, so 0 can only mean that --threads was not given.
    settings.threads = options.threads > 0 ? options.threads : cli::defaultThreadCount();
    if (const std::optional<uint64_t> slots =
            tableSlotsWithin(options.memoryMiB, settings.threads)) {
        settings.setup.tableSlots = *slots;
    } else {
        // The least total is one smallest table per thread, rounded up to whole MiB by adding 2^20
        // - 1 before the shift: 2.5 MiB is reported as 3. Rounding down would suggest a value that
        // is refused again.
        const uint64_t least =
            (static_cast<uint64_t>(settings.threads) * solver::TranspositionTable::bytesFor(0) +
             (uint64_t{1} << 20) - 1) >>
            20;
        console.complain("--memory: " + std::to_string(options.memoryMiB) +
                         " MiB is too little for " + std::to_string(settings.threads) +
                         " threads (at least " + std::to_string(least) + ")");
        return Console::BadInput;
    }
    settings.setup.database = database.database;

    // The clock starts after the setup, so the speed line leaves out the option checks and the
    // choice of the database.
    const auto start = std::chrono::steady_clock::now();
    std::string report = seedLine(settings.seed);
    switch (options.mode) {
    case Mode::Pair: {
        const Pairing pairing{options.red, options.blue, options.games};
        // One pairing goes in, so the first tally is the only one.
        const Tally tally = playPairings({pairing}, settings, console).front();
        report += formatPair(pairing, tally) + speedLine(tally.games, start, settings.threads);
        break;
    }
    case Mode::Matrix: {
        const std::vector<Pairing> pairings =
            matrixPairings(playersOf(options.withPerfect), options.games);
        const std::vector<Tally> tallies = playPairings(pairings, settings, console);
        const MatrixResult result = summarizeMatrix(pairings, tallies);
        int64_t games = 0;
        for (const Tally& t : tallies) {
            games += t.games;
        }
        report += formatMatrix(result) + speedLine(games, start, settings.threads);
        // The plot is the run's other result: written even when standard
        // output fails, so the games are not lost.
        const bool printed = console.out(report);
        if (!options.plotPath.empty()) {
            if (const std::string error =
                    writeHeatmap(result, options.plotPath, options.plotFormat);
                !error.empty()) {
                // A failed plot makes the exit status WriteFailed even when the report was
                // printed.
                console.complain(error);
                return Console::WriteFailed;
            }
        }
        return printed ? Console::Ok : Console::WriteFailed;
    }
    case Mode::Accuracy: {
        // Players without a level are left out here; --levels-only does not apply to this mode.
        const std::vector<PlayerId> strengths = playersOf(false);
        const std::vector<AccuracyRow> rows =
            measureAccuracy(strengths, options.games, settings, console);
        // The rows count positions, not games, so the number of games is worked out: 3 strengths
        // at 20 games give 20 * 9 = 180. The casts make the product 64 bits wide.
        const auto games = static_cast<int64_t>(options.games) *
                           static_cast<int64_t>(strengths.size() * strengths.size());
        report += formatAccuracy(strengths, rows, options.games) +
                  speedLine(games, start, settings.threads);
        break;
    }
    // Help has returned above; the case is here so that the switch names every Mode.
    case Mode::Help:
        break;
    }
    return console.out(report) ? Console::Ok : Console::WriteFailed;
}
