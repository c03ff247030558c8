// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis command through its real binary: exit status, standard
// input, the output and its failures; refusals also in-process.

#include "analyse/options.h"
#include "cli/line_reader.h"
#include "process_runner.h"
#include "solver/database_format.h"
#include "solver/opening_database.h"

#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace stapelino {
namespace {

// Runs the analysis binary to its end with the given arguments and the whole of `input` on
// standard input; `args` leaves out the program name. The other settings of ProcessRun keep their
// defaults, so a test that needs an environment, a terminal, a pause, a signal or a broken output
// fills in a ProcessRun itself and calls runProcess.
ProcessResult runAnalyse(const std::vector<std::string>& args, const std::string& input = {}) {
    ProcessRun run;
    run.args = args;
    run.input = input;
    return runProcess(ANALYSE_BINARY, run);
}

// The line that closes a block of the computer player's output. A block has seven lines, so this
// one stands at index 6 of the first block, at 13 of the second and at 20 of the third.
const std::string Hyphens(48, '-');

// Six rows from the top down, seven cells each, parted by slashes: 6 * 7 + 5 = 47 bytes. The
// TwoPositions case relies on that length, as its message must say "(47 bytes)".
constexpr const char* EmptyBoard = "......./......./......./......./......./.......";
// Red threatens to complete the bottom row in column 4; blue has no three.
constexpr const char* RedThreeLeft = "......./......./......./......./......./xxx.oo.";

// ---------------------------------------------------------------------------
// Input that is refused, in-process and through the command

struct RefusedCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores, or GoogleTest rejects the suite.
    const char* name;
    std::vector<std::string> args;
    std::string input;                // standard input
    // Each entry is searched for as a plain substring on its own, so neither the order of the
    // entries nor the words between them are fixed.
    std::vector<std::string> mention; // what the message must name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedCase. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// One line a terminal shows as it is: printable ASCII only, and not too long.
bool isPrintableLine(const std::string& line) {
    // The limit is strict: 399 characters pass, 400 do not. The in-process test measures the bare
    // message and the command test the line with its 19-character prefix, so a message has to fit
    // with the prefix as well. Bytes from 0x80 up fail whether char is signed (they are negative)
    // or unsigned (they are above 0x7f).
    return line.size() < 400 &&
           std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// Holds no state. It ties the one table of cases to two tests: the message is checked once
// straight from setUpAnalysis and once as the command prints it.
class RefusedInput : public testing::TestWithParam<RefusedCase> {};

// Calls setUpAnalysis without starting a process, so the message is seen before the command adds
// its prefix and its line end.
TEST_P(RefusedInput, IsNamedInTheError) {
    const RefusedCase& c = GetParam();
    // The callback stands in for standard input and follows the contract of read(): it fills at
    // most `size` bytes and returns how many, and 0 means the end. The captured `at` keeps the
    // place between calls, which is why the lambda has to be mutable.
    const AnalyseSetup setup =
        setUpAnalysis(c.args, [&, at = size_t{0}](char* buffer, size_t size) mutable -> long {
            // The rest of the input may be longer than the buffer or already used up. With 10
            // bytes of input and a buffer of 4 the calls return 4, 4, 2 and then 0; an empty input
            // returns 0 at the first call.
            const size_t n = std::min(size, c.input.size() - at);
            std::copy_n(c.input.data() + at, n, buffer);
            at += n;
            return static_cast<long>(n);
        });
    // Fatal, because the checks below read the error text, which says something about the refusal
    // only when the setup failed.
    ASSERT_FALSE(setup.ok());
    EXPECT_TRUE(isPrintableLine(setup.error)) << setup.error;
    for (const std::string& word : c.mention) {
        EXPECT_NE(setup.error.find(word), std::string::npos)
            << "'" << setup.error << "' does not mention " << word;
    }
}

// The same cases as users meet them. Status 2 stands for refused input, as against status 1 for
// output that cannot be written, and a refused run must leave standard output empty so that a
// pipeline reads no half answer.
TEST_P(RefusedInput, EndsTheCommandWithStatusTwoAndOneLine) {
    const RefusedCase& c = GetParam();
    const ProcessResult result = runAnalyse(c.args, c.input);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    const std::vector<std::string> lines = linesOf(result.err);
    // Fatal, since lines[0] is read below. A quoted argument with a raw line end in it, such as
    // the one of PlayerWithLineEnd, would show up at this point as a second line.
    ASSERT_EQ(lines.size(), 1u) << result.err;
    // The split lines no longer carry their line ends, so the last one is checked on the raw text.
    EXPECT_EQ(result.err.back(), '\n');
    EXPECT_TRUE(isPrintableLine(lines[0])) << lines[0];
    EXPECT_TRUE(lines[0].starts_with("stapelino-analyse: ")) << lines[0];
    for (const std::string& word : c.mention) {
        EXPECT_NE(lines[0].find(word), std::string::npos)
            << "'" << lines[0] << "' does not mention " << word;
    }
}

// Built from MaxRepeat, so that the expected text follows when the limit is changed.
const std::string RepeatRange = std::string("1 to ").append(std::to_string(MaxRepeat));
// The smallest count that must be refused. It serves both as the argument and as a word the
// message must quote.
const std::string RepeatTooMany = std::to_string(MaxRepeat + 1);

// Puts the options a computer player run requires in front of `rest`, so that a case fails for
// what it adds and not for a missing option. An empty `rest` leaves just the position missing, and
// a second --level in `rest` makes the option a duplicate.
std::vector<std::string> blueLevel5(std::vector<std::string> rest) {
    std::vector<std::string> args{"--player", "blue", "--level", "5"};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

// Messages count columns from the left and rows from the top, both from 1: the piece at "(4, 5)"
// floats because row 6 below it is empty. In 12121213 red's fourth piece in column 1 is move 7, so
// move 8 is the one refused; in 4444444 six pieces fill the column and move 7 finds no room.
// 18446744073709551616 is 2^64, one above the largest seed. ControlCharacterInRow needs the
// explicit length 48 because a literal would end at its NUL byte, and it uses standard input
// because an argument cannot hold that byte.
INSTANTIATE_TEST_SUITE_P(
    Analyse, RefusedInput,
    testing::Values(
        RefusedCase{
            "TooFewRows", blueLevel5({"......./......./......."}), "", {"position", "3 rows"}},
        RefusedCase{"TooManyRows",
                    blueLevel5({"......./......./......./......./......./......./......."}),
                    "",
                    {"position", "more than 6 rows"}},
        RefusedCase{"ShortRow",
                    blueLevel5({"......./....../......./......./......./......."}),
                    "",
                    {"row 2", "6 characters"}},
        RefusedCase{"UnknownCharacter",
                    blueLevel5({"......./......./......./......./......./...X..."}),
                    "",
                    {"unknown character", "'X'"}},
        RefusedCase{"FloatingPiece",
                    blueLevel5({"......./......./......./......./...o.../......."}),
                    "",
                    {"(4, 5)", "floats"}},
        RefusedCase{"RedFourOnBoard",
                    blueLevel5({"......./......./......./......./......./xxxx.oo"}),
                    "",
                    {"line of four", "red"}},
        RefusedCase{"BlueDiagonalFour",
                    blueLevel5({"......./......./...o.../..ox.../.oxx.../oxxx..."}),
                    "",
                    {"line of four", "blue"}},
        RefusedCase{
            "LineWithoutSolve", {"--outcomes", "--line", EmptyBoard}, "", {"--line", "--solve"}},
        RefusedCase{"FullBoard",
                    blueLevel5({"xxxoxxx/xxxoxxx/oooxooo/oooxooo/xxxoxxx/xxxoxxx"}),
                    "",
                    {"no open column"}},
        RefusedCase{"LevelAboveRange",
                    {"--player", "red", "--level", "9", EmptyBoard},
                    "",
                    {"--level", "'9'", "0 to 8"}},
        RefusedCase{"LevelBelowRange",
                    {"--player", "red", "--level=-1", EmptyBoard},
                    "",
                    {"--level", "'-1'", "0 to 8"}},
        RefusedCase{"LevelNotANumber",
                    {"--player", "red", "--level", "five", EmptyBoard},
                    "",
                    {"--level", "'five'", "not a number"}},
        RefusedCase{"LevelWithTrailingText",
                    {"--player", "red", "--level", "5x", EmptyBoard},
                    "",
                    {"--level", "'5x'", "not a number"}},
        RefusedCase{"LevelEmpty",
                    {"--player", "red", "--level=", EmptyBoard},
                    "",
                    {"--level", "not a number"}},
        RefusedCase{"LevelMissing", {"--player", "red", EmptyBoard}, "", {"missing --level"}},
        RefusedCase{"PlayerMissing", {"--level", "3", EmptyBoard}, "", {"missing --player"}},
        RefusedCase{"PlayerUnknown",
                    {"--player", "green", "--level", "3", EmptyBoard},
                    "",
                    {"--player", "'green'"}},
        RefusedCase{"PositionMissing", blueLevel5({}), "", {"missing position"}},
        RefusedCase{"TwoPositions",
                    blueLevel5({EmptyBoard, RedThreeLeft}),
                    "",
                    {"more than one position", "...' (47 bytes) and '"}},
        RefusedCase{"LastColZero",
                    blueLevel5({"--last-col", "0", EmptyBoard}),
                    "",
                    {"--last-col", "'0'", "1 to 7"}},
        RefusedCase{"LastColEight",
                    blueLevel5({"--last-col", "8", EmptyBoard}),
                    "",
                    {"--last-col", "'8'", "1 to 7"}},
        RefusedCase{"SeedNotANumber",
                    blueLevel5({"--seed", "0x10", EmptyBoard}),
                    "",
                    {"--seed", "'0x10'", "not a number"}},
        // Every number is digits only: a sign is refused alike for each option,
        // even where the value would be in range.
        RefusedCase{"SeedNegative",
                    blueLevel5({"--seed", "-1", EmptyBoard}),
                    "",
                    {"--seed", "'-1'", "sign"}},
        RefusedCase{"SeedMinusZero",
                    blueLevel5({"--seed", "-0", EmptyBoard}),
                    "",
                    {"--seed", "'-0'", "sign", "0 to 18446744073709551615"}},
        RefusedCase{"LevelPlusSign",
                    {"--player", "red", "--level", "+5", EmptyBoard},
                    "",
                    {"--level", "'+5'", "sign"}},
        RefusedCase{"LastColPlusSign",
                    blueLevel5({"--last-col=+1", EmptyBoard}),
                    "",
                    {"--last-col", "'+1'", "sign"}},
        RefusedCase{"RepeatMinusZero",
                    blueLevel5({"--repeat", "-0", EmptyBoard}),
                    "",
                    {"--repeat", "'-0'", "sign"}},
        RefusedCase{"SeedTooLarge",
                    blueLevel5({"--seed", "18446744073709551616", EmptyBoard}),
                    "",
                    {"--seed", "'18446744073709551616'", "outside"}},
        RefusedCase{"RepeatZero",
                    blueLevel5({"--repeat", "0", EmptyBoard}),
                    "",
                    {"--repeat", "'0'", RepeatRange}},
        RefusedCase{"RepeatAboveBound",
                    blueLevel5({"--repeat", RepeatTooMany, EmptyBoard}),
                    "",
                    {"--repeat", RepeatTooMany, RepeatRange}},
        RefusedCase{"UnknownLongOption",
                    blueLevel5({"--colour", "red", EmptyBoard}),
                    "",
                    {"unknown option", "--colour"}},
        RefusedCase{
            "UnknownShortOption", blueLevel5({"-v", EmptyBoard}), "", {"unknown option", "'-v'"}},
        RefusedCase{"ValueMissingAtEnd",
                    {"--player", "red", EmptyBoard, "--level"},
                    "",
                    {"--level", "needs a value"}},
        RefusedCase{"ValueMissingBeforeOption",
                    {"--player", "--level", "3", EmptyBoard},
                    "",
                    {"--player", "needs a value"}},
        RefusedCase{"OptionTwice",
                    blueLevel5({"--level", "6", EmptyBoard}),
                    "",
                    {"--level", "more than once"}},
        RefusedCase{"EmptyStandardInput", blueLevel5({"-"}), " \n", {"standard input"}},
        RefusedCase{
            "BadStandardInput", blueLevel5({"-"}), "......./.......\n", {"position", "2 rows"}},
        RefusedCase{"TwoPositionsOnStandardInput",
                    blueLevel5({"-"}),
                    "4453\n\n4\n",
                    {"more than one position", "line 3"}},
        RefusedCase{"LongLineOnStandardInput",
                    blueLevel5({"-"}),
                    "\n" + std::string(cli::MaxLineBytes + 1, '4') + "\n",
                    {"line 2", "longer than 4096 bytes"}},

        // What was given is quoted escaped and cut, so the message stays one line.
        RefusedCase{"PlayerWithLineEnd",
                    {"--player", "red\nblue", "--level", "3", EmptyBoard},
                    "",
                    {"--player", "'red\\nblue'"}},
        RefusedCase{"LevelWithCarriageReturn",
                    {"--player", "red", "--level", "5\r", EmptyBoard},
                    "",
                    {"--level", "'5\\r'", "not a number"}},
        RefusedCase{"HugeUnknownOption",
                    blueLevel5({"--" + std::string(100000, 'z'), EmptyBoard}),
                    "",
                    {"unknown option", "(100002 bytes)"}},
        RefusedCase{"HugeNumber",
                    {"--player", "red", "--level", std::string(100000, '9'), EmptyBoard},
                    "",
                    {"--level", "(100000 bytes)", "outside"}},
        RefusedCase{"NonAsciiCharacterCountsAsOne",
                    blueLevel5({"\xc3\xa9....../......./......./......./......./......."}),
                    "",
                    {"'\\xc3\\xa9'", "row 1, character 1"}},
        RefusedCase{"ControlCharacterInRow",
                    blueLevel5({"-"}),
                    std::string("......./......./......./......./......./...\0...\n", 48),
                    {"'\\x00'", "row 6, character 4"}},
        RefusedCase{"TerminalEscapeInRow",
                    blueLevel5({"......./......./......./......./......./..\x1b[2J.."}),
                    "",
                    {"'\\x1b'", "row 6, character 3"}},

        // Move lists.
        RefusedCase{"MoveListLetter", blueLevel5({"44a3"}), "", {"move 3", "'a'", "1 to 7"}},
        RefusedCase{"MoveListZero", blueLevel5({"408"}), "", {"move 2", "'0'", "1 to 7"}},
        RefusedCase{"MoveListEight", blueLevel5({"48"}), "", {"move 2", "'8'"}},
        RefusedCase{
            "MoveListNonAscii", blueLevel5({"4\xe2\x82\xac"}), "", {"move 2", "'\\xe2\\x82\\xac'"}},
        RefusedCase{
            "MoveListIntoFullColumn", blueLevel5({"4444444"}), "", {"move 7", "column 4 is full"}},
        RefusedCase{"MoveListPastAFour",
                    blueLevel5({"12121213"}),
                    "",
                    {"move 8", "after a line of four of red"}},
        RefusedCase{"MoveListEndingInAFour", blueLevel5({"2121212"}), "", {"line of four of red"}},
        RefusedCase{"MoveListOnStandardInput", blueLevel5({"-"}), "  44a3\r\n", {"move 3", "'a'"}},

        // --solve.
        RefusedCase{"SolveWithLevel",
                    {"--solve", "--level", "3", "4453"},
                    "",
                    {"--level", "not taken with --solve"}},
        RefusedCase{
            "SolveWithLastCol", {"--solve", "--last-col=2", "4453"}, "", {"--last-col", "--solve"}},
        RefusedCase{"SolveWithSeed", {"4453", "--seed", "1", "--solve"}, "", {"--seed", "--solve"}},
        RefusedCase{
            "SolveWithRepeat", {"--solve", "--repeat=2", "4453"}, "", {"--repeat", "--solve"}},
        RefusedCase{"SolveTakesNoValue", {"--solve=4453"}, "", {"--solve", "takes no value"}},
        RefusedCase{
            "SolveAndOutcomes", {"--solve", "--outcomes", "4453"}, "", {"--solve and --outcomes"}},
        RefusedCase{"OutcomesWithSeed",
                    {"--outcomes", "--seed", "1", "4453"},
                    "",
                    {"--seed", "not taken with --outcomes"}},
        RefusedCase{"DatabaseForTheComputerPlayer",
                    blueLevel5({"--database", "x.bin", RedThreeLeft}),
                    "",
                    {"--database", "--solve or --outcomes"}},
        RefusedCase{"DatabaseWithoutFile",
                    {"--outcomes", "4453", "--database"},
                    "",
                    {"--database", "needs a value"}},
        RefusedCase{"DatabaseNamedEmpty",
                    {"--outcomes", "--database=", "4453"},
                    "",
                    {"--database", "no file named"}},
        RefusedCase{"DatabaseTwice",
                    {"--outcomes", "--database", "a", "--database=b", "4453"},
                    "",
                    {"--database", "more than once"}},
        RefusedCase{"ThreadsForTheComputerPlayer",
                    blueLevel5({"--threads", "2", RedThreeLeft}),
                    "",
                    {"--threads", "--solve or --outcomes"}},
        RefusedCase{"TableForTheComputerPlayer",
                    blueLevel5({"--table=1000000", RedThreeLeft}),
                    "",
                    {"--table", "--solve or --outcomes"}},
        RefusedCase{"JsonForTheComputerPlayer",
                    blueLevel5({"--json", RedThreeLeft}),
                    "",
                    {"--json", "--solve or --outcomes"}},
        RefusedCase{"NoTime", {"--solve", "--time-limit", "0", "4453"}, "", {"--time-limit", "1"}},
        RefusedCase{"TimeLimitForTheComputerPlayer",
                    blueLevel5({"--time-limit=5", RedThreeLeft}),
                    "",
                    {"--time-limit", "--solve or --outcomes"}},
        RefusedCase{"NoThreads", {"--solve", "--threads", "0", "4453"}, "", {"--threads", "1"}},
        RefusedCase{
            "TooManyThreads", {"--outcomes", "--threads=257", "4453"}, "", {"--threads", "256"}},
        RefusedCase{
            "TableTooSmall", {"--solve", "--table", "1000", "4453"}, "", {"--table", "262144"}},
        RefusedCase{"SolveWithoutPosition", {"--solve"}, "", {"missing position"}},
        RefusedCase{"SolveCountsNoGameReaches",
                    {"--solve", "......./......./......./......./......./xx....."},
                    "",
                    {"red has 2 pieces and blue 0", "no game reaches"}},
        // The side to move and the side that began against the piece counts.
        RefusedCase{"PlayerMovesTwice",
                    {"--solve", "--player", "red", "4453554"},
                    "",
                    {"--player red", "red has 4 pieces and blue 3", "blue is to move"}},
        RefusedCase{"PlayerAgainstTheMoveList",
                    {"--solve", "--player", "blue", "44"},
                    "",
                    {"--player blue", "red began", "red is to move"}},
        RefusedCase{"PlayerAgainstFirst",
                    {"--outcomes", "--first", "blue", "--player", "blue", "4"},
                    "",
                    {"--player blue", "blue 1", "red is to move"}},
        RefusedCase{"PlayerAgainstFirstOnEqualCounts",
                    {"--solve", "--first=red", "--player=blue", EmptyBoard},
                    "",
                    {"--player blue", "red began (--first red)"}},
        RefusedCase{
            "FirstAgainstTheCounts",
            {"--solve", "--first", "red", "......./......./......./......./......./o......"},
            "",
            {"--first red", "blue began"}},
        RefusedCase{
            "FirstUnknown", {"--solve", "--first", "green", "4"}, "", {"--first", "'green'"}},
        RefusedCase{"ComputerPlayerMovesTwice",
                    {"--player", "red", "--level", "3", RedThreeLeft},
                    "",
                    {"--player red", "blue is to move"}},
        RefusedCase{"LineOfFourOfTheFirstMover",
                    {"--solve", "--first", "blue", "2121212"},
                    "",
                    {"line of four of blue"}},
        RefusedCase{"SolveWonPosition", {"--solve", "2121212"}, "", {"line of four of red"}},
        RefusedCase{
            "SolveFullBoard",
            {"--solve", "--player", "red", "xxxoxxx/xxxoxxx/oooxooo/oooxooo/xxxoxxx/xxxoxxx"},
            "",
            {"no open column"}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The command's output

TEST(AnalyseCommand, ForcedBlockShowsInLinesFiveAndSix) {
    // No seed: the block needs no random number, so the lines are fixed.
    const ProcessResult result =
        runAnalyse({"--player", "blue", "--level", "5", "--last-col", "2", RedThreeLeft});
    // The status comes first, with the error text as the failure message: had the command refused
    // its arguments, the checks on the output would only hide the reason.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> lines = linesOf(result.out);
    // One decision prints seven lines. The count is fatal because the lines are read by index
    // below.
    ASSERT_EQ(lines.size(), 7u) << result.out;
    EXPECT_TRUE(lines[0].starts_with("Sperre   : ")) << lines[0];
    // The run was given --last-col 2, yet X shows 4: a forced column takes the place of the last
    // one. Merker2 is -1 in this block, against 0 in the LastCol cases, where nothing is forced.
    EXPECT_EQ(lines[4], "Permanent: X:4 / Merker1:0 / Merker2:-1");
    // Spieler:2 is blue; red shows as Spieler:1 in the LastCol test.
    EXPECT_EQ(lines[5], "Zug      : X:4   Spieler:2   Level:5");
    EXPECT_EQ(lines[6], Hyphens);
}

struct LastColCase {
    const char* name;
    // Placed between the fixed options and the position. Empty means that --last-col is not given
    // at all.
    std::vector<std::string> extra;
    // The whole fifth line, compared for equality.
    std::string line5;
};

// Names the case in failure messages, as the overload for RefusedCase does.
void PrintTo(const LastColCase& c, std::ostream* os) {
    *os << c.name;
}

class LastCol : public testing::TestWithParam<LastColCase> {};

// An empty board at level 0 has no forced column, so line five must show the column passed with
// --last-col.
TEST_P(LastCol, ShowsInLineFiveWithoutForcedColumn) {
    std::vector<std::string> args{"--player", "red", "--level", "0", "--seed", "3"};
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    args.push_back(EmptyBoard);
    const ProcessResult result = runAnalyse(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 7u) << result.out;
    EXPECT_EQ(lines[4], GetParam().line5);
    // Only the end of the line is compared. The column in front of it is the computer player's
    // pick, which is not what this test is about.
    EXPECT_TRUE(lines[5].ends_with("   Spieler:1   Level:0")) << lines[5];
}

// Without the option the column shown is 7. The other two cases cover both spellings of an
// option's value, as the next argument and after an equals sign.
INSTANTIATE_TEST_SUITE_P(
    Analyse, LastCol,
    testing::Values(
        LastColCase{"DefaultIsSeven", {}, "Permanent: X:7 / Merker1:0 / Merker2:0"},
        LastColCase{"One", {"--last-col", "1"}, "Permanent: X:1 / Merker1:0 / Merker2:0"},
        LastColCase{"Four", {"--last-col=4"}, "Permanent: X:4 / Merker1:0 / Merker2:0"}),
    [](const testing::TestParamInfo<LastColCase>& info) { return info.param.name; });

// A lone "-" in place of the position makes the command read it from standard input.
TEST(AnalyseCommand, ReadsPositionFromStandardInput) {
    struct Case {
        const char* input;
        const char* line6;
    };
    // The second input wraps its position in blanks, a carriage return and an empty line, all of
    // which must be ignored. Its board has red in columns 2 to 4 and blue in 5, so the only way to
    // stop the four is column 1, while the first board needs column 4. The different answers show
    // that the position was really read.
    for (const Case& c : {Case{"......./......./......./......./......./xxx.oo.\n",
                               "Zug      : X:4   Spieler:2   Level:5"},
                          Case{"  ......./......./......./......./......./.xxxoo.  \r\n\n",
                               "Zug      : X:1   Spieler:2   Level:5"}}) {
        const ProcessResult result = runAnalyse({"--player", "blue", "--level", "5", "-"}, c.input);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<std::string> lines = linesOf(result.out);
        ASSERT_EQ(lines.size(), 7u) << result.out;
        EXPECT_EQ(lines[5], c.line6) << c.input;
    }
}

// The column a block chose, read from its "Zug" line.
std::string chosenColumn(const std::string& zugLine) {
    // The label is 13 characters long. In "Zug      : X:4   Spieler:2" the search for a blank from
    // index 13 stops at 14, which leaves the one character "4".
    const std::string label = "Zug      : X:";
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a string.
    EXPECT_TRUE(zugLine.starts_with(label)) << zugLine;
    return zugLine.substr(label.size(), zugLine.find(' ', label.size()) - label.size());
}

// With --repeat the command prints several blocks from one run, and the column chosen in one block
// becomes the last column of the next.
TEST(AnalyseCommand, RepeatChainsBlocksAndIsReproducibleWithASeed) {
    const std::vector<std::string> args{"--player", "red", "--level",    "0", "--seed",  "11",
                                        "--repeat", "3",   "--last-col", "2", EmptyBoard};
    const ProcessResult first = runAnalyse(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The same arguments, seed included, must give the same bytes.
    EXPECT_EQ(runAnalyse(args).out, first.out);

    const std::vector<std::string> lines = linesOf(first.out);
    // Three blocks of seven lines. The tests below find a line of block b, counted from 0, at b *
    // 7 plus its index within the block.
    ASSERT_EQ(lines.size(), 21u) << first.out;
    // The first block has no block before it, so it shows the 2 given with --last-col.
    EXPECT_EQ(lines[4], "Permanent: X:2 / Merker1:0 / Merker2:0");
    for (int block = 0; block < 3; ++block) {
        EXPECT_TRUE(lines[block * 7].starts_with("Sperre   : ")) << block;
        EXPECT_EQ(lines[block * 7 + 6], Hyphens) << block;
    }
    for (int block = 1; block < 3; ++block) {
        EXPECT_EQ(lines[block * 7 + 4],
                  "Permanent: X:" + chosenColumn(lines[block * 7 - 2]) + " / Merker1:0 / Merker2:0")
            << "block " << block + 1 << " must carry the column of the block before";
    }
}

TEST(AnalyseCommand, RepeatDrawsOnFromOneGenerator) {
    // Reseeding for every block would make all picks of a run equal; with one
    // generator some run among these seeds picks different columns.
    bool someRunVaries = false;
    // Three equal picks in a single run may be chance, so up to ten seeds are tried and the loop
    // stops at the first run that varies. The seeds are fixed, which makes the result the same at
    // every run of the test.
    for (int seed = 1; seed <= 10 && !someRunVaries; ++seed) {
        const ProcessResult result =
            runAnalyse({"--player", "blue", "--level", "0", "--seed", std::to_string(seed),
                        "--repeat", "3", EmptyBoard});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<std::string> lines = linesOf(result.out);
        ASSERT_EQ(lines.size(), 21u);
        // Indexes 5, 12 and 19 are the "Zug" lines of the three blocks. Two neighbours that differ
        // are enough.
        someRunVaries = chosenColumn(lines[5]) != chosenColumn(lines[12]) ||
                        chosenColumn(lines[12]) != chosenColumn(lines[19]);
    }
    EXPECT_TRUE(someRunVaries);
}

// Eight blocks a run give two seeds many picks in which to differ. The inequality rests on seeds 5
// and 6 giving different output; a new generator or a new order of draws could make them agree by
// chance, and then another pair is needed.
TEST(AnalyseCommand, SeedChoosesTheSequence) {
    const auto run = [](const char* seed) {
        return runAnalyse(
                   {"--player", "red", "--level", "0", "--seed", seed, "--repeat", "8", EmptyBoard})
            .out;
    };
    EXPECT_EQ(run("5"), run("5"));
    EXPECT_NE(run("5"), run("6"));
}

TEST(AnalyseCommand, HelpPrintsAWorkingExample) {
    for (const char* flag : {"--help", "-h"}) {
        ProcessRun help;
        help.args = {flag};
        // The text holds the path of the default database, which depends on the environment. A
        // fixed short directory keeps a long home path from pushing a line over the width checked
        // below.
        help.environment = {"XDG_DATA_HOME=/tmp"}; // the default database's name is in the text
        const ProcessResult result = runProcess(ANALYSE_BINARY, help);
        EXPECT_EQ(result.exitCode, 0) << flag;
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(result.out.starts_with("Usage: stapelino-analyse")) << result.out;
        for (const char* option : {"--player", "--level", "--last-col", "--seed", "--repeat",
                                   "--solve", "--first", "--json", "--time-limit"}) {
            EXPECT_NE(result.out.find(option), std::string::npos) << option;
        }
        for (const std::string& line : linesOf(result.out)) {
            // A line of exactly 80 characters is still accepted.
            EXPECT_LE(line.size(), 80u) << "wider than a terminal: " << line;
        }

        // The example line must run as printed.
        std::vector<std::string> example;
        for (const std::string& line : linesOf(result.out)) {
            // The two leading blanks and the blank after the name pick out the example; the
            // "Usage:" line starts differently. The words of all lines that match end up in one
            // list, so the help text must have just one such line.
            if (line.starts_with("  stapelino-analyse ")) {
                std::istringstream words(line);
                // Words are split at blanks with no regard to quotes, so the example has to do
                // without quoted arguments.
                for (std::string word; words >> word;) {
                    example.push_back(word);
                }
            }
        }
        ASSERT_FALSE(example.empty()) << result.out;
        // The first word is the program's name, which runAnalyse does not take.
        const ProcessResult ran =
            runAnalyse(std::vector<std::string>(example.begin() + 1, example.end()));
        EXPECT_EQ(ran.exitCode, 0) << ran.err;
        // Seven lines are one block, so the example must be a single decision of the computer
        // player.
        EXPECT_EQ(linesOf(ran.out).size(), 7u) << ran.out;
    }
}

// The command accepts a position as rows or as the columns played, and both must lead to the same
// board and side to move. The seed is the same in both runs, so a random pick cannot make the
// outputs differ.
TEST(AnalyseCommand, MoveListGivesTheSameDecisionAsItsRows) {
    // Red 1, blue 5, red 2, blue 6, red 3: the rows of RedThreeLeft.
    const std::vector<std::string> options{"--player", "blue", "--level", "3", "--seed", "4"};
    std::vector<std::string> fromRows = options;
    fromRows.push_back(RedThreeLeft);
    std::vector<std::string> fromMoves = options;
    fromMoves.push_back("15263");
    const ProcessResult rows = runAnalyse(fromRows);
    ASSERT_EQ(rows.exitCode, 0) << rows.err;
    EXPECT_EQ(runAnalyse(fromMoves).out, rows.out);
}

// ---------------------------------------------------------------------------
// --solve. The positions have many pieces, so the solver answers at once, and
// values that can be seen on the board.

// Red to move (15 pieces each) wins at once in column 4 only; column 3 is full.
constexpr const char* RedWinsInFour = "..o..../oxx...o/oxx.xoo/xox.oxo/oxo.xox/oxoxxox";
// The same game as moves, and mirrored: every column c played as 8 - c.
constexpr const char* RedWinsInFourMoves = "532336513633217277452711665127";
// Mirroring turns the opening moves 5, 3, 2 into 3, 5, 6. Column 4 is its own mirror, so the
// winning column stays, while the full column 3 becomes column 5.
constexpr const char* RedWinsInFourMirrored = "356552375255671611436177223761";
// Blue to move (red has one more) cannot win at once and faces red's threats
// in columns 2 and 5: every move loses to red's next piece. Columns 1 and 4
// are full.
constexpr const char* BlueFacesTwoThreats = "1422616743542421351127414355335";
// Red to move; only columns 1 and 6 are open, and every line of four through
// their cells already holds pieces of both sides: nobody can win any more.
constexpr const char* NobodyCanWin = ".ooxo.x/.xxoo.x/ooxxxoo/xxoooxx/oooxxox/xxoooxx";

// Takes the arguments by value because it puts --solve in front of them. Callers pass what is
// left: further options, then a position or "-" for a batch on standard input.
ProcessResult solve(std::vector<std::string> args, const std::string& input = {}) {
    args.insert(args.begin(), "--solve");
    return runAnalyse(args, input);
}

// Splits at any run of blanks and yields no empty fields. In a batch answer index 0 is the echoed
// position and indexes 1 to 7 are the columns, so a column's number is also its index. The answer
// to a blank line starts with an empty position, which would shift all fields by one; tests of
// such lines compare the raw text.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) {
        fields.push_back(word);
    }
    return fields;
}

// A single position is answered with eight lines: one for each column from 1 to 7, then the best
// ones. "win 1" wins with the piece just played, and "loss 1" loses to the opponent's very next
// piece.
TEST(AnalyseSolve, PrintsEveryColumnThenTheBest) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Needs eight entries, one for each line of the answer, as it is read with the index of
        // that line.
        std::vector<std::string> expected; // "" where the value is not checked
    };
    for (const Case& c : {
             Case{"win at once",
                  {RedWinsInFour},
                  {"", "", "3: full", "4: win 1", "", "", "", "best: 4"}},
             Case{"win at once, moves",
                  {RedWinsInFourMoves},
                  {"", "", "3: full", "4: win 1", "", "", "", "best: 4"}},
             Case{"two threats",
                  {BlueFacesTwoThreats},
                  {"1: full", "2: loss 1", "3: loss 1", "4: full", "5: loss 1", "6: loss 1",
                   "7: loss 1", "best: 2 3 5 6 7"}},
             Case{"player given as the counts tell",
                  {"--player", "blue", BlueFacesTwoThreats},
                  {"1: full", "2: loss 1", "3: loss 1", "4: full", "5: loss 1", "6: loss 1",
                   "7: loss 1", "best: 2 3 5 6 7"}},
             Case{"dead board",
                  {NobodyCanWin},
                  {"1: draw", "2: full", "3: full", "4: full", "5: full", "6: draw", "7: full",
                   "best: 1 6"}},
         }) {
        const ProcessResult result = solve(c.args);
        // Fatal and with the case's name in the message, since all the cases share this one test.
        ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
        EXPECT_EQ(result.err, "") << c.name;
        const std::vector<std::string> lines = linesOf(result.out);
        ASSERT_EQ(lines.size(), 8u) << c.name << ":\n" << result.out;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Values that cannot be read off the board by eye are left empty in the table and
            // skipped. The loop below still checks that those lines begin with the right column
            // number.
            if (!c.expected[i].empty()) {
                EXPECT_EQ(lines[i], c.expected[i]) << c.name;
            }
        }
        for (int col = 1; col <= 7; ++col) {
            EXPECT_TRUE(lines[col - 1].starts_with(std::to_string(col) + ": ")) << lines[col - 1];
        }
    }
}

// A batch packs an answer into one line: the position as given, then one field for each column.
// This test pins that short form to the words of the single run, so that the two cannot drift
// apart.
TEST(AnalyseSolve, BatchAnswersEachLineAsTheSingleRunDoes) {
    const ProcessResult batch =
        solve({"-"}, std::string(RedWinsInFour) + "\n" + RedWinsInFourMirrored + "\n" +
                         NobodyCanWin + "\n");
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_EQ(batch.err, "") << "no progress when standard error is no terminal";
    const std::vector<std::string> lines = linesOf(batch.out);
    ASSERT_EQ(lines.size(), 3u) << batch.out;

    const std::vector<std::string> win = fieldsOf(lines[0]);
    ASSERT_EQ(win.size(), 8u) << lines[0];
    EXPECT_EQ(win[0], RedWinsInFour);
    // Field 3 is column 3, which is full, and field 4 is column 4, where red wins at once.
    EXPECT_EQ(win[3], "x");
    EXPECT_EQ(win[4], "+1");
    const std::vector<std::string> single = linesOf(solve({RedWinsInFour}).out);
    ASSERT_EQ(single.size(), 8u);
    for (int col = 1; col <= 7; ++col) {
        // Cuts the "4: " in front, leaving "win 1", "loss 3", "draw" or "full".
        const std::string words = single[col - 1].substr(3);
        const std::string field = win[col];
        // Translates the words into the batch form: "full" is x, "draw" is 0, "win 1" becomes +1
        // and "loss 3" becomes -3. The two offsets are the lengths of "win " and "loss ". Anything
        // that is none of the first three is taken for a loss.
        const std::string expected = words == "full"             ? "x"
                                     : words == "draw"           ? "0"
                                     : words.starts_with("win ") ? "+" + words.substr(4)
                                                                 : "-" + words.substr(5);
        EXPECT_EQ(field, expected) << "column " << col << ": " << words;
    }

    // A mirrored board has mirrored values.
    const std::vector<std::string> mirrored = fieldsOf(lines[1]);
    ASSERT_EQ(mirrored.size(), 8u) << lines[1];
    EXPECT_EQ(mirrored[0], RedWinsInFourMirrored);
    for (int col = 1; col <= 7; ++col) {
        // Column 1 of the mirrored game is compared with column 7 of the first one, column 2 with
        // 6 and so on.
        EXPECT_EQ(mirrored[col], win[8 - col]) << "column " << col;
    }
    EXPECT_EQ(lines[2], std::string(NobodyCanWin) + " 0 x x x x 0 x");
}

// How good a field of a batch line is: a faster win, then a draw, then a
// slower loss; below everything a full column.
int rankOfField(const std::string& field) {
    // Far below the slowest and the fastest loss, so a full column is never taken for the best
    // while another one is open.
    if (field == "x") {
        return -1000;
    }
    // The draw is sorted out first: "0" has no sign, so cutting its first character would leave an
    // empty string, on which std::stoi throws.
    const int n = field == "0" ? 0 : std::stoi(field.substr(1));
    // +1 gives 99 and +3 gives 97, a draw 0, -5 gives -95 and -1 gives -99. A side has at most 21
    // pieces on the 42 cells, so wins stay above 0 and losses below it.
    return field[0] == '+' ? 100 - n : field[0] == '-' ? n - 100 : 0;
}

// Replays the line printed by --line and asks the solver again before each move, so the line is
// checked against the solver's own column values and not against a stored answer.
TEST(AnalyseSolve, LinePlaysBestColumnsUntilTheGameEndsAsPromised) {
    // These have to be move lists, not rows: the test appends the columns of the line to them and
    // counts their characters as pieces.
    for (const std::string& position :
         {std::string("4453"), std::string(RedWinsInFourMoves), std::string(BlueFacesTwoThreats),
          std::string("44"), std::string("43771717211115")}) {
        const ProcessResult result = solve({"--line", position});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<std::string> lines = linesOf(result.out);
        // The eight lines of a plain answer and one more for the line of play.
        ASSERT_EQ(lines.size(), 9u) << result.out;
        ASSERT_TRUE(lines[8].starts_with("line: ")) << lines[8];
        const std::string line = lines[8].substr(6);
        ASSERT_FALSE(line.empty());

        // Every move is a best column of the position before it.
        std::string prefixes;
        for (size_t i = 0; i < line.size(); ++i) {
            // The position before move i is the start plus the first i moves. For "44" and a line
            // starting 43 the batch reads 44, then 444, then 4443. One batch answers them all,
            // which saves starting a process for each move.
            prefixes += position + line.substr(0, i) + "\n";
        }
        const std::vector<std::string> answers = linesOf(solve({"-"}, prefixes).out);
        ASSERT_EQ(answers.size(), line.size());
        for (size_t i = 0; i < line.size(); ++i) {
            const std::vector<std::string> fields = fieldsOf(answers[i]);
            ASSERT_EQ(fields.size(), 8u) << answers[i];
            int best = -1000;
            for (int col = 1; col <= 7; ++col) {
                // Several columns can share the best value, so the ranks are compared and not the
                // column numbers.
                best = std::max(best, rankOfField(fields[col]));
            }
            // Turns the digit of the move into its column, which is also the index of its field.
            EXPECT_EQ(rankOfField(fields[line[i] - '0']), best)
                << position << ", move " << i + 1 << " of " << line << ": " << answers[i];
        }
        // As long as the first move's value says.
        const std::string first = fieldsOf(answers[0])[line[0] - '0'];
        // As in rankOfField, a draw has no number after a sign and must not reach the conversion.
        const size_t n = first == "0" ? 0 : std::stoul(first.substr(1));
        if (first[0] == '+') {
            // A win with the n-th own piece takes n own moves and n - 1 replies: +1 is a line of
            // one move, +3 one of five.
            EXPECT_EQ(line.size(), 2 * n - 1) << position;
        } else if (first[0] == '-') {
            // A loss to the opponent's n-th piece takes n moves of both sides: -1 is the own move
            // and the reply that wins.
            EXPECT_EQ(line.size(), 2 * n) << position;
        } else {
            // A drawn game goes on until the board is full, and each character of the move list is
            // one piece, so both parts together fill all 42 cells.
            EXPECT_EQ(position.size() + line.size(), 42u) << position;
        }
        // The last move ends the game: the whole game is no position to play.
        EXPECT_EQ(solve({position + line}).exitCode, 2) << position + line;
        // A batch gives the line as one more field.
        const std::vector<std::string> batch =
            fieldsOf(solve({"--line", "-"}, position + "\n").out);
        // The position, seven columns and the line, which therefore stands at index 8.
        ASSERT_EQ(batch.size(), 9u);
        EXPECT_EQ(batch[8], line);
    }
}

// One bad line must not cost the answers to the others. Good lines go to standard output in their
// order, bad ones are named on standard error, and the exit status still tells that something was
// refused.
TEST(AnalyseSolve, BatchReportsBadLinesByNumberAndGoesOn) {
    const std::string input = std::string(" ") + BlueFacesTwoThreats + "\r\n" + // trimmed
                              "\n" +                                            // the empty board
                              "44a3\n" + "2121212\n" + NobodyCanWin;            // no last line end
    const ProcessResult result = solve({"-"}, input);
    EXPECT_EQ(result.exitCode, 2);
    // The values of the empty board are not written into the test but asked of the command. The
    // echoed position is cut off further down, because the blank line echoes nothing in its place.
    const std::string emptyBoard = solve({"-"}, std::string(EmptyBoard) + "\n").out;
    ASSERT_TRUE(emptyBoard.starts_with(EmptyBoard)) << emptyBoard;
    EXPECT_EQ(linesOf(result.out),
              (std::vector<std::string>{std::string(BlueFacesTwoThreats) + " x -1 -1 x -1 -1 -1",
                                        linesOf(emptyBoard.substr(strlen(EmptyBoard)))[0],
                                        std::string(NobodyCanWin) + " 0 x x x x 0 x"}));
    const std::vector<std::string> errors = linesOf(result.err);
    ASSERT_EQ(errors.size(), 2u) << result.err;
    EXPECT_TRUE(errors[0].starts_with("stapelino-analyse: line 3: move list: move 3: 'a'"))
        << errors[0];
    EXPECT_TRUE(errors[1].starts_with("stapelino-analyse: line 4: position already holds"))
        << errors[1];
}

// Skipping has to go on to the line end. If the rest of an overlong line were read as a new one,
// it would turn up as further answers or errors and shift the numbers of the lines behind it.
TEST(AnalyseSolve, BatchSkipsALineTooLongAndGoesOn) {
    // One byte above the limit is the shortest line that is refused. Doubled, it makes a line of
    // more than twice the limit.
    const std::string tooLong(cli::MaxLineBytes + 1, '1');
    const ProcessResult result =
        solve({"-"}, std::string(NobodyCanWin) + "\n" + tooLong + "\n" + tooLong + tooLong + "\n" +
                         BlueFacesTwoThreats + "\n");
    EXPECT_EQ(result.exitCode, 2);
    // The two good lines around the skipped ones are answered in full, with nothing printed in
    // between.
    EXPECT_EQ(result.out, std::string(NobodyCanWin) + " 0 x x x x 0 x\n" + BlueFacesTwoThreats +
                              " x -1 -1 x -1 -1 -1\n");
    EXPECT_EQ(result.err,
              "stapelino-analyse: standard input: line 2 is longer than 4096 bytes; skipped\n"
              "stapelino-analyse: standard input: line 3 is longer than 4096 bytes; skipped\n");
}

// ---------------------------------------------------------------------------
// --outcomes: the signs of --solve's values

TEST(AnalyseOutcomes, AreTheOutcomesOfTheExactValues) {
    // The four positions cover wins, losses, draws and full columns, so each kind of field is
    // compared.
    const std::string positions = std::string(RedWinsInFour) + "\n" + BlueFacesTwoThreats + "\n" +
                                  NobodyCanWin + "\n" + RedWinsInFourMirrored + "\n";
    const ProcessResult exact = solve({"-"}, positions);
    ProcessResult outcomes = runAnalyse({"--outcomes", "-"}, positions);
    ASSERT_EQ(exact.exitCode, 0) << exact.err;
    ASSERT_EQ(outcomes.exitCode, 0) << outcomes.err;
    const std::vector<std::string> exactLines = linesOf(exact.out);
    const std::vector<std::string> outcomeLines = linesOf(outcomes.out);
    ASSERT_EQ(outcomeLines.size(), exactLines.size());
    for (size_t i = 0; i < exactLines.size(); ++i) {
        std::vector<std::string> signs = fieldsOf(exactLines[i]);
        for (size_t f = 1; f < signs.size(); ++f) {
            // The first character is all that --outcomes prints: +1 becomes +, -1 becomes -, while
            // 0 and x stay as they are. The loop starts at 1 so that the position itself is not
            // cut.
            signs[f] = signs[f].substr(0, 1);
        }
        EXPECT_EQ(fieldsOf(outcomeLines[i]), signs) << exactLines[i];
    }

    // A single run prints words in place of signs, the same as those of --solve but without the
    // number of pieces.
    outcomes = runAnalyse({"--outcomes", BlueFacesTwoThreats});
    EXPECT_EQ(outcomes.out, "1: full\n2: loss\n3: loss\n4: full\n5: loss\n6: loss\n7: loss\n"
                            "best: 2 3 5 6 7\n");
    EXPECT_EQ(runAnalyse({"--outcomes", NobodyCanWin}).out,
              "1: draw\n2: full\n3: full\n4: full\n5: full\n6: draw\n7: full\nbest: 1 6\n");
}

// ---------------------------------------------------------------------------
// The side that began, the side to move and blank lines

// Runs that must answer alike: the side that began given with --first or
// --player, a move list and its rows, a blank line and the empty board.
TEST(AnalyseSides, AGameBlueBeganAnswersAsItsRows) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        // The arguments and, in sameInput, the standard input of the run that serves as the
        // reference.
        std::vector<std::string> sameAs;
        std::string sameInput;
    };
    // The board after blue's first move. Blue has one piece more than red, so the counts alone
    // tell that blue began and the rows need no --first.
    const std::string BlueInFour = "......./......./......./......./......./...o...";
    for (const Case& c : {
             Case{"blue's first move",
                  {"--solve", "--first", "blue", "4"},
                  "",
                  {"--solve", BlueInFour},
                  ""},
             Case{"and red to move",
                  {"--solve", "--first=blue", "--player=red", "4"},
                  "",
                  {"--solve", "--player", "red", BlueInFour},
                  ""},
             Case{"blue began the rows",
                  {"--outcomes", "--first", "blue", EmptyBoard},
                  "",
                  {"--outcomes", "--player", "blue", EmptyBoard},
                  ""},
             Case{"a longer game",
                  {"--solve", "--first", "blue", "-"},
                  "4453\n",
                  {"--solve", "--player", "blue", "-"},
                  "......./......./......./......./...x.../..xoo..\n"},
             Case{"the computer player",
                  {"--player", "red", "--level", "5", "--first", "blue", "15263"},
                  "",
                  {"--player", "red", "--level", "5",
                   "......./......./......./......./......./ooo.xx."},
                  ""},
         }) {
        const ProcessResult result = runAnalyse(c.args, c.input);
        const ProcessResult expected = runAnalyse(c.sameAs, c.sameInput);
        // The reference has to succeed. Otherwise two refused runs, both with empty output, would
        // count as agreeing.
        ASSERT_EQ(expected.exitCode, 0) << c.name << ": " << expected.err;
        EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
        std::string out = result.out;
        if (!c.input.empty()) { // a batch echoes its input
            // The two runs echo different spellings of one position. The first four characters,
            // "4453", are replaced by the 47 of the rows; the size less one leaves out the line
            // end of each input.
            out.replace(0, c.input.size() - 1, c.sameInput.substr(0, c.sameInput.size() - 1));
        }
        EXPECT_EQ(out, expected.out) << c.name;
    }
}

