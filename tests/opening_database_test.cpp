// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The opening database: its file, whose header and checksum are checked
// when it is read and whose entries the full check goes through, and the
// search, which asks it inside the tree.

#include "solver/analysis_search.h"
#include "solver/database_choice.h"
#include "solver/database_file.h"
#include "solver/database_format.h"
#include "solver/opening_database.h"
#include "solver/oracle.h"
#include "solver/position.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <stop_token>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace stapelino::solver {
namespace {

Position moves(const std::string& list) {
    const std::optional<Position> pos = Position::fromMoves(list);
    EXPECT_TRUE(pos) << list;
    return pos.value_or(Position());
}

using ExactSections = std::vector<std::vector<std::pair<uint64_t, Score>>>;
using Outcomes = std::vector<std::pair<uint64_t, Outcome>>;

// Scores up to one piece, and outcomes of three positions of four pieces
// (none with a four at once to play, as the file demands).
const ExactSections SmallExact = {{{moves("").canonicalKey(), 1}},
                                  {{moves("4").canonicalKey(), -1},
                                   {moves("1").canonicalKey(), 0},
                                   {moves("2").canonicalKey(), -2},
                                   {moves("3").canonicalKey(), 0}}};
const Outcomes SmallOutcomes = {{moves("4444").canonicalKey(), Outcome::Win},
                                {moves("1234").canonicalKey(), Outcome::Loss},
                                {moves("4455").canonicalKey(), Outcome::Draw}};

std::vector<unsigned char> smallFile() {
    return writeDatabase(SmallExact, 4, SmallOutcomes);
}

TEST(OpeningDatabase, FindsPositionsAndTheirMirrorImages) {
    OpeningDatabase db;
    ASSERT_EQ(db.load(smallFile()), std::nullopt);
    EXPECT_EQ(db.size(), 8u);
    EXPECT_EQ(db.exactDepth(), 1);
    EXPECT_EQ(db.outcomeDepth(), 4);

    EXPECT_EQ(db.exactScore(moves("")), 1);
    EXPECT_EQ(db.exactScore(moves("2")), -2);
    EXPECT_EQ(db.exactScore(moves("6")), -2) << "the mirror image of 2";
    const std::optional<ScoreRange> win = db.scores(moves("4444"));
    ASSERT_TRUE(win);
    EXPECT_EQ(win->lower, 1);
    EXPECT_EQ(win->upper, 22 - 4) << "a win comes with the winner's fourth piece at the soonest";
    EXPECT_EQ(db.scores(moves("7654"))->upper, -1) << "the mirror image of 1234 loses";
    EXPECT_EQ(db.exactScore(moves("4455")), 0);
    EXPECT_FALSE(db.exactScore(moves("4444"))) << "an outcome is no exact score";
    EXPECT_FALSE(db.scores(moves("1111"))) << "not stored";
    EXPECT_FALSE(db.scores(moves("44"))) << "no positions of two pieces";
    EXPECT_EQ(db.exactEntries(1).size(), 4u);
    EXPECT_TRUE(db.exactEntries(2).empty()) << "outcomes are no exact entries";
    const std::vector<OpeningDatabase::OutcomeEntry> outcomes = db.outcomeEntries();
    EXPECT_EQ(outcomes.size(), SmallOutcomes.size());
    EXPECT_TRUE(std::ranges::is_sorted(outcomes, {}, &OpeningDatabase::OutcomeEntry::key));
    for (const auto& [key, outcome] : SmallOutcomes) {
        EXPECT_TRUE(std::ranges::any_of(outcomes,
                                        [&](const OpeningDatabase::OutcomeEntry& entry) {
                                            return entry.key == key && entry.outcome == outcome;
                                        }))
            << "key " << key;
    }
}

TEST(OpeningDatabase, SameBytesWhateverOrderTheEntriesComeIn) {
    ExactSections exact = SmallExact;
    Outcomes outcomes = SmallOutcomes;
    std::reverse(exact[1].begin(), exact[1].end());
    std::reverse(outcomes.begin(), outcomes.end());
    EXPECT_EQ(writeDatabase(exact, 4, outcomes), smallFile());
}

constexpr size_t HeaderSize = DatabaseHeaderBytes;

// A file whose checksum matches again after a change: damage that only the
// layout or the full check can see.
void resign(std::vector<unsigned char>& bytes) {
    const uint64_t sum = databaseChecksum(std::span(bytes).subspan(HeaderSize));
    for (int i = 0; i < 8; ++i) {
        bytes[16 + i] = static_cast<unsigned char>(sum >> (8 * i));
    }
}

} // namespace

void PrintTo(const DatabaseRefusal& r, std::ostream* os) {
    *os << "fault " << static_cast<int>(r.fault) << " of '" << r.path << "' (errno "
        << r.systemError << ", version " << r.version << ", pieces " << r.pieces << ")";
}

