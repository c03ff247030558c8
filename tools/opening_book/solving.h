// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/console.h"
#include "cli/shard.h"
#include "game/random.h"
#include "solver/opening_database.h"
#include "solver/position.h"
#include "tools/opening_book/result_files.h"

#include <filesystem>
#include <string>
#include <vector>

namespace stapelino::book {

// The database the search of exact scores of `pieces` pieces asks: the
// exact scores of one piece more that the folder holds, so that every step
// of exact scores but the deepest costs look-ups only, and the outcomes of
// `given` where they lie deeper still; `given` alone when the folder holds
// none. Returns an error line, empty on success.
[[nodiscard]] std::string exactStepDatabase(const solver::OpeningDatabase& given,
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
// not hold whole yet, and appends each result to the shard's file as soon as
// it is known, after dropping a line that a killed run left cut short.
// Damaged lines are told on the console. Returns an error line, empty on
// success.
[[nodiscard]] std::string solveShard(const std::vector<solver::Position>& positions,
                                     const ResultFiles& files, const cli::Shard& shard,
                                     const SolveSettings& settings, cli::Console& console);

// `wanted` of the indices 0 to count - 1 (all when there are fewer), each
// once, drawn with `random`: which entries check compares with the search.
std::vector<size_t> drawWithoutRepetition(size_t count, size_t wanted, RandomSource& random);

} // namespace stapelino::book