// Blank lines are positions in a batch and not gaps, so the answers keep step with the input
// lines. A line with nothing but blanks, a tab and a carriage return counts as blank too.
TEST(AnalyseSides, EveryBlankLineOfABatchIsTheEmptyBoard) {
    for (const char* mode : {"--solve", "--outcomes"}) {
        const ProcessResult empty = runAnalyse({mode, EmptyBoard});
        ASSERT_EQ(empty.exitCode, 0) << empty.err;
        const ProcessResult batch = runAnalyse({mode, "-"}, "\n4453\n \t\r\n");
        ASSERT_EQ(batch.exitCode, 0) << batch.err;
        const std::vector<std::string> lines = linesOf(batch.out);
        ASSERT_EQ(lines.size(), 3u) << batch.out;
        // The fields of the empty board, after an empty position.
        const std::string fields =
            linesOf(runAnalyse({mode, "-"}, std::string(EmptyBoard) + "\n").out)[0].substr(
                strlen(EmptyBoard));
        // The answer to a blank line begins with the separator, as the position before it is
        // empty. That is just what is left of the empty board's answer once its 47 characters of
        // rows are cut off.
        EXPECT_EQ(lines[0], fields);
        EXPECT_TRUE(lines[1].starts_with("4453 ")) << lines[1];
        EXPECT_EQ(lines[2], fields);
        const ProcessResult json = runAnalyse({mode, "--json", "-"}, "\n");
        // The echoed position is the empty text, and red is to move when nothing says that blue
        // began.
        EXPECT_TRUE(json.out.starts_with(R"({"position":"","to_move":"red","columns":[)"))
            << json.out;
    }
}

