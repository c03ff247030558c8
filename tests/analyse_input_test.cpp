// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis command's parts that need no process: options, positions in
// both forms and the text of perfect play's answers.

#include "analyse/column_answer.h"
#include "analyse/options.h"
#include "analyse/position_text.h"
#include "analyse/solve_text.h"
#include "byte_source.h"
#include "game/notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace stapelino {
namespace {

// Feeds argument lists, position texts and hand-made column answers to the analysis command's
// functions and compares the results field by field or character by character. The tests follow
// the order of a run: parseOptions and setUpAnalysis turn arguments into a task, readPosition and
// taskFor turn a text into a board and a side to move, and columnsReport, batchLine and jsonLine
// write the answer. No solver runs here, since answerOf builds the answers from fixed values. In
// board texts the rows go from top to bottom, with x for red and o for blue.
constexpr const char* EmptyBoard = "......./......./......./......./......./.......";
// Red threatens to complete the bottom row in column 4; blue has no three.
constexpr const char* RedThreeLeft = "......./......./......./......./......./xxx.oo.";

// ---------------------------------------------------------------------------
// Options that are accepted

struct AcceptedCase {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation,
    // so it must be unique among the cases and hold only letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    AnalyseMode mode;
    std::optional<Side> player;
    int level;
    // 7 when the option is left out; otherwise the number as typed, so --last-col=1 gives 1.
    uint8_t lastCol;
    // Optional because 0 is a seed like the others: --seed=0 must arrive as a set value of 0, not
    // as no seed.
    std::optional<uint64_t> seed;
    int repeat;
    std::string position;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// AcceptedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.name;
}

class AcceptedOptions : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedOptions, LandInTheirFields) {
    const AcceptedCase& c = GetParam();
    const ParsedOptions parsed = parseOptions(c.args);
    // Stops the case here if the options were refused, with the parser's own message, rather than
    // adding a mismatch for each field.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_FALSE(parsed.options.help);
    EXPECT_EQ(parsed.options.mode, c.mode);
    EXPECT_EQ(parsed.options.player, c.player);
    EXPECT_EQ(parsed.options.level, c.level);
    EXPECT_EQ(parsed.options.lastCol, c.lastCol);
    EXPECT_EQ(parsed.options.seed, c.seed);
    EXPECT_EQ(parsed.options.repeat, c.repeat);
    EXPECT_EQ(parsed.options.position, c.position);
}

// The values after the arguments are in the order of the struct's fields: mode, player, level,
// lastCol, seed, repeat, position. A bare 0 in the seed's place is a set seed, while {} or nullopt
// means none. The largest seed is 2^64 - 1, the last one a uint64_t holds, and 007 must be read as
// decimal 7. A lone dash is a position although it begins like an option.
INSTANTIATE_TEST_SUITE_P(
    Analyse, AcceptedOptions,
    testing::Values(
        AcceptedCase{"OnlyRequiredGivesDefaults",
                     {"--player", "red", "--level", "0", EmptyBoard},
                     AnalyseMode::Play,
                     Side::Red,
                     0,
                     7,
                     std::nullopt,
                     1,
                     EmptyBoard},
        AcceptedCase{"EverythingWithEqualsAndPositionFirst",
                     {RedThreeLeft, "--level=8", "--player=blue", "--last-col=1", "--seed=0",
                      "--repeat=1000"},
                     AnalyseMode::Play,
                     Side::Blue,
                     8,
                     1,
                     0,
                     1000,
                     RedThreeLeft},
        AcceptedCase{"LargestSeedAndSeparateValues",
                     {"--seed", "18446744073709551615", "--player", "blue", "--last-col", "5",
                      "--repeat", "3", "--level", "4", EmptyBoard},
                     AnalyseMode::Play,
                     Side::Blue,
                     4,
                     5,
                     18446744073709551615ULL,
                     3,
                     EmptyBoard},
        AcceptedCase{"LeadingZerosAreDigitsToo",
                     {"--player", "red", "--level", "007", "--seed", "00", "4453"},
                     AnalyseMode::Play,
                     Side::Red,
                     7,
                     7,
                     0,
                     1,
                     "4453"},
        AcceptedCase{"DashReadsStandardInput",
                     {"--player", "red", "--level", "7", "-"},
                     AnalyseMode::Play,
                     Side::Red,
                     7,
                     7,
                     std::nullopt,
                     1,
                     "-"},
        AcceptedCase{
            "SolveNeedsNoPlayer", {"--solve", "4453"}, AnalyseMode::Solve, {}, 0, 7, {}, 1, "4453"},
        AcceptedCase{"SolveAfterPositionWithPlayer",
                     {"-", "--player=blue", "--solve"},
                     AnalyseMode::Solve,
                     Side::Blue,
                     0,
                     7,
                     {},
                     1,
                     "-"}),
    [](const testing::TestParamInfo<AcceptedCase>& info) { return info.param.name; });

