// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The opening database maker's results files: a line cut short or changed is
// told from a whole one and solved again, never merged; a run killed while
// writing goes on from a fresh line; the database file is replaced whole or
// not at all.

#include "cli/console.h"
#include "cli/seeded_random.h"
#include "solver/database_file.h"
#include "solver/database_format.h"
#include "solver/opening_database.h"
#include "tools/opening_book/database_positions.h"
#include "tools/opening_book/result_files.h"
#include "tools/opening_book/solving.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/resource.h>

namespace stapelino::book {
namespace {

namespace fs = std::filesystem;

std::string withoutNewline(std::string line) {
    line.pop_back();
    return line;
}

// What check draws: as many entries as asked, or all there are, never one
// twice, and all of them in time.
TEST(CheckSample, DrawsEachEntryOnceAndNoMoreThanThereAre) {
    struct Case {
        size_t count;
        size_t wanted;
    };
    for (const Case c : {Case{1, 5}, Case{4, 5}, Case{5, 5}, Case{100, 5}, Case{0, 3}}) {
        cli::SeededRandom random(1);
        const std::vector<size_t> drawn = drawWithoutRepetition(c.count, c.wanted, random);
        EXPECT_EQ(drawn.size(), std::min(c.count, c.wanted)) << c.count;
        EXPECT_EQ(std::set<size_t>(drawn.begin(), drawn.end()).size(), drawn.size()) << c.count;
        for (const size_t i : drawn) {
            EXPECT_LT(i, c.count);
        }
    }
    // Over many draws of 5 of 100 every entry comes up.
    cli::SeededRandom random(2);
    std::set<size_t> met;
    for (int draw = 0; draw < 200; ++draw) {
        for (const size_t i : drawWithoutRepetition(100, 5, random)) {
            met.insert(i);
        }
    }
    EXPECT_EQ(met.size(), 100u);
}

// check prints a stored position as a move list the analysis command reads:
// played from the empty board it gives the position back.
TEST(CheckSample, EveryStoredPositionIsPrintedAsAMoveListThatReachesIt) {
    for (const int pieces : {0, 1, 5, 8}) {
        for (const solver::Position& pos : reachablePositions(pieces)) {
            const std::string moves = movesOf(pos);
            ASSERT_EQ(moves.size(), static_cast<size_t>(pieces));
            const std::optional<solver::Position> played = solver::Position::fromMoves(moves);
            ASSERT_TRUE(played) << moves;
            ASSERT_EQ(played->key(), pos.key()) << moves;
        }
    }
}

TEST(ResultLine, AWholeLineReadsBack) {
    for (const auto& [detail, value] : {std::pair{Detail::Exact, -18},
                                        {Detail::Exact, 0},
                                        {Detail::Exact, 7},
                                        {Detail::Outcome, 0},
                                        {Detail::Outcome, 2}}) {
        const std::optional<Result> read =
            readResultLine(detail, withoutNewline(resultLine(detail, 2115200, value)));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->key, 2115200u);
        EXPECT_EQ(read->value, value);
    }
}

TEST(ResultLine, EveryCutAndEveryChangedCharacterIsDamage) {
    const std::string line = withoutNewline(resultLine(Detail::Exact, 2115200, -18));
    // A cut that still looks like a result ("2115200 -1") is the case that
    // once went into a database as a wrong score.
    for (size_t length = 0; length < line.size(); ++length) {
        EXPECT_FALSE(readResultLine(Detail::Exact, line.substr(0, length)))
            << line.substr(0, length);
    }
    for (size_t at = 0; at < line.size(); ++at) {
        std::string changed = line;
        changed[at] = changed[at] == '1' ? '2' : '1';
        EXPECT_FALSE(readResultLine(Detail::Exact, changed)) << changed;
    }
    EXPECT_FALSE(readResultLine(Detail::Exact, "2115200 -18"));
    EXPECT_FALSE(readResultLine(Detail::Outcome, line)) << "a score is no outcome";
}

TEST(ResultLine, PossibleValuesAreThoseOfThePiecesOnTheBoard) {
    struct Case {
        Detail detail;
        int pieces;
        int value;
        bool possible;
    };
    const Case cases[] = {
        {Detail::Exact, 8, 17, true},   // a win with the next piece
        {Detail::Exact, 8, 18, false},  // faster than the board allows
        {Detail::Exact, 8, -17, true},  // the opponent wins with its next piece
        {Detail::Exact, 8, -18, false}, //
        {Detail::Exact, 5, 100, false}, //
        {Detail::Outcome, 8, 2, true},  //
        {Detail::Outcome, 8, 3, false}, //
        {Detail::Outcome, 8, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPossibleValue(c.detail, c.pieces, c.value), c.possible)
            << c.pieces << " pieces, value " << c.value;
    }
}

class ResultFolder : public testing::Test {
  protected:
    void SetUp() override {
        std::string name = "book-results-";
        name += std::to_string(::getpid());
        name += testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = fs::temp_directory_path() / name;
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    std::string text(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path folder_;
};

TEST_F(ResultFolder, ACutLastLineIsPassedOverAndADamagedOneIsNamed) {
    const std::string whole = resultLine(Detail::Exact, 11, 3) + resultLine(Detail::Exact, 12, -2);
    std::string damaged = resultLine(Detail::Exact, 13, 1);
    damaged[3] = '7'; // the value changed, the check field not
    write("exact-5.shard-1-of-2.txt", whole + damaged + resultLine(Detail::Exact, 14, 0));
    write("exact-5.shard-2-of-2.txt", resultLine(Detail::Exact, 15, 2) + "16 -");
    write("exact-6.shard-1-of-1.txt", "not of this step\n");

    const ResultFiles::Read read = ResultFiles{folder_, Detail::Exact, 5}.read();
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.values.size(), 4u);
    EXPECT_FALSE(read.values.contains(13));
    EXPECT_FALSE(read.values.contains(16));
    ASSERT_EQ(read.damaged.size(), 1u);
    EXPECT_NE(read.where(read.damaged.front()).find("exact-5.shard-1-of-2.txt': line 3"),
              std::string::npos)
        << read.where(read.damaged.front());
}

TEST_F(ResultFolder, ContradictionsAndImpossibleValuesAreRefusedWithFileAndLine) {
    struct Case {
        std::string first;
        std::string second;
        std::string error;
    };
    const Case cases[] = {
        {resultLine(Detail::Exact, 11, 3), resultLine(Detail::Exact, 11, 4),
         "shard-2-of-2.txt': line 1: another value for key 11 than"},
        {resultLine(Detail::Exact, 11, 3), resultLine(Detail::Exact, 12, 100),
         "shard-2-of-2.txt': line 1: 100 is no possible value of a position of 5 pieces"},
    };
    for (const Case& c : cases) {
        write("exact-5.shard-1-of-2.txt", c.first);
        write("exact-5.shard-2-of-2.txt", c.second);
        const std::string error = ResultFiles{folder_, Detail::Exact, 5}.read().error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// A run killed in the middle of a line: the next run drops the cut line,
// solves its position again, and the file ends up as an uninterrupted
// run's, line for line.
TEST_F(ResultFolder, AShardKilledWhileWritingGoesOnFromAFreshLine) {
    solver::OpeningDatabase database;
    ASSERT_EQ(solver::readDatabaseFile(STAPELINO_DATABASE_FILE, database), std::nullopt);
    const std::vector<solver::Position> positions = reachablePositions(3);
    cli::Console console("book_results_test");
    const ResultFiles files{folder_, Detail::Exact, 3};
    const cli::Shard shard;
    ASSERT_EQ(solveShard(positions, files, shard, {.database = &database}, console), "");
    const std::string uninterrupted = text(files.shardFile(shard));

    const size_t cut = uninterrupted.find('\n', uninterrupted.size() / 2) + 4;
    write(files.shardFile(shard).filename(), uninterrupted.substr(0, cut));
    ASSERT_EQ(solveShard(positions, files, shard, {.database = &database}, console), "");

    const std::string resumed = text(files.shardFile(shard));
    std::istringstream lines(resumed);
    std::set<std::string> resumedLines, wholeLines;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(readResultLine(Detail::Exact, line)) << line;
        resumedLines.insert(line);
    }
    std::istringstream whole(uninterrupted);
    for (std::string line; std::getline(whole, line);) {
        wholeLines.insert(line);
    }
    EXPECT_EQ(resumedLines, wholeLines);
    EXPECT_EQ(std::count(resumed.begin(), resumed.end(), '\n'), positions.size());
}

// The step below another of exact scores asks those scores, whatever the
// given database's outcomes are: at the same depth they would hide them,
// and every position of the step would take a long search instead of
// look-ups. Outcomes deeper still are kept.
TEST_F(ResultFolder, AStepAsksTheExactScoresOfOnePieceMore) {
    const std::vector<solver::Position> four = reachablePositions(4);
    write("exact-4.shard-1-of-1.txt", resultLine(Detail::Exact, four[0].canonicalKey(), 1) +
                                          resultLine(Detail::Exact, four[1].canonicalKey(), -2));
    for (const int outcomeDepth : {4, 6}) {
        std::vector<std::pair<uint64_t, solver::Outcome>> outcomes;
        for (const solver::Position& pos : outcomePositions(outcomeDepth)) {
            outcomes.emplace_back(pos.canonicalKey(), solver::Outcome::Draw);
        }
        solver::OpeningDatabase given;
        ASSERT_EQ(given.load(solver::writeDatabase({}, outcomeDepth, outcomes)), std::nullopt);
        solver::OpeningDatabase asked;
        ASSERT_EQ(exactStepDatabase(given, folder_, 3, asked), "");
        EXPECT_EQ(asked.exactScore(four[0]), 1) << "outcomes of " << outcomeDepth;
        EXPECT_EQ(asked.exactScore(four[1]), -2) << "outcomes of " << outcomeDepth;
        EXPECT_EQ(asked.outcomeDepth(), outcomeDepth > 4 ? outcomeDepth : 0);
    }
}

// A write that fails halfway (the file size limit stands in for a full
// disk) leaves the old file as it was and no temporary file behind.
TEST_F(ResultFolder, AFailedReplaceKeepsTheOldFile) {
    const fs::path target = folder_ / "database.bin";
    ASSERT_EQ(replaceFile(target, {'o', 'l', 'd'}), "");
    ASSERT_EQ(text(target), "old");

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = replaceFile(target, std::vector<unsigned char>(100000, 'n'));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_EQ(text(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

} // namespace
} // namespace stapelino::book
