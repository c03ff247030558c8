// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arena/tournament.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stapelino::arena {

enum class Mode { Pair, Matrix, Accuracy, Help };

enum class PlotFormat { None, Png, Svg };

struct Options {
    Mode mode = Mode::Pair;
    PlayerId red = 0;
    PlayerId blue = 0;
    int games = 0; // the mode's default when not given
    std::optional<uint64_t> seed;
    int threads = 0;                            // every core when not given
    uint64_t memoryMiB = DefaultTableMemoryMiB; // the search tables of all threads together
    bool withPerfect = true;                    // --matrix: players that are no strength take part
    std::string plotPath;
    PlotFormat plotFormat = PlotFormat::None;
    std::optional<std::string> database; // a database file instead of the built-in one
};

constexpr int PairGames = 1000;
constexpr int MatrixGames = 200;
constexpr int AccuracyGames = 20;

struct ParsedOptions {
    Options options;
    std::string error; // one printable line; empty when the arguments are good
};

// Reads the arguments after the program name. Every mistake is reported,
// none is guessed around.
ParsedOptions parseOptions(const std::vector<std::string>& args);

std::string usageText();

} // namespace stapelino::arena
