// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time from a move to the analysis window's answers, per number of pieces
// on the board: the real controller, worker thread and window (offscreen),
// the built-in opening database, the 64 MiB table.
//
//   bench_analysis [--games N] [--seed S] [--pieces A-B]
//   bench_analysis --review [--games N] [--seed S]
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
//
// With --review, the review of whole games instead: N seeded random games
// that fill the board without a four (42 moves), move by move,
// each move timed from its hand-over to its verdict shown and to the new
// position's exact values shown, the next move waiting for both; then each
// game handed over whole to a fresh window, timed to its review complete,
// as a window opened at the end of a game would judge it.

#include "solver/position.h"

#include "app/analysis_controller.h"
#include "cli/options.h"
#include "cli/parallel_jobs.h"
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

constexpr cli::Option OptionTable[] = {
    {"--games", true}, {"--seed", true}, {"--pieces", true}, {"--review", false}};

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

// A random game as above that fills the board without a four, where one
// of a thousand tries does; else the longest of them.
std::string fullGame(std::mt19937_64& rng) {
    std::string longest;
    for (int attempt = 0; attempt < 1000 && longest.size() < Position::Cells; ++attempt) {
        std::string moves = randomGame(rng, Position::Cells);
        if (moves.size() > longest.size()) {
            longest = std::move(moves);
        }
    }
    return longest;
}

double percentile(std::vector<double> ms, double q) {
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
}

// Whether the game of `moves` ended with its last move.
bool ended(const std::string& moves) {
    if (moves.empty()) {
        return false;
    }
    const Position before = *Position::fromMoves(moves.substr(0, moves.size() - 1));
    return before.isWinningMove(moves.back() - '1') || moves.size() == Position::Cells;
}

// Hands the first `pieces` moves of `moves` over as the game window does, red first.
void handOver(AnalysisController& analysis, const std::string& moves, size_t pieces) {
    const std::string played = moves.substr(0, pieces);
    const bool over = ended(played);
    // After a game the side named is the one that moved last.
    analysis.follow(played, (pieces % 2 == 0) != over, over, true);
}

// Handles events until `done` holds.
template <typename Done> void waitFor(AnalysisController& analysis, const Done& done) {
    QEventLoop wait;
    const auto changed =
        QObject::connect(&analysis, &AnalysisController::reviewChanged, &wait, [&] {
            if (done()) {
                wait.quit();
            }
        });
    const auto shown = QObject::connect(&analysis, &AnalysisController::valuesShown, &wait, [&] {
        if (done()) {
            wait.quit();
        }
    });
    if (!done()) {
        wait.exec();
    }
    QObject::disconnect(changed);
    QObject::disconnect(shown);
}

int benchReview(int games, int seed) {
    QWidget game;
    std::map<int, std::vector<double>> toVerdict;
    std::map<int, std::vector<double>> toValues;
    std::vector<double> whole;
    std::vector<std::string> played;
    std::mt19937_64 rng(static_cast<uint64_t>(seed));
    for (int g = 0; g < games; ++g) {
        const std::string moves = fullGame(rng);
        played.push_back(moves);
        AnalysisController analysis(&game, std::nullopt);
        analysis.open();
        for (size_t pieces = 1; pieces <= moves.size(); ++pieces) {
            QElapsedTimer clock;
            clock.start();
            double verdictMs = -1;
            const int number = static_cast<int>(pieces);
            handOver(analysis, moves, pieces);
            waitFor(analysis, [&] {
                const MoveVerdict v = analysis.review().verdict(number);
                if (verdictMs < 0 && v.judgement && (!erred(v) || !v.better.empty())) {
                    verdictMs = clock.nsecsElapsed() / 1e6;
                }
                return verdictMs >= 0 && !analysis.computing();
            });
            toVerdict[number].push_back(verdictMs);
            toValues[number].push_back(clock.nsecsElapsed() / 1e6);
        }
    }
    for (const std::string& moves : played) {
        AnalysisController analysis(&game, std::nullopt);
        handOver(analysis, moves, moves.size());
        QElapsedTimer clock;
        clock.start();
        analysis.open();
        waitFor(analysis, [&] { return analysis.review().complete(); });
        whole.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("piece  moves  verdict ms: median    p95   values ms: median    p95\n");
    for (const auto& [number, ms] : toVerdict) {
        std::printf("%5d %6zu %19.1f %7.1f %18.1f %7.1f\n", number, ms.size(), percentile(ms, 0.5),
                    percentile(ms, 0.95), percentile(toValues[number], 0.5),
                    percentile(toValues[number], 0.95));
    }
    size_t full = 0;
    for (const std::string& moves : played) {
        full += moves.size() == Position::Cells;
    }
    std::printf("whole review of a finished game, fresh window (%zu games, %zu of 42 pieces): "
                "median %.1f ms, p95 %.1f ms, max %.1f ms\n",
                whole.size(), full, percentile(whole, 0.5), percentile(whole, 0.95),
                percentile(whole, 1.0));
    return 0;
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
        std::fprintf(stderr,
                     "usage: bench_analysis [--games N] [--seed S] [--pieces A-B]\n"
                     "       bench_analysis --review [--games N] [--seed S]\n%s\n",
                     problem.c_str());
        return args.help() ? 0 : 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (args.has("--review")) {
        return benchReview(games, seed);
    }
    QWidget game;
    AnalysisController analysis(&game, std::nullopt);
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
            analysis.follow(moves.substr(0, pieces), pieces % 2 == 0, false, true);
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