// ---------------------------------------------------------------------------
// --json: one object a line

// The value of `key` in a line of JSON written without blanks, as it is
// written: a number, null, "text", or up to the bracket that closes it.
std::string jsonValue(const std::string& line, const std::string& key) {
    // Quotes and colon are part of the search, so a key is not found inside a longer word. The
    // first match counts: for a key that each column repeats, pass the text of that one column.
    const std::string quoted = "\"" + key + "\":";
    const size_t at = line.find(quoted);
    if (at == std::string::npos) {
        // No value of the tested lines is written like this, so comparing with it tells whether a
        // key is present at all.
        return "(none)";
    }
    const size_t start = at + quoted.size();
    if (line[start] == '[') {
        // Ends at the first closing bracket, so it suits arrays that hold no other arrays, such as
        // "best".
        return line.substr(start, line.find(']', start) - start + 1);
    }
    if (line[start] == '"') {
        // Ends at the next quote, so it suits texts without an escaped quote in them.
        return line.substr(start, line.find('"', start + 1) - start + 1);
    }
    return line.substr(start, line.find_first_of(",}", start) - start);
}

// Walks through the "columns" array by hand, beside the lines of the text answer. The words of
// --solve are the reference for each column's outcome, piece and score.
TEST(AnalyseJson, EachColumnAgreesWithTheTextAnswer) {
    for (const char* position : {RedWinsInFour, BlueFacesTwoThreats, NobodyCanWin, "4453"}) {
        const ProcessResult json = solve({"--json", position});
        ASSERT_EQ(json.exitCode, 0) << json.err;
        const std::vector<std::string> lines = linesOf(json.out);
        ASSERT_EQ(lines.size(), 1u) << json.out;
        const std::string& line = lines[0];
        EXPECT_EQ(jsonValue(line, "position"), "\"" + std::string(position) + "\"");
        const std::vector<std::string> text = linesOf(solve({position}).out);
        ASSERT_EQ(text.size(), 8u);
        // Each column's object, in order, or null for a full one.
        size_t at = line.find("\"columns\":[") + 11;
        for (int col = 1; col <= 7; ++col) {
            const std::string words = text[col - 1].substr(3);
            if (words == "full") {
                // A full column is a bare null. Its four characters and the comma behind them are
                // the five that `at` then moves on.
                EXPECT_EQ(line.compare(at, 4, "null"), 0) << col << ": " << line;
                at += 5;
                continue;
            }
            // A column's object has no objects inside it, so the first closing brace ends it.
            // Moving on to end + 1 steps over the comma as well.
            const size_t end = line.find('}', at) + 1;
            const std::string column = line.substr(at, end - at);
            at = end + 1;
            const std::string outcome = words.substr(0, words.find(' '));
            EXPECT_EQ(jsonValue(column, "outcome"), "\"" + outcome + "\"") << column;
            // "win 1" leaves "1". A draw has no number behind it, and the JSON then says null.
            const std::string piece =
                outcome == "draw" ? "null" : words.substr(words.find(' ') + 1);
            EXPECT_EQ(jsonValue(column, "piece"), piece) << column;
            const int score = std::stoi(jsonValue(column, "score"));
            // The size of the score is left open; its sign must tell the same outcome as the word.
            EXPECT_EQ(score > 0 ? "win" : score < 0 ? "loss" : "draw", outcome) << column;
        }
        std::string best = text[7].substr(6);
        // Turns "2 3 5 6 7" into the "2,3,5,6,7" that stands between the brackets.
        std::replace(best.begin(), best.end(), ' ', ',');
        EXPECT_EQ(jsonValue(line, "best"), "[" + best + "]");
        // The node count and the time have no counterpart in the text answer, so it is enough that
        // they are there.
        EXPECT_NE(jsonValue(line, "nodes"), "(none)");
        EXPECT_NE(jsonValue(line, "ms"), "(none)");
    }
}

