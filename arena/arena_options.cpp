// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/arena_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace stapelino::arena {

const char* const UsageText =
    R"(usage: stapelino-arena --red A --blue B [--games G] [--seed S] [--threads N]
       stapelino-arena --matrix [--games G] [--seed S] [--threads N] [--plot FILE]
       stapelino-arena --accuracy [--games G] [--seed S] [--threads N]

Plays the computer player against itself without a window, with the game's
own rules and decision function. A and B are strengths 0 to 8 or "perfect".

  --red A, --blue B  the players of the two sides (default 1000 games)
  --matrix           every pair of players (default 200 games a pair): the
                     score table and a rating for each player
  --accuracy         each strength's share of moves that keep the best value
                     (default 20 games against each strength)
  --games G          games per pair or strength
  --seed S           the seed of every random choice; the same seed gives the
                     same output on any number of threads
  --threads N        threads to play on (default: every core)
  --plot FILE        with --matrix: the table as a heatmap, FILE.png or FILE.svg
  --levels-only      with --matrix: strengths 0 to 8 only, without the perfect
                     player, whose games need the solver
)";

namespace {

template <typename T> std::optional<T> parseNumber(std::string_view text) {
    T value{};
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        })) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

PlotFormat plotFormatOf(std::string_view path) {
    const std::string name = lower(path);
    if (name.ends_with(".png")) {
        return PlotFormat::Png;
    }
    if (name.ends_with(".svg")) {
        return PlotFormat::Svg;
    }
    return PlotFormat::None;
}

} // namespace

ParsedOptions parseOptions(const std::vector<std::string_view>& args) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    auto fail = [&parsed](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };

    std::optional<PlayerId> red;
    std::optional<PlayerId> blue;
    bool matrix = false;
    bool accuracy = false;
    bool gamesGiven = false;

    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> attached;
        if (const size_t eq = name.find('=');
            name.starts_with("--") && eq != std::string_view::npos) {
            attached = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto value = [&]() -> std::optional<std::string_view> {
            if (attached) {
                return attached;
            }
            if (i + 1 < args.size()) {
                return args[++i];
            }
            return std::nullopt;
        };
        const bool takesValue = name == "--red" || name == "--blue" || name == "--games" ||
                                name == "--seed" || name == "--threads" || name == "--plot";
        if (!takesValue && attached) {
            return fail(std::string(name) + " takes no value");
        }
        if (name == "--help" || name == "-h") {
            options.mode = Mode::Help;
            return parsed;
        }
        if (name == "--matrix") {
            matrix = true;
            continue;
        }
        if (name == "--accuracy") {
            accuracy = true;
            continue;
        }
        if (name == "--levels-only") {
            options.withPerfect = false;
            continue;
        }
        if (!takesValue) {
            return fail("unknown option " + std::string(name) + " (--help lists the options)");
        }
        const std::optional<std::string_view> text = value();
        if (!text) {
            return fail(std::string(name) + " needs a value");
        }
        if (name == "--red" || name == "--blue") {
            const std::optional<PlayerId> player = parsePlayer(*text);
            if (!player) {
                return fail(std::string(name) + ": strength must be 0 to 8 or perfect, not '" +
                            std::string(*text) + "'");
            }
            (name == "--red" ? red : blue) = player;
        } else if (name == "--games" || name == "--threads") {
            const std::optional<int> n = parseNumber<int>(*text);
            if (!n || *n <= 0) {
                return fail(std::string(name) + ": must be a positive whole number, not '" +
                            std::string(*text) + "'");
            }
            (name == "--games" ? options.games : options.threads) = *n;
            gamesGiven = gamesGiven || name == "--games";
        } else if (name == "--seed") {
            options.seed = parseNumber<uint64_t>(*text);
            if (!options.seed) {
                return fail("--seed: must be a whole number from 0 to 18446744073709551615, not '" +
                            std::string(*text) + "'");
            }
        } else {
            options.plotPath = std::string(*text);
            options.plotFormat = plotFormatOf(*text);
            if (options.plotFormat == PlotFormat::None) {
                return fail("--plot: unknown ending of '" + options.plotPath +
                            "' (use .png or .svg)");
            }
        }
    }

    const int modes = (matrix ? 1 : 0) + (accuracy ? 1 : 0) + (red || blue ? 1 : 0);
    if (modes == 0) {
        return fail("nothing to play: give --red and --blue, --matrix or --accuracy");
    }
    if (modes > 1) {
        return fail("--red/--blue, --matrix and --accuracy do not go together");
    }
    if (!options.plotPath.empty() && !matrix) {
        return fail("--plot goes only with --matrix");
    }
    if (!options.withPerfect && !matrix) {
        return fail("--levels-only goes only with --matrix");
    }
    if (matrix) {
        options.mode = Mode::Matrix;
    } else if (accuracy) {
        options.mode = Mode::Accuracy;
    } else {
        if (!red || !blue) {
            return fail(red ? "--blue is missing" : "--red is missing");
        }
        options.mode = Mode::Pair;
        options.red = *red;
        options.blue = *blue;
    }
    if (!gamesGiven) {
        options.games = options.mode == Mode::Matrix     ? MatrixGames
                        : options.mode == Mode::Accuracy ? AccuracyGames
                                                         : PairGames;
    }
    return parsed;
}

} // namespace stapelino::arena
