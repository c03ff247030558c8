// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// stapelino-analyse: prints the log block the computer player writes for a
// decision in a given position, so a move can be explained without playing
// up to it; with --solve, the exact value of every column. Usage in
// analyse/options.cpp (usageText).

#include "ai/decide_move.h"
#include "analyse/checked_output.h"
#include "analyse/options.h"
#include "analyse/position_text.h"
#include "analyse/solve_text.h"
#include "solver/board_conversion.h"
#include "solver/solver.h"

#include <chrono>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace stapelino;

constexpr int ExitOk = 0;
constexpr int ExitWriteFailed = 1;
constexpr int ExitBadInput = 2;

void complain(std::string_view message) {
    // Nothing is left to tell anyone when standard error fails too.
    std::string line = "stapelino-analyse: ";
    line.append(message);
    line += '\n';
    writeAll(STDERR_FILENO, line);
}

// Writes to standard output; a failure is told and decides the exit status.
int writeOutput(std::string_view text) {
    if (const int error = writeAll(STDOUT_FILENO, text)) {
        complain(writeFailure(error));
        return ExitWriteFailed;
    }
    return ExitOk;
}

int playDecisions(const AnalyseOptions& options, const Board& board) {
    // One generator for all decisions, and each decision carries the column
    // the one before chose, as the window does between proposals.
    Random rng(options.seed.value_or(Random::seedFromClock()));
    uint8_t carriedCol = options.lastCol;
    std::string text;
    for (int i = 0; i < options.repeat; ++i) {
        const Decision decision =
            decideMove(board, *options.player, options.level, carriedCol, rng);
        for (const std::string& line : decision.log) {
            text += line;
            text += '\n';
        }
        carriedCol = decision.col;
    }
    return writeOutput(text);
}

ColumnValues solvePosition(solver::Solver& solver, const PositionTask& task) {
    return solver.analyze(solver::positionFromBoard(task.board, task.toMove));
}

// A count of the positions done so far, kept on one line of a terminal;
// nothing at all when standard error goes elsewhere, so logs stay clean.
class Progress {
  public:
    Progress() : shown_(isatty(STDERR_FILENO) == 1) {}

    void count(long solved, long bad) {
        const auto now = std::chrono::steady_clock::now();
        if (!shown_ || now - last_ < Interval) {
            return;
        }
        last_ = now;
        std::string line = "\r";
        line.append(std::to_string(solved)).append(" solved, ");
        line.append(std::to_string(bad)).append(" bad\x1b[K");
        writeAll(STDERR_FILENO, line);
        onScreen_ = true;
    }

    // Clears the line before anything else is written to standard error.
    void clear() {
        if (onScreen_) {
            writeAll(STDERR_FILENO, "\r\x1b[K");
            onScreen_ = false;
        }
    }

  private:
    static constexpr std::chrono::milliseconds Interval{200};

    bool shown_;
    bool onScreen_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// --solve -: one answer per line of standard input, bad lines told on
// standard error by their number while the run goes on.
int solveBatch(std::optional<Side> player) {
    solver::Solver solver;
    LineReader reader(standardInput());
    Progress progress;
    long solved = 0;
    long bad = 0;
    std::string line;
    while (true) {
        const LineReader::Result result = reader.next(line);
        if (result == LineReader::Result::End) {
            break;
        }
        if (result != LineReader::Result::Line) {
            progress.clear();
            complain(inputFailure(reader, result));
            return ExitBadInput;
        }
        const std::string_view position = trimBlanks(line);
        if (position.empty()) {
            continue;
        }
        const PositionTask task = taskFor(position, player);
        if (!task.ok()) {
            ++bad;
            progress.clear();
            complain("line " + std::to_string(reader.lineNumber()) + ": " + task.error);
        } else {
            if (const int status = writeOutput(batchLine(position, solvePosition(solver, task)))) {
                progress.clear();
                return status;
            }
            ++solved;
        }
        progress.count(solved, bad);
    }
    progress.clear();
    return bad > 0 ? ExitBadInput : ExitOk;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const AnalyseSetup setup = setUpAnalysis(args, standardInput());
    if (!setup.ok()) {
        complain(setup.error);
        return ExitBadInput;
    }
    const AnalyseOptions& options = setup.options;
    if (options.help) {
        return writeOutput(usageText());
    }
    if (setup.batch()) {
        return solveBatch(options.player);
    }
    if (options.mode == AnalyseMode::Solve) {
        solver::Solver solver;
        return writeOutput(solveReport(solvePosition(solver, setup.task)));
    }
    return playDecisions(options, setup.task.board);
}