// With --json a bad line gets an object as well, so line n of the output belongs to line n of the
// input. The input has a good line, one with a control byte and a two-byte character, one that is
// too long, and another good one.
TEST(AnalyseJson, EveryLineOfABatchAnswersItsInputLine) {
    const std::string input = std::string(BlueFacesTwoThreats) + "\n" + "4\x01\xc3\xa9\n" +
                              std::string(cli::MaxLineBytes + 1, '1') + "\n" + NobodyCanWin + "\n";
    for (const char* mode : {"--solve", "--outcomes"}) {
        const ProcessResult result = runAnalyse({mode, "--json", "-"}, input);
        EXPECT_EQ(result.exitCode, 2);
        const std::vector<std::string> lines = linesOf(result.out);
        ASSERT_EQ(lines.size(), 4u) << result.out;
        EXPECT_EQ(jsonValue(lines[0], "position"), "\"" + std::string(BlueFacesTwoThreats) + "\"");
        EXPECT_EQ(jsonValue(lines[0], "to_move"), "\"blue\"");
        // The bad line as read, escaped; its error as on standard error.
        EXPECT_TRUE(lines[1].starts_with("{\"line\":2,\"position\":\"4\\u0001\xc3\xa9\",\"error\":"
                                         "\"move list: move 2: "))
            << lines[1];
        // The text of an overlong line is not kept, so its position is null where the other bad
        // line shows what was read. The error has the words that also go to standard error.
        EXPECT_EQ(lines[2], "{\"line\":3,\"position\":null,\"error\":\"standard input: line 3 is "
                            "longer than 4096 bytes; skipped\"}");
        EXPECT_EQ(jsonValue(lines[3], "position"), "\"" + std::string(NobodyCanWin) + "\"");
        EXPECT_EQ(jsonValue(lines[3], "best"), "[1,6]");
        const std::vector<std::string> errors = linesOf(result.err);
        // The errors are still told on standard error, so a user who looks there misses nothing
        // when the output goes to a program.
        ASSERT_EQ(errors.size(), 2u) << result.err;
        EXPECT_TRUE(errors[0].starts_with("stapelino-analyse: line 2: move list: move 2: "))
            << errors[0];
    }
}

