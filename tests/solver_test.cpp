// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/notation.h"
#include "solver/board_conversion.h"
#include "solver/oracle.h"
#include "solver/position.h"
#include "solver/usable_cores.h"
#include "solver/value.h"
#include "solver_reference.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <random>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

using namespace stapelino;
using namespace stapelino::solver;

namespace {

// One table for all tests: it is large, and sharing it also checks that
// stored entries never leak into other positions. No opening database: these
// tests check the search.
Oracle& sharedSolver() {
    static Oracle oracle;
    return oracle;
}

// The side to move from the piece counts: equal, red; red one more, blue.
Side sideFromCounts(const Board& board) {
    int red = 0;
    int blue = 0;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            red += board.at(col, row) == RedPiece;
            blue += board.at(col, row) == BluePiece;
        }
    }
    return red == blue ? Side::Red : Side::Blue;
}

Board boardOf(const std::string& text) {
    const ParsedPosition parsed = parsePosition(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.board;
}

// Columns 1..7 in the order played, red first.
Position positionOfMoves(const std::string& moves) {
    const std::optional<Position> pos = Position::fromMoves(moves);
    EXPECT_TRUE(pos) << moves;
    return pos.value_or(Position());
}

// The values as one line of fields.
std::string format(const ColumnValues& values) {
    std::string text;
    for (const std::optional<ColumnValue>& v : values) {
        if (!text.empty()) {
            text += ' ';
        }
        text += valueField(v);
    }
    return text;
}

Board mirrored(const Board& board) {
    Board mirror;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            mirror.set(Columns + 1 - col, row, board.at(col, row));
        }
    }
    return mirror;
}

reference::Grid gridOf(const Board& board) {
    reference::Grid grid;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            const uint8_t code = board.at(col, row);
            grid[col - 1][BottomRow - row] = code == RedPiece ? 'x' : code == BluePiece ? 'o' : '.';
        }
    }
    return grid;
}

// Every position from `fromPieces` pieces on of a seeded random game that
// neither completes a four nor hands the opponent one while it can avoid
// it, so that games last; empty if the game ends earlier.
std::vector<Position> randomGamePositions(uint64_t seed, int fromPieces) {
    std::mt19937_64 rng(seed);
    std::vector<Position> positions;
    Position pos;
    while (pos.moveCount() < Position::Cells) {
        if (pos.moveCount() >= fromPieces) {
            positions.push_back(pos);
        }
        std::vector<int> quiet;
        std::vector<int> open;
        for (int col = 0; col < Position::Width; ++col) {
            if (!pos.canPlay(col) || pos.isWinningMove(col)) {
                continue;
            }
            Position next = pos;
            next.play(col);
            open.push_back(col);
            if (!next.canWinNext()) {
                quiet.push_back(col);
            }
        }
        const std::vector<int>& choice = quiet.empty() ? open : quiet;
        if (choice.empty()) {
            break; // only winning moves are left
        }
        pos.play(choice[std::uniform_int_distribution<size_t>(0, choice.size() - 1)(rng)]);
    }
    return pos.moveCount() >= fromPieces ? positions : std::vector<Position>{};
}

struct HandCase {
    const char* name;
    const char* position; // rows top to bottom; the side to move from the counts
    const char* values;   // expected fields, '?' where no value is claimed
    std::vector<int> best;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.name;
}

