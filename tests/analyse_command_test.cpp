#include "app/analyse_options.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <ostream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace stapelino {
namespace {

// ---------------------------------------------------------------------------
// Running the real command

struct CommandResult {
    int exitCode = -1; // -1 when the command did not exit normally
    std::string out;
    std::string err;
};

// Runs stapelino-analyse with `args`, feeding `input` on standard input.
CommandResult runAnalyse(const std::vector<std::string>& args, const std::string& input = {}) {
    // A command that exits before reading its input must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);

    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(ANALYSE_BINARY));
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(ANALYSE_BINARY, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);

    CommandResult result;
    size_t written = 0;
    int inFd = in[1];
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    std::string* sinks[] = {&result.out, &result.err};
    int readFds[] = {out[0], err[0]};
    while (readFds[0] >= 0 || readFds[1] >= 0 || inFd >= 0) {
        pollfd fds[3] = {{readFds[0], POLLIN, 0}, {readFds[1], POLLIN, 0}, {inFd, POLLOUT, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].revents != 0) {
                char buffer[4096];
                const ssize_t n = read(readFds[i], buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<size_t>(n));
                } else {
                    close(readFds[i]);
                    readFds[i] = -1;
                }
            }
        }
        if (fds[2].revents != 0) {
            const ssize_t n = write(inFd, input.data() + written, input.size() - written);
            written += n > 0 ? static_cast<size_t>(n) : 0;
            if (n <= 0 || written == input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

const std::string Hyphens(48, '-');

constexpr const char* EmptyBoard = "......./......./......./......./......./.......";
// Red threatens to complete the bottom row in column 4; blue has no three.
constexpr const char* RedThreeLeft = "......./......./......./......./......./xxx.oo.";
// The same threat mirrored into column 1.
constexpr const char* RedThreeRight = "......./......./......./......./......./.xxxoo.";

// ---------------------------------------------------------------------------
// Options that are accepted

struct AcceptedCase {
    const char* name;
    std::vector<std::string> args;
    uint8_t player;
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
    EXPECT_EQ(parsed.options.player, c.player);
    EXPECT_EQ(parsed.options.level, c.level);
    EXPECT_EQ(parsed.options.lastCol, c.lastCol);
    EXPECT_EQ(parsed.options.seed, c.seed);
    EXPECT_EQ(parsed.options.repeat, c.repeat);
    EXPECT_EQ(parsed.options.position, c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Analyse, AcceptedOptions,
    testing::Values(AcceptedCase{"OnlyRequiredGivesDefaults",
                                 {"--player", "red", "--level", "0", EmptyBoard},
                                 Red,
                                 0,
                                 7,
                                 std::nullopt,
                                 1,
                                 EmptyBoard},
                    AcceptedCase{"EverythingWithEqualsAndPositionFirst",
                                 {RedThreeLeft, "--level=8", "--player=blue", "--last-col=1",
                                  "--seed=0", "--repeat=1000"},
                                 Blue,
                                 8,
                                 1,
                                 0,
                                 1000,
                                 RedThreeLeft},
                    AcceptedCase{"LargestSeedAndSeparateValues",
                                 {"--seed", "18446744073709551615", "--player", "blue",
                                  "--last-col", "5", "--repeat", "3", "--level", "4", EmptyBoard},
                                 Blue,
                                 4,
                                 5,
                                 18446744073709551615ULL,
                                 3,
                                 EmptyBoard},
                    AcceptedCase{"DashReadsStandardInput",
                                 {"--player", "red", "--level", "7", "-"},
                                 Red,
                                 7,
                                 7,
                                 std::nullopt,
                                 1,
                                 "-"}),
    [](const testing::TestParamInfo<AcceptedCase>& info) { return info.param.name; });

TEST(AnalyseOptions, HelpWinsOverEverythingElse) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--level", "99", "--bogus", "-h"}}) {
        const ParsedOptions parsed = parseOptions(args);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_TRUE(parsed.options.help) << args.front();
    }
}

TEST(AnalyseOptions, PositionFromInputIsTrimmed) {
    const CheckedPosition plain = checkPosition(RedThreeLeft);
    const CheckedPosition padded =
        checkPositionFromInput(std::string(" \t\n") + RedThreeLeft + "  \r\n");
    ASSERT_TRUE(plain.ok()) << plain.error;
    ASSERT_TRUE(padded.ok()) << padded.error;
    EXPECT_EQ(padded.board, plain.board);
    EXPECT_EQ(padded.board.at(1, 6), RedPiece);
    EXPECT_EQ(padded.board.at(6, 6), BluePiece);
}

TEST(AnalyseOptions, StandardInputIsReadOnlyWhenAsked) {
    int reads = 0;
    const auto input = [&] {
        ++reads;
        return std::string(RedThreeLeft);
    };
    EXPECT_TRUE(setUpAnalysis({"--player", "red", "--level", "1", EmptyBoard}, input).ok());
    // Bad options are reported without waiting for input that may never come.
    EXPECT_FALSE(setUpAnalysis({"--player", "red", "--level", "9", "-"}, input).ok());
    EXPECT_EQ(reads, 0);
    const AnalyseSetup fromInput = setUpAnalysis({"--player", "red", "--level", "1", "-"}, input);
    ASSERT_TRUE(fromInput.ok()) << fromInput.error;
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(fromInput.board.at(3, 6), RedPiece);
}

// ---------------------------------------------------------------------------
// Input that is refused, in-process and through the command

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;                // standard input
    std::vector<std::string> mention; // what the message must name
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedInput : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedInput, IsNamedInTheError) {
    const RefusedCase& c = GetParam();
    const AnalyseSetup setup = setUpAnalysis(c.args, [&] { return c.input; });
    ASSERT_FALSE(setup.ok());
    EXPECT_EQ(setup.error.find('\n'), std::string::npos) << setup.error;
    for (const std::string& word : c.mention) {
        EXPECT_NE(setup.error.find(word), std::string::npos)
            << "'" << setup.error << "' does not mention " << word;
    }
}

