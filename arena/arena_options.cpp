// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/arena_options.h"

#include "cli/database_choice.h"
#include "cli/options.h"
#include "cli/parallel_jobs.h"
#include "cli/quoting.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace stapelino::arena {

namespace {

// Turns the command line into Options, or into one line that tells the first mistake found, and
// builds the help text. cli::Arguments splits the words according to this table, whose flag says
// whether an option takes a value. parseOptions then has readValue convert each option given, and
// only after that checks the options against each other and settles the mode and its default
// number of games. A new option needs an entry here, a branch in readValue if it takes a value,
// and a place in usageText.
constexpr cli::Option OptionTable[] = {
    {"--red", true},     {"--blue", true},      {"--games", true},        {"--seed", true},
    {"--threads", true}, {"--memory", true},    {"--plot", true},         {"--database", true},
    {"--matrix", false}, {"--accuracy", false}, {"--levels-only", false},
};

// Judges by the ending of the name alone, in any case: "Table.PNG" is a PNG, "table.svg.bak" is
// None, which readValue turns into an error.
PlotFormat plotFormatOf(std::string_view path) {
    std::string name(path);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.ends_with(".png")) {
        return PlotFormat::Png;
    }
    if (name.ends_with(".svg")) {
        return PlotFormat::Svg;
    }
    return PlotFormat::None;
}

// Stores one option's value in `options` and returns an error line, empty on success. Flags such
// as --matrix match no branch and count as success; parseOptions asks for them by name.
std::string readValue(std::string_view name, std::string_view value, Options& options) {
    if (name == "--red" || name == "--blue") {
        const std::optional<PlayerId> player = players::findPlayer(value);
        if (!player) {
            return std::string(name) + ": unknown player " + cli::quoteForMessage(value) +
                   " (use " + players::playerNames() + ")";
        }
        (name == "--red" ? options.red : options.blue) = *player;
    } else if (name == "--games") {
        // The lower limit of 1 keeps 0 free to mean "not given" in Options; the same holds for
        // --threads.
        return cli::readNumber(name, value, 1, MaxGames, options.games);
    } else if (name == "--threads") {
        return cli::readNumber(name, value, 1, cli::MaxThreads, options.threads);
    } else if (name == "--memory") {
        return cli::readNumber(name, value, MinTableMemoryMiB, MaxTableMemoryMiB,
                               options.memoryMiB);
    } else if (name == "--seed") {
        // options.seed is an optional, so the number is read into a plain variable first. Zero is
        // a valid seed and differs from no seed, for which main turns to the clock.
        uint64_t seed = 0;
        std::string error =
            cli::readNumber(name, value, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed);
        options.seed = seed;
        return error;
    } else if (name == "--plot") {
        options.plotPath = std::string(value);
        options.plotFormat = plotFormatOf(value);
        if (options.plotFormat == PlotFormat::None) {
            return "--plot: unknown ending of " +
                   cli::quoteForMessage(value, cli::MaxQuotedPathBytes) + " (use .png or .svg)";
        }
    } else if (name == "--database") {
        return cli::readDatabaseName(name, value, options.database);
    }
    return {};
}

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& argv) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    const cli::Arguments args(argv, OptionTable);
    // Help wins over mistakes elsewhere in the line, since it is looked at before args.ok().
    if (args.help()) {
        options.mode = Mode::Help;
        return parsed;
    }
    // Returns a copy of `parsed` with the message set. Options read before the mistake stay filled
    // in, so a caller must look at `error` before using them.
    auto fail = [&parsed](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    if (!args.ok()) {
        return fail(args.error());
    }
    if (!args.operands().empty()) {
        return fail("unexpected argument " + cli::quoteForMessage(args.operands().front()) +
                    " (--help lists the options)");
    }
    for (const std::string_view name : args.given()) {
        // A flag has no value and is passed on with an empty one, which readValue ignores.
        if (std::string error = readValue(name, args.value(name).value_or(""), options);
            !error.empty()) {
            return fail(std::move(error));
        }
    }
    const bool matrix = args.has("--matrix");
    const bool accuracy = args.has("--accuracy");
    // Either side alone already counts as the pair mode, so a lone --red gets the message that
    // --blue is missing, not that there is nothing to play.
    const bool pair = args.has("--red") || args.has("--blue");
    // Counts the modes asked for: --red A --matrix gives 2 and is refused, however many of the
    // pair's two options are there.
    const int modes = (matrix ? 1 : 0) + (accuracy ? 1 : 0) + (pair ? 1 : 0);
    if (modes == 0) {
        return fail("nothing to play: give --red and --blue, --matrix or --accuracy");
    }
    if (modes > 1) {
        return fail("--red/--blue, --matrix and --accuracy do not go together");
    }
    if (args.has("--plot") && !matrix) {
        return fail("--plot goes only with --matrix");
    }
    // The flag is negative and the field positive: without --levels-only the perfect player takes
    // part, and modes other than the matrix keep true.
    options.withPerfect = !args.has("--levels-only");
    if (!options.withPerfect && !matrix) {
        return fail("--levels-only goes only with --matrix");
    }
    if (pair && !(args.has("--red") && args.has("--blue"))) {
        return fail(args.has("--red") ? "--blue is missing" : "--red is missing");
    }
    // Exactly one of the three is true by now, so what is neither matrix nor accuracy is a pair.
    options.mode = matrix ? Mode::Matrix : accuracy ? Mode::Accuracy : Mode::Pair;
    // The default depends on the mode and so has to wait until the mode is known.
    if (!args.has("--games")) {
        options.games = matrix ? MatrixGames : accuracy ? AccuracyGames : PairGames;
    }
    return parsed;
}

