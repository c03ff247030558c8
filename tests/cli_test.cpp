// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands' toolkit: the option table, quoting, the line reader,
// shards, parallel jobs and JSON.

#include "byte_source.h"
#include "cli/json_writer.h"
#include "cli/line_reader.h"
#include "cli/options.h"
#include "cli/parallel_jobs.h"
#include "cli/quoting.h"
#include "cli/shard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <numeric>
#include <ostream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace stapelino::cli {
namespace {

using test::sourceOf;

// ---------------------------------------------------------------------------
// The option table

constexpr Option Table[] = {{"--games", true}, {"--seed", true}, {"--matrix", false}};

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> args;
    std::string error; // a part of the refusal; empty when accepted
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionTable : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(OptionTable, RefusesEachMistakeInOneLine) {
    const ArgumentsCase& c = GetParam();
    const Arguments args(c.args, Table);
    EXPECT_FALSE(args.help());
    if (c.error.empty()) {
        EXPECT_TRUE(args.ok()) << args.error();
        return;
    }
    EXPECT_NE(args.error().find(c.error), std::string::npos) << args.error();
    EXPECT_EQ(args.error().find('\n'), std::string::npos) << args.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cli, OptionTable,
    testing::Values(
        ArgumentsCase{"ValueAfterSpaceOrEquals", {"--games", "5", "--seed=7", "--matrix"}, ""},
        ArgumentsCase{"OperandsAndDash", {"a", "-", "--matrix", "b"}, ""},
        ArgumentsCase{"Unknown", {"--gmaes", "5"}, "unknown option '--gmaes'"},
        ArgumentsCase{"UnknownShort", {"-x"}, "unknown option '-x'"},
        ArgumentsCase{
            "UnknownIsEscapedAndCut", {"--x\x1b[2J" + std::string(1000, 'y')}, "'--x\\x1b[2Jyyy"},
        ArgumentsCase{"Twice", {"--games", "1", "--games=2"}, "--games given more than once"},
        ArgumentsCase{"FlagTwice", {"--matrix", "--matrix"}, "--matrix given more than once"},
        ArgumentsCase{"FlagWithValue", {"--matrix=1"}, "--matrix takes no value"},
        ArgumentsCase{"ValueMissingAtEnd", {"--games"}, "--games needs a value"},
        ArgumentsCase{
            "ValueMissingBeforeOption", {"--games", "--matrix"}, "--games needs a value"}),
    [](const testing::TestParamInfo<ArgumentsCase>& info) { return info.param.name; });

TEST(OptionTable, ValuesOperandsAndOrderAreKept) {
    const Arguments args({"x", "--seed=7", "--games", "-3", "-", "--matrix"}, Table);
    ASSERT_TRUE(args.ok()) << args.error();
    EXPECT_EQ(args.value("--seed"), "7");
    EXPECT_EQ(args.value("--games"), "-3");
    EXPECT_EQ(args.value("--matrix"), "");
    EXPECT_FALSE(Arguments({}, Table).has("--matrix"));
    EXPECT_EQ(args.given(), (std::vector<std::string_view>{"--seed", "--games", "--matrix"}));
    EXPECT_EQ(args.operands(), (std::vector<std::string>{"x", "-"}));
}

TEST(OptionTable, HelpAnywhereWinsOverMistakes) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus", "-h"}, {"--games", "--help"}, {"--help", "--help"}}) {
        const Arguments parsed(args, Table);
        EXPECT_TRUE(parsed.help()) << args.front();
        EXPECT_TRUE(parsed.ok()) << parsed.error();
    }
}

TEST(Numbers, DigitsOnlyWithinTheRange) {
    struct Case {
        std::string text;
        std::string error; // a part of the refusal; empty when read
    };
    for (const Case& c : {Case{"0", ""}, Case{"100", ""}, Case{"101", "outside 0 to 100"},
                          Case{"99999999999999999999999", "outside"}, Case{"-1", "sign"},
                          Case{"+1", "sign"}, Case{"", "not a number"}, Case{"1.5", "not a number"},
                          Case{" 1", "not a number"}, Case{"0x10", "not a number"}}) {
        int value = -1;
        const std::string error = readNumber("--games", c.text, 0, 100, value);
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.text;
            EXPECT_EQ(value, std::stoi(c.text));
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
            EXPECT_TRUE(error.starts_with("--games: ")) << error;
            EXPECT_EQ(value, -1) << "nothing read on a refusal";
        }
    }
}

TEST(Shards, EveryItemBelongsToExactlyOneShard) {
    Shard shard;
    ASSERT_EQ(readShard("--shard", "2/3", shard), "");
    EXPECT_EQ(shard.text(), "2/3");
    for (size_t item = 0; item < 30; ++item) {
        int owners = 0;
        for (size_t k = 1; k <= 3; ++k) {
            owners += Shard{k, 3}.owns(item);
        }
        EXPECT_EQ(owners, 1) << item;
    }
    EXPECT_TRUE((Shard{2, 3}.owns(4)));
    for (const char* bad : {"0/3", "4/3", "3", "1/0", "a/2", "1/-2", "/", "1/2/3"}) {
        EXPECT_NE(readShard("--shard", bad, shard), "") << bad;
    }
}

TEST(ParallelJobs, RunEveryJobOnceOnEveryWorkerCount) {
    for (const int threads : {1, 3, 64}) {
        std::vector<std::atomic<int>> runs(37);
        std::atomic<bool> workerInRange = true;
        runJobs(runs.size(), threads, [&](size_t job, int worker) {
            ++runs[job];
            workerInRange = workerInRange && worker >= 0 && worker < threads;
        });
        for (size_t job = 0; job < runs.size(); ++job) {
            EXPECT_EQ(runs[job], 1) << "job " << job << " on " << threads << " threads";
        }
        EXPECT_TRUE(workerInRange);
    }
}

