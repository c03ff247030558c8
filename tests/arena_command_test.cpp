// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real stapelino-arena binary: its answer to bad input, and the same
// output for the same seed on any number of threads.

#include "process_runner.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using stapelino::ProcessResult;

// Runs the arena with arguments given as one line of words.
ProcessResult runArena(const std::string& line) {
    stapelino::ProcessRun run;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        run.args.push_back(word);
    }
    return stapelino::runProcess(ARENA_BINARY, run);
}

// Everything but the closing speed line, which differs from run to run.
std::string withoutSpeed(const std::string& out) {
    const size_t lastLine = out.size() < 2 ? 0 : out.rfind('\n', out.size() - 2);
    return out.substr(0, lastLine == std::string::npos ? 0 : lastLine);
}

struct BadInput {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const BadInput& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

class ArenaBadInput : public testing::TestWithParam<BadInput> {};

// Runs the arena with these arguments as they are, blanks and all.
ProcessResult runArena(const std::vector<std::string>& args) {
    stapelino::ProcessRun run;
    run.args = args;
    return stapelino::runProcess(ARENA_BINARY, run);
}

// One line a terminal shows as it is: printable ASCII only, and not too long.
bool isPrintableLine(const std::string& line) {
    return line.size() < 400 &&
           std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

TEST_P(ArenaBadInput, OneLineOnStderrExitTwoNothingOnStdout) {
    const ProcessResult run = runArena(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_TRUE(isPrintableLine(run.err.substr(0, run.err.size() - 1))) << run.err;
    EXPECT_TRUE(run.err.starts_with("stapelino-arena: ")) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaBadInput,
    testing::Values(BadInput{"UnknownOption", words("--red 1 --blue 2 --fast")},
                    BadInput{"StrengthAboveEight", words("--red 9 --blue 1")},
                    BadInput{"StrengthNotANumber", words("--red perfect --blue best")},
                    BadInput{"NegativeStrength", words("--red -1 --blue 1")},
                    BadInput{"ZeroGames", words("--red 1 --blue 2 --games 0")},
                    BadInput{"NegativeGames", words("--red 1 --blue 2 --games=-5")},
                    BadInput{"FractionalGames", words("--red 1 --blue 2 --games 1.5")},
                    BadInput{"HugeGames", words("--red 1 --blue 2 --games 99999999999")},
                    BadInput{"GamesAboveTheBound", words("--red 1 --blue 2 --games 2147483647")},
                    BadInput{"ThreadsAboveTheBound", words("--red 1 --blue 2 --threads 100000")},
                    BadInput{"GamesWithoutValue", words("--red 1 --blue 2 --games")},
                    BadInput{"RepeatedOption", words("--red 1 --red 2 --blue 3")},
                    BadInput{"EscapeAndLineEndInAValue", {"--red", "x\x1b[2J\ny", "--blue", "1"}},
                    BadInput{"HugeValue", {"--red", std::string(100000, '7'), "--blue", "1"}},
                    BadInput{"HugeOption", {"--" + std::string(100000, 'r'), "1"}},
                    BadInput{"StrayArgument", words("--red 1 --blue 2 extra")},
                    BadInput{"BlueMissing", words("--red 1")}, BadInput{"NothingToPlay", {}},
                    BadInput{"TwoModes", words("--matrix --accuracy")},
                    BadInput{"UnknownPlotEnding", words("--matrix --plot table.gif")},
                    BadInput{"UnwritablePlotPath",
                             words("--matrix --plot /nonexistent/dir/table.png")},
                    BadInput{"PlotWithoutMatrix", words("--red 1 --blue 2 --plot table.png")},
                    BadInput{"DatabaseNamedEmpty", words("--red 1 --blue 2 --database=")},
                    BadInput{"MemoryBelowTheBound", words("--red 1 --blue 2 --memory 15")},
                    BadInput{"MemoryTooLittleForTheThreads",
                             words("--red 1 --blue 2 --threads 256 --memory 511")}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(ArenaCommand, SameSeedSameOutputOnOneAndOnThreeThreads) {
    const ProcessResult one = runArena("--red 7 --blue 3 --games 260 --seed 11 --threads 1");
    const ProcessResult three = runArena("--red 7 --blue 3 --games 260 --seed 11 --threads 3");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(three.exitCode, 0) << three.err;
    EXPECT_EQ(withoutSpeed(one.out), withoutSpeed(three.out));
    EXPECT_NE(one.out.find("red 7 against blue 3, 260 games"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("mean length"), std::string::npos) << one.out;
    EXPECT_EQ(one.err, "") << "no progress when stderr is no terminal";
}

TEST(ArenaCommand, HelpGoesToStdoutWithTheBoundsAndTheExitStatus) {
    const ProcessResult run = runArena("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* part : {"--matrix", "1 to 100000000", "1 to 256", "Exit status"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
}

TEST(ArenaCommand, OneGameIsOneGame) {
    const ProcessResult run = runArena("--red 1 --blue 2 --games 1 --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("red 1 against blue 2, 1 game\n"), std::string::npos) << run.out;
}

TEST(ArenaCommand, OutputThatCannotBeWrittenEndsWithStatusOne) {
    stapelino::ProcessRun run;
    run.args = words("--red 3 --blue 5 --games 10 --seed 1");
    run.output = stapelino::OutputTarget::DevFull;
    const ProcessResult result = stapelino::runProcess(ARENA_BINARY, run);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "stapelino-arena: cannot write standard output: No space left on device\n");
}

class ArenaPlotFile : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/arena-plot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// A picture needs no display: the run draws it whatever platform the
// environment names.
TEST_F(ArenaPlotFile, IsDrawnWithoutADisplay) {
    stapelino::ProcessRun run;
    const std::string plot = (dir_ / "x.png").string();
    run.args = {"--matrix", "--levels-only", "--games", "2", "--seed", "1", "--plot", plot};
    run.environment = {"QT_QPA_PLATFORM=xcb", "DISPLAY=:97"};
    const ProcessResult result = stapelino::runProcess(ARENA_BINARY, run);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_GT(std::filesystem::file_size(plot), 1000u);
}

TEST_F(ArenaPlotFile, AWriteErrorIsOneLineAndStatusOne) {
    // A regular file that may not grow past 1 KiB, the picture being larger.
    const std::string plot = (dir_ / "small.png").string();
    stapelino::ProcessRun run;
    run.args = {"-c",
                "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"",
                ARENA_BINARY,
                "--matrix",
                "--levels-only",
                "--games",
                "2",
                "--seed",
                "1",
                "--plot",
                plot};
    const ProcessResult result = stapelino::runProcess("/bin/sh", run);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "stapelino-arena: --plot: cannot write '" + plot + "': File too large\n");
    EXPECT_NE(result.out.find("Score of the row player"), std::string::npos)
        << "the table is written before the picture";
}

TEST_F(ArenaPlotFile, WhatIsNoRegularFileIsRefusedBeforeTheFirstGame) {
    const std::string fifo = (dir_ / "fifo.png").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path device = dir_ / "full.svg";
    std::filesystem::create_symlink("/dev/full", device);
    const std::filesystem::path folder = dir_ / "folder.png";
    std::filesystem::create_directory(folder);
    for (const std::string& target : {fifo, device.string(), folder.string()}) {
        stapelino::ProcessRun run;
        run.args = {"--matrix", "--levels-only", "--games", "2", "--seed", "1", "--plot", target};
        run.timeoutSeconds = 20;
        const ProcessResult result = stapelino::runProcess(ARENA_BINARY, run);
        EXPECT_FALSE(result.timedOut) << target;
        EXPECT_EQ(result.exitCode, 2) << target;
        EXPECT_EQ(result.out, "") << "no game was played: " << target;
        EXPECT_NE(result.err.find("is not a regular file"), std::string::npos) << result.err;
    }
}

TEST_F(ArenaPlotFile, IsWrittenWhenStandardOutputFails) {
    const std::string plot = (dir_ / "table.svg").string();
    stapelino::ProcessRun run;
    run.args = {"--matrix", "--levels-only", "--games", "2", "--seed", "1", "--plot", plot};
    run.output = stapelino::OutputTarget::DevFull;
    const ProcessResult result = stapelino::runProcess(ARENA_BINARY, run);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "stapelino-arena: cannot write standard output: No space left on device\n");
    EXPECT_GT(std::filesystem::file_size(plot), 1000u);
}

} // namespace