class HandPositions : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandPositions, ColumnValuesAndBestColumnsAreAsReasoned) {
    const HandCase& c = GetParam();
    const Board board = boardOf(c.position);
    const auto values = sharedSolver().values(positionFromBoard(board, sideFromCounts(board)));
    const std::string got = format(values);
    // Compare field by field so that '?' skips a column.
    std::vector<std::string> gotFields;
    std::vector<std::string> wantFields;
    for (auto [text, fields] :
         {std::pair{got, &gotFields}, std::pair{std::string(c.values), &wantFields}}) {
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = std::min(text.find(' ', start), text.size());
            fields->push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    ASSERT_EQ(wantFields.size(), 7u);
    for (int col = 0; col < 7; ++col) {
        if (wantFields[col] != "?") {
            EXPECT_EQ(gotFields[col], wantFields[col]) << "column " << col + 1 << " in " << got;
        }
    }
    if (!c.best.empty()) {
        EXPECT_EQ(bestColumns(values), c.best) << got;
    }
}

INSTANTIATE_TEST_SUITE_P(Solver, HandPositions,
                         ::testing::Values(
                             // Red completes column 4 at once. Blue completes column 2 at once,
                             // and blocking it there only lifts blue's win one cell higher.
                             HandCase{"ImmediateWinsOfBothSides",
                                      "x.o..o./o.x.xo./o.x.xx./x.ooox./ooxoxoo/xxoxxox",
                                      "x -1 x +1 -1 x -1",
                                      {4}},
                             // Column 6 gives red two cells to complete at once (columns 3 and 7);
                             // blue blocks one, red wins with its second piece. Columns 2, 3 and 7
                             // give a single such cell with nothing for red above it.
                             HandCase{"DoubleThreatWinsWithTheSecondPiece",
                                      "...x.../o.oxo../oxoox../xxxox.x/ooxoxoo/xoxxoxo",
                                      "? ? ? x ? +2 ?",
                                      {6}},
                             // Blue must take the top of column 4 or red does; taking it gives
                             // blue o.oo plus one, two cells red cannot both fill.
                             HandCase{"ForcedBlockThatBuildsADoubleThreat",
                                      "x.o.o.x/oxoxxox/xxoooxo/ooxoxox/xoxoxxx/ooxxxoo",
                                      "x -1 x +2 x -1 x",
                                      {4}},
                             // Zugzwang: the top cell of column 3 completes blue's top row. Red in
                             // column 3 hands it over at once; red in column 6 is answered on top
                             // of it, and then red must open column 3 all the same.
                             HandCase{"ZugzwangNearTheEnd",
                                      "xo.oo.x/xo.xo.x/oxooxxo/xoxoxoo/xoooxxx/ooxxoxx",
                                      "x x -1 x x -2 x",
                                      {6}},
                             // No empty cell completes a four for anybody.
                             HandCase{"NearlyFullBoardIsADraw",
                                      ".xo.xx./oxooxxx/xoxxooo/xxoooxx/oooxxxo/oxxoxoo",
                                      "0 x x 0 x x 0",
                                      {1, 4, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reference minimax on every position from 30 pieces on of a few random
// games: all seven values, distances included, and the position's own score.
TEST(Solver, AgreesWithPlainMinimaxNearTheEnd) {
    int compared = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        for (const Position& pos : randomGamePositions(seed, 30)) {
            const Board board =
                boardFromPosition(pos, pos.moveCount() % 2 ? Side::Blue : Side::Red);
            reference::Grid grid = gridOf(board);
            const char toMove = pos.moveCount() % 2 ? 'o' : 'x';
            const std::string expected =
                reference::formatOutcomes(reference::columnOutcomes(grid, toMove));
            EXPECT_EQ(format(sharedSolver().values(pos)), expected)
                << formatPosition(board) << " seed " << seed;
            const reference::Outcome best = reference::bestOutcome(grid, toMove);
            EXPECT_EQ(
                valueField(columnValueOfScore(sharedSolver().score(pos).value(), pos.moveCount())),
                reference::formatOutcome(best))
                << formatPosition(board) << " seed " << seed;
            ++compared;
        }
    }
    EXPECT_GT(compared, 40); // the games must not all end early
}

// The cheap questions answer as the exact values do: every column against
// wins and losses near and far, including ones the board has no room for.
TEST(Solver, BoundedQuestionsAgreeWithExactValues) {
    std::vector<ColumnValue> thresholds{{Outcome::Draw, 0}};
    for (const int n : {1, 2, 3, 5, 8, 13, 22}) {
        thresholds.push_back({Outcome::Win, n});
        thresholds.push_back({Outcome::Loss, n});
    }
    for (uint64_t seed = 31; seed <= 34; ++seed) {
        for (const Position& pos : randomGamePositions(seed, 24)) {
            const auto values = sharedSolver().values(pos);
            const auto kinds = sharedSolver().outcomes(pos);
            const Board board =
                boardFromPosition(pos, pos.moveCount() % 2 ? Side::Blue : Side::Red);
            for (int col = 0; col < Position::Width; ++col) {
                EXPECT_EQ(kinds[col], outcomesOf(values)[col])
                    << formatPosition(board) << " col " << col;
                if (!pos.canPlay(col)) {
                    continue;
                }
                for (const ColumnValue& t : thresholds) {
                    EXPECT_EQ(sharedSolver().columnReaches(pos, col, t),
                              rank(*values[col]) >= rank(t))
                        << formatPosition(board) << " col " << col << " threshold "
                        << valueField(t);
                }
            }
        }
    }
}

// Mirroring the board mirrors every value, over positions of random games.
TEST(Solver, MirroredPositionHasMirroredValues) {
    for (uint64_t seed = 11; seed <= 16; ++seed) {
        for (const Position& pos : randomGamePositions(seed, 14)) {
            const Side toMove = pos.moveCount() % 2 ? Side::Blue : Side::Red;
            const Board board = boardFromPosition(pos, toMove);
            auto values = sharedSolver().values(pos);
            const auto mirror = sharedSolver().values(positionFromBoard(mirrored(board), toMove));
            std::reverse(values.begin(), values.end());
            EXPECT_EQ(format(mirror), format(values)) << formatPosition(board);
        }
    }
}

// The columns a stop request left unsettled, of those that can be played.
template <typename Answers> int unsettledColumns(const Position& pos, const Answers& answers) {
    int unsettled = 0;
    for (int col = 0; col < Position::Width; ++col) {
        unsettled += pos.canPlay(col) && !answers[col];
    }
    return unsettled;
}

// A search stopped from another thread says so by the columns it leaves
// unsettled, every settled one is right, and the table it leaves behind
// answers exactly as a fresh one: nothing it stored is wrong. The columns
// of the position need near a second of search without the database, far
// longer than the stops take to come, so each lands inside a column's
// search; several stops leave several cut-off paths behind.
TEST(SolverStop, StoppedSearchSaysSoAndLeavesOnlyTrueEntries) {
    const Position pos = randomGamePositions(42, 10).front();
    Oracle oracle(OpeningDatabase::none(), TranspositionTable::MinSlots);
    Oracle fresh(OpeningDatabase::none(), TranspositionTable::MinSlots);
    const ColumnValues truth = fresh.values(pos);
    for (const int delay : {5, 15, 30}) {
        std::stop_source source;
        std::jthread stopper([&source, delay] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            source.request_stop();
        });
        int heard = 0;
        const ColumnValues stopped =
            oracle.values(pos, source.get_token(), [&](int col, ColumnValue value) {
                EXPECT_EQ(value, truth[col]) << "col " << col;
                ++heard;
            });
        EXPECT_GT(unsettledColumns(pos, stopped), 0) << "stop after " << delay << " ms";
        const int playable = unsettledColumns(pos, ColumnValues{}); // nothing settled
        EXPECT_EQ(heard + unsettledColumns(pos, stopped), playable);
        for (int col = 0; col < Position::Width; ++col) {
            if (stopped[col]) {
                EXPECT_EQ(stopped[col], truth[col]) << "col " << col;
            }
        }
        stopper.join();
        EXPECT_EQ(oracle.columnOutcome(pos, 3, source.get_token()), std::nullopt);
        EXPECT_EQ(oracle.score(pos, source.get_token()), std::nullopt);
    }
    EXPECT_EQ(format(oracle.values(pos)), format(truth));
}

// Asked with a stop token that is never used, every column's value and
// outcome are those of the questions without one, each handed on once to
// the callback: from the search alone late in games, and where the
// database answers the columns (up to 4 pieces, whose columns lead to its
// exact scores).
TEST(SolverStop, UnstoppedQuestionsAnswerAsBefore) {
    std::stop_source never;
    Oracle withDatabase(OpeningDatabase::builtIn(), TranspositionTable::MinSlots);
    for (Oracle* oracle : {&sharedSolver(), &withDatabase}) {
        const bool database = oracle == &withDatabase;
        for (const uint64_t seed : {51, 52}) {
            for (const Position& pos : randomGamePositions(seed, database ? 0 : 24)) {
                if (database && pos.moveCount() > 4) {
                    break;
                }
                const ColumnValues values = oracle->values(pos);
                const ColumnOutcomes outcomes = oracle->outcomes(pos);
                ColumnValues heardValues;
                ColumnOutcomes heardOutcomes;
                EXPECT_EQ(oracle->values(pos, never.get_token(),
                                         [&](int col, ColumnValue value) {
                                             EXPECT_FALSE(heardValues[col]) << "col " << col;
                                             heardValues[col] = value;
                                         }),
                          values);
                EXPECT_EQ(oracle->outcomes(pos, never.get_token(),
                                           [&](int col, Outcome outcome) {
                                               EXPECT_FALSE(heardOutcomes[col]) << "col " << col;
                                               heardOutcomes[col] = outcome;
                                           }),
                          outcomes);
                EXPECT_EQ(heardValues, values) << "seed " << seed << " pieces " << pos.moveCount();
                EXPECT_EQ(heardOutcomes, outcomes)
                    << "seed " << seed << " pieces " << pos.moveCount();
                EXPECT_EQ(unsettledColumns(pos, values), 0);
                for (int col = 0; col < Position::Width; ++col) {
                    if (pos.canPlay(col)) {
                        EXPECT_EQ(oracle->columnOutcome(pos, col, never.get_token()), outcomes[col])
                            << "seed " << seed << " pieces " << pos.moveCount() << " col " << col;
                    }
                }
            }
        }
    }
}

// Four threads sharing one small table, where they overwrite each other's
// entries all the time, answer every question as one thread does: all
// seven values, the outcomes and the position's own score, over positions
// of random games from the middle to the end. From 10 pieces on, the
// questions are large enough that threads meet in one subtree and put off
// each other's moves.
TEST(SolverThreads, FourThreadsAnswerAsOne) {
    Oracle one(OpeningDatabase::none(), TranspositionTable::MinSlots, 1);
    Oracle four(OpeningDatabase::none(), TranspositionTable::MinSlots, 4);
    EXPECT_EQ(four.solver().threads(), 4);
    for (uint64_t seed = 61; seed <= 64; ++seed) {
        for (const Position& pos : randomGamePositions(seed, 10)) {
            if (pos.moveCount() % 3 != 1) {
                continue; // every third position keeps the run short
            }
            EXPECT_EQ(format(four.values(pos)), format(one.values(pos)))
                << "seed " << seed << " pieces " << pos.moveCount();
            EXPECT_EQ(four.outcomes(pos), one.outcomes(pos))
                << "seed " << seed << " pieces " << pos.moveCount();
            EXPECT_EQ(four.score(pos), one.score(pos))
                << "seed " << seed << " pieces " << pos.moveCount();
        }
    }
}

// A helper thread that the system refuses to start (as in a process that
// may have no more tasks) costs speed, never an answer: the question is
// searched on the threads that did start, at worst the caller's alone, and
// the solver says how many those were.
TEST(SolverThreads, ThreadsThatCannotStartLeaveTheOthersToAnswer) {
    Oracle one(OpeningDatabase::none(), TranspositionTable::MinSlots, 1);
    for (const int allowed : {0, 1}) {
        Oracle four(OpeningDatabase::none(), TranspositionTable::MinSlots, 4);
        int started = 0;
        four.solver().setThreadStart([&](std::function<void()> work) {
            if (started == allowed) {
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            ++started;
            return std::jthread(std::move(work));
        });
        for (const Position& pos : randomGamePositions(62, 10)) {
            if (pos.moveCount() % 4 != 2) {
                continue;
            }
            started = 0; // each question starts its helpers anew
            EXPECT_EQ(format(four.values(pos)), format(one.values(pos)))
                << "allowed " << allowed << " pieces " << pos.moveCount();
            started = 0;
            EXPECT_EQ(four.outcomes(pos), one.outcomes(pos))
                << "allowed " << allowed << " pieces " << pos.moveCount();
        }
        EXPECT_EQ(four.solver().threadsStarted(), allowed + 1);
        EXPECT_EQ(four.solver().threads(), 4);
    }
}

// A stop request ends the search on every thread: the question, minutes of
// search at 6 pieces without the database, returns, which it does only once
// all its threads have; the shared table then answers a later position of
// the same game, whose subtree the stopped threads went through, as a
// fresh one.
TEST(SolverThreads, StopEndsEveryThread) {
    const std::vector<Position> game = randomGamePositions(42, 6);
    const Position& pos = game.front();
    Oracle oracle(OpeningDatabase::none(), TranspositionTable::MinSlots, 4);
    std::stop_source source;
    std::jthread stopper([&source] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        source.request_stop();
    });
    EXPECT_EQ(oracle.score(pos, source.get_token()), std::nullopt);
    stopper.join();

    Oracle fresh(OpeningDatabase::none(), TranspositionTable::MinSlots, 1);
    const Position& later = game.at(6);
    EXPECT_EQ(format(oracle.values(later)), format(fresh.values(later)));
}

TEST(BoardConversion, RoundTripKeepsEveryPieceAndTheSideToMove) {
    for (uint64_t seed = 21; seed <= 24; ++seed) {
        for (const Position& pos : randomGamePositions(seed, 0)) {
            for (const Side toMove : {Side::Red, Side::Blue}) {
                const Board board = boardFromPosition(pos, toMove);
                const Position back = positionFromBoard(board, toMove);
                EXPECT_EQ(back.sideToMoveMask(), pos.sideToMoveMask()) << formatPosition(board);
                EXPECT_EQ(back.occupiedMask(), pos.occupiedMask()) << formatPosition(board);
                EXPECT_EQ(back.moveCount(), pos.moveCount());
                EXPECT_EQ(boardFromPosition(back, toMove), board);
            }
        }
    }
}

TEST(BoardConversion, MovesLandWhereTheNotationPutsThem) {
    // Red 4, blue 4, red 5, blue 3: red to move again.
    const Position moves = positionOfMoves("4453");
    const Board board = boardOf("......./......./......./......./...o.../..oxx..");
    EXPECT_EQ(moves.key(), positionFromBoard(board, Side::Red).key());
    EXPECT_EQ(boardFromPosition(moves, Side::Red), board);
    EXPECT_EQ(moves.moveCount(), 4);
    EXPECT_NE(moves.key(), positionFromBoard(board, Side::Blue).key());
}

TEST(BoardConversion, DimmedPiecesCountAsTheirColour) {
    const Board plain = boardOf("......./......./......./......./...o.../..oxx..");
    Board dimmed = plain;
    dimmed.set(4, 6, DimmedRed);
    dimmed.set(4, 5, DimmedBlue);
    EXPECT_EQ(positionFromBoard(dimmed, Side::Blue).key(),
              positionFromBoard(plain, Side::Blue).key());
}

} // namespace

// Every key below 2^KeyBits finds the bucket and quotient of its own: keys on
// either side of a multiple of the bucket count, up to the largest, each
// read back alone, and neither a neighbouring key nor one a bucket count
// away (same bucket, other quotient) sees its entry. A quotient off by one
// would read or write outside the table, or make two keys one.
TEST(TranspositionTableKeys, EveryKeyUpToTheLargestHasAnEntryOfItsOwn) {
    constexpr uint64_t KeyLimit = uint64_t{1} << TranspositionTable::KeyBits;
    for (const uint64_t slots : {TranspositionTable::MinSlots, uint64_t{3} << 19}) {
        TranspositionTable table(slots);
        const uint64_t buckets = table.slotCount() / 2;
        const uint64_t lastMultiple = (KeyLimit - 1) / buckets;
        for (const uint64_t multiple : {uint64_t{1}, uint64_t{2}, uint64_t{12345}, lastMultiple / 2,
                                        lastMultiple - 1, lastMultiple}) {
            for (const int64_t offset : {int64_t{-1}, int64_t{0}, int64_t{1}}) {
                const uint64_t key = multiple * buckets + static_cast<uint64_t>(offset);
                if (key >= KeyLimit) {
                    continue;
                }
                table.clear();
                table.put(key, 77, 20);
                EXPECT_EQ(table.get(key), 77) << "key " << key << " slots " << slots;
                for (const uint64_t other : {key - 1, key + 1, key - buckets, key + buckets}) {
                    if (other < KeyLimit) {
                        EXPECT_EQ(table.get(other), 0) << "key " << key << " other " << other;
                    }
                }
            }
        }
        table.clear();
        table.put(KeyLimit - 1, 5, 30);
        EXPECT_EQ(table.get(KeyLimit - 1), 5) << "slots " << slots;
    }
}

// "Every core" counts the cores the process may run on, as nproc does, not
// the machine's: with this thread held to one core, one; released, as many
// as it may run on again.
TEST(UsableCores, CountTheCoresOfTheCpuAffinity) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const int first = [&] {
        int core = 0;
        while (!CPU_ISSET(core, &all)) {
            ++core;
        }
        return core;
    }();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(usableCores(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(usableCores(), CPU_COUNT(&all));
}

// The table is made when a search first needs it: a question the opening
// database answers takes no table at all, so even one beyond any memory
// answers it; the first search then fails as the allocation does, with
// std::bad_alloc for the caller to report, and the commands can tell such
// a table beforehand.
TEST(SolverTable, IsMadeOnlyWhenASearchNeedsIt) {
    constexpr uint64_t BeyondAnyMemory = uint64_t{1} << 44; // 128 TiB
    EXPECT_FALSE(TranspositionTable::fitsInMemory(BeyondAnyMemory));
    EXPECT_TRUE(TranspositionTable::fitsInMemory(TranspositionTable::DefaultSlots));
    Oracle small(OpeningDatabase::builtIn(), TranspositionTable::MinSlots);
    Oracle huge(OpeningDatabase::builtIn(), BeyondAnyMemory);
    const Position looked = positionOfMoves("44");
    EXPECT_EQ(huge.values(looked), small.values(looked));
    EXPECT_EQ(huge.outcomes(looked), small.outcomes(looked));
    EXPECT_EQ(huge.score(looked), small.score(looked));
    const Position searched = randomGamePositions(71, 24).front();
    EXPECT_THROW(static_cast<void>(huge.values(searched)), std::bad_alloc);
}

// A bucket's two slots keep what the search most needs: the first the
// position of fewest pieces met there (the costliest to search again),
// which a newcomer of no more pieces pushes aside into the second; the
// second what the first turns away, and what is stored aside unread. Keys
// a bucket count apart share a bucket; each case stores in turn and reads
// every key back, the ones lost reading nothing.
TEST(TranspositionTableSlots, KeepTheFewestPiecesFirstAndTheNewcomerSecond) {
    struct Store {
        int key; // 0 ..: the key of that many bucket counts past the first
        int pieces;
        bool aside; // putAside instead of put
    };
    struct Case {
        const char* name;
        std::vector<Store> stores;
        std::vector<int> kept; // keys still read, each with the value stored last
    };
    const Case cases[] = {
        {"FewerPiecesTakeTheFirstSlotAndPushItsEntryAside",
         {{0, 20, false}, {1, 10, false}},
         {0, 1}},
        {"EqualPiecesTakeTheFirstSlotToo", {{0, 10, false}, {1, 10, false}}, {0, 1}},
        {"MorePiecesGoSecond", {{0, 10, false}, {1, 20, false}}, {0, 1}},
        {"TheSecondSlotHoldsOnlyTheLatest",
         {{0, 10, false}, {1, 20, false}, {2, 30, false}},
         {0, 2}},
        {"TheEntryPushedAsideDropsTheSecond",
         {{0, 10, false}, {1, 20, false}, {2, 5, false}},
         {0, 2}},
        {"TheSameKeyIsOverwrittenWhereItIs",
         {{0, 10, false}, {1, 20, false}, {0, 30, false}},
         {0, 1}},
        {"AsideGoesSecondWhateverItsPieces", {{0, 30, false}, {1, 5, true}}, {0, 1}},
        {"AsideDropsTheSecond", {{0, 10, false}, {1, 20, false}, {2, 5, true}}, {0, 2}},
        {"TheFirstSlotFreeTakesAnyPieces", {{0, 40, false}}, {0}},
    };
    TranspositionTable table(TranspositionTable::MinSlots);
    const uint64_t buckets = table.slotCount() / 2;
    const uint64_t base = 12345;
    constexpr int Keys = 3;
    for (const Case& c : cases) {
        table.clear();
        uint16_t value[Keys] = {};
        uint16_t next = 1;
        for (const Store& store : c.stores) {
            const uint64_t key = base + static_cast<uint64_t>(store.key) * buckets;
            value[store.key] = next++;
            if (store.aside) {
                table.putAside(key, value[store.key], store.pieces);
            } else {
                table.put(key, value[store.key], store.pieces);
            }
        }
        for (int key = 0; key < Keys; ++key) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end();
            EXPECT_EQ(table.get(base + static_cast<uint64_t>(key) * buckets), kept ? value[key] : 0)
                << c.name << " key " << key;
        }
    }
}

// The one-shift mirror of a single piece, which the search uses for the keys
// of the positions after each move, agrees with the full mirror on every
// cell of the board.
TEST(PositionMirror, OneShiftMirrorOfACellIsTheFullMirror) {
    for (int col = 0; col < Position::Width; ++col) {
        for (int row = 0; row < Position::Height; ++row) {
            const uint64_t cell = Position::cellBit(col, row);
            EXPECT_EQ(Position::mirroredMove(cell, col), Position::mirrored(cell))
                << "col " << col << " row " << row;
        }
    }
}
