// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analyse/options.h"

#include "analyse/position_text.h"
#include "analyse/quoting.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <set>

namespace stapelino {

namespace {

enum class Option { Solve, Player, Level, LastCol, Seed, Repeat };

struct OptionName {
    std::string_view name;
    Option option;
    bool takesValue;
    bool forPlayOnly; // belongs to the computer player's decision, refused with --solve
};

constexpr OptionName OptionNames[] = {
    {"--solve", Option::Solve, false, false}, {"--player", Option::Player, true, false},
    {"--level", Option::Level, true, true},   {"--last-col", Option::LastCol, true, true},
    {"--seed", Option::Seed, true, true},     {"--repeat", Option::Repeat, true, true},
};

bool isHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

// Reads a whole decimal number within [min, max] into `out`; on failure returns
// the message naming the option and the text as typed. Every number is plain
// digits: a sign is refused the same way for each option, '-0' and '+5' too.
template <typename T>
std::string readNumber(std::string_view option, std::string_view text, T min, T max, T& out) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    const std::string start = std::string(option) + ": " + quoteForMessage(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        return start + " has a sign; give digits only, " + range;
    }
    T value{};
    const char* const last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    const bool allDigits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (!allDigits) {
        return start + " is not a number (expected " + range + ")";
    }
    if (ec == std::errc::result_out_of_range || value < min || value > max) {
        return start + " is outside " + range;
    }
    (void)end; // all digits: from_chars took the whole text
    out = value;
    return {};
}

std::string applyOption(Option option, std::string_view name, std::string_view value,
                        AnalyseOptions& options) {
    switch (option) {
    case Option::Solve:
        options.mode = AnalyseMode::Solve;
        return {};
    case Option::Player:
        if (value == "red") {
            options.player = Side::Red;
        } else if (value == "blue") {
            options.player = Side::Blue;
        } else {
            return std::string(name) + ": unknown player " + quoteForMessage(value) +
                   " (use red or blue)";
        }
        return {};
    case Option::Level:
        return readNumber(name, value, MinLevel, MaxLevel, options.level);
    case Option::LastCol: {
        int col = 0;
        std::string error = readNumber(name, value, 1, static_cast<int>(Columns), col);
        if (error.empty()) {
            options.lastCol = static_cast<uint8_t>(col);
        }
        return error;
    }
    case Option::Seed: {
        uint64_t seed = 0;
        std::string error =
            readNumber(name, value, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed);
        if (error.empty()) {
            options.seed = seed;
        }
        return error;
    }
    case Option::Repeat:
        return readNumber(name, value, 1, MaxRepeat, options.repeat);
    }
    return {};
}

const OptionName* findOption(std::string_view name) {
    const auto known = std::find_if(std::begin(OptionNames), std::end(OptionNames),
                                    [&](const OptionName& o) { return o.name == name; });
    return known == std::end(OptionNames) ? nullptr : known;
}

// What the options lack or hold too much of for their mode.
std::string checkMode(const std::set<Option>& seen, bool havePosition) {
    if (seen.contains(Option::Solve)) {
        for (const OptionName& o : OptionNames) {
            if (o.forPlayOnly && seen.contains(o.option)) {
                return "option " + std::string(o.name) +
                       " is for the computer player's decision and not taken with --solve";
            }
        }
    } else if (!seen.contains(Option::Player)) {
        return "missing --player (red or blue)";
    } else if (!seen.contains(Option::Level)) {
        return "missing --level (" + std::to_string(MinLevel) + " to " + std::to_string(MaxLevel) +
               ")";
    }
    if (!havePosition) {
        return "missing position (six rows joined by '/', a move list such as 4453, "
               "or - for standard input)";
    }
    return {};
}

// One position from standard input: the first line that is not blank; any
// further line must be blank.
std::string readSinglePosition(LineReader::Source input, std::string& position) {
    LineReader reader(std::move(input));
    std::string line;
    while (true) {
        const LineReader::Result result = reader.next(line);
        if (result == LineReader::Result::End) {
            return position.empty() ? "no position on standard input" : "";
        }
        if (result != LineReader::Result::Line) {
            return inputFailure(reader, result);
        }
        if (line.find_first_not_of(" \t\r\v\f") == std::string::npos) {
            continue;
        }
        if (!position.empty()) {
            return "standard input holds more than one position (line " +
                   std::to_string(reader.lineNumber()) + "); use --solve - for many";
        }
        position = line;
    }
}

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    AnalyseOptions& options = result.options;
    if (std::any_of(args.begin(), args.end(), [](const std::string& arg) { return isHelp(arg); })) {
        options.help = true;
        return result;
    }