namespace {

struct DamageCase {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;
    DatabaseFault fault;
    int pieces = -1;
    // Whether reading the file sees it (the header, the sections' tables, the
    // checksum), or only the full check of every entry.
    bool seenWhenRead = true;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFile : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsRefusedByTheCheckThatSeesIt) {
    const DamageCase& c = GetParam();
    std::vector<unsigned char> bytes = smallFile();
    c.damage(bytes);
    OpeningDatabase db;
    ASSERT_EQ(db.load(smallFile()), std::nullopt);
    const std::optional<DatabaseRefusal> read = db.load(bytes);
    if (c.seenWhenRead) {
        ASSERT_TRUE(read);
        EXPECT_EQ(read->fault, c.fault);
        EXPECT_EQ(read->pieces, c.pieces);
        EXPECT_EQ(db.size(), 0u) << "nothing of a refused file stays";
        EXPECT_FALSE(db.scores(moves("")));
        return;
    }
    ASSERT_EQ(read, std::nullopt) << "the checksum matches and the layout is whole";
    const std::optional<DatabaseRefusal> checked = db.checkEntries();
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->fault, c.fault);
    EXPECT_EQ(checked->pieces, c.pieces);
    ASSERT_EQ(db.load(smallFile()), std::nullopt);
    EXPECT_EQ(db.checkEntries(), std::nullopt) << "the file as written passes";
}

// The body starts with the empty board's section: u32 count, u32 key bytes,
// its block's first key (u64, the empty board's 0), the block's start (u32)
// and its score; then the section of one piece, of 4 entries.
constexpr size_t FirstKey = HeaderSize + 8;
constexpr size_t FirstScore = FirstKey + 8 + 4;
constexpr size_t OnePieceBlockStart = FirstScore + 1 + 8 + 8;

