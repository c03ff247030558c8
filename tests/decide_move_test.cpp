// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/decide_move.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace stapelino {
namespace {

using test::position;
using test::ScriptedRandom;

// Six rows of seven cells, top row first, separated by slashes.
constexpr const char* EmptyBoard = "......./......./......./......./......./.......";
// Where each line stands in a decision's log block.
constexpr int LineSperre = 0, LineVorwahl = 1, LineVorwahl2 = 2, LineZufAus = 3, LinePermanent = 4,
              LineMove = 5;

// For decisions whose column does not depend on the random pick.
Decision decide(const char* board, Side player, int level, uint8_t carried = 7) {
    // A new generator with a fixed seed for each call keeps the decisions repeatable and
    // independent of the order in which tests run.
    Random rng(1);
    return decideMove(position(board), player, level, carried, rng);
}

// The seven per-column values of a log line, after its 11-character label.
std::vector<std::string> columnValues(const std::string& line) {
    std::vector<std::string> values;
    // The labels are padded to one width: "Zuf. aus" has 8 characters and " : " adds 3. A line
    // shorter than 11 characters would make substr throw.
    std::string rest = line.substr(11);
    size_t start = 0;
    while (true) {
        const size_t slash = rest.find('/', start);
        // After the last slash, find returns npos; the count is then far too large and substr cuts
        // it at the end of the text. The last value is therefore stored before the loop returns.
        // "0/0/0/-1/0/0/0" gives seven strings, with column 4 at index 3.
        values.push_back(rest.substr(start, slash - start));
        if (slash == std::string::npos) {
            return values;
        }
        start = slash + 1;
    }
}

// ---------------------------------------------------------------- strength

// One position per pass, each showing in the log only when that pass runs.
struct Probes {
    // Both the result of probe and the table of levels fill these by position, so the order has to
    // stay the same in all three places.
    bool twoMarks, gapMarks, windowScoring, danger, block, win;
};

// Decides one small position per pass, with red to move, and reads from the log whether that pass
// left its trace. The chosen column is ignored, because at many levels it depends on the random
// pick.
Probes probe(int level) {
    const auto has = [](const std::string& line, const char* text) {
        return line.find(text) != std::string::npos;
    };
    // Scores are numbers rather than -1 marks, so the scoring pass is recognised by any departure
    // from a line of zeros.
    constexpr const char* NoScores = "Vorwahl2 : 0/0/0/0/0/0/0";
    return {
        has(decide("......./......./......./......./......./..oo...", Side::Red, level)
                .log[LineVorwahl],
            "-1"),
        has(decide("......./......./......./......./......./.o.o...", Side::Red, level)
                .log[LineVorwahl],
            "-1"),
        decide(EmptyBoard, Side::Red, level).log[LineVorwahl2] != NoScores,
        has(decide("......./......./......./......./.ooo.../.xox...", Side::Red, level)
                .log[LineSperre],
            "-1"),
        has(decide("......./......./......./......./......./ooo....", Side::Red, level)
                .log[LinePermanent],
            "Merker2:-1"),
        has(decide("......./......./......./......./......./xxx....", Side::Red, level)
                .log[LinePermanent],
            "Merker1:-1"),
    };
}

TEST(ChooseMoveStrength, EachLevelRunsItsPasses) {
    struct Row {
        int level;
        Probes runs;
    };
    // Levels do not simply add passes: 2 looks for gaps only, 3 to 5 for adjacent pairs only, 6
    // and 7 for both, and 8 replaces both with window scoring. The rows for -1 and 9 pin down that
    // a level outside 0 to 8 runs no pass at all.
    const Row rows[] = {
        {-1, {false, false, false, false, false, false}},
        {0, {false, false, false, false, false, false}},
        {1, {false, false, false, false, false, true}},
        {2, {false, true, false, false, false, true}},
        {3, {true, false, false, false, false, true}},
        {4, {true, false, false, false, false, true}},
        {5, {true, false, false, false, true, true}},
        {6, {true, true, false, false, true, true}},
        {7, {true, true, false, true, true, true}},
        {8, {false, false, true, true, true, true}},
        {9, {false, false, false, false, false, false}},
    };
    for (const Row& row : rows) {
        const Probes seen = probe(row.level);
        EXPECT_EQ(seen.twoMarks, row.runs.twoMarks) << "level " << row.level;
        EXPECT_EQ(seen.gapMarks, row.runs.gapMarks) << "level " << row.level;
        EXPECT_EQ(seen.windowScoring, row.runs.windowScoring) << "level " << row.level;
        EXPECT_EQ(seen.danger, row.runs.danger) << "level " << row.level;
        EXPECT_EQ(seen.block, row.runs.block) << "level " << row.level;
        EXPECT_EQ(seen.win, row.runs.win) << "level " << row.level;
    }
}

TEST(ChooseMoveStrength, LevelsThreeAndFourChooseAlike) {
    const char* boards[] = {
        EmptyBoard,
        "......./......./......./......./......./..oo...",
        "......./......./......./......./.ooo.../.xox...",
        "......./......./......./..o..x./..o..x./..o..x.",
        "......./......./...o.../...xo../...xxo./...oxx.",
    };
    for (const char* board : boards) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            // Two generators with the same seed let both levels see the same numbers; sharing one
            // would give the second decision different draws.
            Random rng3(seed);
            Random rng4(seed);
            const Decision three = decideMove(position(board), Side::Blue, 3, 5, rng3);
            const Decision four = decideMove(position(board), Side::Blue, 4, 5, rng4);
            EXPECT_EQ(three.col, four.col) << board << " seed " << seed;
            // The loop stops before LineMove, which prints the level and so differs between the
            // two decisions.
            for (int line = LineSperre; line <= LinePermanent; ++line) {
                EXPECT_EQ(three.log[line], four.log[line]) << board << " seed " << seed;
            }
            // One more draw from each generator shows whether both decisions used up equally many
            // numbers. The wide range makes a chance match after unequal use very unlikely.
            EXPECT_EQ(rng3.below(1 << 30), rng4.below(1 << 30)) << "same draws used";
        }
    }
}

