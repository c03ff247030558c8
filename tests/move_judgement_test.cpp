// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A move judged against perfect play: every kind of judgement on positions
// whose scores the solver gives, as the analysis window's review asks them.

#include "solver/analysis_search.h"
#include "solver/move_judgement.h"
#include "solver/opening_database.h"
#include "solver/oracle.h"
#include "solver/position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stapelino::solver {
namespace {

struct JudgementCase {
    const char* moves; // the position before the move
    int col;           // 1..7
    Judgement judgement;
};

// The judgement the review gives from the solver's scores.
Judgement judged(Oracle& oracle, const Position& before, int col) {
    Position after(before);
    after.play(col);
    const Score best = oracle.score(before).value();
    const Score left = needsScoreLeft(before, col) ? oracle.score(after).value() : 0;
    return judge(best, moveScore(before, col, left));
}

TEST(MoveJudgement, EachKindOfMoveIsJudgedByTheSolversScores) {
    const std::vector<JudgementCase> cases = {
        {"", 4, Judgement::Best},          // the only winning first move
        {"", 3, Judgement::Mistake},       // a win given away to a draw
        {"", 1, Judgement::Blunder},       // a win given away to a loss
        {"43", 6, Judgement::Best},        // wins soonest
        {"43", 7, Judgement::Slower},      // wins too, but later
        {"3", 3, Judgement::Best},         // keeps the draw
        {"3", 1, Judgement::Mistake},      // a draw given away to a loss
        {"4453", 3, Judgement::Best},      // a loss put off longest
        {"4453", 1, Judgement::Slower},    // loses sooner
        {"121212", 1, Judgement::Best},    // the four at once
        {"121212", 7, Judgement::Blunder}, // leaves the opponent its four
        {"444444", 5, Judgement::Best},    // one of two best columns
    };
    Oracle oracle(OpeningDatabase::builtIn());
    for (const JudgementCase& c : cases) {
        const Position before = *Position::fromMoves(c.moves);
        EXPECT_EQ(judged(oracle, before, c.col - 1), c.judgement)
            << "\"" << c.moves << "\", column " << c.col;
    }
}

TEST(MoveJudgement, TheReviewsScoresAndBestColumnsAgreeWithTheOracle) {
    AnalysisSearch search("");
    Oracle oracle(OpeningDatabase::builtIn());
    for (const char* moves : {"", "43", "3", "4453", "121212", "4444433335566"}) {
        const Position pos = *Position::fromMoves(moves);
        const std::optional<Score> score = search.score(pos, {});
        ASSERT_TRUE(score.has_value()) << moves;
        EXPECT_EQ(*score, oracle.score(pos)) << moves;
        EXPECT_EQ(search.columnsScoring(pos, *score, {}), bestColumns(oracle.values(pos))) << moves;
    }
}

TEST(MoveJudgement, AStoppedReviewQuestionAnswersNothing) {
    AnalysisSearch search("");
    std::stop_source stop;
    stop.request_stop();
    // Past the database: a search is needed, and the stop cuts it short.
    const Position pos = *Position::fromMoves("4444433335566");
    EXPECT_FALSE(search.score(pos, stop.get_token()).has_value());
    EXPECT_FALSE(search.columnsScoring(pos, 0, stop.get_token()).has_value());
}

} // namespace
} // namespace stapelino::solver