INSTANTIATE_TEST_SUITE_P(
    Refusals, DamagedFile,
    testing::Values(
        DamageCase{"Empty", [](auto& b) { b.clear(); }, DatabaseFault::Empty},
        DamageCase{"Foreign", [](auto& b) { std::memcpy(b.data(), "\x89PNG\r\n\x1a\n", 8); },
                   DatabaseFault::NotADatabase},
        DamageCase{"ShortForeign", [](auto& b) { b.resize(3); }, DatabaseFault::NotADatabase},
        DamageCase{"HeaderCut", [](auto& b) { b.resize(HeaderSize - 1); },
                   DatabaseFault::Truncated},
        DamageCase{"LastByteCut", [](auto& b) { b.pop_back(); }, DatabaseFault::ChecksumMismatch},
        DamageCase{"CutAndResigned",
                   [](auto& b) {
                       b.pop_back();
                       resign(b);
                   },
                   DatabaseFault::Truncated, 4},
        DamageCase{"OtherVersion", [](auto& b) { b[8] = 3; }, DatabaseFault::OtherVersion},
        DamageCase{"ScoreFlipped", [](auto& b) { b[FirstScore] ^= 0xfe; },
                   DatabaseFault::ChecksumMismatch},
        DamageCase{"OutcomeFlipped", [](auto& b) { b.back() ^= 0x03; },
                   DatabaseFault::ChecksumMismatch},
        DamageCase{"ImpossibleScoreResigned",
                   [](auto& b) {
                       b[FirstScore] = 100;
                       resign(b);
                   },
                   DatabaseFault::ImpossibleValue, 0, false},
        DamageCase{"KeyOfAnotherPieceCountResigned",
                   [](auto& b) {
                       b[FirstKey] = 1; // the empty board's key becomes a one-piece key
                       resign(b);
                   },
                   DatabaseFault::NotAStoredPosition, 0, false},
        DamageCase{"BlockStartResigned",
                   [](auto& b) {
                       b[OnePieceBlockStart] = 1;
                       resign(b);
                   },
                   DatabaseFault::IndexMismatch, 1, false},
        DamageCase{"MoreEntriesInTheHeader", [](auto& b) { b[12] += 1; },
                   DatabaseFault::ImpossibleLayout},
        DamageCase{"TrailingBytesResigned",
                   [](auto& b) {
                       b.push_back(0);
                       resign(b);
                   },
                   DatabaseFault::ImpossibleLayout},
        DamageCase{"ImpossibleDepths", [](auto& b) { b[11] = 60; },
                   DatabaseFault::ImpossibleLayout}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(OpeningDatabase, EveryCutOfTheFileIsRefused) {
    const std::vector<unsigned char> whole = smallFile();
    for (size_t size = 0; size < whole.size(); ++size) {
        OpeningDatabase db;
        EXPECT_NE(db.load(std::vector<unsigned char>(whole.begin(), whole.begin() + size)),
                  std::nullopt)
            << size << " of " << whole.size() << " bytes";
    }
}

TEST(OpeningDatabase, KeysOutOfOrderAreRefusedByTheFullCheck) {
    // Two keys of one piece in one block: the first in the block's table,
    // the second as a difference of 7; a difference of 0 says the same key
    // again.
    std::vector<unsigned char> bytes = writeDatabase({{}, {{1, 0}, {8, 0}}}, 0, {});
    // body: the empty section's u32 0 and u32 0; u32 2, u32 1, the first key
    // (u64), the block's start (u32), the difference, two scores
    ASSERT_EQ(bytes.size(), HeaderSize + 8 + 8 + 8 + 4 + 1 + 2);
    bytes[HeaderSize + 8 + 8 + 8 + 4] = 0;
    resign(bytes);
    OpeningDatabase db;
    ASSERT_EQ(db.load(bytes), std::nullopt);
    const std::optional<DatabaseRefusal> checked = db.checkEntries();
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->fault, DatabaseFault::KeysOutOfOrder);
    EXPECT_EQ(checked->pieces, 1);
}

// Positions of seeded random games, `count` of them with `pieces` pieces,
// canonical keys, nobody has won.
std::set<Key> randomPositions(uint64_t seed, int pieces, size_t count) {
    std::mt19937_64 rng(seed);
    std::set<Key> keys;
    while (keys.size() < count) {
        Position pos;
        while (pos.moveCount() < pieces) {
            const int col = static_cast<int>(rng() % Position::Width);
            if (!pos.canPlay(col) || pos.isWinningMove(col)) {
                continue;
            }
            pos.play(col);
        }
        keys.insert(pos.canonicalKey());
    }
    return keys;
}

// Many blocks: every stored key is found with its own value, at a block's
// start, inside one and at its end; no key between, before or after them.
TEST(OpeningDatabase, LookUpsFindEveryEntryOfEveryBlockAndNoOther) {
    constexpr int Pieces = 12;
    const std::set<Key> stored = randomPositions(1, Pieces, 20 * DatabaseBlockKeys + 17);
    ExactSections exact(Pieces + 1);
    Outcomes outcomes;
    std::vector<Key> sorted(stored.begin(), stored.end());
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Scores that differ from one entry to the next: a look-up that
        // lands one entry off gets another.
        exact[Pieces].emplace_back(sorted[i], static_cast<Score>(i % 9) - 4);
    }
    OpeningDatabase db;
    ASSERT_EQ(db.load(writeDatabase(exact, 0, outcomes)), std::nullopt);
    ASSERT_EQ(db.checkEntries(), std::nullopt);
    for (size_t i = 0; i < sorted.size(); ++i) {
        ASSERT_EQ(db.exactScore(*Position::fromKey(sorted[i])), static_cast<Score>(i % 9) - 4)
            << "entry " << i;
    }
    size_t others = 0;
    for (const Key key : randomPositions(2, Pieces, 2000)) {
        if (!stored.contains(key)) {
            ++others;
            EXPECT_EQ(db.scores(*Position::fromKey(key)), std::nullopt) << "key " << key;
        }
    }
    EXPECT_GT(others, 1000u);
    const std::vector<OpeningDatabase::ExactEntry> entries = db.exactEntries(Pieces);
    ASSERT_EQ(entries.size(), sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(entries[i].key, sorted[i]);
    }
}

// A file changed anywhere and signed again: the header, the tables or the
// full check may refuse it or not, but a look-up never reads outside its
// bytes (the sanitizer build watches), and a file the full check passes
// answers every look-up as its list of entries says.
TEST(OpeningDatabase, LookUpsInAForgedFileStayInsideItsBytes) {
    constexpr int Pieces = 12;
    const std::set<Key> stored = randomPositions(3, Pieces, 3 * DatabaseBlockKeys + 5);
    ExactSections exact(Pieces + 1);
    for (const Key key : stored) {
        exact[Pieces].emplace_back(key, 1);
    }
    const std::vector<unsigned char> whole = writeDatabase(exact, 0, {});
    std::mt19937_64 rng(4);
    int passed = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<unsigned char> bytes = whole;
        const size_t at = HeaderSize + rng() % (bytes.size() - HeaderSize);
        bytes[at] = static_cast<unsigned char>(rng());
        resign(bytes);
        OpeningDatabase db;
        if (db.load(bytes)) {
            continue;
        }
        for (const Key key : stored) {
            (void)db.scores(*Position::fromKey(key));
        }
        if (db.checkEntries()) {
            continue;
        }
        ++passed;
        for (const OpeningDatabase::ExactEntry& entry : db.exactEntries(Pieces)) {
            ASSERT_EQ(db.exactScore(*Position::fromKey(entry.key)), entry.score)
                << "byte " << at << ", key " << entry.key;
        }
    }
    EXPECT_GT(passed, 0) << "some changes (a score) pass every check";
}