// ---------------------------------------------------------------- the log

// Every column is a candidate, so the first number drawn is the move.
TEST(ChooseMoveLog, FirstMoveAfterStartAtLevelZero) {
    // A drawn number is the column less one, so 0, 2 and 6 stand for columns 1, 3 and 7.
    for (const int draw : {0, 2, 6}) {
        ScriptedRandom rng{draw};
        const Decision decision = decideMove(position(EmptyBoard), Side::Red, 0, 7, rng);
        const int col = draw + 1;
        EXPECT_EQ(decision.col, col);
        EXPECT_EQ(decision.row, 6);
        // The Permanent line keeps the column carried in, 7, because no forced column was found,
        // while the Zug line shows the one played. With draw 2 they read X:7 and X:3.
        const LogBlock expected = {
            "Sperre   : 0/0/0/0/0/0/0",
            "Vorwahl  : 0/0/0/0/0/0/0",
            "Vorwahl2 : 0/0/0/0/0/0/0",
            "Zuf. aus : -1/-1/-1/-1/-1/-1/-1",
            "Permanent: X:7 / Merker1:0 / Merker2:0",
            "Zug      : X:" + std::to_string(col) + "   Spieler:1   Level:0",
            "------------------------------------------------",
        };
        EXPECT_EQ(decision.log, expected) << "column " << col;
    }
}

TEST(ChooseMoveLog, BlueBlockAtLevelFive) {
    // The carried column is 2, so X:4 in the log can only come from the block test.
    const Decision decision =
        decide("......./......./......./......./......./xxx....", Side::Blue, 5, 2);
    EXPECT_EQ(decision.log[LinePermanent], "Permanent: X:4 / Merker1:0 / Merker2:-1");
    EXPECT_EQ(decision.log[LineMove], "Zug      : X:4   Spieler:2   Level:5");
}

// ---------------------------------------------------------------- forced columns

