// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/opening_book/solving.h"

#include "cli/quoting.h"
#include "cli/thread_pool.h"
#include "solver/perfect_play.h"

#include <atomic>
#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>

namespace stapelino::book {

namespace {

const char* nameOf(Detail detail) {
    return detail == Detail::Exact ? "exact" : "outcomes";
}

std::string valueText(Detail detail, int value) {
    return detail == Detail::Exact ? std::to_string(value)
                                   : solver::outcomeField(static_cast<solver::Outcome>(value));
}

std::optional<int> readValue(Detail detail, std::string_view text) {
    if (detail == Detail::Outcome) {
        if (const std::optional<solver::Outcome> outcome = solver::outcomeOfField(text)) {
            return static_cast<int>(*outcome);
        }
        return std::nullopt;
    }
    int score = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), score);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return score;
}

} // namespace

std::filesystem::path ResultFiles::shardFile(const cli::Shard& shard) const {
    return folder / (std::string(nameOf(detail)) + "-" + std::to_string(pieces) + ".shard-" +
                     std::to_string(shard.number) + "-of-" + std::to_string(shard.count) + ".txt");
}

ResultFiles::Read ResultFiles::read() const {
    Read result;
    const std::string prefix = std::string(nameOf(detail)) + "-" + std::to_string(pieces) + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".txt")) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::istringstream words(line);
            std::string keyText;
            std::string valueWord;
            uint64_t key = 0;
            const std::optional<int> value =
                words >> keyText >> valueWord ? readValue(detail, valueWord) : std::nullopt;
            const auto [end, ec] =
                std::from_chars(keyText.data(), keyText.data() + keyText.size(), key);
            if (!value || ec != std::errc() || end != keyText.data() + keyText.size()) {
                // The last line of a run that was killed may be cut short:
                // it is solved again.
                if (in.peek() == std::char_traits<char>::eof()) {
                    break;
                }
                result.error =
                    cli::quoteForMessage(entry.path().string(), cli::MaxQuotedPathBytes) +
                    ": line " + std::to_string(number) + " is no result";
                return result;
            }
            const auto [it, added] = result.values.emplace(key, *value);
            if (!added && it->second != *value) {
                result.error =
                    cli::quoteForMessage(entry.path().string(), cli::MaxQuotedPathBytes) +
                    ": line " + std::to_string(number) +
                    " gives another value than an earlier file for key " + std::to_string(key);
                return result;
            }
        }
    }
    if (error) {
        result.error =
            cli::quoteForMessage(folder.string(), cli::MaxQuotedPathBytes) + ": " + error.message();
    }
    return result;
}

std::string exactStepDatabase(const solver::OpeningDatabase& given,
                              const std::filesystem::path& folder, int pieces,
                              solver::OpeningDatabase& into) {
    const ResultFiles::Read next = ResultFiles{folder, Detail::Exact, pieces + 1}.read();
    if (!next.error.empty()) {
        return next.error;
    }
    const int outcomeDepth = given.outcomeDepth();
    if (next.values.empty() || (outcomeDepth != 0 && outcomeDepth <= pieces + 1)) {
        into = given;
        return {};
    }
    std::vector<std::vector<std::pair<uint64_t, solver::Score>>> exact(
        static_cast<size_t>(pieces + 2));
    exact.back().assign(next.values.begin(), next.values.end());
    std::vector<std::pair<uint64_t, solver::Outcome>> outcomes;
    for (const solver::OpeningDatabase::Entry& entry : given.entries(outcomeDepth)) {
        outcomes.emplace_back(entry.key, static_cast<solver::Outcome>(entry.value));
    }
    const std::string error =
        into.load(solver::OpeningDatabase::serialize(exact, outcomeDepth, outcomes));
    return error.empty() ? ""
                         : "exact scores of " + std::to_string(pieces + 1) + " pieces: " + error;
}

std::string solveShard(const std::vector<solver::Position>& positions, const ResultFiles& files,
                       const cli::Shard& shard, const SolveSettings& settings,
                       cli::Console& console) {
    const ResultFiles::Read known = files.read();
    if (!known.error.empty()) {
        return known.error;
    }
    std::vector<solver::Position> todo;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (shard.owns(i) && !known.values.contains(positions[i].key())) {
            todo.push_back(positions[i]);
        }
    }
    std::ofstream out(files.shardFile(shard), std::ios::app);
    if (!out) {
        return cli::quoteForMessage(files.shardFile(shard).string(), cli::MaxQuotedPathBytes) +
               ": cannot be written";
    }
    std::mutex mutex;
    std::atomic<size_t> done = 0;
    console.showProgress([&] {
        return std::string(nameOf(files.detail)) + " of " + std::to_string(files.pieces) +
               " pieces, shard " + shard.text() + ": " + std::to_string(done.load()) + " of " +
               std::to_string(todo.size()) + " positions";
    });
    std::vector<std::unique_ptr<solver::PerfectPlay>> plays(static_cast<size_t>(settings.threads));
    cli::runJobs(todo.size(), settings.threads, [&](size_t job, int worker) {
        auto& play = plays[static_cast<size_t>(worker)];
        if (!play) {
            play = std::make_unique<solver::PerfectPlay>(*settings.database, settings.tableSlots);
        }
        const solver::Position& pos = todo[job];
        const int value =
            files.detail == Detail::Exact ? play->score(pos) : static_cast<int>(play->outcome(pos));
        const std::lock_guard lock(mutex);
        out << pos.key() << ' ' << valueText(files.detail, value) << '\n' << std::flush;
        ++done;
    });
    console.endProgress();
    return out ? "" : files.shardFile(shard).string() + ": cannot be written";
}

} // namespace stapelino::book