// Each thread's state sees only its own thread's jobs, and the states handed
// back add up to every job once; a thread makes its state only for a job.
TEST(ParallelJobs, HandBackOneStatePerThreadThatRanJobs) {
    struct Case {
        size_t jobs;
        int threads;
    };
    for (const Case c : {Case{37, 1}, Case{37, 3}, Case{5, 64}, Case{0, 4}}) {
        struct Worker {
            std::thread::id thread;
            std::vector<size_t> jobs;
            bool alone = true;
        };
        std::atomic<int> made = 0;
        const std::vector<Worker> states = runJobs(
            c.jobs, c.threads,
            [&] {
                ++made;
                return Worker{std::this_thread::get_id(), {}};
            },
            [&](size_t job, Worker& worker) {
                worker.alone = worker.alone && worker.thread == std::this_thread::get_id();
                worker.jobs.push_back(job);
            });
        const std::string where =
            std::to_string(c.jobs) + " jobs on " + std::to_string(c.threads) + " threads";
        EXPECT_EQ(made, static_cast<int>(states.size())) << where;
        EXPECT_LE(states.size(), std::min<size_t>(c.jobs, static_cast<size_t>(c.threads))) << where;
        std::vector<size_t> all;
        for (const Worker& worker : states) {
            EXPECT_FALSE(worker.jobs.empty()) << where;
            EXPECT_TRUE(worker.alone) << where;
            all.insert(all.end(), worker.jobs.begin(), worker.jobs.end());
        }
        std::sort(all.begin(), all.end());
        std::vector<size_t> every(c.jobs);
        std::iota(every.begin(), every.end(), size_t{0});
        EXPECT_EQ(all, every) << where;
    }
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
    const std::string kept = std::string(1, '\'').append(MaxQuotedBytes, 'x');
    EXPECT_EQ(quoteForMessage(text), kept + "...' (100000 bytes)");
    EXPECT_EQ(quoteForMessage(text.substr(0, MaxQuotedBytes)), kept + "'");
    EXPECT_EQ(quoteForMessage(text, 60),
              std::string(1, '\'').append(60, 'x') + "...' (100000 bytes)");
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
// JSON

TEST(Json, StringsAreEscapedIntoOneValidLine) {
    struct Case {
        std::string text;
        std::string json;
    };
    for (const Case& c : {
             Case{"4453", R"("4453")"},
             Case{"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
             Case{"a\nb\rc\td", R"("a\nb\rc\td")"},
             Case{std::string("\0\x01\x1b[2J\x1f\x7f", 8),
                  R"("\u0000\u0001\u001b[2J\u001f\u007f")"},
             // Well-formed UTF-8 stays: e acute, a euro sign, an emoji.
             Case{"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",
                  "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""},
             // A stray continuation byte, a lead byte cut short, an overlong slash.
             Case{"\x80x\xc3", R"("\ufffdx\ufffd")"},
             Case{"\xc0\xaf", R"("\ufffd\ufffd")"},
         }) {
        EXPECT_EQ(jsonString(c.text), c.json) << quoteForMessage(c.text);
    }
}

TEST(Json, WriterPutsCommasBetweenValuesOnly) {
    JsonWriter json;
    json.beginObject()
        .key("position")
        .string("4\x01\xc3\xa9")
        .key("columns")
        .beginArray()
        .null()
        .beginObject()
        .key("score")
        .number(-3)
        .key("piece")
        .null()
        .endObject()
        .beginArray()
        .endArray()
        .endArray()
        .key("nodes")
        .number(uint64_t{18446744073709551615u})
        .key("ms")
        .number(0.4126, 3)
        .key("ok")
        .boolean(false)
        .endObject();
    EXPECT_EQ(json.text(), "{\"position\":\"4\\u0001\xc3\xa9\",\"columns\":[null,{\"score\":-3,"
                           "\"piece\":null},[]],\"nodes\":18446744073709551615,\"ms\":0.413,"
                           "\"ok\":false}");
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

TEST(LineReader, SkipsTheRestOfALineTooLongAndGoesOn) {
    // Lines of 10 bytes at most; the rest of a longer one is skipped up to
    // 20 bytes, wherever the reads end.
    const std::string text = "ok\n" + std::string(30, 'a') + "\nnext\n" + std::string(11, 'b');
    for (const size_t piece : {size_t{1}, size_t{4}, size_t{64}}) {
        LineReader reader(sourceOf(text, piece), 10, 20);
        std::string line;
        std::vector<std::pair<LineReader::Result, std::string>> got;
        for (LineReader::Result r; (r = reader.next(line)) != LineReader::Result::End;) {
            got.emplace_back(r, line);
        }
        EXPECT_EQ(got, (std::vector<std::pair<LineReader::Result, std::string>>{
                           {LineReader::Result::Line, "ok"},
                           {LineReader::Result::TooLong, ""},
                           {LineReader::Result::Line, "next"},
                           {LineReader::Result::TooLong, ""}}))
            << "pieces of " << piece;
        EXPECT_EQ(reader.lineNumber(), 4);
    }

    // No end within the skip: the input is taken for endless.
    LineReader endless(sourceOf(std::string(40, 'c') + "\nlate\n", 4), 10, 20);
    std::string line;
    EXPECT_EQ(endless.next(line), LineReader::Result::TooLong);
    EXPECT_EQ(endless.next(line), LineReader::Result::Endless);
    EXPECT_EQ(endless.next(line), LineReader::Result::End);
    EXPECT_NE(inputFailure(endless, LineReader::Result::Endless).find("line 1 has no end"),
              std::string::npos);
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

} // namespace
} // namespace stapelino::cli