TEST(ChooseMoveForced, WinGoesBeforeBlock) {
    // Both threes stand on the bottom row, so either column would take its next piece in row 3:
    // column 3 blocks blue, column 6 wins for red.
    const char* board = "......./......./......./..o..x./..o..x./..o..x.";
    for (int level = 1; level <= 8; ++level) {
        const Decision decision = decide(board, Side::Red, level);
        EXPECT_EQ(decision.col, 6) << "level " << level;
        EXPECT_EQ(decision.row, 3) << "level " << level;
        // From level 5 the block test has run too, and its flag stays set although the win has
        // replaced its column.
        EXPECT_EQ(decision.log[LinePermanent], level >= 5
                                                   ? "Permanent: X:6 / Merker1:-1 / Merker2:-1"
                                                   : "Permanent: X:6 / Merker1:-1 / Merker2:0")
            << "level " << level;
    }
}

// Columns 2 and 5 both complete a four for red. Level 1 runs the win test but no block test.
TEST(ChooseMoveForced, LowerOfTwoWinningColumns) {
    EXPECT_EQ(decide("......./......./......./.x..x../.x..x../.x..x..", Side::Red, 1).col, 2);
}

// Blue's rows 5 and 6 both lack column 4: red must block at (4,6), although
// that opens (4,5) to blue, so the danger filter has dropped column 4.
TEST(ChooseMoveForced, PlayedEvenWhenFilteredOut) {
    for (const int level : {7, 8}) {
        const Decision decision =
            decide("......./......./......./......./ooo..../ooo....", Side::Red, level);
        EXPECT_EQ(decision.col, 4);
        EXPECT_EQ(decision.row, 6);
        EXPECT_EQ(decision.log[LineSperre], "Sperre   : 0/0/0/-1/0/0/0");
        // Index 3 is column 4. It is no candidate and is still played, so a forced column must not
        // be checked against the candidates.
        EXPECT_EQ(columnValues(decision.log[LineZufAus])[3], "0") << decision.log[LineZufAus];
        EXPECT_EQ(decision.log[LinePermanent], "Permanent: X:4 / Merker1:0 / Merker2:-1");
        EXPECT_EQ(decision.log[LineMove],
                  "Zug      : X:4   Spieler:1   Level:" + std::to_string(level));
    }
}

TEST(ChooseMoveForced, DrawsNoRandomNumber) {
    // The script is empty, so the forced column has to be returned without asking for a number.
    ScriptedRandom none{};
    const Decision decision = decideMove(
        position("......./......./......./......./......./ooo...."), Side::Red, 5, 7, none);
    EXPECT_EQ(decision.col, 4);
}

// ---------------------------------------------------------------- candidates

// Only column 4 is open, and dropping there opens (4,3) to blue's row.
TEST(ChooseMoveCandidates, SingleOpenColumnIsPlayedAtEveryLevel) {
    // Column 4 holds two pieces, so the next lands in row 4. Above it, (4,3) would join blue's
    // pieces in columns 5 to 7 of row 3.
    const char* board = "xox.xox/oxo.oxo/xox.ooo/oxo.xox/xoxxoxo/oxooxox";
    for (int level = 0; level <= 8; ++level) {
        const Decision decision = decide(board, Side::Red, level);
        EXPECT_EQ(decision.col, 4) << "level " << level;
        EXPECT_EQ(decision.row, 4) << "level " << level;
        EXPECT_EQ(decision.log[LineZufAus], "Zuf. aus : 0/0/0/-1/0/0/0") << "level " << level;
        // From level 7 column 4 is marked as dangerous, yet the candidate line above still lists
        // it: the filter must not remove the last column that can be played.
        EXPECT_EQ(decision.log[LineSperre],
                  level >= 7 ? "Sperre   : 0/0/0/-1/0/0/0" : "Sperre   : 0/0/0/0/0/0/0")
            << "level " << level;
    }
}

// Column 4 is the only candidate: the pick passes over every other column.
TEST(ChooseMoveCandidates, LevelEightOpensInTheMiddle) {
    // These numbers offer columns 1, 2, 3, 5, 6 and 7 before 4, so accepting any of them too early
    // fails the test.
    ScriptedRandom rng{0, 1, 2, 4, 5, 6, 3};
    EXPECT_EQ(decideMove(position(EmptyBoard), Side::Blue, 8, 7, rng).col, 4);
}

