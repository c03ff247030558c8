// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time of perfect play's answers per number of pieces on the board, with the
// built-in opening database and, for comparison in the same run, with the
// search alone.
//
//   bench_solver [--count N] [--seed S] [--pieces A-B] [--without N]
//                [--database FILE] [--threads T] [--only Q,...] [--table S]
//   bench_solver --empty        the empty board's value with the search alone (minutes)
//
// For every piece count from A to B (default 0-16) it draws N positions from
// seeded random games (default 100) and times three answers for each:
// "solve", the exact value of all seven columns (stapelino-analyse --solve);
// "outcomes", win, draw or loss of every column (--outcomes); and "value",
// the position's own exact score. It prints the median, the 95th
// percentile and the maximum of the wall time per count, and the mean
// number of positions searched, the figure that a loaded machine does not
// blur. The search alone answers the first `--without` positions of each
// count (default 3), since it needs minutes for the first pieces of a game.
// Each call starts with an empty table, so that every figure is the cost of
// one position on its own. T threads (default every core) search each
// question, with the database and without. --only times the questions it
// names (solve, outcomes, value) and skips the others. S: slots of each
// table (default 2^20, 8 MiB).

#include "cli/database_choice.h"
#include "cli/options.h"
#include "cli/parallel_jobs.h"
#include "solver/database_file.h"
#include "solver/opening_database.h"
#include "solver/oracle.h"
#include "solver/position.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace stapelino;
using namespace stapelino::solver;

constexpr cli::Option OptionTable[] = {
    {"--count", true},   {"--seed", true},     {"--pieces", true},
    {"--without", true}, {"--database", true}, {"--empty", false},
    {"--threads", true}, {"--only", true},     {"--table", true}};

// The questions timed, by the name --only takes.
struct Question {
    const char* name;
    void (*ask)(Oracle&, const Position&);
};
const Question Questions[] = {
    {"solve", [](Oracle& oracle, const Position& pos) { oracle.values(pos); }},
    {"outcomes", [](Oracle& oracle, const Position& pos) { oracle.outcomes(pos); }},
    {"value", [](Oracle& oracle, const Position& pos) { static_cast<void>(oracle.score(pos)); }},
};

// The questions a comma list names; nothing when it names another.
std::optional<std::vector<std::string>> readQuestions(std::string_view list) {
    std::vector<std::string> names;
    while (true) {
        const size_t comma = list.find(',');
        const std::string name(list.substr(0, comma));
        if (std::none_of(std::begin(Questions), std::end(Questions),
                         [&](const Question& q) { return name == q.name; })) {
            return std::nullopt;
        }
        names.push_back(name);
        if (comma == std::string_view::npos) {
            return names;
        }
        list.remove_prefix(comma + 1);
    }
}

// A position after `pieces` moves of a random game whose players never hand
// the opponent a four at once while another move is left; nothing when a
// four stands before, which leaves nothing to ask.
std::optional<Position> randomPosition(std::mt19937_64& rng, int pieces) {
    Position pos;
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
            return std::nullopt;
        }
        pos.play(col);
    }
    return pos;
}

// Wall time in milliseconds and positions searched by one call.
struct Cost {
    double ms = 0;
    uint64_t nodes = 0;
};

Cost costOf(Oracle& oracle, const std::function<void()>& call) {
    oracle.solver().reset();
    const auto start = std::chrono::steady_clock::now();
    call();
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    return {elapsed.count(), oracle.solver().nodeCount()};
}

struct Spread {
    double median = 0;
    double p95 = 0;
    double max = 0;
    double meanNodes = 0;
};

