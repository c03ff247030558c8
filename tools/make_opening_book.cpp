// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the arena's opening book: the solver's values of every column for the
// positions the perfect player meets first, where the solver alone would take
// seconds to minutes per move.
//
//   make_opening_book OUT [--begin-plies P] [--second-plies Q]
//                         [--versus LEVEL]... [--below N] [--threads T]
//                         [--outcomes-from M]
//
// --begin-plies P   every position the perfect player can meet with at most P
//                   pieces on the board in a game it begins: it plays one of
//                   its best columns, the other side any column
// --second-plies Q  the same for a game the other side begins (odd counts)
// --versus LEVEL    also every position with fewer than N pieces (--below,
//                   default 12) it can meet against that strength in a game
//                   it begins, the strength playing any column it can pick
// --outcomes-from M positions with M pieces or more get only win, draw or
//                   loss of each column, not the distances: a far cheaper
//                   search, and all the perfect player asks past the
//                   distances' book (it then plays any winning column);
//                   only for won positions, since in a lost one the player
//                   could no longer tell the slowest loss
//
// Positions are solved in parallel, one solver per thread. The same
// arguments always give the same file. The solver's scores are kept in
// OUT.scores as they come, the outcomes of --outcomes-from in OUT.outcomes;
// a run that is stopped and started again with the same OUT goes on from
// there (delete both to start afresh).

#include "ai/decide_move.h"
#include "arena/opening_book.h"
#include "arena/perfect_player.h"
#include "arena/seeded_random.h"
#include "arena/series.h"
#include "solver/board_conversion.h"
#include "solver/solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace stapelino;
using namespace stapelino::arena;
using solver::Position;

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    std::string out;
    int beginPlies = -1;
    int secondPlies = -1;
    std::vector<int> versus;
    int below = 12;
    int threads = 2;
    int outcomesFrom = Position::Cells + 1;
};

// The values found so far, by the key of the stored orientation.
std::map<uint64_t, std::pair<Position, ColumnValues>> solved;

// The solver's score of every position after a move, the same way; what the
// book's values are made of. Kept in a file as they come, so that an
// interrupted run goes on where it stopped.
std::map<uint64_t, int> scores;
std::string scoreFile;

// The same for positions judged only by their outcome: the sign of the
// score, 1 a win for the side to move, 0 a draw, -1 a loss.
std::map<uint64_t, int> outcomes;
std::string outcomeFile;
int outcomesFrom = Position::Cells + 1;