// Column 4 is preselected (between blue's (3,6) and (5,6)) and a danger
// column (blue's (3,6), (5,4), (6,3) meet at (4,5)). At level 7 the danger
// filter drops it, its preference goes with it, and every other column stays.
TEST(ChooseMoveCandidates, DroppedDangerColumnTakesItsPreferenceAlong) {
    const char* board = "......./......./.....o./....ox./....xx./..o.ox.";
    // Level 6 looks for gaps but not for danger, which leaves the preselected column as the only
    // candidate.
    const Decision atSix = decide(board, Side::Red, 6);
    EXPECT_EQ(atSix.col, 4);
    EXPECT_EQ(atSix.log[LineZufAus], "Zuf. aus : 0/0/0/-1/0/0/0");

    const Decision atSeven = decide(board, Side::Red, 7);
    EXPECT_EQ(atSeven.log[LineSperre], "Sperre   : 0/0/0/-1/0/0/0");
    // The preselection is logged as it was found; only the candidate line shows that column 4 was
    // dropped.
    EXPECT_EQ(atSeven.log[LineVorwahl], "Vorwahl  : 0/0/0/-1/0/0/0");
    EXPECT_EQ(atSeven.log[LineZufAus], "Zuf. aus : -1/-1/-1/0/-1/-1/-1");
}

// ---------------------------------------------------------------- the random pick

struct UniformCase : test::NamedCase {
    const char* board;
    int level;
    // Columns that may be picked. Their number less one must be a key of the table of critical
    // values in the test, so a case with four candidates would first need an entry for 3.
    std::set<int> candidates;
};

class RandomPick : public ::testing::TestWithParam<UniformCase> {};

// Seeded, so the outcome is fixed; the bound is the chi-square value that a
// uniform pick exceeds with a chance of 1 in 1000.
TEST_P(RandomPick, IsUniformOverTheCandidates) {
    const UniformCase& c = GetParam();
    const std::map<size_t, double> criticalByFreedom = {
        {1, 10.83}, {2, 13.82}, {4, 18.47}, {5, 20.52}};
    // The expected count for each candidate; five candidates make 4000 decisions.
    const int perCandidate = 800;
    const int draws = perCandidate * static_cast<int>(c.candidates.size());
    const Board board = position(c.board);
    // One generator serves all draws. Seeding it anew inside the loop would repeat the same pick
    // each time.
    Random rng(20240611);
    std::map<int, int> counts;
    for (int k = 0; k < draws; ++k) {
        ++counts[decideMove(board, Side::Red, c.level, 7, rng).col];
    }
    double chiSquare = 0;
    for (const auto& [col, count] : counts) {
        EXPECT_TRUE(c.candidates.count(col)) << "picked column " << col;
        // Sums the squared deviation over the expected count. With two candidates picked 830 and
        // 770 times, each adds 900 / 800, giving 2.25, well under the bound of 10.83. The
        // conversion to double keeps the fractions.
        chiSquare += double(count - perCandidate) * (count - perCandidate) / perCandidate;
    }
    // A candidate that was never picked has no entry in counts and adds nothing to the sum above,
    // so only this comparison notices it.
    EXPECT_EQ(counts.size(), c.candidates.size());
    EXPECT_LT(chiSquare, criticalByFreedom.at(c.candidates.size() - 1));
}

// In the first two boards columns 2 and 5 are full, and level 12 runs no pass, so it must pick
// like level 0. For TiedBestScores only the full column 4 holds pieces; the board is its own
// mirror image, so columns 3 and 5 score alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomPick,
    ::testing::Values(
        UniformCase{"OpenColumnsAtLevelZero",
                    ".x..x../.o..o../.x..x../.o..o../.x..x../.o..o..",
                    0,
                    {1, 3, 4, 6, 7}},
        UniformCase{"OpenColumnsAtUnknownLevel",
                    ".x..x../.o..o../.x..x../.o..o../.x..x../.o..o..",
                    12,
                    {1, 3, 4, 6, 7}},
        UniformCase{
            "PreselectedColumns", "......./......./......./......./......./..oo...", 3, {2, 5}},
        UniformCase{"TiedBestScores", "...x.../...o.../...x.../...o.../...x.../...o...", 8, {3, 5}},
        UniformCase{"AllButTheDangerColumn",
                    "......./......./.....o./....ox./....xx./..o.ox.",
                    7,
                    {1, 2, 3, 5, 6, 7}}),
    test::CaseName());

} // namespace
} // namespace stapelino
