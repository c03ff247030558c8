// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The public face of libstapelino-solver, checked against perfect play's own
// answers.

#include <stapelino/solver.h>

#include "solver/opening_database.h"
#include "solver/oracle.h"
#include "solver/position.h"
#include "solver/value.h"

#include <gtest/gtest.h>

#include <random>
#include <stop_token>
#include <string>
#include <vector>

namespace perfect = stapelino::perfect;
namespace solver = stapelino::solver;

namespace {

perfect::Solver& library() {
    static perfect::Solver shared({.threads = 2});
    return shared;
}

solver::Oracle& oracle() {
    static solver::Oracle shared(solver::OpeningDatabase::builtIn(),
                                 solver::TranspositionTable::DefaultSlots, 2);
    return shared;
}

// Move lists of seeded random games of 12 to 30 pieces that nobody has won,
// and a few by hand.
std::vector<std::string> moveLists() {
    std::vector<std::string> lists = {"", "4", "4453", "1111112", "7777776666665"};
    std::mt19937 random(11);
    while (lists.size() < 14) {
        const int pieces = 12 + static_cast<int>(random() % 19);
        solver::Position pos;
        std::string moves;
        while (static_cast<int>(moves.size()) < pieces) {
            const int col = static_cast<int>(random() % perfect::Width);
            if (!pos.canPlay(col) || pos.isWinningMove(col)) {
                break;
            }
            pos.play(col);
            moves.push_back(static_cast<char>('1' + col));
        }
        if (static_cast<int>(moves.size()) == pieces) {
            lists.push_back(moves);
        }
    }
    return lists;
}

std::vector<int> columnsOf(const std::string& moves) {
    std::vector<int> columns;
    for (const char c : moves) {
        columns.push_back(c - '1');
    }
    return columns;
}

class Library : public testing::TestWithParam<std::string> {};

TEST_P(Library, EveryFormOfAPositionIsTheSame) {
    const perfect::Position byMoves = perfect::Position::fromMoves(GetParam());
    const std::vector<int> columns = columnsOf(GetParam());
    EXPECT_EQ(perfect::Position::fromColumns(columns), byMoves);
    EXPECT_EQ(perfect::Position::fromRows(byMoves.rows()), byMoves);
    EXPECT_EQ(perfect::Position::parse(byMoves.rows()), byMoves);
    EXPECT_EQ(perfect::Position::parse(" " + GetParam() + "\n"), byMoves);
    EXPECT_EQ(byMoves.pieces(), static_cast<int>(GetParam().size()));
    EXPECT_EQ(byMoves.toMove(),
              GetParam().size() % 2 == 0 ? perfect::Player::Red : perfect::Player::Blue);
    perfect::Position played;
    for (const int col : columns) {
        played = played.after(col);
    }
    EXPECT_EQ(played, byMoves);
}

TEST_P(Library, ScoresAreThoseOfPerfectPlayInTheFieldsConvention) {
    const perfect::Position pos = perfect::Position::fromMoves(GetParam());
    const solver::Position inside = *solver::Position::fromMoves(GetParam());
    const solver::ColumnValues values = oracle().values(inside);
    const perfect::ColumnScores scores = library().scores(pos);
    const perfect::ColumnOutcomes outcomes = library().outcomes(pos);
    const int p = pos.pieces();
    for (int col = 0; col < perfect::Width; ++col) {
        SCOPED_TRACE("column " + std::to_string(col));
        ASSERT_EQ(scores[col].has_value(), values[col].has_value());
        ASSERT_EQ(outcomes[col].has_value(), values[col].has_value());
        EXPECT_EQ(pos.canPlay(col), values[col].has_value());
        if (!values[col]) {
            continue;
        }
        const solver::ColumnValue v = *values[col];
        // The conversion the header promises, from the command's "win N".
        const int expected = v.outcome == solver::Outcome::Win    ? 22 - p / 2 - v.n
                             : v.outcome == solver::Outcome::Loss ? -(22 - (p + 1) / 2 - v.n)
                                                                  : 0;
        EXPECT_EQ(*scores[col], expected);
        EXPECT_EQ(*scores[col], solver::scoreOfColumnValue(v, p));
        EXPECT_EQ(perfect::distance(*scores[col], p), v.n);
        EXPECT_EQ(static_cast<int>(*outcomes[col]), (expected > 0) - (expected < 0));
        EXPECT_EQ(pos.winsAt(col), v.outcome == solver::Outcome::Win && v.n == 1);
    }
    std::vector<int> best;
    for (const int col : solver::bestColumns(values)) {
        best.push_back(col - 1);
    }
    EXPECT_EQ(library().bestMoves(pos), best);
    EXPECT_EQ(library().value(pos), *scores[best.front()]);
    EXPECT_EQ(library().value(pos), oracle().score(inside));
    const std::vector<int> line = library().bestLine(pos);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.front(), best.front());
}