uint64_t storedKey(const Position& pos) {
    return std::min(pos.key(), mirrored(pos).key());
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void readResults(const std::string& file, std::map<uint64_t, int>& into) {
    std::ifstream in(file);
    uint64_t key = 0;
    int result = 0;
    while (in >> key >> result) {
        into[key] = result;
    }
}

int sign(int score) {
    return (score > 0) - (score < 0);
}

// An exact score tells the outcome as well.
bool knowsOutcome(uint64_t key) {
    return scores.contains(key) || outcomes.contains(key);
}

// The sign of the score of a position after a move.
int outcomeOf(uint64_t key) {
    const auto exact = scores.find(key);
    return exact != scores.end() ? sign(exact->second) : outcomes.at(key);
}

solver::ColumnValue valueOfOutcome(int outcome) {
    using Kind = solver::ColumnValue::Kind;
    return {outcome > 0 ? Kind::Win : outcome < 0 ? Kind::Loss : Kind::Draw, 0};
}

// The sign of pos's score from two null-window searches at most.
int searchOutcome(solver::Solver& solver, const Position& pos) {
    if (!solver.scoresAtLeast(pos, 0)) {
        return -1;
    }
    return solver.scoresAtLeast(pos, 1) ? 1 : 0;
}

void writeBook(const std::string& path);
std::string bookPath;

// Solves the positions not solved yet. The work is one solver call per
// position after a move, spread over the threads with a solver each, so that
// even a single position keeps every thread busy.
void solveAll(const std::vector<Position>& positions, int threads, const char* what) {
    std::vector<Position> todo;
    std::set<uint64_t> seen;
    for (const Position& pos : positions) {
        const bool onlyOutcome = pos.moveCount() >= outcomesFrom;
        for (int col = 0; col < Position::Width; ++col) {
            if (!pos.canPlay(col) || pos.isWinningMove(col)) {
                continue;
            }
            Position child(pos);
            child.play(col);
            const uint64_t key = storedKey(child);
            const bool known = onlyOutcome ? knowsOutcome(key) : scores.contains(key);
            if (!known && seen.insert(key).second) {
                todo.push_back(child);
            }
        }
    }
    // Fewer pieces take longer: start those first, so no thread idles long at the end.
    std::stable_sort(todo.begin(), todo.end(), [](const Position& a, const Position& b) {
        return a.moveCount() < b.moveCount();
    });

    const auto start = Clock::now();
    std::atomic<size_t> next{0};
    size_t done = 0;
    std::mutex mutex;
    std::ofstream scoreCache(scoreFile, std::ios::app);
    std::ofstream outcomeCache(outcomeFile, std::ios::app);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            solver::Solver solver;
            for (size_t i = next++; i < todo.size(); i = next++) {
                // A position after a move has one piece more than the one it follows.
                const bool onlyOutcome = todo[i].moveCount() - 1 >= outcomesFrom;
                const int result =
                    onlyOutcome ? searchOutcome(solver, todo[i]) : solver.solve(todo[i]);
                const uint64_t key = storedKey(todo[i]);
                const std::lock_guard lock(mutex);
                (onlyOutcome ? outcomes : scores)[key] = result;
                (onlyOutcome ? outcomeCache : scoreCache) << key << ' ' << result << std::endl;
                std::fprintf(stderr, "\r%s: %zu of %zu solver calls, %.0f s", what, ++done,
                             todo.size(), secondsSince(start));
            }
        });
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    if (!todo.empty()) {
        std::fprintf(stderr, "\r%s: %zu solver calls in %.0f s\n", what, todo.size(),
                     secondsSince(start));
    }

    for (const Position& pos : positions) {
        const Position stored = isCanonical(pos) ? pos : mirrored(pos);
        ColumnValues values{};
        for (int col = 0; col < Position::Width; ++col) {
            if (!stored.canPlay(col)) {
                continue; // stays Full
            }
            if (stored.isWinningMove(col)) {
                values[col] = {solver::ColumnValue::Kind::Win, 1};
                continue;
            }
            Position child(stored);
            child.play(col);
            const uint64_t key = storedKey(child);
            // No distances in a position judged by outcomes, not even known
            // ones: the fastest win would then outrank the other wins.
            values[col] = stored.moveCount() >= outcomesFrom
                              ? valueOfOutcome(-outcomeOf(key))
                              : solver::columnValueOfScore(-scores.at(key), stored.moveCount());
        }
        solved.emplace(stored.key(), std::make_pair(stored, values));
    }
    writeBook(bookPath);
}

ColumnValues valuesOf(const Position& pos) {
    const auto& [stored, values] = solved.at(storedKey(pos));
    if (stored.key() == pos.key()) {
        return values;
    }
    ColumnValues flipped;
    for (int col = 0; col < Position::Width; ++col) {
        flipped[col] = values[Position::Width - 1 - col];
    }
    return flipped;
}

// The columns the other side may answer with in a position.
using Replies = std::function<std::vector<int>(const Position& pos)>;

std::vector<int> anyColumn(const Position& pos) {
    std::vector<int> cols;
    for (int col = 0; col < Position::Width; ++col) {
        if (pos.canPlay(col)) {
            cols.push_back(col);
        }
    }
    return cols;
}

// The columns the decision function at `level` can pick, found by letting
// it choose with differently seeded generators: its pick is uniform over at
// most seven candidates, so 24 draws miss one only by a rare chance.
Replies strengthReplies(int level) {
    return [level, draw = uint64_t{0}](const Position& pos) mutable {
        constexpr int Draws = 24;
        const Side side = pos.moveCount() % 2 == 0 ? Side::Red : Side::Blue;
        const Board board = solver::boardFromPosition(pos, side);
        std::set<int> cols;
        for (int k = 0; k < Draws; ++k) {
            SeededRandom rng(deriveSeed(static_cast<uint64_t>(level), {draw++}));
            cols.insert(chooseColumn(board, side, level, Columns, rng) - 1);
        }
        return std::vector<int>(cols.begin(), cols.end());
    };
}