// Player names, limits and the database path come from the same sources the program uses, so they
// follow a change there. The default game counts 1000, 200 and 20 are written out in the text and
// have to be kept equal to PairGames, MatrixGames and AccuracyGames by hand, as does the seed's
// upper limit, the largest 64-bit number.
std::string usageText() {
    return "usage: stapelino-arena --red A --blue B [--games G] [--seed S] [--threads N]\n"
           "                       [--memory MIB]\n"
           "       stapelino-arena --matrix [--levels-only] [--games G] [--seed S] [--threads N]\n"
           "                       [--memory MIB] [--plot FILE]\n"
           "       stapelino-arena --accuracy [--games G] [--seed S] [--threads N] [--memory MIB]\n"
           "\n"
           "Plays the computer player against itself and against perfect play without a\n"
           "window, with the game's own rules and decision function. A and B are players:\n"
           "strengths " +
           players::playerNames() +
           ".\n"
           "\n"
           "  --red A, --blue B  the players of the two sides (default 1000 games)\n"
           "  --matrix           every pair of players (default 200 games a pair): the\n"
           "                     score table and a rating for each player\n"
           "  --accuracy         each strength's share of moves that keep the best value\n"
           "                     (default 20 games against each strength)\n"
           "  --games G          games per pair or strength, 1 to " +
           std::to_string(MaxGames) +
           "\n"
           "  --seed S           the seed of every random choice, 0 to 18446744073709551615;\n"
           "                     the same seed gives the same output on any number of threads\n"
           "  --threads N        threads to play on, 1 to " +
           std::to_string(cli::MaxThreads) +
           " (default: every core)\n"
           "  --memory MIB       what the search tables of all threads take together at\n"
           "                     most, in MiB, " +
           std::to_string(MinTableMemoryMiB) + " to " + std::to_string(MaxTableMemoryMiB) +
           " (default " + std::to_string(DefaultTableMemoryMiB) +
           "): each thread's\n"
           "                     perfect player or judge gets an equal share, up to 8 MiB\n"
           "  --plot FILE        with --matrix: the table as a heatmap, FILE.png or FILE.svg\n"
           "  --levels-only      with --matrix: strengths only, without the perfect player\n"
           "  --database FILE    an opening database for perfect play instead of the\n"
           "                     built-in one (by default the file\n"
           "                     " +
           cli::defaultDatabasePath() +
           " when there is one)\n"
           "  -h, --help         show this text\n"
           "\n"
           "Exit status: 0 on success, 1 when the output or the plot cannot be written, 2 on\n"
           "bad arguments. The plot is written even when standard output fails. A pipe\n"
           "closed by its reader (| head) ends the run by SIGPIPE: status 141 in the shell.\n";
}

} // namespace stapelino::arena