INSTANTIATE_TEST_SUITE_P(SeededAndHandPositions, Library, testing::ValuesIn(moveLists()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return "moves_" + (info.param.empty() ? "none" : info.param);
                         });

TEST(LibraryPositions, NoPositionToPlayIsRefusedNamingWhy) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"48", "move 2: '8' is not a column 1 to 7"},
        {"4444444", "move 7: column 4 is full"},
        {"12121212", "move 8 comes after a line of four of red"},
        {"1212121", "line of four of red"},
        {"......./......./......./......./......./...x..", "not 6 rows of 7 cells"},
        {"......./......./......./......./...x.../.......", "floats"},
        {"......./......./......./......./......./xx.....", "2 red and 0 blue"},
        {"......./......./......./......./......./...y...", "unknown character 'y'"},
        {"......./......./......./......./......./oooo.xxxxx", "more than 7 cells"},
        {"......./......./......./......./ooo..../xxxx...", "line of four of red"},
        {"......./......./......./......./......./.......x/.......", "more than 7"},
        {"oxxooox/xooxxxo/oooxoxo/xxoxooo/xoxoxxx/xxooxox", "no open column"},
    };
    for (const Case& c : cases) {
        try {
            (void)perfect::Position::parse(c.text);
            ADD_FAILURE() << c.text << " was taken";
        } catch (const perfect::PositionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.text << ": " << error.what();
        }
    }
    const std::vector<int> notAColumn = {3, 7};
    EXPECT_THROW((void)perfect::Position::fromColumns(notAColumn), perfect::PositionError);
    const perfect::Position pos = perfect::Position::fromMoves("1111112");
    EXPECT_THROW((void)pos.after(0), perfect::PositionError);  // full
    EXPECT_THROW((void)pos.after(-1), perfect::PositionError); // no column
    EXPECT_THROW((void)perfect::Position::fromMoves("445566").after(6), perfect::PositionError);
}

TEST(LibraryMany, ScoresManyIsScoresOneByOne) {
    std::vector<perfect::Position> positions;
    for (const std::string& moves : moveLists()) {
        positions.push_back(perfect::Position::fromMoves(moves));
    }
    const std::vector<perfect::ColumnScores> many = library().scoresMany(positions);
    ASSERT_EQ(many.size(), positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(many[i], library().scores(positions[i])) << positions[i].rows();
    }
}

TEST(LibraryStop, AStoppedQuestionLeavesColumnsUnknownButNeverWrong) {
    std::stop_source stop;
    stop.request_stop();
    perfect::Solver limited({.threads = 1, .timeLimit = std::chrono::milliseconds(1)});
    for (const std::string& moves : moveLists()) {
        const perfect::Position pos = perfect::Position::fromMoves(moves);
        const perfect::ColumnScores exact = library().scores(pos);
        for (perfect::Solver* asked : {&library(), &limited}) {
            const perfect::ColumnScores cut =
                asked == &limited ? asked->scores(pos) : asked->scores(pos, stop.get_token());
            for (int col = 0; col < perfect::Width; ++col) {
                EXPECT_TRUE(!cut[col] || cut[col] == exact[col]) << moves << " column " << col;
            }
        }
        try {
            EXPECT_EQ(library().value(pos, stop.get_token()), library().value(pos));
        } catch (const perfect::Stopped&) {
        }
    }
}

} // namespace
