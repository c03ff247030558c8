// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analyse/options.h"

#include "ai/pass_table.h"
#include "analyse/position_text.h"
#include "cli/database_choice.h"
#include "cli/options.h"
#include "cli/parallel_jobs.h"
#include "cli/quoting.h"
#include "solver/transposition_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace stapelino {

namespace {

constexpr cli::Option OptionTable[] = {
    {"--first", true},      {"--solve", false},   {"--outcomes", false}, {"--player", true},
    {"--level", true},      {"--last-col", true}, {"--seed", true},      {"--repeat", true},
    {"--database", true},   {"--threads", true},  {"--table", true},     {"--json", false},
    {"--time-limit", true}, {"--line", false},
};

// Options of perfect play, refused by the computer player's decision.
constexpr std::string_view SearchOnly[] = {"--database", "--threads", "--table", "--json",
                                           "--time-limit"};

// Options of the computer player's decision, refused by the other modes.
constexpr std::string_view PlayOnly[] = {"--level", "--last-col", "--seed", "--repeat"};

std::string readSide(std::string_view option, std::string_view value, std::optional<Side>& side) {
    if (value == "red") {
        side = Side::Red;
    } else if (value == "blue") {
        side = Side::Blue;
    } else {
        return std::string(option) + ": unknown player " + cli::quoteForMessage(value) +
               " (use red or blue)";
    }
    return {};
}

// What the options lack or hold too much of for their mode.
std::string checkMode(const cli::Arguments& args, AnalyseMode mode) {
    if (args.has("--solve") && args.has("--outcomes")) {
        return "--solve and --outcomes do not go together";
    }
    if (args.has("--line") && mode != AnalyseMode::Solve) {
        return "option --line goes only with --solve";
    }
    if (mode != AnalyseMode::Play) {
        const std::string modeName = mode == AnalyseMode::Solve ? "--solve" : "--outcomes";
        for (const std::string_view option : PlayOnly) {
            if (args.has(option)) {
                return "option " + std::string(option) +
                       " is for the computer player's decision and not taken with " + modeName;
            }
        }
    } else if (const auto* option =
                   std::find_if(std::begin(SearchOnly), std::end(SearchOnly),
                                [&](std::string_view name) { return args.has(name); });
               option != std::end(SearchOnly)) {
        return "option " + std::string(*option) + " goes only with --solve or --outcomes";
    } else if (!args.has("--player")) {
        return "missing --player (red or blue)";
    } else if (!args.has("--level")) {
        return "missing --level (" + std::to_string(MinLevel) + " to " + std::to_string(MaxLevel) +
               ")";
    }
    if (args.operands().empty()) {
        return "missing position (six rows joined by '/', a move list such as 4453, "
               "or - for standard input)";
    }
    if (args.operands().size() > 1) {
        return "more than one position: " + cli::quoteForMessage(args.operands()[0]) + " and " +
               cli::quoteForMessage(args.operands()[1]);
    }
    return {};
}

// The values of the options given, in the order given.
std::string readValues(const cli::Arguments& args, AnalyseOptions& options) {
    for (const std::string_view name : args.given()) {
        const std::string_view value = args.value(name).value_or("");
        std::string error;
        if (name == "--player") {
            error = readSide(name, value, options.player);
        } else if (name == "--first") {
            error = readSide(name, value, options.first);
        } else if (name == "--level") {
            error = cli::readNumber(name, value, MinLevel, MaxLevel, options.level);
        } else if (name == "--last-col") {
            int col = 0;
            error = cli::readNumber(name, value, 1, static_cast<int>(Columns), col);
            options.lastCol = static_cast<uint8_t>(col);
        } else if (name == "--seed") {
            uint64_t seed = 0;
            error = cli::readNumber(name, value, uint64_t{0}, std::numeric_limits<uint64_t>::max(),
                                    seed);
            options.seed = seed;
        } else if (name == "--repeat") {
            error = cli::readNumber(name, value, 1, MaxRepeat, options.repeat);
        } else if (name == "--database") {
            error = cli::readDatabaseName(name, value, options.database);
        } else if (name == "--threads") {
            error = cli::readNumber(name, value, 1, cli::MaxThreads, options.threads);
        } else if (name == "--time-limit") {
            int ms = 0;
            error = cli::readNumber(name, value, 1, MaxTimeLimitMs, ms);
            options.timeLimitMs = ms;
        } else if (name == "--table") {
            int slots = 0;
            error =
                cli::readNumber(name, value, static_cast<int>(solver::TranspositionTable::MinSlots),
                                MaxTableSlots, slots);
            options.tableSlots = static_cast<uint64_t>(slots);
        }
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

// One position from standard input: the first line that is not blank; any
// further line must be blank.
std::string readSinglePosition(cli::LineReader::Source input, std::string& position) {
    cli::LineReader reader(std::move(input));
    std::string line;
    while (true) {
        const cli::LineReader::Result result = reader.next(line);
        if (result == cli::LineReader::Result::End) {
            return position.empty() ? "no position on standard input" : "";
        }
        if (result != cli::LineReader::Result::Line) {
            return cli::inputFailure(reader, result);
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

ParsedOptions parseOptions(const std::vector<std::string>& argv) {
    ParsedOptions result;
    AnalyseOptions& options = result.options;
    const cli::Arguments args(argv, OptionTable);
    if (args.help()) {
        options.help = true;
        return result;
    }
    result.error = args.error();
    if (!result.ok()) {
        return result;
    }
    options.mode = args.has("--solve")      ? AnalyseMode::Solve
                   : args.has("--outcomes") ? AnalyseMode::Outcomes
                                            : AnalyseMode::Play;
    options.json = args.has("--json");
    options.line = args.has("--line");
    result.error = readValues(args, options);
    if (result.ok()) {
        result.error = checkMode(args, options.mode);
    }
    if (result.ok()) {
        options.position = args.operands().front();
    }
    return result;
}

PositionTask taskFor(std::string_view text, std::optional<Side> player, std::optional<Side> first,
                     BlankText blank) {
    PositionTask task;
    const bool empty = blank == BlankText::EmptyBoard && trimBlanks(text).empty();
    if (!empty) {
        const PositionInput input = readPosition(text, first.value_or(Side::Red));
        task.board = input.board;
        task.error = input.error;
        if (!task.ok()) {
            return task;
        }
    }
    std::optional<FirstMover> began;
    if (first) {
        began =
            FirstMover{*first, std::string("--first ") + (*first == Side::Red ? "red" : "blue")};
    } else if (empty || formOf(trimBlanks(text)) == PositionForm::MoveList) {
        began = FirstMover{Side::Red, "a move list begins with red unless --first blue"};
    }
    const SideToMove side = sideToMove(countPieces(task.board), player, began);
    task.toMove = side.side;
    task.error = side.error;
    return task;
}

AnalyseSetup setUpAnalysis(const std::vector<std::string>& args, cli::LineReader::Source input) {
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
    setup.position = position;
    setup.task = taskFor(position, setup.options.player, setup.options.first);
    setup.error = setup.task.error;
    return setup;
}

std::string usageText() {
    const std::string repeatRange = "1 to " + std::to_string(MaxRepeat);
    return "Usage: stapelino-analyse --player red|blue --level N [--first red|blue]\n"
           "                         [--last-col C] [--seed S] [--repeat K] POSITION\n"
           "       stapelino-analyse --solve|--outcomes [--json] [--time-limit MS]\n"
           "                         [--player red|blue] [--first red|blue]\n"
           "                         [--database FILE] [--threads N] [--table S]\n"
           "                         POSITION|-\n"
           "\n"
           "Prints the seven log lines the computer player writes when it decides a move\n"
           "for the given side at strength N in POSITION. With --solve, prints instead the\n"
           "exact value of every column under perfect play, and the best column(s); with\n"
           "--outcomes, only whether each column wins, draws or loses.\n"
           "\n"
           "  POSITION        six rows from top to bottom joined by '/', seven cells each:\n"
           "                  '.' empty, 'x' red, 'o' blue; or a move list: the columns\n"
           "                  played in order, digits 1 to 7, red first (4453) unless\n"
           "                  --first blue; - reads it from standard input\n"
           "  --player SIDE   the side to move, red or blue, as the piece counts tell:\n"
           "                  the side with fewer pieces, on equal counts the side that\n"
           "                  began (in rows without --first, --player names it); with\n"
           "                  --solve and --outcomes it may be left out\n"
           "  --first SIDE    the side that began: red (default) or blue; a move list\n"
           "                  starts with its move, and rows must agree with it\n"
           "  --level N       strength, 0 to 8\n"
           "  --last-col C    column drawn last before the decision, 1 to 7 (default 7);\n"
           "                  the log shows it when no column is forced\n"
           "  --seed S        seed of the random generator, 0 to 18446744073709551615\n"
           "                  (default: taken from the clock)\n"
           "  --repeat K      make K decisions, " +
           repeatRange +
           " (default 1), on the same position\n"
           "                  with one generator; each carries the column the one\n"
           "                  before chose\n"
           "  --solve         the value of each column for the side to move: 'win N' (it\n"
           "                  wins with its N-th piece from now, this move counting as 1),\n"
           "                  'loss N' (the other side wins with its N-th piece), 'draw' or\n"
           "                  'full'; with -, one position per line of standard input, each\n"
           "                  answered by one line: the position and seven fields +N, -N,\n"
           "                  0 or x; bad lines are reported and the run goes on, a line\n"
           "                  over the bound below too (skipped to its end); a blank\n"
           "                  line is the empty board\n"
           "  --outcomes      'win', 'draw', 'loss' or 'full' for each column, without the\n"
           "                  distances; with -, the fields are +, 0, - or x\n"
           "  --json          answer with one JSON object a line, also with -, where a\n"
           "                  bad line gets {\"line\": N, ..., \"error\": ...} in its place\n"
           "                  (the fields: man stapelino-analyse)\n"
           "  --time-limit MS stop searching a position after MS milliseconds, 1 to\n"
           "                  " +
           std::to_string(MaxTimeLimitMs) +
           ": a column not settled by then is '?' (null in\n"
           "                  JSON), and so are the best; all else stays exact\n"
           "  --line          with --solve, also one perfect game from the position:\n"
           "                  'line: ' and its moves as a move list, each move the\n"
           "                  leftmost best column, until a four or a full board ends\n"
           "                  it; with -, one more field after the seven\n"
           "  --database FILE an opening database to use instead of the built-in one (by\n"
           "                  default the file\n"
           "                  " +
           cli::defaultDatabasePath() +
           "\n"
           "                  when there is one)\n"
           "  --threads N     threads that search each position together, 1 to " +
           std::to_string(cli::MaxThreads) +
           "\n"
           "                  (default: every core)\n"
           "  --table S       slots of the search's table, eight bytes each, " +
           std::to_string(solver::TranspositionTable::MinSlots) +
           " to\n"
           "                  " +
           std::to_string(MaxTableSlots) + " (default " +
           std::to_string(solver::TranspositionTable::DefaultSlots) +
           ", 8 MiB); with -, one table\n"
           "                  serves every line, so later positions of a game profit\n"
           "  -h, --help      show this text\n"
           "\n"
           "What a position costs: the built-in opening database answers --outcomes\n"
           "at once up to 10 pieces and --solve up to 8; after that the search takes\n"
           "up to seconds, quicker the more pieces stand. A run that lasts over a\n"
           "second shows the time passed on standard error when that is a terminal.\n"
           "\n"
           "Numbers are decimal digits without a sign. A line of standard input may hold\n"
           "at most " +
           std::to_string(cli::MaxLineBytes) +
           " bytes.\n"
           "\n"
           "Exit status: 0 on success, 1 when the output cannot be written, 2 on bad\n"
           "input (with -, when any line was bad). A pipe closed by its reader (| head)\n"
           "ends the command by SIGPIPE, status 141 in the shell; Ctrl+C by SIGINT, 130.\n"
           "\n"
           "Example: blue must block red's three in the bottom row (red 1, blue 5, red 2,\n"
           "blue 6, red 3)\n"
           "  stapelino-analyse --player blue --level 5 --seed 1 15263\n";
}

} // namespace stapelino