// The search's threads and table are taken as given, and left at 0 (every
// core, the default table) when not.
TEST(AnalyseOptions, ThreadsAndTableLandInTheirFields) {
    // One option takes its value as the next argument and the other after an equals sign, so both
    // spellings are covered. The position at the end must not be swallowed as a value.
    const ParsedOptions given =
        parseOptions({"--solve", "--threads", "3", "--table=262144", "4453"});
    ASSERT_TRUE(given.ok()) << given.error;
    EXPECT_EQ(given.options.threads, 3);
    EXPECT_EQ(given.options.tableSlots, 262144u);
    const ParsedOptions plain = parseOptions({"--outcomes", "4453"});
    ASSERT_TRUE(plain.ok()) << plain.error;
    EXPECT_EQ(plain.options.threads, 0);
    EXPECT_EQ(plain.options.tableSlots, 0u);
}

// The third list holds an unknown option and ends with -h, so the parser may not give up at the
// first error: a later request for help still has to turn the result into an accepted one.
TEST(AnalyseOptions, HelpWinsOverEverythingElse) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"-h"},
                                               {"--level", "99", "--bogus", "-h"},
                                               {"--solve", "--seed=1", "-h"}}) {
        const ParsedOptions parsed = parseOptions(args);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_TRUE(parsed.options.help) << args.front();
    }
}

TEST(AnalyseOptions, StandardInputIsReadOnlyWhenAsked) {
    // The three setups that follow share this counter, so a single check for 0 after them covers
    // them all. The last setup then has to raise it, which shows that the counter works.
    int reads = 0;
    const std::string input = std::string(RedThreeLeft) + "\n";
    EXPECT_TRUE(setUpAnalysis({"--player", "red", "--level", "1", EmptyBoard},
                              test::sourceOf(input, 4096, &reads))
                    .ok());
    // Bad options are told without waiting for input that may never come,
    // and the batch reads its lines itself, later.
    EXPECT_FALSE(
        setUpAnalysis({"--player", "red", "--level", "9", "-"}, test::sourceOf(input, 4096, &reads))
            .ok());
    // With --solve a dash makes a batch, whereas with --player and --level it stands for one
    // position that is read during the setup.
    const AnalyseSetup batch = setUpAnalysis({"--solve", "-"}, test::sourceOf(input, 4096, &reads));
    EXPECT_TRUE(batch.ok()) << batch.error;
    EXPECT_TRUE(batch.batch());
    EXPECT_EQ(reads, 0);

    const AnalyseSetup fromInput = setUpAnalysis({"--player", "blue", "--level", "1", "-"},
                                                 test::sourceOf(input, 4096, &reads));
    ASSERT_TRUE(fromInput.ok()) << fromInput.error;
    EXPECT_GT(reads, 0);
    // Columns and rows count from 1 here, column first and row 6 at the bottom. Column 3 of the
    // bottom row is the last x of xxx.oo., so a board left empty would fail.
    EXPECT_EQ(fromInput.task.board.at(3, 6), RedPiece);
}

// ---------------------------------------------------------------------------
// Positions in both forms

TEST(PositionText, MoveListBuildsTheBoardItsMovesMake) {
    struct Case {
        const char* moves;
        const char* rows;
    };
    // In 4453 red and blue stack on column 4, then red plays 5 and blue 3, which makes ..oxx.. at
    // the bottom with an o above column 4. 1111117 fills column 1 to its sixth and last row before
    // red's seventh piece. The last case has a space before and a line end after the moves, and
    // neither may count as a move.
    for (const Case& c : {Case{"4", "......./......./......./......./......./...x..."},
                          Case{"4453", "......./......./......./......./...o.../..oxx.."},
                          Case{"1111117", "o....../x....../o....../x....../o....../x.....x"},
                          Case{" 77\r\n", "......./......./......./......./......o/......x"}}) {
        const PositionInput fromMoves = readPosition(c.moves);
        ASSERT_TRUE(fromMoves.ok()) << c.moves << ": " << fromMoves.error;
        EXPECT_EQ(formatPosition(fromMoves.board), c.rows) << c.moves;
        // Reading the rows back compares the boards themselves, so a mistake shared by the move
        // list's reader and formatPosition can still show.
        const PositionInput fromRows = readPosition(c.rows);
        ASSERT_TRUE(fromRows.ok()) << fromRows.error;
        EXPECT_EQ(fromRows.board, fromMoves.board) << c.moves;
    }
}

