// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real stapelino-arena binary: its answer to bad input, and the same
// output for the same seed on any number of threads.

#include "process_runner.h"

#include <gtest/gtest.h>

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
    const char* args;
};

void PrintTo(const BadInput& c, std::ostream* out) {
    *out << c.args;
}

class ArenaBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(ArenaBadInput, OneLineOnStderrExitTwoNothingOnStdout) {
    const ProcessResult run = runArena(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaBadInput,
    testing::Values(BadInput{"UnknownOption", "--red 1 --blue 2 --fast"},
                    BadInput{"StrengthAboveEight", "--red 9 --blue 1"},
                    BadInput{"StrengthNotANumber", "--red perfect --blue best"},
                    BadInput{"NegativeStrength", "--red -1 --blue 1"},
                    BadInput{"ZeroGames", "--red 1 --blue 2 --games 0"},
                    BadInput{"NegativeGames", "--red 1 --blue 2 --games -5"},
                    BadInput{"FractionalGames", "--red 1 --blue 2 --games 1.5"},
                    BadInput{"HugeGames", "--red 1 --blue 2 --games 99999999999"},
                    BadInput{"GamesWithoutValue", "--red 1 --blue 2 --games"},
                    BadInput{"BlueMissing", "--red 1"}, BadInput{"NothingToPlay", ""},
                    BadInput{"TwoModes", "--matrix --accuracy"},
                    BadInput{"UnknownPlotEnding", "--matrix --plot table.gif"},
                    BadInput{"UnwritablePlotPath", "--matrix --plot /nonexistent/dir/table.png"},
                    BadInput{"PlotWithoutMatrix", "--red 1 --blue 2 --plot table.png"}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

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

TEST(ArenaCommand, HelpGoesToStdout) {
    const ProcessResult run = runArena("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("--matrix"), std::string::npos);
}

} // namespace
