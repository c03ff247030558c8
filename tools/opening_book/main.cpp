// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// make_opening_book: makes the opening database built into the commands,
// in steps that can be split into shards and spread over machines.
//
//   make_opening_book solve (--exact P | --outcomes P) --cache DIR
//                     [--shard K/N] [--threads T] [--database FILE] [--table S]
//   make_opening_book merge [--exact E] [--outcomes D] --cache DIR OUT
//   make_opening_book check FILE [--sample N] [--seed S]
//   make_opening_book convert OLD NEW
//   make_opening_book export FILE --cache DIR
//
// solve   the exact score (--exact) of every position of P pieces that a
//         game can reach, or the outcome (--outcomes) of every such position
//         without a four at once to play; only those of shard K of N
//         (default 1/1), into DIR/exact-P.shard-K-of-N.txt and the like,
//         going on from what that file holds (P up to 12; a line per
//         result with a check field, see result_files.h). FILE: a
//         database whose outcomes the search asks (the one of an earlier
//         step), else none; for exact scores the search also asks those of
//         P + 1 pieces in DIR, so that only the deepest step of exact scores needs long
//         searches. S: slots of each search's table (default the
//         search's own, 2^20, 8 MiB).
// merge   the results in DIR of every sharding into the database file OUT:
//         exact scores for 0 to E pieces, outcomes for D pieces. The same
//         results make the same bytes, however they were split.
// check   checks every entry of FILE in full (each key a stored position in
//         its canonical orientation, the keys ascending, every value
//         possible), then compares N entries of every piece count (default
//         5, all when there are fewer), drawn without repetition with seed
//         S, with the search without any database; each entry is printed
//         as the move list stapelino-analyse reads.
// convert rewrites OLD, a database of the first format, in today's format as
//         NEW, and checks that every entry of OLD reads the same from NEW.
// export  writes every entry of FILE as results into DIR
//         (DIR/exact-P.export.txt, DIR/outcomes-D.export.txt), so that a
//         deeper step merges with the sections FILE holds without solving
//         them again.
//
// Each step refuses options that are no part of it.
//
// Exit status: 0 on success, 1 when a file cannot be written or a check
// fails, 2 on bad arguments or results.

#include "cli/console.h"
#include "cli/database_choice.h"
#include "cli/options.h"
#include "cli/parallel_jobs.h"
#include "cli/quoting.h"
#include "cli/seeded_random.h"
#include "cli/shard.h"
#include "solver/database_file.h"
#include "solver/database_format.h"
#include "solver/opening_database.h"
#include "solver/oracle.h"
#include "tools/opening_book/database_positions.h"
#include "tools/opening_book/first_format.h"
#include "tools/opening_book/solving.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

using namespace stapelino;
using cli::Console;

namespace {

constexpr cli::Option OptionTable[] = {
    {"--exact", true},  {"--outcomes", true}, {"--cache", true},
    {"--shard", true},  {"--threads", true},  {"--database", true},
    {"--sample", true}, {"--seed", true},     {"--table", true},
};

// Which options each step takes; any other is refused rather than passed
// over, so that a mistyped command never runs for hours doing the wrong thing.
constexpr std::string_view SolveOptions[] = {"--exact",   "--outcomes", "--cache", "--shard",
                                             "--threads", "--database", "--table"};
constexpr std::string_view MergeOptions[] = {"--exact", "--outcomes", "--cache"};
constexpr std::string_view CheckOptions[] = {"--sample", "--seed"};
constexpr std::string_view ExportOptions[] = {"--cache"};

// The deepest step: the positions of 12 pieces (about six million) already
// take gigabytes to list, and a step deeper runs out of memory.
constexpr int MaxStepPieces = 12;

constexpr const char* Usage =
    "usage: make_opening_book solve (--exact P | --outcomes P) --cache DIR\n"
    "                         [--shard K/N] [--threads T] [--database FILE] [--table S]\n"
    "       make_opening_book merge [--exact E] [--outcomes D] --cache DIR OUT\n"
    "       make_opening_book check FILE [--sample N] [--seed S]\n"
    "       make_opening_book convert OLD NEW\n"
    "       make_opening_book export FILE --cache DIR\n";

double processorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

struct Run {
    Console console{"make_opening_book"};
    const cli::Arguments& args;