// ---------------------------------------------------------------------------
// Files that are no database, or that lie about their size

// A folder of its own for the files of one test, removed afterwards.
class DatabaseFiles : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("stapelino-db-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path dir_;
};

// A header that claims 2^32 - 1 entries and one exact section of as many,
// with a checksum that matches: 32 bytes asking for 32 GiB.
std::vector<unsigned char> hugeCount() {
    std::vector<unsigned char> bytes = smallFile();
    bytes.resize(HeaderSize + 8);
    bytes[10] = 1; // one exact section
    bytes[11] = 0; // no outcomes
    std::fill(bytes.begin() + 12, bytes.begin() + 16, 0xff);
    std::fill(bytes.begin() + HeaderSize, bytes.end(), 0xff);
    resign(bytes);
    return bytes;
}

TEST_F(DatabaseFiles, HostileFilesAreRefusedAtOnceWithTheirReason) {
    std::vector<unsigned char> otherVersion = smallFile();
    otherVersion[8] = 9;
    const std::vector<unsigned char> foreign(1 << 16, 'x');
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = write("sparse", {});
    std::filesystem::resize_file(sparse, uint64_t{2} << 30);

    struct Case {
        std::string path;
        DatabaseFault fault;
        int systemError = 0;
        unsigned version = 0;
    };
    for (const Case& c : {
             Case{write("huge-count", hugeCount()), DatabaseFault::ImpossibleLayout},
             Case{fifo, DatabaseFault::NotRegularFile},
             Case{"/dev/zero", DatabaseFault::NotRegularFile},
             Case{sparse, DatabaseFault::TooLarge},
             Case{write("foreign", foreign), DatabaseFault::NotADatabase},
             Case{write("other-version", otherVersion), DatabaseFault::OtherVersion, 0, 9},
             Case{dir_.string(), DatabaseFault::IsDirectory},
             Case{(dir_ / "missing").string(), DatabaseFault::CannotOpen, ENOENT},
         }) {
        OpeningDatabase db;
        ASSERT_EQ(db.load(smallFile()), std::nullopt);
        const std::optional<DatabaseRefusal> refused = readDatabaseFile(c.path, db);
        ASSERT_TRUE(refused) << c.path;
        EXPECT_EQ(refused->path, c.path);
        EXPECT_EQ(refused->fault, c.fault) << c.path;
        EXPECT_EQ(refused->systemError, c.systemError) << c.path;
        EXPECT_EQ(refused->version, c.version) << c.path;
        EXPECT_EQ(db.size(), 0u) << c.path << ": nothing of a refused file stays";
    }

    OpeningDatabase db;
    EXPECT_EQ(readDatabaseFile(write("good", smallFile()), db), std::nullopt);
    EXPECT_EQ(db.size(), 8u);
}

// The commands and the analysis window choose alike: a file named that is
// missing or damaged is refused with its reason and the built-in database
// answers; without a name and without a file at the default place the
// built-in one answers and nothing is told.
TEST_F(DatabaseFiles, TheCommandsAndTheWindowChooseAlike) {
    std::vector<unsigned char> damaged = smallFile();
    damaged.back() ^= 0x01;
    struct Case {
        std::optional<std::string> named;
        std::optional<DatabaseFault> fault;
    };
    const std::string home = (dir_ / "home").string();
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    for (const Case& c : {
             Case{(dir_ / "missing.bin").string(), DatabaseFault::CannotOpen},
             Case{write("damaged.bin", damaged), DatabaseFault::ChecksumMismatch},
             Case{std::nullopt, std::nullopt},
         }) {
        const DatabaseChoice choice = chooseDatabase(c.named);
        AnalysisSearch search(c.named);
        const std::vector<DatabaseRefusal> told = search.prepare();
        EXPECT_EQ(choice.database, &OpeningDatabase::builtIn());
        EXPECT_EQ(choice.refusedBuiltIn, std::nullopt);
        if (!c.fault) {
            EXPECT_EQ(choice.refusedFile, std::nullopt);
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_TRUE(choice.refusedFile) << *c.named;
        EXPECT_EQ(choice.refusedFile->path, *c.named);
        EXPECT_EQ(choice.refusedFile->fault, *c.fault);
        EXPECT_EQ(told, std::vector<DatabaseRefusal>{*choice.refusedFile});
        search.release();
        EXPECT_TRUE(search.prepare().empty()) << "told the first time only";
    }
    ::unsetenv("XDG_DATA_HOME");
}

TEST(OpeningDatabase, OutcomesAreKeptUnlessTheSideToMoveWinsAtOnce) {
    // Red has three in the bottom row. After 11223 blue must block: kept,
    // since the block leads past the section. After 112233 red wins at once:
    // no entry may stand for it.
    OpeningDatabase db;
    ASSERT_EQ(db.load(writeDatabase({}, 5, {{moves("11223").canonicalKey(), Outcome::Draw}})),
              std::nullopt);
    EXPECT_EQ(db.checkEntries(), std::nullopt);
    ASSERT_EQ(db.load(writeDatabase({}, 6, {{moves("112233").canonicalKey(), Outcome::Win}})),
              std::nullopt);
    const std::optional<DatabaseRefusal> checked = db.checkEntries();
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->fault, DatabaseFault::NotAStoredPosition);
    EXPECT_EQ(checked->pieces, 6);
}