// ---------------------------------------------------------------------------
// --time-limit: what is not settled in time is unknown, never guessed

TEST(AnalyseTimeLimit, EveryColumnReportedIsTheUnlimitedAnswer) {
    // Middle-game positions beyond the opening database: each takes a search
    // of many milliseconds, so one millisecond leaves columns open.
    const std::string positions = "123456712\n5777131474\n";
    // The reference run, with the same number of threads and no limit, so that the limit is the
    // only difference.
    const ProcessResult unlimited = solve({"--threads", "2", "-"}, positions);
    const ProcessResult limited = solve({"--threads", "2", "--time-limit", "1", "-"}, positions);
    ASSERT_EQ(unlimited.exitCode, 0) << unlimited.err;
    ASSERT_EQ(limited.exitCode, 0) << limited.err;
    const std::vector<std::string> exact = linesOf(unlimited.out);
    const std::vector<std::string> partial = linesOf(limited.out);
    ASSERT_EQ(exact.size(), 2u);
    ASSERT_EQ(partial.size(), 2u) << limited.out;
    int unknown = 0;
    for (size_t line = 0; line < exact.size(); ++line) {
        const std::vector<std::string> all = fieldsOf(exact[line]);
        const std::vector<std::string> some = fieldsOf(partial[line]);
        ASSERT_EQ(some.size(), all.size()) << partial[line];
        for (size_t f = 1; f < all.size(); ++f) {
            // Without a limit a question mark would mean that a search gave up for no reason.
            EXPECT_NE(all[f], "?");
            if (some[f] == "?") {
                ++unknown;
            } else {
                // A column that is reported in spite of the limit must have the exact value, not
                // the best guess at the moment the time ran out.
                EXPECT_EQ(some[f], all[f]) << partial[line] << " column " << f;
            }
        }
    }
    // Guards the test itself: if all columns were settled in time, the comparison above would show
    // nothing about the limit. A much faster solver would call for harder positions.
    EXPECT_GT(unknown, 0) << limited.out;
}