    // A number option within [min, max], `fallback` when not given.
    std::optional<int> number(std::string_view name, int min, int max, int fallback) {
        int value = fallback;
        if (const auto text = args.value(name)) {
            if (const std::string error = cli::readNumber(name, *text, min, max, value);
                !error.empty()) {
                console.complain(error);
                return std::nullopt;
            }
        }
        return value;
    }

    int refuse(const std::string& message) {
        console.complain(message);
        return Console::BadInput;
    }

    // The first option given that `step` does not take, if any.
    std::optional<std::string_view> foreignOption(std::span<const std::string_view> taken) const {
        for (const std::string_view name : args.given()) {
            if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
                return name;
            }
        }
        return std::nullopt;
    }

    // Reads the database file at `path`, or says why not.
    bool readDatabase(const std::string& path, solver::OpeningDatabase& into) {
        if (const auto refused = solver::readDatabaseFile(path, into)) {
            console.complain(cli::describeRefusal(*refused));
            return false;
        }
        return true;
    }

    int solve();
    int merge();
    int check();
    int convert();
    int exportResults();
};

int Run::solve() {
    const bool exact = args.has("--exact");
    if (exact == args.has("--outcomes") || !args.has("--cache") || args.operands().size() != 1) {
        return refuse("solve takes --exact P or --outcomes P, and --cache DIR");
    }
    const std::optional<int> pieces = number(exact ? "--exact" : "--outcomes", 0, MaxStepPieces, 0);
    const std::optional<int> threads = number("--threads", 1, cli::MaxThreads, 1);
    const std::optional<int> tableSlots =
        number("--table", static_cast<int>(solver::TranspositionTable::MinSlots), 1 << 30,
               static_cast<int>(solver::TranspositionTable::DefaultSlots));
    cli::Shard shard;
    if (!pieces || !threads || !tableSlots) {
        return Console::BadInput;
    }
    if (const auto text = args.value("--shard")) {
        if (const std::string error = cli::readShard("--shard", *text, shard); !error.empty()) {
            return refuse(error);
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processorSeconds();
    const std::vector<solver::Position> positions =
        exact ? book::reachablePositions(*pieces) : book::outcomePositions(*pieces);
    solver::OpeningDatabase database;
    if (const auto path = args.value("--database")) {
        if (!readDatabase(std::string(*path), database)) {
            return Console::BadInput;
        }
    }
    const book::ResultFiles files{std::string(*args.value("--cache")),
                                  exact ? book::Detail::Exact : book::Detail::Outcome, *pieces};
    std::error_code ignored;
    std::filesystem::create_directories(files.folder, ignored);
    solver::OpeningDatabase asked;
    if (!exact) {
        asked = std::move(database);
    } else if (const std::string error =
                   book::exactStepDatabase(database, files.folder, *pieces, asked);
               !error.empty()) {
        return refuse(error);
    }

    if (const std::string error =
            book::solveShard(positions, files, shard,
                             {*threads, static_cast<uint64_t>(*tableSlots), &asked}, console);
        !error.empty()) {
        console.complain(error);
        return Console::WriteFailed;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s of %d piece%s, shard %s: done, %zu position%s in all; %.0f s, %.0f s of "
                  "processor time\n",
                  exact ? "exact scores" : "outcomes", *pieces, *pieces == 1 ? "" : "s",
                  shard.text().c_str(), positions.size(), positions.size() == 1 ? "" : "s", wall,
                  processorSeconds() - cpuStart);
    return console.out(line) ? Console::Ok : Console::WriteFailed;
}

int Run::merge() {
    const std::optional<int> exactDepth = number("--exact", 0, MaxStepPieces, -1);
    const std::optional<int> outcomeDepth = number("--outcomes", 1, MaxStepPieces, 0);
    if (!exactDepth || !outcomeDepth) {
        return Console::BadInput;
    }
    if (!args.has("--cache") || args.operands().size() != 2 ||
        (*outcomeDepth != 0 && *outcomeDepth <= *exactDepth)) {
        return refuse("merge takes --cache DIR and OUT, and outcomes deeper than the exact scores");
    }
    if (*exactDepth < 0 && *outcomeDepth == 0) {
        return refuse("merge takes --exact E, --outcomes D or both: a database with neither "
                      "holds nothing");
    }
    const std::filesystem::path folder = std::string(*args.value("--cache"));
    // Every position the database is to hold must have its result, and no
    // result may stand for a position it does not hold.
    const auto collect = [&](book::Detail detail, int pieces, auto& into) -> std::string {
        const book::ResultFiles::Read read = book::ResultFiles{folder, detail, pieces}.read();
        if (!read.error.empty()) {
            return read.error;
        }
        const std::vector<solver::Position> positions = detail == book::Detail::Exact
                                                            ? book::reachablePositions(pieces)
                                                            : book::outcomePositions(pieces);
        size_t missing = 0;
        for (const solver::Position& pos : positions) {
            const auto found = read.values.find(pos.key());
            if (found == read.values.end()) {
                ++missing;
                continue;
            }
            using Value = typename std::decay_t<decltype(into)>::value_type::second_type;
            into.emplace_back(pos.key(), static_cast<Value>(found->second.value));
        }
        const std::string what =
            std::string(detail == book::Detail::Exact ? "exact scores" : "outcomes") + " of " +
            std::to_string(pieces) + " pieces: ";
        if (missing > 0) {
            std::string damaged;
            if (!read.damaged.empty()) {
                damaged = ", and " + std::to_string(read.damaged.size()) +
                          " damaged lines were left out (the first " +
                          read.where(read.damaged.front()) + "); solve the step again";
            }
            return what + std::to_string(missing) + " of " + std::to_string(positions.size()) +
                   " positions have no result yet" + damaged;
        }
        if (read.values.size() != positions.size()) {
            // Some key is none of the positions: name the first.
            for (const auto& [key, value] : read.values) {
                if (!std::ranges::binary_search(positions, key, {}, &solver::Position::key)) {
                    return read.where(value.origin) + ": key " + std::to_string(key) +
                           " is no position of " + what.substr(0, what.size() - 2);
                }
            }
        }
        return {};
    };
    std::vector<std::vector<std::pair<solver::Key, solver::Score>>> exact(
        static_cast<size_t>(*exactDepth + 1));
    std::vector<std::pair<solver::Key, solver::Outcome>> outcomes;
    for (int pieces = 0; pieces <= *exactDepth; ++pieces) {
        if (const std::string error = collect(book::Detail::Exact, pieces, exact[pieces]);
            !error.empty()) {
            return refuse(error);
        }
    }
    if (*outcomeDepth != 0) {
        if (const std::string error = collect(book::Detail::Outcome, *outcomeDepth, outcomes);
            !error.empty()) {
            return refuse(error);
        }
    }
    const std::vector<unsigned char> bytes = solver::writeDatabase(exact, *outcomeDepth, outcomes);
    const std::string out = args.operands()[1];
    if (const std::string error = book::replaceFile(out, bytes); !error.empty()) {
        console.complain(error);
        return Console::WriteFailed;
    }
    return console.out(out + ": " + std::to_string(bytes.size()) + " bytes\n")
               ? Console::Ok
               : Console::WriteFailed;
}

int Run::check() {
    const std::optional<int> sample = number("--sample", 1, 1000000, 5);
    uint64_t seed = 1;
    if (const auto text = args.value("--seed")) {
        if (const std::string error =
                cli::readNumber("--seed", *text, uint64_t{0}, UINT64_MAX, seed);
            !error.empty()) {
            return refuse(error);
        }
    }
    if (!sample || args.operands().size() != 2) {
        return refuse("check takes the database FILE");
    }
    solver::OpeningDatabase database;
    const std::string path = args.operands()[1];
    if (!readDatabase(path, database)) {
        return Console::BadInput;
    }
    if (std::optional<solver::DatabaseRefusal> refused = database.checkEntries()) {
        refused->path = path;
        console.complain(cli::describeRefusal(*refused));
        return Console::WriteFailed;
    }
    if (!console.out(std::to_string(database.size()) + " entries, every one in order and " +
                     "possible\n")) {
        return Console::WriteFailed;
    }
    cli::SeededRandom rng(seed);
    solver::Oracle plain; // no database: the search alone
    int wrong = 0;
    // Draws up to *sample entries of one piece count, each once, and tells
    // of each whether the search agrees; false when the output cannot be
    // written.
    const auto checkSample = [&](int pieces, const auto& entries, const auto& agreesWith) {
        for (const size_t i :
             book::drawWithoutRepetition(entries.size(), static_cast<size_t>(*sample), rng)) {
            const auto& entry = entries[i];
            const solver::Position pos = *solver::Position::fromKey(entry.key);
            const bool agrees = agreesWith(entry, pos);
            wrong += !agrees;
            if (!console.out(std::to_string(pieces) + (pieces == 1 ? " piece" : " pieces") +
                             ", moves '" + book::movesOf(pos) +
                             (agrees ? "': agrees\n" : "': WRONG\n"))) {
                return false;
            }
        }
        return true;
    };
    for (int pieces = 0; pieces <= solver::Position::Cells; ++pieces) {
        bool written = true;
        if (pieces <= database.exactDepth()) {
            written = checkSample(
                pieces, database.exactEntries(pieces),
                [&](const solver::OpeningDatabase::ExactEntry& entry, const solver::Position& pos) {
                    return plain.score(pos) == entry.score;
                });
        } else if (pieces == database.outcomeDepth()) {
            written = checkSample(
                pieces, database.outcomeEntries(),
                [&](const solver::OpeningDatabase::OutcomeEntry& entry,
                    const solver::Position& pos) { return plain.outcome(pos) == entry.outcome; });
        }
        if (!written) {
            return Console::WriteFailed;
        }
    }
    return wrong == 0 ? Console::Ok : Console::WriteFailed;
}

int Run::exportResults() {
    if (!args.has("--cache") || args.operands().size() != 2) {
        return refuse("export takes the database FILE and --cache DIR");
    }
    solver::OpeningDatabase database;
    if (!readDatabase(args.operands()[1], database)) {
        return Console::BadInput;
    }
    const std::filesystem::path folder = std::string(*args.value("--cache"));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // One results file a section, written whole before its name is given.
    const auto write = [&](book::Detail detail, int pieces, const auto& entries,
                           const auto& valueOf) {
        const std::filesystem::path path =
            folder / (std::string(detail == book::Detail::Exact ? "exact" : "outcomes") + "-" +
                      std::to_string(pieces) + ".export.txt");
        const std::filesystem::path partial = path.string() + ".partial";
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        for (const auto& entry : entries) {
            out << book::resultLine(detail, entry.key, valueOf(entry));
        }
        out.close();
        if (!out) {
            console.complain(cli::quoteForMessage(partial.string(), cli::MaxQuotedPathBytes) +
                             ": cannot be written");
            return false;
        }
        std::filesystem::rename(partial, path, error);
        if (error) {
            console.complain(cli::quoteForMessage(path.string(), cli::MaxQuotedPathBytes) + ": " +
                             error.message());
            return false;
        }
        return true;
    };
    for (int pieces = 0; pieces <= database.exactDepth(); ++pieces) {
        if (!write(book::Detail::Exact, pieces, database.exactEntries(pieces),
                   [](const auto& entry) { return entry.score; })) {
            return Console::WriteFailed;
        }
    }
    if (database.outcomeDepth() > 0 &&
        !write(book::Detail::Outcome, database.outcomeDepth(), database.outcomeEntries(),
               [](const auto& entry) { return static_cast<int>(entry.outcome); })) {
        return Console::WriteFailed;
    }
    return Console::Ok;
}

int Run::convert() {
    if (args.operands().size() != 3) {
        return refuse("convert takes the database file OLD and the file NEW");
    }
    const std::string from = args.operands()[1];
    const std::string to = args.operands()[2];
    std::ifstream in(from, std::ios::binary);
    const std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    book::FirstFormatEntries entries;
    if (!in && !in.eof()) {
        return refuse("opening database " + cli::quoteForMessage(from, cli::MaxQuotedPathBytes) +
                      ": cannot be read");
    }
    if (const std::string error = book::readFirstFormat(old, entries); !error.empty()) {
        return refuse("opening database " + cli::quoteForMessage(from, cli::MaxQuotedPathBytes) +
                      ": " + error);
    }
    const std::vector<unsigned char> bytes =
        solver::writeDatabase(entries.exact, entries.outcomeDepth, entries.outcomes);
    solver::OpeningDatabase converted;
    std::optional<solver::DatabaseRefusal> refused = converted.load(bytes);
    if (!refused) {
        refused = converted.checkEntries();
    }
    if (refused) {
        return refuse(cli::describeRefusal(*refused));
    }
    // Every entry of the old file, looked up in the new one as the search
    // looks it up.
    size_t compared = 0;
    for (size_t pieces = 0; pieces < entries.exact.size(); ++pieces) {
        for (const auto& [key, score] : entries.exact[pieces]) {
            const std::optional<solver::Score> found =
                converted.exactScore(*solver::Position::fromKey(key));
            if (found != score) {
                return refuse("key " + std::to_string(key) + " of " + std::to_string(pieces) +
                              " pieces reads otherwise once converted");
            }
            ++compared;
        }
    }
    for (const auto& [key, outcome] : entries.outcomes) {
        const std::optional<solver::ScoreRange> range =
            converted.scores(*solver::Position::fromKey(key));
        const solver::ScoreRange expected = solver::scoresOf(outcome, entries.outcomeDepth);
        if (!range || range->lower != expected.lower || range->upper != expected.upper) {
            return refuse("key " + std::to_string(key) + " of the outcomes reads otherwise once " +
                          "converted");
        }
        ++compared;
    }
    if (compared != converted.size()) {
        return refuse("the converted database holds " + std::to_string(converted.size()) +
                      " entries, the old one " + std::to_string(compared));
    }
    if (const std::string error = book::replaceFile(to, bytes); !error.empty()) {
        console.complain(error);
        return Console::WriteFailed;
    }
    return console.out(to + ": " + std::to_string(bytes.size()) + " bytes, every one of " +
                       std::to_string(compared) + " entries reads as before\n")
               ? Console::Ok
               : Console::WriteFailed;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> argv1(argv + 1, argv + argc);
    const cli::Arguments args(argv1, OptionTable);
    Run run{.args = args};
    if (args.help()) {
        return run.console.out(Usage) ? Console::Ok : Console::WriteFailed;
    }
    if (!args.ok()) {
        return run.refuse(args.error());
    }
    struct Step {
        std::string_view name;
        std::span<const std::string_view> options;
        int (Run::*run)();
    };
    const Step steps[] = {
        {"solve", SolveOptions, &Run::solve},           {"merge", MergeOptions, &Run::merge},
        {"check", CheckOptions, &Run::check},           {"convert", {}, &Run::convert},
        {"export", ExportOptions, &Run::exportResults},
    };
    const std::string name = args.operands().empty() ? "" : args.operands().front();
    for (const Step& step : steps) {
        if (step.name != name) {
            continue;
        }
        if (const auto foreign = run.foreignOption(step.options)) {
            return run.refuse(std::string(*foreign) + " is no option of " + name +
                              " (--help tells more)");
        }
        return (run.*step.run)();
    }
    return run.refuse("give a step: solve, merge, check, convert or export (--help tells more)");
}
