// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis command's parts that need no process: options, positions in
// both forms, quoting, the line reader and the text of the solver's answers.

#include "analyse/line_reader.h"
#include "analyse/options.h"
#include "analyse/position_text.h"
#include "analyse/quoting.h"
#include "analyse/solve_text.h"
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

constexpr const char* EmptyBoard = "......./......./......./......./......./.......";
// Red threatens to complete the bottom row in column 4; blue has no three.
constexpr const char* RedThreeLeft = "......./......./......./......./......./xxx.oo.";

// ---------------------------------------------------------------------------
// Options that are accepted

struct AcceptedCase {
    const char* name;
    std::vector<std::string> args;
    AnalyseMode mode;
    std::optional<Side> player;
    int level;
    uint8_t lastCol;
    std::optional<uint64_t> seed;
    int repeat;
    std::string position;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.name;
}

class AcceptedOptions : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedOptions, LandInTheirFields) {
    const AcceptedCase& c = GetParam();
    const ParsedOptions parsed = parseOptions(c.args);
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

// A source that hands out `text` in pieces of `piece` bytes and counts its calls.
LineReader::Source sourceOf(std::string text, size_t piece = 4096, int* calls = nullptr) {
    return [text = std::move(text), piece, calls, at = size_t{0}](char* buffer,
                                                                  size_t size) mutable -> long {
        if (calls != nullptr) {
            ++*calls;
        }
        const size_t n = std::min({piece, size, text.size() - at});
        std::copy_n(text.data() + at, n, buffer);
        at += n;
        return static_cast<long>(n);
    };
}

TEST(AnalyseOptions, StandardInputIsReadOnlyWhenAsked) {
    int reads = 0;
    const std::string input = std::string(RedThreeLeft) + "\n";
    EXPECT_TRUE(setUpAnalysis({"--player", "red", "--level", "1", EmptyBoard},
                              sourceOf(input, 4096, &reads))
                    .ok());
    // Bad options are told without waiting for input that may never come,
    // and the batch reads its lines itself, later.
    EXPECT_FALSE(
        setUpAnalysis({"--player", "red", "--level", "9", "-"}, sourceOf(input, 4096, &reads))
            .ok());
    const AnalyseSetup batch = setUpAnalysis({"--solve", "-"}, sourceOf(input, 4096, &reads));
    EXPECT_TRUE(batch.ok()) << batch.error;
    EXPECT_TRUE(batch.batch());
    EXPECT_EQ(reads, 0);

    const AnalyseSetup fromInput =
        setUpAnalysis({"--player", "red", "--level", "1", "-"}, sourceOf(input, 4096, &reads));
    ASSERT_TRUE(fromInput.ok()) << fromInput.error;
    EXPECT_GT(reads, 0);
    EXPECT_EQ(fromInput.task.board.at(3, 6), RedPiece);
}

// ---------------------------------------------------------------------------
// Positions in both forms

TEST(PositionText, MoveListBuildsTheBoardItsMovesMake) {
    struct Case {
        const char* moves;
        const char* rows;
    };
    for (const Case& c : {Case{"4", "......./......./......./......./......./...x..."},
                          Case{"4453", "......./......./......./......./...o.../..oxx.."},
                          Case{"1111117", "o....../x....../o....../x....../o....../x.....x"},
                          Case{" 77\r\n", "......./......./......./......./......o/......x"}}) {
        const PositionInput fromMoves = readPosition(c.moves);
        ASSERT_TRUE(fromMoves.ok()) << c.moves << ": " << fromMoves.error;
        EXPECT_EQ(formatPosition(fromMoves.board), c.rows) << c.moves;
        const PositionInput fromRows = readPosition(c.rows);
        ASSERT_TRUE(fromRows.ok()) << fromRows.error;
        EXPECT_EQ(fromRows.board, fromMoves.board) << c.moves;
    }
}

TEST(PositionText, FormIsToldByTheCharacters) {
    EXPECT_EQ(formOf("4453"), PositionForm::MoveList);
    EXPECT_EQ(formOf("44a3"), PositionForm::MoveList);
    EXPECT_EQ(formOf("\xc3\xa9"), PositionForm::MoveList);
    EXPECT_EQ(formOf(EmptyBoard), PositionForm::Rows);
    EXPECT_EQ(formOf("xxx"), PositionForm::Rows);
    EXPECT_EQ(formOf("12/3"), PositionForm::Rows);
}

TEST(PositionText, SideToMoveFollowsThePieceCounts) {
    struct Case {
        const char* position;
        std::optional<Side> toMove;
    };
    for (const Case& c : {Case{EmptyBoard, Side::Red}, Case{"4", Side::Blue}, Case{"45", Side::Red},
                          Case{"......./......./......./......./......./xx.....", std::nullopt},
                          Case{"......./......./......./......./......./o......", std::nullopt}}) {
        const PositionInput input = readPosition(c.position);
        ASSERT_TRUE(input.ok()) << input.error;
        EXPECT_EQ(sideToMoveByCount(countPieces(input.board)), c.toMove) << c.position;
    }
}

TEST(PositionText, PlayerOverridesTheCounts) {
    const PositionTask byCount = taskFor("4", std::nullopt);
    ASSERT_TRUE(byCount.ok()) << byCount.error;
    EXPECT_EQ(byCount.toMove, Side::Blue);
    const PositionTask given = taskFor("4", Side::Red);
    ASSERT_TRUE(given.ok()) << given.error;
    EXPECT_EQ(given.toMove, Side::Red);
    const PositionTask unclear = taskFor("......./......./......./......./......./xx.....", {});
    EXPECT_NE(unclear.error.find("2 red and 0 blue"), std::string::npos) << unclear.error;
}

// ---------------------------------------------------------------------------
// Quoting what was given

TEST(Quoting, EveryByteComesOutPrintable) {
    struct Case {
        std::string text;
        std::string expected;
    };
    for (const Case& c : {Case{"red", "'red'"}, Case{"", "''"}, Case{"red\nblue", "'red\\nblue'"},
                          Case{"5\r", "'5\\r'"}, Case{std::string("a\0b", 3), "'a\\x00b'"},
                          Case{"\t\x1b[2J", "'\\t\\x1b[2J'"}, Case{"\x7f", "'\\x7f'"},
                          Case{"it's a\\b", "'it\\'s a\\\\b'"}, Case{"\xc3\xa9", "'\\xc3\\xa9'"},
                          Case{"\xff", "'\\xff'"}}) {
        EXPECT_EQ(quoteForMessage(c.text), c.expected);
    }
}

TEST(Quoting, LongTextIsCutAndSaysSo) {
    const std::string text(100000, 'x');
    const std::string shown = quoteForMessage(text);
    EXPECT_EQ(shown, "'" + std::string(MaxQuotedBytes, 'x') + "...' (100000 bytes)");
    EXPECT_EQ(quoteForMessage(text.substr(0, MaxQuotedBytes)),
              "'" + std::string(MaxQuotedBytes, 'x') + "'");
}

TEST(Quoting, CharacterLengthFollowsUtf8) {
    struct Case {
        std::string text;
        size_t length;
    };
    for (const Case& c : {
             Case{"a", 1}, Case{"\xc3\xa9.", 2}, // é
             Case{"\xe2\x82\xac", 3},            // €
             Case{"\xf0\x9f\x98\x80", 4},        // an emoji
             Case{"\xc3", 1},                    // cut short
             Case{"\xc3.", 1},                   // no continuation
             Case{"\x80", 1},                    // a lone continuation
             Case{"\xc0\xaf", 1},                // overlong '/'
             Case{"\xe0\x80\xaf", 1},            // overlong '/'
             Case{"\xed\xa0\x80", 1},            // a UTF-16 surrogate
             Case{"\xf4\x90\x80\x80", 1},        // above U+10FFFF
         }) {
        EXPECT_EQ(characterLength(c.text), c.length) << quoteForMessage(c.text);
    }
}

// ---------------------------------------------------------------------------
// Lines of standard input

TEST(LineReader, SplitsLinesWhereverTheReadsEnd) {
    const std::string text = "4453\n\n" + std::string(MaxLineBytes, '1') + "\r\nlast";
    const std::vector<std::string> expected{"4453", "", std::string(MaxLineBytes, '1') + "\r",
                                            "last"};
    for (const size_t piece : {size_t{1}, size_t{3}, size_t{4096}}) {
        LineReader reader(sourceOf(text, piece), MaxLineBytes + 1);
        std::vector<std::string> lines;
        std::string line;
        while (reader.next(line) == LineReader::Result::Line) {
            lines.push_back(line);
            EXPECT_EQ(reader.lineNumber(), static_cast<long>(lines.size()));
        }
        EXPECT_EQ(lines, expected) << "pieces of " << piece;
        EXPECT_EQ(reader.next(line), LineReader::Result::End);
    }
}

TEST(LineReader, RefusesALineAsSoonAsItPassesTheBound) {
    // An endless line: the reader must stop after a bounded number of reads.
    int calls = 0;
    LineReader reader(
        [&](char* buffer, size_t size) -> long {
            ++calls;
            std::fill_n(buffer, size, '\0');
            return static_cast<long>(size);
        },
        MaxLineBytes);
    std::string line;
    EXPECT_EQ(reader.next(line), LineReader::Result::TooLong);
    EXPECT_LE(calls, 3);
    EXPECT_LE(line.size(), MaxLineBytes);
    EXPECT_EQ(reader.lineNumber(), 1);
    EXPECT_EQ(reader.next(line), LineReader::Result::End);

    // The bound itself is allowed, with or without a line end.
    for (const std::string& text : {std::string(10, 'a') + "\n", std::string(10, 'a')}) {
        LineReader exact(sourceOf(text, 4), 10);
        EXPECT_EQ(exact.next(line), LineReader::Result::Line);
        EXPECT_EQ(line, std::string(10, 'a'));
    }
    LineReader over(sourceOf("ok\n" + std::string(11, 'a') + "\n", 4), 10);
    EXPECT_EQ(over.next(line), LineReader::Result::Line);
    EXPECT_EQ(over.next(line), LineReader::Result::TooLong);
    EXPECT_EQ(over.lineNumber(), 2);
}

TEST(LineReader, ReportsAFailedRead) {
    LineReader reader([](char*, size_t) -> long {
        errno = EISDIR;
        return -1;
    });
    std::string line;
    EXPECT_EQ(reader.next(line), LineReader::Result::Failed);
    EXPECT_EQ(reader.error(), EISDIR);
    EXPECT_NE(inputFailure(reader, LineReader::Result::Failed).find("directory"),
              std::string::npos);
}

// ---------------------------------------------------------------------------
// The text of the solver's answers

using Kind = solver::ColumnValue::Kind;

TEST(SolveText, ValuesInWordsAndAsFields) {
    struct Case {
        solver::ColumnValue value;
        const char* words;
        const char* field;
    };
    for (const Case& c :
         {Case{{Kind::Win, 1}, "win 1", "+1"}, Case{{Kind::Win, 12}, "win 12", "+12"},
          Case{{Kind::Loss, 3}, "loss 3", "-3"}, Case{{Kind::Draw, 0}, "draw", "0"},
          Case{{Kind::Full, 0}, "full", "x"}}) {
        EXPECT_EQ(valueInWords(c.value), c.words);
        EXPECT_EQ(valueField(c.value), c.field);
    }
}

TEST(SolveText, ReportNamesEveryColumnThenTheBest) {
    const ColumnValues values{solver::ColumnValue{Kind::Loss, 2},
                              {Kind::Full, 0},
                              {Kind::Win, 3},
                              {Kind::Draw, 0},
                              {Kind::Win, 3},
                              {Kind::Win, 5},
                              {Kind::Loss, 1}};
    EXPECT_EQ(solveReport(values), "1: loss 2\n2: full\n3: win 3\n4: draw\n5: win 3\n6: win 5\n"
                                   "7: loss 1\nbest: 3 5\n");
    EXPECT_EQ(batchLine("4453", values), "4453 -2 x +3 0 +3 +5 -1\n");
}

} // namespace
} // namespace stapelino
