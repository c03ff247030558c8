// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/line_reader.h"
#include "game/board.h"
#include "game/side.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stapelino {

// The command line of stapelino-analyse, checked and turned into what one run
// needs. Kept apart from the entry so every refusal can be tested in-process.

constexpr uint8_t DefaultLastCol = Columns; // clearing the board draws column 7 last
constexpr int MaxRepeat = 1000;             // enough to see the spread of the picks
constexpr int MaxTableSlots = 1 << 30;      // 8 GiB of table
constexpr int MaxTimeLimitMs = 86'400'000;  // a day for one position

// The position argument that asks for standard input: one position for the
// computer player, one position per line with --solve and --outcomes.
constexpr std::string_view StdinPosition = "-";

enum class AnalyseMode {
    Play,     // the computer player's log for one decision
    Solve,    // the exact value of every column
    Outcomes, // win, draw or loss of every column
};

struct AnalyseOptions {
    bool help = false;
    AnalyseMode mode = AnalyseMode::Play;
    std::optional<Side> player; // always set in Play; otherwise none: told by the counts
    std::optional<Side> first;  // the side that began; none: red for a move list
    int level = 0;
    uint8_t lastCol = DefaultLastCol;
    std::optional<uint64_t> seed; // none: seed from the clock
    int repeat = 1;
    std::optional<std::string> database; // a database file to use instead of the built-in one
    int threads = 0;                     // searching threads; every core when not given
    uint64_t tableSlots = 0;             // slots of the search's table; the default when 0
    bool json = false;                   // answers as JSON lines
    std::optional<int> timeLimitMs;      // per position; none: no limit
    std::string position;                // as given; StdinPosition for standard input
    bool line = false;                   // --line: a best line of play after the values
};

struct ParsedOptions {
    AnalyseOptions options;
    std::string error; // one printable line naming what is wrong; empty when fine
    bool ok() const { return error.empty(); }
};

// Reads the arguments that follow the program name. `--help` or `-h` anywhere
// wins over everything else. Options take their value as the next argument or
// after '=' (--level=5). Numbers are decimal digits only, without a sign.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// A position to analyse, with the side to move.
struct PositionTask {
    Board board;
    Side toMove = Side::Red;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Where a blank text stands for the empty board: a line of a batch.
enum class BlankText { Refused, EmptyBoard };

// The position text in either form (see position_text.h) with the side to
// move, which the piece counts tell (see sideToMove); `first` begins a move
// list and `player` must agree with the counts.
PositionTask taskFor(std::string_view text, std::optional<Side> player, std::optional<Side> first,
                     BlankText blank = BlankText::Refused);

// Everything one run needs, or the reason it cannot run.
struct AnalyseSetup {
    AnalyseOptions options;
    PositionTask task;    // unset for help and for the batch
    std::string position; // its text, from the argument or standard input
    std::string error;
    bool ok() const { return error.empty(); }
    // --solve - or --outcomes -: positions are read line by line while the run goes on.
    bool batch() const {
        return options.mode != AnalyseMode::Play && options.position == StdinPosition;
    }
};

// Options first, then the position. Standard input is read from `input` only
// when the options are fine and one position is to come from there: the
// first line that is not blank, with nothing but blank lines after it.
AnalyseSetup setUpAnalysis(const std::vector<std::string>& args, cli::LineReader::Source input);

std::string usageText();

} // namespace stapelino