    std::set<Option> seen;
    bool havePosition = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.size() > 2 && arg.starts_with("--")) {
            const size_t equals = arg.find('=');
            const std::string_view name = arg.substr(0, equals);
            const OptionName* const known = findOption(name);
            if (known == nullptr) {
                result.error = "unknown option " + quoteForMessage(name);
                return result;
            }
            std::string_view value;
            if (!known->takesValue) {
                if (equals != std::string_view::npos) {
                    result.error = "option " + std::string(name) + " takes no value";
                    return result;
                }
            } else if (equals != std::string_view::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("--")) {
                value = args[++i];
            } else {
                result.error = "option " + std::string(name) + " needs a value";
                return result;
            }
            if (!seen.insert(known->option).second) {
                result.error = "option " + std::string(name) + " given more than once";
                return result;
            }
            result.error = applyOption(known->option, name, value, options);
            if (!result.ok()) {
                return result;
            }
        } else if (arg.starts_with("-") && arg != StdinPosition) {
            result.error = "unknown option " + quoteForMessage(arg);
            return result;
        } else if (havePosition) {
            result.error = "more than one position: " + quoteForMessage(options.position) +
                           " and " + quoteForMessage(arg);
            return result;
        } else {
            options.position = arg;
            havePosition = true;
        }
    }
    result.error = checkMode(seen, havePosition);
    return result;
}

PositionTask taskFor(std::string_view text, std::optional<Side> player) {
    PositionTask task;
    const PositionInput input = readPosition(text);
    task.board = input.board;
    task.error = input.error;
    if (!task.ok()) {
        return task;
    }
    if (player) {
        task.toMove = *player;
        return task;
    }
    const PieceCounts counts = countPieces(task.board);
    const std::optional<Side> byCount = sideToMoveByCount(counts);
    if (!byCount) {
        task.error = "position has " + std::to_string(counts.red) + " red and " +
                     std::to_string(counts.blue) +
                     " blue pieces, which does not tell the side to move; give --player";
        return task;
    }
    task.toMove = *byCount;
    return task;
}

AnalyseSetup setUpAnalysis(const std::vector<std::string>& args, LineReader::Source input) {
    AnalyseSetup setup;
    ParsedOptions parsed = parseOptions(args);
    setup.options = std::move(parsed.options);
    if (!parsed.ok() || setup.options.help || setup.batch()) {
        setup.error = std::move(parsed.error);
        return setup;
    }
    std::string position = setup.options.position;
    if (position == StdinPosition) {
        position.clear();
        setup.error = readSinglePosition(std::move(input), position);
        if (!setup.ok()) {
            return setup;
        }
    }
    setup.task = taskFor(position, setup.options.player);
    setup.error = setup.task.error;
    return setup;
}

std::string inputFailure(const LineReader& reader, LineReader::Result result) {
    const std::string line = "line " + std::to_string(reader.lineNumber());
    if (result == LineReader::Result::TooLong) {
        return "standard input: " + line + " is longer than " + std::to_string(MaxLineBytes) +
               " bytes";
    }
    return "cannot read standard input (" + line + "): " + std::strerror(reader.error());
}

std::string usageText() {
    const std::string repeatRange = "1 to " + std::to_string(MaxRepeat);
    return "Usage: stapelino-analyse --player red|blue --level N [--last-col C] [--seed S]\n"
           "                         [--repeat K] POSITION\n"
           "       stapelino-analyse --solve [--player red|blue] POSITION\n"
           "       stapelino-analyse --solve [--player red|blue] -\n"
           "\n"
           "Prints the seven log lines the computer player writes when it decides a move\n"
           "for the given side at strength N in POSITION. With --solve, prints instead the\n"
           "exact value of every column under perfect play, and the best column(s).\n"
           "\n"
           "  POSITION        six rows from top to bottom joined by '/', seven cells each:\n"
           "                  '.' empty, 'x' red, 'o' blue; or a move list: the columns\n"
           "                  played in order, digits 1 to 7, red first (4453);\n"
           "                  - reads it from standard input\n"
           "  --player SIDE   the side to move: red or blue; with --solve, taken from the\n"
           "                  piece counts when left out (equal: red, red one more: blue)\n"
           "  --level N       strength, 0 to 8\n"
           "  --last-col C    column drawn last before the decision, 1 to 7 (default 7);\n"
           "                  the log shows it when no column is forced\n"
           "  --seed S        seed of the random generator, 0 to 18446744073709551615\n"
           "                  (default: taken from the clock)\n"
           "  --repeat K      make K decisions, " +
           repeatRange +
           " (default 1), on the same position\n"
           "                  with one generator; each carries the column the one before chose\n"
           "  --solve         the value of each column for the side to move: 'win N' (it\n"
           "                  wins with its N-th piece from now, this move counting as 1),\n"
           "                  'loss N' (the other side wins with its N-th piece), 'draw' or\n"
           "                  'full'; with -, one position per line of standard input, each\n"
           "                  answered by one line: the position and seven fields +N, -N,\n"
           "                  0 or x; bad lines are reported and the run goes on\n"
           "  -h, --help      show this text\n"
           "\n"
           "Numbers are decimal digits without a sign. A line of standard input may hold\n"
           "at most " +
           std::to_string(MaxLineBytes) +
           " bytes.\n"
           "\n"
           "Exit status: 0 on success, 1 when the output cannot be written, 2 on bad\n"
           "input (with -, when any line was bad).\n"
           "\n"
           "Example: blue must block red's three in the bottom row\n"
           "  stapelino-analyse --player blue --level 5 --seed 1 "
           "......./......./......./......./......./xxx.oo.\n";
}

} // namespace stapelino