Spread spreadOf(const std::vector<Cost>& costs) {
    if (costs.empty()) {
        return {};
    }
    std::vector<double> ms;
    double nodes = 0;
    for (const Cost& cost : costs) {
        ms.push_back(cost.ms);
        nodes += static_cast<double>(cost.nodes);
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    return {at(0.5), at(0.95), ms.back(), nodes / static_cast<double>(costs.size())};
}

std::string shown(const Spread& s, bool measured) {
    char text[64];
    if (!measured) {
        return "                                    -";
    }
    std::snprintf(text, sizeof text, "%8.1f %8.1f %9.1f %9.0f", s.median, s.p95, s.max,
                  s.meanNodes);
    return text;
}

int readRange(std::string_view text, int& first, int& last) {
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos ||
        !cli::readNumber("--pieces", text.substr(0, dash), 0, Position::Cells - 1, first).empty() ||
        !cli::readNumber("--pieces", text.substr(dash + 1), first, Position::Cells - 1, last)
             .empty()) {
        std::fprintf(stderr, "bench_solver: --pieces takes A-B, 0 to 41\n");
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const cli::Arguments args(std::vector<std::string>(argv + 1, argv + argc), OptionTable);
    if (!args.ok() || args.help() || !args.operands().empty()) {
        std::fprintf(stderr,
                     "usage: bench_solver [--count N] [--seed S] [--pieces A-B] "
                     "[--without N] [--database FILE] [--threads T] [--only Q,...] [--table S] "
                     "| --empty\n");
        return args.help() ? 0 : 2;
    }
    if (args.has("--empty")) {
        Oracle alone;
        const auto start = std::chrono::steady_clock::now();
        const Score score = alone.score(Position()).value();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        std::printf("empty board: score %d in %.1f s, %llu nodes\n", score, elapsed.count(),
                    static_cast<unsigned long long>(alone.solver().nodeCount()));
        return 0;
    }
    int count = 100;
    int without = 3;
    int threads = cli::defaultThreadCount();
    uint64_t seed = 1;
    int first = 0;
    int last = 16;
    int tableSlots = static_cast<int>(TranspositionTable::DefaultSlots);
    for (const auto& [name, value, min, max, out] :
         {std::tuple{"--count", args.value("--count"), 1, 100000, &count},
          std::tuple{"--without", args.value("--without"), 0, 100000, &without},
          std::tuple{"--threads", args.value("--threads"), 1, cli::MaxThreads, &threads},
          std::tuple{"--table", args.value("--table"),
                     static_cast<int>(TranspositionTable::MinSlots), 1 << 30, &tableSlots}}) {
        if (value && !cli::readNumber(name, *value, min, max, *out).empty()) {
            std::fprintf(stderr, "bench_solver: %s takes a number from %d to %d\n", name, min, max);
            return 2;
        }
    }
    if (const auto text = args.value("--seed");
        text && !cli::readNumber("--seed", *text, uint64_t{0}, UINT64_MAX, seed).empty()) {
        std::fprintf(stderr, "bench_solver: --seed takes a whole number\n");
        return 2;
    }
    if (const auto text = args.value("--pieces"); text && readRange(*text, first, last) != 0) {
        return 2;
    }
    std::vector<std::string> only;
    for (const Question& q : Questions) {
        only.emplace_back(q.name);
    }
    if (const auto text = args.value("--only")) {
        const std::optional<std::vector<std::string>> names = readQuestions(*text);
        if (!names) {
            std::fprintf(stderr, "bench_solver: --only takes a comma list of solve, outcomes and "
                                 "value\n");
            return 2;
        }
        only = *names;
    }
    OpeningDatabase file;
    const OpeningDatabase* database = &OpeningDatabase::builtIn();
    if (const auto path = args.value("--database")) {
        if (const auto refused = readDatabaseFile(std::string(*path), file)) {
            std::fprintf(stderr, "bench_solver: %s\n", cli::describeRefusal(*refused).c_str());
            return 2;
        }
        database = &file;
    }
    Oracle withDatabase(*database, static_cast<uint64_t>(tableSlots), threads);
    Oracle alone(OpeningDatabase::none(), static_cast<uint64_t>(tableSlots), threads);
    std::printf("milliseconds of wall time per position: median, 95th percentile, maximum;\n"
                "mean positions searched; %d positions per count with the database, the first "
                "%d of them with the search alone; %d thread%s\n\n",
                count, without, threads, threads == 1 ? "" : "s");
    std::printf("pieces  what      %-36s  %-36s\n", "with the database", "search alone");
    std::mt19937_64 rng(seed);
    // Sums over every count with the database, by question: one figure to
    // compare two builds by.
    std::vector<Cost> totals(std::size(Questions));
    for (int pieces = first; pieces <= last; ++pieces) {
        std::vector<Position> positions;
        while (static_cast<int>(positions.size()) < count) {
            if (const std::optional<Position> pos = randomPosition(rng, pieces)) {
                positions.push_back(*pos);
            }
        }
        for (const Question& q : Questions) {
            if (std::find(only.begin(), only.end(), q.name) == only.end()) {
                continue;
            }
            std::vector<Cost> with;
            std::vector<Cost> plain;
            for (size_t i = 0; i < positions.size(); ++i) {
                with.push_back(costOf(withDatabase, [&] { q.ask(withDatabase, positions[i]); }));
                Cost& total = totals[static_cast<size_t>(&q - Questions)];
                total.ms += with.back().ms;
                total.nodes += with.back().nodes;
                if (static_cast<int>(i) < without) {
                    plain.push_back(costOf(alone, [&] { q.ask(alone, positions[i]); }));
                }
            }
            std::printf("%6d  %-8s  %s  %s\n", pieces, q.name, shown(spreadOf(with), true).c_str(),
                        shown(spreadOf(plain), !plain.empty()).c_str());
            std::fflush(stdout);
        }
    }
    std::printf("\nin all with the database: milliseconds and positions searched\n");
    for (size_t i = 0; i < std::size(Questions); ++i) {
        if (std::find(only.begin(), only.end(), Questions[i].name) != only.end()) {
            std::printf("        %-8s  %9.1f %12llu\n", Questions[i].name, totals[i].ms,
                        static_cast<unsigned long long>(totals[i].nodes));
        }
    }
    return 0;
}