// Every position with at most `maxPieces` pieces that the perfect player can
// meet from the positions of `frontier`, where it is to move: it plays any of
// its best columns, the other side any of `replies`.
void coverTree(std::vector<Position> frontier, int maxPieces, const Replies& replies, int threads,
               const char* what) {
    std::set<uint64_t> seen;
    while (!frontier.empty() && frontier.front().moveCount() <= maxPieces) {
        solveAll(frontier, threads, what);
        std::vector<Position> next;
        for (const Position& pos : frontier) {
            for (const int best : solver::bestColumns(valuesOf(pos))) {
                if (pos.isWinningMove(best - 1) || pos.moveCount() + 1 >= Position::Cells) {
                    continue;
                }
                Position after(pos);
                after.play(best - 1);
                for (const int reply : replies(after)) {
                    if (after.isWinningMove(reply) || after.moveCount() + 1 >= Position::Cells) {
                        continue;
                    }
                    Position mine(after);
                    mine.play(reply);
                    if (seen.insert(storedKey(mine)).second) {
                        next.push_back(mine);
                    }
                }
            }
        }
        frontier = std::move(next);
    }
}

// Positions after the first move of the other side.
std::vector<Position> afterFirstMove(const std::vector<int>& cols) {
    std::vector<Position> positions;
    for (const int col : cols) {
        Position pos;
        pos.play(col);
        positions.push_back(pos);
    }
    return positions;
}

void writeBook(const std::string& path) {
    std::vector<std::pair<Position, ColumnValues>> entries;
    for (const auto& [key, entry] : solved) {
        entries.push_back(entry);
    }
    const std::vector<unsigned char> bytes = OpeningBook::serialize(entries);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--begin-plies" && hasValue) {
            s.beginPlies = std::stoi(argv[++i]);
        } else if (arg == "--second-plies" && hasValue) {
            s.secondPlies = std::stoi(argv[++i]);
        } else if (arg == "--versus" && hasValue) {
            s.versus.push_back(std::stoi(argv[++i]));
        } else if (arg == "--below" && hasValue) {
            s.below = std::stoi(argv[++i]);
        } else if (arg == "--outcomes-from" && hasValue) {
            s.outcomesFrom = std::stoi(argv[++i]);
        } else if (arg == "--threads" && hasValue) {
            s.threads = std::max(1, std::stoi(argv[++i]));
        } else if (s.out.empty() && !arg.starts_with("--")) {
            s.out = arg;
        } else {
            return false;
        }
    }
    return !s.out.empty();
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fputs("usage: make_opening_book OUT [--begin-plies P] [--second-plies Q] "
                   "[--versus LEVEL]... [--below N] [--threads T] [--outcomes-from M]\n",
                   stderr);
        return 2;
    }
    bookPath = settings.out;
    scoreFile = settings.out + ".scores";
    outcomeFile = settings.out + ".outcomes";
    outcomesFrom = settings.outcomesFrom;
    readResults(scoreFile, scores);
    readResults(outcomeFile, outcomes);
    const auto start = Clock::now();
    if (settings.beginPlies >= 0) {
        coverTree({Position()}, settings.beginPlies, anyColumn, settings.threads, "beginning");
    }
    if (settings.secondPlies >= 1) {
        coverTree(afterFirstMove(anyColumn(Position())), settings.secondPlies, anyColumn,
                  settings.threads, "not beginning");
    }
    // Only games the perfect player begins: in the others it looks a few
    // pieces ahead until the solver is fast.
    for (const int level : settings.versus) {
        char what[64];
        std::snprintf(what, sizeof what, "against strength %d", level);
        coverTree({Position()}, settings.below - 1, strengthReplies(level), settings.threads, what);
    }

    writeBook(settings.out);
    std::fprintf(stderr, "%zu positions, %.0f s\n", solved.size(), secondsSince(start));
    return 0;
}