TEST_P(RefusedInput, EndsTheCommandWithStatusTwoAndOneLine) {
    const RefusedCase& c = GetParam();
    const CommandResult result = runAnalyse(c.args, c.input);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    const std::vector<std::string> lines = linesOf(result.err);
    ASSERT_EQ(lines.size(), 1u) << result.err;
    EXPECT_EQ(result.err.back(), '\n');
    EXPECT_TRUE(lines[0].starts_with("stapelino-analyse: ")) << lines[0];
    for (const std::string& word : c.mention) {
        EXPECT_NE(lines[0].find(word), std::string::npos)
            << "'" << lines[0] << "' does not mention " << word;
    }
}

const std::string RepeatRange = std::string("1 to ").append(std::to_string(MaxRepeat));
const std::string RepeatTooMany = std::to_string(MaxRepeat + 1);

std::vector<std::string> blueLevel5(std::vector<std::string> rest) {
    std::vector<std::string> args{"--player", "blue", "--level", "5"};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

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
                    {"more than one position", RedThreeLeft}},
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
        RefusedCase{"SeedNegative",
                    blueLevel5({"--seed", "-1", EmptyBoard}),
                    "",
                    {"--seed", "'-1'", "outside"}},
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
            "BadStandardInput", blueLevel5({"-"}), "......./.......\n", {"position", "2 rows"}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The command's output

TEST(AnalyseCommand, ForcedBlockShowsInLinesFiveAndSix) {
    // No seed: the block needs no random number, so the lines are fixed.
    const CommandResult result =
        runAnalyse({"--player", "blue", "--level", "5", "--last-col", "2", RedThreeLeft});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 7u) << result.out;
    EXPECT_TRUE(lines[0].starts_with("Sperre   : ")) << lines[0];
    EXPECT_EQ(lines[4], "Permanent: X:4 / Merker1:0 / Merker2:-1");
    EXPECT_EQ(lines[5], "Zug      : X:4   Spieler:2   Level:5");
    EXPECT_EQ(lines[6], Hyphens);
}

struct LastColCase {
    const char* name;
    std::vector<std::string> extra;
    std::string line5;
};

void PrintTo(const LastColCase& c, std::ostream* os) {
    *os << c.name;
}

class LastCol : public testing::TestWithParam<LastColCase> {};

