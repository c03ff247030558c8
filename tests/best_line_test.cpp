// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/best_line.h"
#include "solver/opening_database.h"
#include "solver/oracle.h"
#include "solver/position.h"
#include "solver/value.h"

#include <gtest/gtest.h>

#include <random>
#include <stop_token>
#include <string>
#include <vector>

using namespace stapelino::solver;

namespace {

// The tests share one oracle, so its table is set up once, on first use, instead of for every
// parameter.
Oracle& oracle() {
    static Oracle shared(OpeningDatabase::builtIn(), TranspositionTable::DefaultSlots, 2);
    return shared;
}

// A game of `pieces` random moves, none of which ends it, as a move list.
std::string randomGame(std::mt19937& random, int pieces) {
    // A game that would end too early is dropped and a new one begun from the empty board. The
    // number of pieces must not exceed the 42 cells, or no column would be left to play.
    while (true) {
        Position pos;
        std::string moves;
        while (static_cast<int>(moves.size()) < pieces) {
            const int col = static_cast<int>(random() % Position::Width);
            // A full column costs only another draw of the generator.
            if (!pos.canPlay(col)) {
                continue;
            }
            if (pos.isWinningMove(col)) {
                break;
            }
            pos.play(col);
            moves.push_back(static_cast<char>('1' + col));
        }
        // False after the break above, which leaves the list too short.
        if (static_cast<int>(moves.size()) == pieces) {
            return moves;
        }
    }
}

std::vector<std::string> positions() {
    // Two drawn positions among them, found by the solver in random games.
    std::vector<std::string> list = {
        "", "4", "4453", "1111112", "44444435", "43771717211115", "4763243445523733143452711"};
    // The fixed seed yields the same games, and so the same test names, in every run.
    std::mt19937 random(29);
    for (const int pieces : {12, 15, 18, 22, 26, 30, 34, 38}) {
        list.push_back(randomGame(random, pieces));
    }
    return list;
}

class BestLine : public testing::TestWithParam<std::string> {};

TEST_P(BestLine, EveryMoveIsBestAndTheGameEndsAsTheScorePromised) {
    Position pos = Position::fromMoves(GetParam()).value();
    const ColumnValues start = oracle().values(pos);
    // bestColumns counts columns from 1, while the values are indexed from 0.
    const ColumnValue promised = *start[bestColumns(start).front() - 1];
    const int piecesBefore = pos.moveCount();

    const std::optional<std::vector<int>> line = bestLine(oracle(), pos);
    ASSERT_TRUE(line);
    ASSERT_FALSE(line->empty());
    for (size_t i = 0; i < line->size(); ++i) {
        const int col = (*line)[i];
        // Asked again after every move, so each side's moves are judged in the position it
        // actually faces.
        const std::vector<int> best = bestColumns(oracle().values(pos));
        ASSERT_NE(std::find(best.begin(), best.end(), col + 1), best.end())
            << "move " << i + 1 << " of the line, column " << col + 1;
        const bool last = i + 1 == line->size();
        // Only the last move ends the game.
        EXPECT_EQ(pos.isWinningMove(col) || pos.moveCount() + 1 == Position::Cells, last)
            << "move " << i + 1;
        // The last move is left unplayed, so that the checks below can still ask whether it wins.
        if (!last) {
            pos.play(col);
        }
    }
    const int length = static_cast<int>(line->size());
    switch (promised.outcome) {
    case Outcome::Win:
        // n counts the winner's own pieces. A win in 3 takes three of them and two replies, so 5
        // moves.
        EXPECT_EQ(length, 2 * promised.n - 1);
        EXPECT_TRUE(pos.isWinningMove(line->back()));
        break;
    case Outcome::Loss:
        // Here the other side makes the last move: a loss in 2 takes two moves from each side, so
        // 4.
        EXPECT_EQ(length, 2 * promised.n);
        EXPECT_TRUE(pos.isWinningMove(line->back()));
        break;
    case Outcome::Draw:
        // A draw is only reached when the board is full.
        EXPECT_EQ(piecesBefore + length, Position::Cells);
        EXPECT_FALSE(pos.isWinningMove(line->back()));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(SeededAndHandPositions, BestLine, testing::ValuesIn(positions()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The empty move list gets a word of its own to keep its test name
                             // readable.
                             return "moves_" + (info.param.empty() ? "none" : info.param);
                         });

TEST(BestLineStop, AStopRequestedBeforeIsNothingOrTheWholeLine) {
    std::mt19937 random(5);
    int stopped = 0;
    for (int i = 0; i < 6; ++i) {
        const Position pos = Position::fromMoves(randomGame(random, 20)).value();
        std::stop_source stop;
        stop.request_stop();
        const std::optional<std::vector<int>> cut = bestLine(oracle(), pos, stop.get_token());
        // Either result is allowed, but a line that does come back must equal the one found
        // without a stop, never a shortened one.
        if (cut) {
            EXPECT_EQ(*cut, bestLine(oracle(), pos).value());
        } else {
            ++stopped;
        }
    }
    // At least one of the six searches must give up, or the stop token could be ignored unnoticed.
    EXPECT_GT(stopped, 0);
}

} // namespace