// Telling the form is not checking it: xxx is too short for a board and 44a3 is no list of
// columns, yet each gets a form. A slash is enough for rows, even among digits, and bytes outside
// ASCII count as a move list.
TEST(PositionText, FormIsToldByTheCharacters) {
    EXPECT_EQ(formOf("4453"), PositionForm::MoveList);
    EXPECT_EQ(formOf("44a3"), PositionForm::MoveList);
    EXPECT_EQ(formOf("\xc3\xa9"), PositionForm::MoveList);
    EXPECT_EQ(formOf(EmptyBoard), PositionForm::Rows);
    EXPECT_EQ(formOf("xxx"), PositionForm::Rows);
    EXPECT_EQ(formOf("12/3"), PositionForm::Rows);
}

TEST(PositionText, SideToMoveFollowsThePieceCountsAndWhoBegan) {
    struct Case {
        const char* position;
        std::optional<Side> player;
        std::optional<Side> first;
        std::optional<Side> toMove; // none: refused
    };
    // A lone red piece means that red began, so it is blue's turn, and a claim that blue began is
    // refused. A lone blue piece is the mirror image and needs no hint that blue began.
    const char* RedOne = "......./......./......./......./......./x......";
    const char* BlueOne = "......./......./......./......./......./o......";
    for (const Case& c : {
             Case{EmptyBoard, {}, {}, Side::Red},
             Case{EmptyBoard, Side::Blue, {}, Side::Blue}, // blue began
             Case{EmptyBoard, {}, Side::Blue, Side::Blue},
             Case{EmptyBoard, Side::Red, Side::Blue, {}},
             Case{RedOne, {}, {}, Side::Blue},
             Case{RedOne, Side::Red, {}, {}},
             Case{RedOne, {}, Side::Blue, {}},
             Case{BlueOne, {}, {}, Side::Red},
             Case{BlueOne, Side::Red, Side::Blue, Side::Red},
             Case{BlueOne, {}, Side::Red, {}},
             Case{"4", {}, {}, Side::Blue},
             Case{"4", {}, Side::Blue, Side::Red},
             Case{"45", Side::Blue, {}, {}},
             Case{"45", {}, Side::Blue, Side::Blue},
             Case{"......./......./......./......./......./xx.....", {}, {}, {}},
             Case{"......./......./......./......./......./xx.....", Side::Blue, {}, {}},
         }) {
        // With equal counts in rows, the given player is taken to have begun, so blue may move on
        // the empty board. A move list fixes its colours by who began, red unless told otherwise:
        // after 45 it is red's turn again, and blue as the player is refused. Two red pieces
        // against none fit no order of turns, whoever is to move.
        const PositionTask task = taskFor(c.position, c.player, c.first);
        EXPECT_EQ(task.ok(), c.toMove.has_value()) << c.position << ": " << task.error;
        // A refused task has no side to compare, and an unexpected refusal has already been
        // reported by the check before.
        if (c.toMove && task.ok()) {
            EXPECT_EQ(task.toMove, *c.toMove) << c.position;
        }
    }
}

TEST(PositionText, AMoveListBeginsWithTheSideThatBegan) {
    // Blue plays 4, red lands on top of it and blue plays 5, which leaves two blue pieces and one
    // red, so red is next.
    const PositionTask blueFirst = taskFor("445", {}, Side::Blue);
    ASSERT_TRUE(blueFirst.ok()) << blueFirst.error;
    EXPECT_EQ(formatPosition(blueFirst.board), "......./......./......./......./...x.../...oo..");
    EXPECT_EQ(blueFirst.toMove, Side::Red);
    EXPECT_EQ(taskFor("", {}, {}).error, "no position given");
    // Only the last argument lets a blank text stand for a board without moves. As no piece tells
    // who is next, the side that began moves.
    const PositionTask blank = taskFor(" ", {}, Side::Blue, BlankText::EmptyBoard);
    ASSERT_TRUE(blank.ok()) << blank.error;
    EXPECT_EQ(formatPosition(blank.board), EmptyBoard);
    EXPECT_EQ(blank.toMove, Side::Blue);
}

// ---------------------------------------------------------------------------
// The text of the solver's answers

using solver::ColumnValue;
using solver::Outcome;