TEST_P(LastCol, ShowsInLineFiveWithoutForcedColumn) {
    std::vector<std::string> args{"--player", "red", "--level", "0", "--seed", "3"};
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    args.push_back(EmptyBoard);
    const CommandResult result = runAnalyse(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 7u) << result.out;
    EXPECT_EQ(lines[4], GetParam().line5);
    EXPECT_TRUE(lines[5].ends_with("   Spieler:1   Level:0")) << lines[5];
}

INSTANTIATE_TEST_SUITE_P(
    Analyse, LastCol,
    testing::Values(
        LastColCase{"DefaultIsSeven", {}, "Permanent: X:7 / Merker1:0 / Merker2:0"},
        LastColCase{"One", {"--last-col", "1"}, "Permanent: X:1 / Merker1:0 / Merker2:0"},
        LastColCase{"Four", {"--last-col=4"}, "Permanent: X:4 / Merker1:0 / Merker2:0"}),
    [](const testing::TestParamInfo<LastColCase>& info) { return info.param.name; });

TEST(AnalyseCommand, ReadsPositionFromStandardInput) {
    struct Case {
        const char* input;
        const char* line6;
    };
    for (const Case& c : {Case{"......./......./......./......./......./xxx.oo.\n",
                               "Zug      : X:4   Spieler:2   Level:5"},
                          Case{"  ......./......./......./......./......./.xxxoo.  \r\n\n",
                               "Zug      : X:1   Spieler:2   Level:5"}}) {
        const CommandResult result = runAnalyse({"--player", "blue", "--level", "5", "-"}, c.input);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<std::string> lines = linesOf(result.out);
        ASSERT_EQ(lines.size(), 7u) << result.out;
        EXPECT_EQ(lines[5], c.line6) << c.input;
    }
}

// The column a block chose, read from its "Zug" line.
std::string chosenColumn(const std::string& zugLine) {
    const std::string label = "Zug      : X:";
    EXPECT_TRUE(zugLine.starts_with(label)) << zugLine;
    return zugLine.substr(label.size(), zugLine.find(' ', label.size()) - label.size());
}

TEST(AnalyseCommand, RepeatChainsBlocksAndIsReproducibleWithASeed) {
    const std::vector<std::string> args{"--player", "red", "--level",    "0", "--seed",  "11",
                                        "--repeat", "3",   "--last-col", "2", EmptyBoard};
    const CommandResult first = runAnalyse(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(runAnalyse(args).out, first.out);

    const std::vector<std::string> lines = linesOf(first.out);
    ASSERT_EQ(lines.size(), 21u) << first.out;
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
    for (int seed = 1; seed <= 10 && !someRunVaries; ++seed) {
        const CommandResult result =
            runAnalyse({"--player", "blue", "--level", "0", "--seed", std::to_string(seed),
                        "--repeat", "3", EmptyBoard});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<std::string> lines = linesOf(result.out);
        ASSERT_EQ(lines.size(), 21u);
        someRunVaries = chosenColumn(lines[5]) != chosenColumn(lines[12]) ||
                        chosenColumn(lines[12]) != chosenColumn(lines[19]);
    }
    EXPECT_TRUE(someRunVaries);
}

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
        const CommandResult result = runAnalyse({flag});
        EXPECT_EQ(result.exitCode, 0) << flag;
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(result.out.starts_with("Usage: stapelino-analyse")) << result.out;
        for (const char* option : {"--player", "--level", "--last-col", "--seed", "--repeat"}) {
            EXPECT_NE(result.out.find(option), std::string::npos) << option;
        }

        // The example line must run as printed.
        std::vector<std::string> example;
        for (const std::string& line : linesOf(result.out)) {
            if (line.starts_with("  stapelino-analyse ")) {
                std::istringstream words(line);
                for (std::string word; words >> word;) {
                    example.push_back(word);
                }
            }
        }
        ASSERT_FALSE(example.empty()) << result.out;
        const CommandResult ran =
            runAnalyse(std::vector<std::string>(example.begin() + 1, example.end()));
        EXPECT_EQ(ran.exitCode, 0) << ran.err;
        EXPECT_EQ(linesOf(ran.out).size(), 7u) << ran.out;
    }
}

} // namespace
} // namespace stapelino