// ---------------------------------------------------------------------------
// Opening database files

class DatabaseFiles : public testing::Test {
  protected:
    // Gives each test a directory of its own, so that files from one test or from a parallel run
    // cannot be picked up by another.
    void SetUp() override {
        char pattern[] = "/tmp/sdb-XXXXXX"; // short: messages cut long names
        // mkdtemp writes the final name over the X's, so it needs a writable array and not a
        // pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Creates a file in the test's directory and returns its full path for the command line. The
    // name may contain directories, which are created first; empty `bytes` give an empty file.
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::filesystem::path path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary and is closed at the end of this statement, so the whole
        // content is in the file before the caller starts the command.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // A database that lies about the position after red's move in column 1
    // of RedWinsInFour, which loses: it says red wins there with its next piece.
    static std::vector<unsigned char> lyingDatabase() {
        // The lie has to be about a position the command will really look up: the one after a
        // first move in column 1. play() counts columns from 0, so play(0) is that move.
        solver::Position pos = *solver::Position::fromMoves(RedWinsInFourMoves);
        pos.play(0);
        // Indexed by the number of pieces on the board. The 30 moves and the one just played make
        // 31, so 32 lists are needed and the last one is the only one filled.
        std::vector<std::vector<std::pair<uint64_t, solver::Score>>> exact(pos.moveCount() + 1);
        // Scores are seen from the side to move, which is blue after red's move. The minus sign
        // therefore makes it a loss for blue, by a win of red's next piece.
        exact.back() = {{pos.canonicalKey(), -solver::winNowScore(pos.moveCount() + 1)}};
        return solver::writeDatabase(exact, 0, {});
    }

    // Set by SetUp and removed with all its content by TearDown.
    std::filesystem::path dir_;
};

// A wrong answer is the proof: it can only come from the file, since the built-in database and the
// search both say loss for column 1.
TEST_F(DatabaseFiles, AFileGivenOrInstalledIsUsed) {
    // The truthful answer without a file. If column 1 were not a loss to begin with, the lie would
    // not show.
    const ProcessResult plain = runAnalyse({"--outcomes", RedWinsInFour});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_TRUE(plain.out.starts_with("1: loss\n")) << plain.out;

    const std::string lying = write("lying.bin", lyingDatabase());
    const ProcessResult given = runAnalyse({"--outcomes", "--database", lying, RedWinsInFour});
    EXPECT_EQ(given.exitCode, 0);
    EXPECT_EQ(given.err, "");
    EXPECT_TRUE(given.out.starts_with("1: win\n")) << given.out;
    const ProcessResult exact = runAnalyse({"--solve", "--database=" + lying, RedWinsInFour});
    // Two pieces: the one in column 1 and the next one, with which red is said to win.
    EXPECT_TRUE(exact.out.starts_with("1: win 2\n")) << exact.out;

    // The place below XDG_DATA_HOME where the command looks when no --database is given.
    write("data/stapelino/opening-database.bin", lyingDatabase());
    ProcessRun run;
    run.args = {"--outcomes", RedWinsInFour};
    run.environment = {"XDG_DATA_HOME=" + (dir_ / "data").string()};
    const ProcessResult installed = runProcess(ANALYSE_BINARY, run);
    // Finding an installed file is the normal case and is not reported.
    EXPECT_EQ(installed.err, "");
    EXPECT_TRUE(installed.out.starts_with("1: win\n")) << installed.out;
}

// A database is a help and not a need: when the file is no use, the command says so once, goes on
// with the built-in one and still ends with status 0.
TEST_F(DatabaseFiles, AFileThatCannotBeUsedIsToldOnceAndTheBuiltInOneAnswers) {
    const ProcessResult plain = solve({"-"}, std::string(RedWinsInFour) + "\n" + NobodyCanWin);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const std::vector<unsigned char> good = lyingDatabase();
    std::vector<unsigned char> flipped = good;
    // Flips a single bit in the last byte and keeps the length, so nothing but the checksum can
    // tell. The entry with the lie is in this file too; if it were used all the same, the answers
    // would differ from the plain run.
    flipped.back() ^= 0x80;
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* says;
    };
    // The cut file keeps the first 30 bytes, enough to be recognised as a database, so its message
    // speaks of the checksum. The foreign one fails earlier and is said to be no database at all.
    for (const Case& c :
         {Case{"empty", {}, "empty"},
          Case{"truncated", {good.begin(), good.begin() + 30}, "checksum"},
          Case{"foreign", {'G', 'I', 'F', '8', '9', 'a'}, "not an opening database"},
          Case{"flipped", flipped, "checksum"}}) {
        const std::string path = write(std::string(c.name) + ".bin", c.bytes);
        const ProcessResult run = solve({"--database", path, "-"},
                                        std::string(RedWinsInFour) + "\n" + NobodyCanWin + "\n");
        EXPECT_EQ(run.exitCode, 0) << c.name;
        EXPECT_EQ(run.out, plain.out) << c.name;
        const std::string told = "stapelino-analyse: opening database '" + path + "': ";
        EXPECT_TRUE(run.err.starts_with(told)) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.err.ends_with("; using the built-in one\n")) << run.err;
        // The batch has two positions, so a message for each lookup or for each line would show as
        // a second line.
        EXPECT_EQ(linesOf(run.err).size(), 1u) << "told once: " << run.err;
    }
    const std::string missing = (dir_ / "missing.bin").string();
    const ProcessResult run = runAnalyse({"--outcomes", "--database", missing, NobodyCanWin});
    EXPECT_EQ(run.exitCode, 0);
    // The reason given is the system's own text for a file that does not exist.
    EXPECT_NE(run.err.find("'" + missing + "': No such file or directory; using the built-in"),
              std::string::npos)
        << run.err;

    const std::string fifo = (dir_ / "fifo.bin").string();
    // Opening a FIFO for reading waits until someone writes to it, and nobody does.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The FIFO would make the command hang and /dev/zero would feed it without end. Both have to
    // be refused by their file type before any reading; a run that misses this shows up as timed
    // out.
    for (const std::string& special : {fifo, std::string("/dev/zero")}) {
        const ProcessResult refused =
            runAnalyse({"--outcomes", "--database", special, NobodyCanWin});
        EXPECT_FALSE(refused.timedOut) << special;
        EXPECT_EQ(refused.exitCode, 0) << special;
        EXPECT_NE(refused.err.find("'" + special + "': not a regular file; using the built-in"),
                  std::string::npos)
            << refused.err;
    }

    // A broken file in the default place is reported like one given by name. The user did not name
    // it, so the message has to.
    write("data/stapelino/opening-database.bin", {'x'});
    ProcessRun installed;
    installed.args = {"--outcomes", NobodyCanWin};
    installed.environment = {"XDG_DATA_HOME=" + (dir_ / "data").string()};
    const ProcessResult fromDefault = runProcess(ANALYSE_BINARY, installed);
    EXPECT_EQ(fromDefault.exitCode, 0);
    EXPECT_NE(fromDefault.err.find("opening-database.bin': not an opening database"),
              std::string::npos)
        << fromDefault.err;
}