// ---------------------------------------------------------------------------
// The search and the database

// A position of a seeded random game with `pieces` pieces, where nobody has
// won nor can win at once.
std::optional<Position> quietPosition(uint64_t seed, int pieces) {
    std::mt19937_64 rng(seed);
    Position pos;
    while (pos.moveCount() < pieces) {
        // Moves that neither win nor hand the opponent a win, so games last.
        std::vector<int> cols;
        for (int col = 0; col < Position::Width; ++col) {
            if (pos.canPlay(col) && !pos.isWinningMove(col)) {
                Position next(pos);
                next.play(col);
                if (!next.canWinNext()) {
                    cols.push_back(col);
                }
            }
        }
        if (cols.empty()) {
            return std::nullopt;
        }
        pos.play(cols[std::uniform_int_distribution<size_t>(0, cols.size() - 1)(rng)]);
    }
    if (pos.canWinNext() || pos.opponentCanWinNext()) {
        return std::nullopt;
    }
    return pos;
}

// The outcomes of every position two pieces after pos that a database may
// store, computed by the search; `lie` turns each into a win.
Outcomes outcomesTwoAhead(const Position& pos, bool lie) {
    Solver solver;
    Outcomes outcomes;
    for (int a = 0; a < Position::Width; ++a) {
        for (int b = 0; b < Position::Width; ++b) {
            if (!pos.canPlay(a) || pos.isWinningMove(a)) {
                continue;
            }
            Position child(pos);
            child.play(a);
            if (!child.canPlay(b) || child.isWinningMove(b)) {
                continue;
            }
            child.play(b);
            if (!OpeningDatabase::keepsOutcomeOf(child) ||
                std::any_of(outcomes.begin(), outcomes.end(),
                            [&](const auto& o) { return o.first == child.canonicalKey(); })) {
                continue;
            }
            outcomes.emplace_back(child.canonicalKey(),
                                  lie ? Outcome::Win : solver.outcome(child).value());
        }
    }
    return outcomes;
}

TEST(OpeningDatabase, TheSearchTakesItsOutcomesInsideTheTree) {
    int compared = 0;
    int misled = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const std::optional<Position> pos = quietPosition(seed, 24);
        if (!pos) {
            continue;
        }
        Solver plain;
        const Score truth = plain.solve(*pos).value();
        OpeningDatabase honest;
        ASSERT_EQ(honest.load(writeDatabase({}, 26, outcomesTwoAhead(*pos, false))), std::nullopt);
        EXPECT_EQ(Solver(honest).solve(*pos), truth) << "seed " << seed;
        EXPECT_EQ(Oracle(honest).values(*pos), Oracle().values(*pos)) << "seed " << seed;

        OpeningDatabase lying;
        ASSERT_EQ(lying.load(writeDatabase({}, 26, outcomesTwoAhead(*pos, true))), std::nullopt);
        misled += Solver(lying).outcome(*pos) != outcomeOfScore(truth);
        ++compared;
    }
    EXPECT_GE(compared, 4);
    EXPECT_GT(misled, 0) << "a database that lies must change some answer, or it is not asked";
}