// An answer of 10 pieces with column 2 full, for the text to show.
ColumnAnswer answerOf(const solver::ColumnValues& values) {
    ColumnAnswer answer;
    answer.pieces = 10;
    for (size_t col = 0; col < values.size(); ++col) {
        // Keeps a full column apart from an unknown one, as both lack a value: closed is written
        // as full or x, open without a value as a question mark. The index counts from 0, so 1 is
        // column 2, and the values passed in must have their gap there too.
        answer.open[col] = col != 1;
    }
    answer.values = values;
    // Derived once from the values. A test that changes a value afterwards has to change the
    // outcome as well, or the two contradict each other.
    answer.outcomes = solver::outcomesOf(values);
    answer.nodes = 1234;
    answer.ms = 0.5;
    return answer;
}

// Columns 3 and 5 tie as the fastest wins and column 6 wins more slowly, so the best columns are 3
// and 5 by value but 3, 5 and 6 by outcome alone.
const solver::ColumnValues SomeValues{ColumnValue{Outcome::Loss, 2}, std::nullopt,
                                      ColumnValue{Outcome::Win, 3},  ColumnValue{Outcome::Draw, 0},
                                      ColumnValue{Outcome::Win, 3},  ColumnValue{Outcome::Win, 5},
                                      ColumnValue{Outcome::Loss, 1}};

TEST(SolveText, ReportNamesEveryColumnThenTheBest) {
    const ColumnAnswer answer = answerOf(SomeValues);
    EXPECT_EQ(columnsReport(answer), "1: loss 2\n2: full\n3: win 3\n4: draw\n5: win 3\n6: win 5\n"
                                     "7: loss 1\nbest: 3 5\n");
    // The sign carries the outcome and the number its distance: -2 is loss 2, +3 is win 3, 0 a
    // draw.
    EXPECT_EQ(batchLine("4453", answer), "4453 -2 x +3 0 +3 +5 -1\n");
}

TEST(SolveText, AColumnLeftUnknownIsNeverGuessedNorAreTheBest) {
    ColumnAnswer answer = answerOf(SomeValues);
    answer.values[6].reset(); // the slowest loss: the best would still be 3 5
    answer.outcomes[6].reset();
    EXPECT_EQ(columnsReport(answer), "1: loss 2\n2: full\n3: win 3\n4: draw\n5: win 3\n6: win 5\n"
                                     "7: ?\nbest: ?\n");
    EXPECT_EQ(batchLine("4453", answer), "4453 -2 x +3 0 +3 +5 ?\n");
    const std::string json = jsonLine("4453", Side::Red, answer);
    // An open column without an answer stays an object whose fields are null, while a full column
    // is null itself, so a reader can tell them apart.
    EXPECT_NE(json.find(R"({"outcome":null,"piece":null,"score":null}])"), std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("best":null)"), std::string::npos) << json;
}

TEST(SolveText, JsonLineHoldsEveryFieldInTheFieldsConvention) {
    // Scores as solver/value.h converts them: a move's score is 22 minus the
    // pieces its winner then has, counted from this board of 10 pieces.
    const std::string expected =
        R"({"position":"4453","to_move":"red","columns":[)"
        R"({"outcome":"loss","piece":2,"score":-)" +
        std::to_string(-solver::scoreOfColumnValue({Outcome::Loss, 2}, 10)) +
        R"(},null,{"outcome":"win","piece":3,"score":)" +
        std::to_string(solver::scoreOfColumnValue({Outcome::Win, 3}, 10)) +
        R"(},{"outcome":"draw","piece":null,"score":0},)";
    // The expected text writes the minus sign itself and appends the negated score, so it matches
    // only if a loss scores below zero.
    const std::string json = jsonLine("4453", Side::Red, answerOf(SomeValues));
    EXPECT_TRUE(json.starts_with(expected)) << json;
    EXPECT_TRUE(json.ends_with(R"(],"best":[3,5],"nodes":1234,"ms":0.500})"
                               "\n"))
        << json;
    // One position gives one line, so a newline inside the object would break reading the output
    // line by line.
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1) << json;
    EXPECT_EQ(solver::scoreOfColumnValue({Outcome::Win, 3}, 10), 22 - 8)
        << "red wins with its 8th piece: 5 on the board, this one and 2 more";

    ColumnAnswer outcomesOnly = answerOf(SomeValues);
    // Models an answer that knows who wins but not how fast: the outcomes stay, piece and score
    // become null, and the best columns are all the winning ones.
    outcomesOnly.exact = false;
    outcomesOnly.values = {};
    const std::string outcomes = jsonLine("4453", Side::Red, outcomesOnly);
    EXPECT_NE(outcomes.find(R"("columns":[{"outcome":"loss","piece":null,"score":null},null,)"),
              std::string::npos)
        << outcomes;
    EXPECT_NE(outcomes.find(R"("best":[3,5,6])"), std::string::npos) << outcomes;
}

} // namespace
} // namespace stapelino
