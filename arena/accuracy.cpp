// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/accuracy.h"

#include "cli/seeded_random.h"
#include "solver/board_conversion.h"
#include "solver/oracle.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace stapelino::arena {

using solver::Outcome;

// Measures how often each player's moves keep the value that perfect play gives the position, and
// prints the result as a table. measureAccuracy pairs each player as red with each as blue and
// hands the pairings to playAllSeries. Every thread counts into the rows of its own Judge while
// games are played, so the counting shares nothing, and sumOverThreads adds the rows up at the
// end. Rows stay in the order of `players` throughout, and formatAccuracy relies on getting the
// same list again to name them.
std::vector<AccuracyRow> measureAccuracy(const std::vector<PlayerId>& players, int games,
                                         const RunSettings& settings, cli::Console& console) {
    // The same games as --red P --blue OPPONENT with this seed; only the red
    // side's moves are judged.
    std::vector<Pairing> pairings;
    for (const PlayerId player : players) {
        for (const PlayerId opponent : players) {
            pairings.push_back({player, opponent, games});
        }
    }
    // Each thread judges with a search of its own; the judge's table is
    // made when the thread takes its first series.
    struct Judge {
        players::Lineup lineup;
        std::unique_ptr<solver::Oracle> oracle;
        std::vector<AccuracyRow> rows; // by player
    };
    const std::vector<Judge> judges = playAllSeries(
        pairings, settings, console,
        [&] {
            return Judge{players::Lineup(settings.setup),
                         std::make_unique<solver::Oracle>(*settings.setup.database,
                                                          settings.setup.tableSlots),
                         std::vector<AccuracyRow>(players.size())};
        },
        [&](const Series& series, Judge& judge) {
            const Pairing& pairing = pairings[series.pairing];
            // The inner loop above runs over opponents, so the quotient is red's index in
            // `players`, not its PlayerId. With 3 players, pairing 5 gives 5 / 3 = 1: the second
            // player as red against the third.
            AccuracyRow& row = judge.rows[series.pairing / players.size()];
            // Seeding per series, not per thread, keeps the games independent of which thread
            // happens to play them.
            cli::SeededRandom rng(series.seed);
            playSeries(judge.lineup[pairing.red], judge.lineup[pairing.blue], series.games, rng,
                       [&](const Match& match, int col) {
                           // Blue's moves are not lost: the same player is judged as red in
                           // pairings of its own.
                           if (match.toMove() != Side::Red) {
                               return;
                           }
                           // The position's outcome is its best column's:
                           // two questions, not seven.
                           const solver::Position pos =
                               solver::positionFromBoard(match.board(), Side::Red);
                           // `col` counts from 1, the oracle's columns from 0.
                           judgeMove(judge.oracle->outcome(pos).value(),
                                     judge.oracle->columnOutcome(pos, col - 1).value(), row);
                       });
        });
    return sumOverThreads(judges, &Judge::rows, players.size());
}

std::string formatAccuracy(const std::vector<PlayerId>& players,
                           const std::vector<AccuracyRow>& rows, int games) {
    std::string out = "Moves that keep the best value, from " + std::to_string(games) +
                      (games == 1 ? " game" : " games") +
                      " of each player against every player, every move judged\n\n";
    out += "player    judged  keep best  won positions  throw the win away\n";
    char line[128];
    // A player that never stood in a won position has a whole of 0 and shows 0.0% instead of
    // dividing by zero. The last column is a share of won positions, not of all: 3 thrown out of
    // 12 won prints 25.0%.
    auto share = [](int64_t part, int64_t whole) {
        return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
    };
    for (size_t p = 0; p < players.size(); ++p) {
        const AccuracyRow& row = rows[p];
        std::snprintf(line, sizeof line, "%-7s %8lld %9.1f%% %14lld %18.1f%%\n",
                      players::playerName(players[p]).c_str(),
                      static_cast<long long>(row.positions), share(row.kept, row.positions),
                      static_cast<long long>(row.won), share(row.thrown, row.won));
        out += line;
    }
    return out;
}

} // namespace stapelino::arena