// One piece past its outcomes a database bounds a position from below by
// the positions before it: the last mover does no better there than it
// could before. Told the truth about one of them, the answers are the
// search's alone; told it was lost for the last mover, the position is won
// without a search.
TEST(OpeningDatabase, PositionsOnePastTheOutcomesAreBoundByThoseBefore) {
    int compared = 0;
    int bounded = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const std::optional<Position> before = quietPosition(seed, 24);
        if (!before || !OpeningDatabase::keepsOutcomeOf(*before)) {
            continue;
        }
        std::optional<Position> pos;
        for (int col = 0; !pos && col < Position::Width; ++col) {
            if (before->canPlay(col) && !before->isWinningMove(col)) {
                Position next(*before);
                next.play(col);
                if (!next.canWinNext()) {
                    pos = next;
                }
            }
        }
        if (!pos) {
            continue;
        }
        Solver plain;
        const Outcome own = plain.outcome(*pos).value();
        OpeningDatabase honest;
        ASSERT_EQ(honest.load(writeDatabase(
                      {}, 24, {{before->canonicalKey(), plain.outcome(*before).value()}})),
                  std::nullopt);
        const std::optional<ScoreRange> bound = honest.scores(*pos);
        if (bound) {
            EXPECT_EQ(outcomeOfScore(bound->lower), opposite(plain.outcome(*before).value()))
                << "seed " << seed;
            EXPECT_LE(outcomeOfScore(bound->lower), own) << "seed " << seed;
            ++bounded;
        }
        EXPECT_EQ(Solver(honest).outcome(*pos), own) << "seed " << seed;
        EXPECT_EQ(Oracle(honest).values(*pos), Oracle().values(*pos)) << "seed " << seed;

        OpeningDatabase lying;
        ASSERT_EQ(lying.load(writeDatabase({}, 24, {{before->canonicalKey(), Outcome::Loss}})),
                  std::nullopt);
        Solver misled(lying);
        EXPECT_EQ(misled.outcome(*pos), Outcome::Win) << "seed " << seed;
        EXPECT_EQ(misled.nodeCount(), 0u) << "seed " << seed;
        ++compared;
    }
    EXPECT_GE(compared, 4);
    EXPECT_GT(bounded, 0) << "some position before must leave a bound";
}

// A stored outcome or score of the position itself bounds the outcomes
// and values of its columns: told the truth they answer as the search
// alone does, told a loss every column loses without a search.
TEST(OpeningDatabase, TheOutcomeOfAPositionBoundsItsColumns) {
    // Positions of random games until each outcome was met twice.
    std::array<int, 3> met{};
    for (uint64_t seed = 1; seed <= 200 && *std::min_element(met.begin(), met.end()) < 2; ++seed) {
        const std::optional<Position> pos = quietPosition(seed, 24);
        if (!pos) {
            continue;
        }
        Oracle plain(OpeningDatabase::none(), TranspositionTable::MinSlots);
        const Outcome own = plain.outcome(*pos).value();
        if (met[static_cast<size_t>(own)]++ >= 2) {
            continue;
        }
        OpeningDatabase honest;
        ASSERT_EQ(honest.load(writeDatabase({}, 24, {{pos->canonicalKey(), own}})), std::nullopt);
        Oracle told(honest, TranspositionTable::MinSlots);
        EXPECT_EQ(told.outcomes(*pos), plain.outcomes(*pos)) << "seed " << seed;
        EXPECT_EQ(told.values(*pos), plain.values(*pos)) << "seed " << seed;
        ExactSections ownScore(25);
        ownScore[24] = {{pos->canonicalKey(), plain.score(*pos).value()}};
        OpeningDatabase scored;
        ASSERT_EQ(scored.load(writeDatabase(ownScore, 0, {})), std::nullopt);
        EXPECT_EQ(Oracle(scored, TranspositionTable::MinSlots).values(*pos), plain.values(*pos))
            << "seed " << seed;

        OpeningDatabase lying;
        ASSERT_EQ(lying.load(writeDatabase({}, 24, {{pos->canonicalKey(), Outcome::Loss}})),
                  std::nullopt);
        Oracle misled(lying, TranspositionTable::MinSlots);
        const ColumnOutcomes lies = misled.outcomes(*pos);
        for (int col = 0; col < Position::Width; ++col) {
            EXPECT_EQ(lies[col], pos->canPlay(col) ? std::optional(Outcome::Loss) : std::nullopt)
                << "seed " << seed << " col " << col;
        }
        EXPECT_EQ(misled.solver().nodeCount(), 0u) << "seed " << seed;
    }
    EXPECT_GE(*std::min_element(met.begin(), met.end()), 2) << "every outcome must be met";
}

TEST(OpeningDatabase, ExactScoresAnswerAtOnce) {
    std::optional<Position> pos;
    for (uint64_t seed = 1; !pos && seed < 100; ++seed) {
        pos = quietPosition(seed, 20);
    }
    ASSERT_TRUE(pos);
    // A made-up score: the search must take it as it is.
    ExactSections sections(21);
    sections[20] = {{pos->canonicalKey(), 5}};
    OpeningDatabase db;
    ASSERT_EQ(db.load(writeDatabase(sections, 0, {})), std::nullopt);
    Solver solver(db);
    EXPECT_EQ(solver.solve(*pos), 5);
    EXPECT_EQ(Oracle(db).score(*pos), 5);
    EXPECT_EQ(solver.nodeCount(), 0u);
}

