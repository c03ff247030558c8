// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time and nodes of the perfect-play solver on positions from seeded random
// games, in three groups by the number of pieces on the board.
//
//   bench_solver [--count N] [--seed S]   N positions per group (default 100)
//                [--group G]              only group G (1..3); the positions stay the same
//   bench_solver --empty                  solves the empty board (minutes)
//
// The table is emptied before every measured call, outside the timing, so
// that each figure is the cost of one position on its own. Times are the
// process's processor time, which other programs on a busy machine do not
// inflate; the mean wall-clock time is shown beside it.

#include "solver/perfect_play.h"
#include "solver/position.h"
#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <time.h>
#include <vector>

namespace {

using namespace stapelino::solver;
using Clock = std::chrono::steady_clock;

struct Group {
    int fewest;
    int most;
    double goalMs; // mean time per position the solver should stay under
};

constexpr Group Groups[] = {{28, 41, 0.1}, {14, 27, 5.0}, {7, 13, 1000.0}};

// A position after `pieces` moves of a random game whose players never hand
// the opponent a four at once while another move is left; false if a four
// stood before, which leaves nothing to solve.
bool randomPosition(std::mt19937_64& rng, int pieces, Position& pos) {
    pos = Position();
    while (pos.moveCount() < pieces) {
        std::vector<int> safe;
        std::vector<int> open;
        for (int col = 0; col < Position::Width; ++col) {
            if (!pos.canPlay(col)) {
                continue;
            }
            open.push_back(col);
            Position next = pos;
            next.play(col);
            if (pos.isWinningMove(col) || !next.canWinNext()) {
                safe.push_back(col);
            }
        }
        const std::vector<int>& choice = safe.empty() ? open : safe;
        const int col = choice[std::uniform_int_distribution<size_t>(0, choice.size() - 1)(rng)];
        if (pos.isWinningMove(col)) {
            return false;
        }
        pos.play(col);
    }
    return true;
}

// The digest's code of a value's kind, as the digests of earlier runs have it.
int kindCode(const std::optional<ColumnValue>& v) {
    if (!v) {
        return 3;
    }
    return v->outcome == Outcome::Win ? 0 : v->outcome == Outcome::Loss ? 1 : 2;
}

struct Sample {
    double ms; // processor time
    double wallMs;
    uint64_t nodes;
};

struct Summary {
    double meanMs, medianMs, maxMs, meanWallMs, meanNodes;
};

double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

Summary summarize(std::vector<Sample> samples) {
    std::sort(samples.begin(), samples.end(),
              [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    Summary s{0, samples[samples.size() / 2].ms, samples.back().ms, 0, 0};
    for (const Sample& sample : samples) {
        s.meanMs += sample.ms / samples.size();
        s.meanWallMs += sample.wallMs / samples.size();
        s.meanNodes += static_cast<double>(sample.nodes) / samples.size();
    }
    return s;
}

template <class Call> Sample measure(Solver& solver, Call call) {
    solver.reset();
    const double startMs = processorMs();
    const auto start = Clock::now();
    call();
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    return {processorMs() - startMs, elapsed.count(), solver.nodeCount()};
}

void report(const char* what, const Summary& s, double goalMs) {
    std::printf("  %-8s mean %10.4f ms  median %10.4f ms  max %10.4f ms  (wall mean %10.4f ms)  "
                "nodes mean %11.0f  goal mean < %g ms: %s\n",
                what, s.meanMs, s.medianMs, s.maxMs, s.meanWallMs, s.meanNodes, goalMs,
                s.meanMs < goalMs ? "met" : "NOT met");
}

int solveEmptyBoard(Solver& solver) {
    const auto start = Clock::now();
    const int score = solver.solve(Position());
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    std::printf("empty board: score %d in %.1f s, %llu nodes\n", score, elapsed.count(),
                static_cast<unsigned long long>(solver.nodeCount()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int count = 100;
    uint64_t seed = 1;
    bool empty = false;
    int onlyGroup = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc) {
            count = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--group") == 0 && i + 1 < argc) {
            onlyGroup = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--empty") == 0) {
            empty = true;
        } else {
            std::fprintf(stderr,
                         "usage: bench_solver [--count N] [--seed S] [--group G] | --empty\n");
            return 2;
        }
    }
    PerfectPlay play;
    if (empty) {
        return solveEmptyBoard(play.solver());
    }
    std::mt19937_64 rng(seed);
    for (int g = 1; g <= static_cast<int>(std::size(Groups)); ++g) {
        const Group& group = Groups[g - 1];
        std::vector<Position> positions;
        while (static_cast<int>(positions.size()) < count) {
            const int pieces = std::uniform_int_distribution<int>(group.fewest, group.most)(rng);
            Position pos;
            if (randomPosition(rng, pieces, pos)) {
                positions.push_back(pos);
            }
        }
        if (onlyGroup != 0 && g != onlyGroup) {
            continue; // its positions are drawn all the same, so later groups stay the same
        }
        std::vector<Sample> analyzed;
        std::vector<Sample> solved;
        // A digest of every result, so that a faster solver can be checked
        // against a slower one on the same seeds.
        uint64_t digest = 0;
        for (const Position& pos : positions) {
            analyzed.push_back(measure(play.solver(), [&] {
                for (const std::optional<ColumnValue>& v : play.values(pos)) {
                    digest = digest * 31 + static_cast<uint64_t>(kindCode(v)) * 64 + (v ? v->n : 0);
                }
            }));
            solved.push_back(
                measure(play.solver(), [&] { digest = digest * 31 + play.solver().solve(pos); }));
        }
        std::printf("%d positions with %d to %d pieces (results digest %016llx):\n", count,
                    group.fewest, group.most, static_cast<unsigned long long>(digest));
        report("analyze", summarize(analyzed), group.goalMs);
        report("solve", summarize(solved), group.goalMs);
        std::fflush(stdout);
    }
    return 0;
}