// ---------------------------------------------------------------------------
// The progress line on a terminal

// The lines a terminal shows for `bytes`: a carriage return goes back to the
// line's start, ESC [ K erases to its end.
std::vector<std::string> screenOf(const std::string& bytes) {
    // Replays the bytes on a small model of a terminal: a list of lines and a column in the last
    // one. "ab", a carriage return and "c" show "cb", because going back erases nothing; with ESC
    // [ K after the carriage return just "c" is left.
    std::vector<std::string> lines{""};
    size_t column = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes.compare(i, 3, "\x1b[K") == 0) {
            // Cuts the line at the cursor. The step of 2 and the loop's own step pass over the
            // three bytes of the sequence.
            lines.back().resize(column);
            i += 2;
        } else if (bytes[i] == '\r') {
            column = 0;
        } else if (bytes[i] == '\n') {
            lines.emplace_back();
            column = 0;
        } else {
            // Grows the line only when the cursor stands at its end; further left the character
            // takes the place of the old one.
            lines.back().resize(std::max(lines.back().size(), column + 1));
            lines.back()[column++] = bytes[i];
        }
    }
    // Output that ends with a line end leaves an empty line behind the last one, which is not
    // counted as shown.
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// Standard error shares the terminal with the answers, so the progress line has to be erased
// before anything else is written. What is left on the screen must look as if it had never been
// there.
TEST(AnalyseCommand, ProgressOnATerminalNeverRunsIntoTheAnswers) {
    ProcessRun run;
    run.args = {"--solve", "-"};
    run.input = std::string(RedWinsInFour) + "\n";
    run.laterInput = std::string(NobodyCanWin) + "\n44a3\n";
    // The pause has to be longer than a second, as the text looked for below reports one second
    // gone by.
    run.pauseMs = 1800;
    run.output = OutputTarget::Terminal;
    const ProcessResult result = runProcess(ANALYSE_BINARY, run);
    EXPECT_EQ(result.exitCode, 2);
    // Searched in the raw bytes, because by the end the progress line has been wiped from the
    // screen.
    EXPECT_NE(result.out.find("1 answered, 0 bad, 1 s"), std::string::npos)
        << "the progress line shows while the run waits: " << result.out;
    const std::vector<std::string> screen = screenOf(result.out);
    // Two answers and one error. Any rest of a progress line would change one of these lines or
    // add another.
    ASSERT_EQ(screen.size(), 3u) << result.out;
    EXPECT_TRUE(screen[0].starts_with(RedWinsInFour)) << screen[0];
    EXPECT_EQ(screen[1], std::string(NobodyCanWin) + " 0 x x x x 0 x");
    EXPECT_TRUE(screen[2].starts_with("stapelino-analyse: line 3: move list")) << screen[2];
}

