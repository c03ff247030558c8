// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/console.h"
#include "cli/shard.h"
#include "solver/opening_database.h"
#include "solver/position.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace stapelino::book {

// What the database keeps of a position: its exact score, or its outcome.
enum class Detail { Exact, Outcome };

// The results of one kind and piece count, kept as text in a folder, a line
// per position ("KEY VALUE", the canonical key, then a score or an outcome
// field), one file per shard: DIR/exact-5.shard-2-of-8.txt. A shard's file
// grows as positions are solved, so a run that stops goes on from there.
struct ResultFiles {
    std::filesystem::path folder;
    Detail detail;
    int pieces;

    std::filesystem::path shardFile(const cli::Shard& shard) const;

    // Every result of this kind in the folder, from the files of any
    // sharding. A line that is no result, or a key with two different
    // values, is an error: one line naming the file.
    struct Read {
        std::map<uint64_t, int> values; // a score, or an Outcome's number
        std::string error;
    };
    Read read() const;
};

// The database the search of exact scores of `pieces` pieces asks: the
// outcomes of `given`, and the exact scores of one piece more that the
// folder holds, so that every step of exact scores but the deepest costs
// look-ups only. Returns an error line, empty on success.
std::string exactStepDatabase(const solver::OpeningDatabase& given,
                              const std::filesystem::path& folder, int pieces,
                              solver::OpeningDatabase& into);

// How the positions of a shard are solved: on `threads` threads, each with
// a search of its own with a table of `tableSlots` slots, which asks
// `database`.
struct SolveSettings {
    int threads = 1;
    uint64_t tableSlots = 0;
    const solver::OpeningDatabase* database = &solver::OpeningDatabase::none();
};

// Solves the positions of `positions` that the shard owns and the files do
// not hold yet, and appends each result to the shard's file as soon as it is
// known. Returns an error line, empty on success.
std::string solveShard(const std::vector<solver::Position>& positions, const ResultFiles& files,
                       const cli::Shard& shard, const SolveSettings& settings,
                       cli::Console& console);

} // namespace stapelino::book
