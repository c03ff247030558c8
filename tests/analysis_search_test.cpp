// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis window's search on its own, without the window and its waits.

#include "solver/analysis_search.h"
#include "solver/oracle.h"
#include "solver/position.h"
#include "solver/value.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <random>
#include <stop_token>
#include <vector>

using namespace stapelino::solver;

namespace {

// The positions of a seeded random game from `fromPieces` on, in which
// nobody completes a four while another move is left.
std::vector<Position> gamePositions(uint64_t seed, int fromPieces) {
    std::mt19937_64 rng(seed);
    std::vector<Position> positions;
    Position pos;
    while (pos.moveCount() < Position::Cells) {
        std::vector<int> open;
        for (int col = 0; col < Position::Width; ++col) {
            if (pos.canPlay(col) && !pos.isWinningMove(col)) {
                open.push_back(col);
            }
        }
        if (open.empty()) {
            break;
        }
        if (pos.moveCount() >= fromPieces) {
            positions.push_back(pos);
        }
        pos.play(open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng)]);
    }
    return positions;
}

// What one run handed on, column by column, and how often.
struct Heard {
    std::mutex mutex; // the calls come from the solver's threads, one at a time
    ColumnOutcomes outcomes;
    ColumnValues values;
    int calls[2][Position::Width] = {};

    void outcome(int col, Outcome outcome) {
        const std::lock_guard lock(mutex);
        outcomes[col] = outcome;
        ++calls[0][col];
    }
    void value(int col, ColumnValue value) {
        const std::lock_guard lock(mutex);
        values[col] = value;
        ++calls[1][col];
    }
};

} // namespace

// Every outcome and every exact value the search hands on is the one the
// commands' questions give, each column once, and a finished run says so:
// over positions of games from the opening database's depth to the end,
// with the table kept between the moves as in a game.
TEST(AnalysisSearch, HandsOnWhatTheOracleAnswersEachColumnOnce) {
    AnalysisSearch search("");
    Oracle oracle(OpeningDatabase::builtIn(), TranspositionTable::MinSlots);
    for (const uint64_t seed : {3, 4}) {
        for (const Position& pos : gamePositions(seed, 8)) {
            Heard heard;
            EXPECT_TRUE(search.run(
                pos, {}, [&](int col, Outcome outcome) { heard.outcome(col, outcome); },
                [&](int col, ColumnValue value) { heard.value(col, value); }));
            EXPECT_EQ(heard.outcomes, oracle.outcomes(pos))
                << "seed " << seed << " pieces " << pos.moveCount();
            EXPECT_EQ(heard.values, oracle.values(pos))
                << "seed " << seed << " pieces " << pos.moveCount();
            for (int col = 0; col < Position::Width; ++col) {
                const int once = pos.canPlay(col) ? 1 : 0;
                EXPECT_EQ(heard.calls[0][col], once) << "col " << col;
                EXPECT_EQ(heard.calls[1][col], once) << "col " << col;
            }
        }
    }
    EXPECT_TRUE(search.holdsTable());
    search.release();
    EXPECT_FALSE(search.holdsTable());
}

// A stop request ends a run with false and nothing more handed on after
// it but what needs no search: requested as the first outcome comes in
// (on whichever thread hands it on), or before the run, in positions whose
// columns all need a search.
TEST(AnalysisSearch, AStopRequestEndsTheRunWithFalse) {
    AnalysisSearch search("");
    Oracle oracle(OpeningDatabase::builtIn(), TranspositionTable::MinSlots);
    int asked = 0;
    for (const Position& pos : gamePositions(5, 13)) {
        if (pos.moveCount() > 22 || oracle.solver().knownOutcome(pos)) {
            continue;
        }
        for (const bool before : {false, true}) {
            std::stop_source source;
            if (before) {
                source.request_stop();
            }
            std::atomic<int> outcomes = 0;
            std::atomic<int> values = 0;
            EXPECT_FALSE(search.run(
                pos, source.get_token(),
                [&](int, Outcome) {
                    ++outcomes;
                    source.request_stop();
                },
                [&](int, ColumnValue) { ++values; }))
                << "pieces " << pos.moveCount() << (before ? " stopped before" : "");
            EXPECT_EQ(values, 0);
        }
        ++asked;
    }
    EXPECT_GE(asked, 3);
}
