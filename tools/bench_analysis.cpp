// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time from a move to the analysis window's answers, per number of pieces
// on the board: the real controller, worker thread and window (offscreen),
// the built-in opening database, the 64 MiB table.
//
//   bench_analysis [--games N] [--seed S] [--pieces A-B]
//
// Plays N seeded random games (default 20) move by move, as a game window
// would hand them over, and for every position with A to B pieces (default
// 0-20) times the wait from the move to every column's outcome shown and to
// every exact value shown. The table stays between the moves of a game, as
// it does while a person plays. Beside them, the same position's exact
// values as `stapelino-analyse --solve` finds them: a fresh oracle with the
// built-in database, the default table and every core. Prints the median
// and the 95th percentile per piece count, in milliseconds of wall-clock
// time.

#include "solver/position.h"

#include "app/analysis_controller.h"
#include "cli/options.h"
#include "cli/thread_pool.h"
#include "solver/oracle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace stapelino;
using solver::Position;

constexpr cli::Option OptionTable[] = {{"--games", true}, {"--seed", true}, {"--pieces", true}};

// A game whose players take any column but one that completes a four, so
// that every position has something to ask; the columns as digits.
std::string randomGame(std::mt19937_64& rng, int pieces) {
    Position pos;
    std::string moves;
    while (pos.moveCount() < pieces) {
        std::vector<int> choice;
        for (int col = 0; col < Position::Width; ++col) {
            if (pos.canPlay(col) && !pos.isWinningMove(col)) {
                choice.push_back(col);
            }
        }
        if (choice.empty()) {
            break;
        }
        const int col = choice[std::uniform_int_distribution<size_t>(0, choice.size() - 1)(rng)];
        pos.play(col);
        moves += static_cast<char>('1' + col);
    }
    return moves;
}

double percentile(std::vector<double> ms, double q) {
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
}

} // namespace

int main(int argc, char** argv) {
    const cli::Arguments args(std::vector<std::string>(argv + 1, argv + argc), OptionTable);
    int games = 20;
    int seed = 1;
    int first = 0;
    int last = 20;
    std::string problem;
    if (args.ok() && args.has("--games")) {
        problem += cli::readNumber("--games", *args.value("--games"), 1, 100000, games);
    }
    if (args.ok() && args.has("--seed")) {
        problem += cli::readNumber("--seed", *args.value("--seed"), 0, 1000000000, seed);
    }
    if (args.ok() && args.has("--pieces")) {
        const std::string range(*args.value("--pieces"));
        const size_t dash = range.find('-');
        problem += dash == std::string::npos
                       ? "--pieces takes A-B"
                       : cli::readNumber("--pieces", range.substr(0, dash), 0, 41, first) +
                             cli::readNumber("--pieces", range.substr(dash + 1), first, 41, last);
    }
    if (!args.ok() || args.help() || !args.operands().empty() || !problem.empty()) {
        std::fprintf(stderr, "usage: bench_analysis [--games N] [--seed S] [--pieces A-B]\n%s\n",
                     problem.c_str());
        return args.help() ? 0 : 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QWidget game;
    AnalysisController analysis(&game, std::string());
    std::map<int, std::vector<double>> toOutcomes;
    std::map<int, std::vector<double>> toValues;
    std::map<int, std::vector<double>> toSolve;
    std::mt19937_64 rng(static_cast<uint64_t>(seed));
    analysis.open();
    for (int g = 0; g < games; ++g) {
        const std::string moves = randomGame(rng, last);
        for (int pieces = first; pieces <= static_cast<int>(moves.size()); ++pieces) {
            QElapsedTimer clock;
            double outcomesMs = -1;
            QEventLoop wait;
            const auto outcomes =
                QObject::connect(&analysis, &AnalysisController::outcomesShown,
                                 [&] { outcomesMs = clock.nsecsElapsed() / 1e6; });
            const auto values = QObject::connect(&analysis, &AnalysisController::valuesShown, &wait,
                                                 &QEventLoop::quit);
            clock.start();
            analysis.follow(moves.substr(0, pieces), pieces % 2 == 0, false);
            wait.exec();
            const double valuesMs = clock.nsecsElapsed() / 1e6;
            QObject::disconnect(outcomes);
            QObject::disconnect(values);
            toOutcomes[pieces].push_back(outcomesMs < 0 ? valuesMs : outcomesMs);
            toValues[pieces].push_back(valuesMs);

            const Position pos = *Position::fromMoves(moves.substr(0, pieces));
            QElapsedTimer solveClock;
            solveClock.start();
            solver::Oracle command(solver::OpeningDatabase::builtIn(),
                                   solver::TranspositionTable::DefaultSlots,
                                   cli::defaultThreadCount());
            static_cast<void>(command.values(pos));
            toSolve[pieces].push_back(solveClock.nsecsElapsed() / 1e6);
        }
    }
    std::printf("pieces positions  outcomes ms: median    p95   exact values ms: median    p95"
                "   --solve ms: median    p95\n");
    for (const auto& [pieces, ms] : toValues) {
        std::printf("%6d %9zu %20.1f %7.1f %26.1f %7.1f %20.1f %7.1f\n", pieces, ms.size(),
                    percentile(toOutcomes[pieces], 0.5), percentile(toOutcomes[pieces], 0.95),
                    percentile(ms, 0.5), percentile(ms, 0.95), percentile(toSolve[pieces], 0.5),
                    percentile(toSolve[pieces], 0.95));
    }
    return 0;
}
