// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// stapelino-analyse: prints the log block the computer player writes for a
// decision in a given position, so a move can be explained without playing
// up to it; with --solve, the exact value of every column, with --outcomes
// their win, draw or loss, as text or JSON lines. Usage in
// analyse/options.cpp (usageText).

#include "ai/decide_move.h"
#include "analyse/column_answer.h"
#include "analyse/options.h"
#include "analyse/position_text.h"
#include "analyse/solve_text.h"
#include "cli/console.h"
#include "cli/database_choice.h"
#include "cli/parallel_jobs.h"
#include "solver/best_line.h"
#include "solver/board_conversion.h"
#include "solver/deadline.h"
#include "solver/oracle.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace stapelino;
using cli::Console;

int playDecisions(Console& console, const AnalyseOptions& options, const Board& board) {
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
    return console.out(text) ? Console::Ok : Console::WriteFailed;
}

// What --solve or --outcomes answers for one position, in the form asked
// for: a report, or one line of a batch; with --line, a best line of play
// after the values.
std::string answer(solver::Oracle& oracle, const AnalyseOptions& options, const PositionTask& task,
                   std::string_view position, bool batch) {
    const solver::Position pos = solver::positionFromBoard(task.board, task.toMove);
    const bool exact = options.mode == AnalyseMode::Solve;
    const solver::Deadline deadline(std::chrono::milliseconds(options.timeLimitMs.value_or(0)));
    const std::stop_token stop = deadline.token();
    const ColumnAnswer columns = askColumns(oracle, pos, exact, stop);
    std::optional<AskedLine> line;
    if (options.line) {
        // Its first question is the one just answered, and the table holds
        // it; a time limit that ran out leaves it unknown.
        line = AskedLine{solver::bestLine(oracle, pos, stop)};
    }
    if (options.json) {
        return jsonLine(position, task.toMove, columns, line);
    }
    std::string text = batch ? batchLine(position, columns) : columnsReport(columns);
    if (line) {
        const std::string moves = line->moves ? moveList(*line->moves) : "?";
        if (batch) {
            text.insert(text.size() - 1, " " + moves);
        } else {
            text += "line: " + moves + "\n";
        }
    }
    return text;
}

// Says once on standard error that the system let the search start fewer
// threads than asked for; it goes on with those it has.
void tellMissingThreads(Console& console, const solver::Solver& solver, bool& told) {
    if (!told && solver.threadsStarted() < solver.threads()) {
        told = true;
        console.complain("only " + std::to_string(solver.threadsStarted()) + " of " +
                         std::to_string(solver.threads()) +
                         " threads could be started; searching on those");
    }
}

// --solve - or --outcomes -: one answer per line of standard input, bad
// lines told on standard error by their number while the run goes on. With
// --json a bad line is answered by an error object, so that every line of
// the output answers the line of the input with its number.
int answerBatch(Console& console, solver::Oracle& oracle, const AnalyseOptions& options) {
    bool toldThreads = false;
    cli::LineReader reader(cli::standardInput());
    std::atomic<long> answered = 0;
    std::atomic<long> bad = 0;
    // Declared after what it reads, so it ends first.
    const Console::Progress progress = console.showProgress([&] {
        return std::to_string(answered.load()) + " answered, " + std::to_string(bad.load()) +
               " bad";
    });
    // Tells of a line without an answer; false when the output failed.
    const auto refuse = [&](std::optional<std::string_view> position, const std::string& why,
                            const std::string& told) {
        ++bad;
        console.complain(told);
        return !options.json || console.out(jsonErrorLine(reader.lineNumber(), position, why));
    };
    std::string line;
    while (true) {
        const cli::LineReader::Result result = reader.next(line);
        if (result == cli::LineReader::Result::End) {
            break;
        }
        if (result != cli::LineReader::Result::Line) {
            // The reader skips the rest of a line too long, and the lines after it are answered.
            const bool goesOn = result == cli::LineReader::Result::TooLong;
            const std::string why = cli::inputFailure(reader, result) + (goesOn ? "; skipped" : "");
            if (!refuse(std::nullopt, why, why)) {
                return Console::WriteFailed;
            }
            if (!goesOn) {
                return Console::BadInput;
            }
            continue;
        }
        const std::string_view position = trimBlanks(line);
        // A blank line is the empty board, as other solvers read it.
        const PositionTask task =
            taskFor(position, options.player, options.first, BlankText::EmptyBoard);
        if (!task.ok()) {
            if (!refuse(position, task.error,
                        "line " + std::to_string(reader.lineNumber()) + ": " + task.error)) {
                return Console::WriteFailed;
            }
            continue;
        }
        const std::string text = answer(oracle, options, task, position, true);
        tellMissingThreads(console, oracle.solver(), toldThreads);
        if (!console.out(text)) {
            return Console::WriteFailed;
        }
        ++answered;
    }
    return bad > 0 ? Console::BadInput : Console::Ok;
}

} // namespace

int main(int argc, char** argv) {
    Console console("stapelino-analyse");
    const std::vector<std::string> args(argv + 1, argv + argc);
    const AnalyseSetup setup = setUpAnalysis(args, cli::standardInput());
    if (!setup.ok()) {
        console.complain(setup.error);
        return Console::BadInput;
    }
    const AnalyseOptions& options = setup.options;
    if (options.help) {
        return console.out(usageText()) ? Console::Ok : Console::WriteFailed;
    }
    if (options.mode == AnalyseMode::Play) {
        return playDecisions(console, options, setup.task.board);
    }
    const cli::DatabaseChoice database = cli::chooseDatabase(options.database);
    if (!database.notice.empty()) {
        console.complain(database.notice);
    }
    const uint64_t tableSlots =
        options.tableSlots > 0 ? options.tableSlots : solver::TranspositionTable::DefaultSlots;
    const std::string tableTooLarge =
        "--table " + std::to_string(tableSlots) + ": more memory than there is here";
    if (!solver::TranspositionTable::fitsInMemory(tableSlots)) {
        console.complain(tableTooLarge);
        return Console::BadInput;
    }
    solver::Oracle oracle(*database.database, tableSlots,
                          options.threads > 0 ? options.threads : cli::defaultThreadCount());
    try {
        if (setup.batch()) {
            return answerBatch(console, oracle, options);
        }
        std::string text;
        {
            const Console::Progress progress =
                console.showProgress([] { return std::string("searching"); });
            text = answer(oracle, options, setup.task, trimBlanks(setup.position), false);
        }
        bool toldThreads = false;
        tellMissingThreads(console, oracle.solver(), toldThreads);
        return console.out(text) ? Console::Ok : Console::WriteFailed;
    } catch (const std::bad_alloc&) {
        // The table is made when the first search needs it; the progress
        // line has ended with its scope.
        console.complain(tableTooLarge);
        return Console::BadInput;
    }
}
