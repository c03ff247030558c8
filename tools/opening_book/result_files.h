// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/shard.h"
#include "solver/position.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stapelino::book {

// What the database keeps of a position: its exact score, or its outcome.
enum class Detail { Exact, Outcome };

// One result as a line of a results file: "KEY VALUE CHECK\n", the
// canonical key, a score or an outcome field, and eight hex digits of a hash
// of the two, so that a line cut short or changed by a damaged disk is told
// from a whole one. `value` is a score, or an Outcome's number.
std::string resultLine(Detail detail, solver::Key key, int value);

// The key and value of a whole line (without its newline); nothing when the
// line is damaged: cut, changed, or no result at all.
struct Result {
    solver::Key key;
    int value;
};
std::optional<Result> readResultLine(Detail detail, std::string_view line);

// Whether `value` is a possible score or outcome of a position of `pieces`
// pieces.
bool isPossibleValue(Detail detail, int pieces, int value);

// The results of one kind and piece count, kept as text in a folder, a line
// per position, one file per shard: DIR/exact-5.shard-2-of-8.txt. A shard's
// file grows as positions are solved, so a run that stops goes on from there.
struct ResultFiles {
    std::filesystem::path folder;
    Detail detail;
    int pieces;

    std::filesystem::path shardFile(const cli::Shard& shard) const;

    // Every whole result of this kind in the folder, from the files of any
    // sharding. A last line without its newline is a write cut short (by a
    // killed run, or one still writing) and is passed over; a damaged line
    // elsewhere is counted and passed over, so that its position is solved
    // again and never merged. A key with two different values, or a value
    // no position of this size can have, is an error: one line naming the
    // file and line.
    struct Read {
        struct Origin {
            size_t file; // index into files
            int line;
        };
        struct Value {
            int value;
            Origin origin;
        };
        std::map<solver::Key, Value> values;
        std::vector<std::filesystem::path> files;
        std::vector<Origin> damaged;
        std::string error;

        // "FILE: line N", for messages.
        std::string where(Origin origin) const;
    };
    [[nodiscard]] Read read() const;
};

// Drops a last line that a run killed while writing left without its
// newline, so that the next result starts on a line of its own. Returns an
// error line, empty on success (also when the file does not exist yet).
[[nodiscard]] std::string dropCutLine(const std::filesystem::path& file);

// Writes `bytes` to `path` so that the file there is either the old one or
// the whole new one: a temporary file in the same folder, synced, then
// renamed over it. Returns an error line, empty on success.
[[nodiscard]] std::string replaceFile(const std::filesystem::path& path,
                                      const std::vector<unsigned char>& bytes);

} // namespace stapelino::book