// Every question a database settles is answered without a search on any
// of four threads, and whatever a stop request says: about positions it
// holds exactly and their columns, and about the columns of positions one
// piece before its outcomes. The answers agree with each other. The
// database has both kinds of sections, taken from the built-in one: its
// exact scores up to 4 pieces and the outcomes of 8.
TEST(OpeningDatabase, SettledQuestionsSearchNothing) {
    ASSERT_EQ(OpeningDatabase::builtInRefusal(), std::nullopt);
    const OpeningDatabase& builtIn = OpeningDatabase::builtIn();
    ASSERT_GE(builtIn.exactDepth(), 8);
    ExactSections exact(5);
    for (int pieces = 0; pieces <= 4; ++pieces) {
        for (const OpeningDatabase::ExactEntry& entry : builtIn.exactEntries(pieces)) {
            exact[static_cast<size_t>(pieces)].emplace_back(entry.key, entry.score);
        }
    }
    Outcomes outcomesOfEight;
    for (const OpeningDatabase::ExactEntry& entry : builtIn.exactEntries(8)) {
        if (OpeningDatabase::keepsOutcomeOf(*Position::fromKey(entry.key))) {
            outcomesOfEight.emplace_back(entry.key, outcomeOfScore(entry.score));
        }
    }
    OpeningDatabase db;
    ASSERT_EQ(db.load(writeDatabase(exact, 8, outcomesOfEight)), std::nullopt);
    Oracle oracle(db, TranspositionTable::MinSlots, 4);
    std::stop_source stop;
    stop.request_stop();
    const ColumnValue anyWin{Outcome::Win, Position::Cells};
    const ColumnValue drawOrBetter{Outcome::Draw, 0};
    int asked = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        for (const int pieces : {db.exactDepth() - 1, db.outcomeDepth() - 1}) {
            const std::optional<Position> pos = quietPosition(seed, pieces);
            if (!pos) {
                continue;
            }
            const bool exact = pieces < db.exactDepth();
            oracle.solver().reset();
            const ColumnOutcomes outcomes = oracle.outcomes(*pos);
            if (exact) {
                const ColumnValues values = oracle.values(*pos);
                EXPECT_EQ(outcomesOf(values), outcomes) << "seed " << seed;
                EXPECT_EQ(oracle.outcome(*pos), outcomeOfScore(oracle.score(*pos).value()))
                    << "seed " << seed;
                EXPECT_EQ(oracle.values(*pos, stop.get_token()), values) << "seed " << seed;
            }
            for (int col = 0; col < Position::Width; ++col) {
                if (!pos->canPlay(col)) {
                    continue;
                }
                EXPECT_EQ(oracle.columnOutcome(*pos, col, stop.get_token()), outcomes[col])
                    << "seed " << seed << " pieces " << pieces << " col " << col;
                EXPECT_EQ(oracle.columnReaches(*pos, col, anyWin, stop.get_token()),
                          outcomes[col] == Outcome::Win)
                    << "seed " << seed << " pieces " << pieces << " col " << col;
                EXPECT_EQ(oracle.columnReaches(*pos, col, drawOrBetter),
                          outcomes[col] != Outcome::Loss)
                    << "seed " << seed << " pieces " << pieces << " col " << col;
            }
            EXPECT_EQ(oracle.solver().nodeCount(), 0u) << "seed " << seed << " pieces " << pieces;
            ++asked;
        }
    }
    EXPECT_GE(asked, 8);
}

// ---------------------------------------------------------------------------
// The database built into the commands

// A few entries of a section, drawn with a fixed seed.
template <typename Stored>
std::vector<Stored> sample(std::vector<Stored> entries, int seed, int count) {
    std::mt19937_64 rng(static_cast<uint64_t>(seed) + 1);
    std::shuffle(entries.begin(), entries.end(), rng);
    const auto kept = std::min(entries.size(), static_cast<size_t>(count));
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    return entries;
}

// The outcome the columns of pos give by look-ups alone, going a move
// further wherever a child is not stored; nothing when they run out.
std::optional<Outcome> outcomeOfColumns(const OpeningDatabase& db, const Position& pos) {
    std::optional<Outcome> best;
    for (int col = 0; col < Position::Width; ++col) {
        if (!pos.canPlay(col)) {
            continue;
        }
        Position child(pos);
        child.play(col);
        std::optional<Outcome> outcome;
        if (pos.isWinningMove(col)) {
            outcome = Outcome::Win;
        } else if (child.canWinNext()) {
            outcome = Outcome::Loss;
        } else if (const std::optional<ScoreRange> stored = db.scores(child)) {
            outcome = opposite(outcomeOfScore(stored->lower));
        } else if (child.moveCount() < db.outcomeDepth()) {
            if (const std::optional<Outcome> further = outcomeOfColumns(db, child)) {
                outcome = opposite(*further);
            }
        }
        if (!outcome) {
            return std::nullopt;
        }
        best = std::max(best.value_or(*outcome), *outcome);
    }
    return best;
}