TEST(AnalyseCommand, CtrlCAndKillsEraseTheProgressLineFirst) {
    // SIGQUIT dumps core by default: none is wanted of this test.
    const rlimit noCore{0, 0};
    // The limit is set on the test process and handed down to the commands it starts. It stays in
    // force for the tests that run later in the same process.
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &noCore), 0);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        ProcessRun run;
        run.args = {"--solve", "-"};
        run.input = std::string(RedWinsInFour) + "\n";
        run.laterInput =
            std::string(NobodyCanWin) + "\n"; // never reached: the run is stopped first
        // Far longer than the wait for the signal, so the command is sure to be waiting for input
        // when it is stopped.
        run.pauseMs = 30'000;
        // Late enough for the progress line to have reported its first second.
        run.interruptMs = 2500;
        run.interruptSignal = signal;
        run.output = OutputTarget::Terminal;
        const ProcessResult result = runProcess(ANALYSE_BINARY, run);
        EXPECT_FALSE(result.timedOut) << strsignal(signal);
        // The command must die of the signal itself and not exit with a status of its own. That is
        // how a shell learns that it was interrupted and can stop a script as well.
        EXPECT_EQ(result.signal, signal)
            << "ends as the signal ends a command (Ctrl+C: status 130 in the shell)";
        EXPECT_NE(result.out.find("1 answered, 0 bad, 1 s"), std::string::npos)
            << "the progress line shows while the run waits: " << result.out;
        const std::vector<std::string> screen = screenOf(result.out);
        // Only the answer is left, so the progress line was erased before the command ended.
        ASSERT_EQ(screen.size(), 1u) << strsignal(signal) << ": " << result.out;
        EXPECT_TRUE(screen[0].starts_with(RedWinsInFour)) << screen[0];
    }
}

// ---------------------------------------------------------------------------
// Input without end and output that cannot be written

TEST(AnalyseCommand, EndlessInputWithoutLineEndsIsRefused) {
    // A single run gives up as soon as the line is too long. A batch wants to skip it and looks
    // for its end, so it needs a second bound.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--player", "red", "--level", "1", "-"},
          std::vector<std::string>{"--solve", "-"}}) {
        ProcessRun run;
        run.args = args;
        // Gives NUL bytes without end and not one line end.
        run.inputFile = "/dev/zero";
        const ProcessResult result = runProcess(ANALYSE_BINARY, run);
        // A command that kept on reading would be stopped by the test's runner, which sets this
        // flag.
        EXPECT_FALSE(result.timedOut) << args.front();
        EXPECT_EQ(result.exitCode, 2) << args.front();
        EXPECT_EQ(result.out, "");
        const std::string refused = "stapelino-analyse: standard input: line 1 is longer than "
                                    "4096 bytes";
        // The batch first announces the skip and then, with no line end found in 64 MiB, that it
        // stops reading. The single run says just the first part.
        EXPECT_EQ(result.err, args.front() == "--solve"
                                  ? refused + "; skipped\nstapelino-analyse: standard input: "
                                              "line 1 has no end within 64 MiB; reading stopped\n"
                                  : refused + "\n");
    }
}

// A failed write must not pass for success, whichever mode produced the output: help, the computer
// player, a single solution or a batch.
TEST(AnalyseCommand, FailedWritesEndWithStatusOne) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
    };
    // Two ways to fail: a device that refuses the data as if the disk were full, and a standard
    // output that is not open at all. The expected reason is the system's text for each.
    for (const OutputTarget target : {OutputTarget::DevFull, OutputTarget::Closed}) {
        const std::string reason =
            target == OutputTarget::DevFull ? "No space left on device" : "Bad file descriptor";
        // The last case also holds a bad line, which alone would give status 2 and a message of
        // its own. The failed write comes first: the status is 1 and nothing but the write error
        // is told.
        for (const Case& c :
             {Case{{"--help"}, ""}, Case{{"--player", "blue", "--level", "5", RedThreeLeft}, ""},
              Case{{"--solve", NobodyCanWin}, ""},
              Case{{"--solve", "-"}, std::string(NobodyCanWin) + "\n44a3\n"}}) {
            ProcessRun run;
            run.args = c.args;
            run.input = c.input;
            run.output = target;
            const ProcessResult result = runProcess(ANALYSE_BINARY, run);
            EXPECT_EQ(result.exitCode, 1) << c.args.front();
            // Compared as a whole, so the failure is reported once and not again for later lines
            // or at the final flush.
            EXPECT_EQ(result.err,
                      "stapelino-analyse: cannot write standard output: " + reason + "\n")
                << c.args.front();
        }
    }
}

} // namespace
} // namespace stapelino
