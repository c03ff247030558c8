// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// stapelino-analyse: prints the log block the computer player writes for a
// decision in a given position, so a move can be explained without playing
// up to it; with --solve, the exact value of every column, with --outcomes
// their win, draw or loss. Usage in analyse/options.cpp (usageText).

#include "ai/decide_move.h"
#include "analyse/options.h"
#include "analyse/position_text.h"
#include "analyse/solve_text.h"
#include "cli/console.h"
#include "cli/database_choice.h"
#include "cli/thread_pool.h"
#include "solver/board_conversion.h"
#include "solver/oracle.h"

#include <atomic>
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

// What --solve or --outcomes answers for one position, as a report or as one
// line of a batch.
std::string answer(solver::Oracle& oracle, AnalyseMode mode, const PositionTask& task,
                   const std::optional<std::string_view> batchPosition) {
    const solver::Position pos = solver::positionFromBoard(task.board, task.toMove);
    if (mode == AnalyseMode::Solve) {
        const solver::ColumnValues values = oracle.values(pos);
        return batchPosition ? batchLine(*batchPosition, values) : solveReport(values);
    }
    const solver::ColumnOutcomes outcomes = oracle.outcomes(pos);
    return batchPosition ? batchLine(*batchPosition, outcomes) : outcomesReport(outcomes);
}

// --solve - or --outcomes -: one answer per line of standard input, bad
// lines told on standard error by their number while the run goes on.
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

int answerBatch(Console& console, solver::Oracle& oracle, const AnalyseOptions& options) {
    bool toldThreads = false;
    cli::LineReader reader(cli::standardInput());
    std::atomic<long> answered = 0;
    std::atomic<long> bad = 0;
    console.showProgress([&] {
        return std::to_string(answered.load()) + " answered, " + std::to_string(bad.load()) +
               " bad";
    });
    std::string line;
    while (true) {
        const cli::LineReader::Result result = reader.next(line);
        if (result == cli::LineReader::Result::End) {
            break;
        }
        if (result == cli::LineReader::Result::TooLong) {
            ++bad; // the reader skips the rest of it, and the lines after it are answered
            console.complain(cli::inputFailure(reader, result) + "; skipped");
            continue;
        }
        if (result != cli::LineReader::Result::Line) {
            console.complain(cli::inputFailure(reader, result));
            return Console::BadInput;
        }
        const std::string_view position = trimBlanks(line);
        if (position.empty()) {
            continue;
        }
        const PositionTask task = taskFor(position, options.player);
        if (!task.ok()) {
            ++bad;
            console.complain("line " + std::to_string(reader.lineNumber()) + ": " + task.error);
            continue;
        }
        const std::string text = answer(oracle, options.mode, task, position);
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
        console.showProgress([] { return std::string("searching"); });
        const std::string text = answer(oracle, options.mode, setup.task, std::nullopt);
        console.endProgress();
        bool toldThreads = false;
        tellMissingThreads(console, oracle.solver(), toldThreads);
        return console.out(text) ? Console::Ok : Console::WriteFailed;
    } catch (const std::bad_alloc&) {
        // The table is made when the first search needs it.
        console.endProgress();
        console.complain(tableTooLarge);
        return Console::BadInput;
    }
}