// Entries of every depth against the search. The search alone needs
// minutes for the first pieces, so the exact scores above the deepest are
// checked against one move of look-ups into the next piece count, the
// deepest and the outcomes against the search alone. (make_opening_book
// check compares any number of entries of every count with the search
// alone.)
TEST(BuiltInOpeningDatabase, EntriesOfEveryDepthAgreeWithTheSearch) {
    ASSERT_EQ(OpeningDatabase::builtInRefusal(), std::nullopt);
    const OpeningDatabase& db = OpeningDatabase::builtIn();
    ASSERT_GE(db.exactDepth(), 8);
    // Of the positions of 8 pieces, those nobody has won in which the side
    // to move cannot win at once, mirror images merged; without those where
    // it must block, the classic set.
    const std::vector<OpeningDatabase::ExactEntry> eight = db.exactEntries(8);
    const auto count = [&](const std::function<bool(const Position&)>& keeps) {
        return std::count_if(eight.begin(), eight.end(), [&](const OpeningDatabase::ExactEntry& e) {
            return keeps(*Position::fromKey(e.key));
        });
    };
    EXPECT_EQ(count(OpeningDatabase::keepsOutcomeOf), 77715);
    EXPECT_EQ(count([](const Position& pos) {
                  return OpeningDatabase::keepsOutcomeOf(pos) && !pos.opponentCanWinNext();
              }),
              67557);

    Oracle alone;
    for (const OpeningDatabase::OutcomeEntry& entry :
         sample(db.outcomeEntries(), db.outcomeDepth(), 1)) {
        EXPECT_EQ(alone.outcome(*Position::fromKey(entry.key)), entry.outcome)
            << "key " << entry.key;
    }
    for (const OpeningDatabase::ExactEntry& entry :
         sample(db.exactEntries(db.exactDepth()), db.exactDepth(), 1)) {
        EXPECT_EQ(alone.score(*Position::fromKey(entry.key)), entry.score) << "key " << entry.key;
    }

    for (int pieces = 0; pieces < db.exactDepth(); ++pieces) {
        for (const OpeningDatabase::ExactEntry& entry :
             sample(db.exactEntries(pieces), pieces, 3)) {
            const Position pos = *Position::fromKey(entry.key);
            std::optional<Score> best;
            for (int col = 0; col < Position::Width; ++col) {
                if (!pos.canPlay(col)) {
                    continue;
                }
                Position child(pos);
                child.play(col);
                const std::optional<Score> childScore = db.exactScore(child);
                ASSERT_TRUE(pos.isWinningMove(col) || childScore) << "key " << child.key();
                const Score score = pos.isWinningMove(col) ? winNowScore(pieces) : -*childScore;
                best = std::max(best.value_or(score), score);
            }
            EXPECT_EQ(best, entry.score) << pieces << " pieces, key " << entry.key;
        }
    }

    // The deepest exact scores and the outcomes further on were searched
    // apart: each score's outcome is the best its columns' look-ups give.
    ASSERT_GT(db.outcomeDepth(), db.exactDepth());
    for (const OpeningDatabase::ExactEntry& entry :
         sample(db.exactEntries(db.exactDepth()), db.exactDepth(), 20)) {
        EXPECT_EQ(outcomeOfColumns(db, *Position::fromKey(entry.key)), outcomeOfScore(entry.score))
            << "key " << entry.key;
    }
}

// The built-in bytes are read in place at each start without their checksum
// or their entries being checked: here is where they are, once, read from the
// file they are built from.
TEST(BuiltInOpeningDatabase, ItsFilePassesTheFullCheckAndIsTheOneBuiltIn) {
    OpeningDatabase file;
    ASSERT_EQ(readDatabaseFile(STAPELINO_DATABASE_FILE, file), std::nullopt);
    EXPECT_EQ(file.checkEntries(), std::nullopt);
    const OpeningDatabase& builtIn = OpeningDatabase::builtIn();
    ASSERT_EQ(OpeningDatabase::builtInRefusal(), std::nullopt);
    EXPECT_EQ(builtIn.checkEntries(), std::nullopt);
    EXPECT_EQ(builtIn.size(), file.size());
    EXPECT_EQ(builtIn.exactDepth(), file.exactDepth());
    EXPECT_EQ(builtIn.outcomeDepth(), file.outcomeDepth());
    for (int pieces = 0; pieces <= builtIn.exactDepth(); ++pieces) {
        EXPECT_EQ(builtIn.sizeOf(pieces), file.sizeOf(pieces)) << pieces;
    }
}

} // namespace
} // namespace stapelino::solver
