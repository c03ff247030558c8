// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/database_fault.h"
#include "solver/position.h"
#include "solver/value.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace stapelino::solver {

// The opening database's file: its reader and its writer. Entries are
// looked up where they lie in the bytes; opening a file reads its header and
// the tables of its sections, and a look-up decodes the keys of one block.
//
// File (integers little-endian):
//   "STAPELDB"       magic, 8 bytes
//   u16 version      DatabaseFormatVersion
//   u8  exact        sections of exact scores: one per piece count 0..E, so
//                    E + 1; 0 when there are none
//   u8  outcomes     the piece count of the outcome section; 0 when none
//   u32 entries      in all sections
//   u64 checksum     databaseChecksum of everything after the header
//   sections         the exact ones by piece count, then the outcomes'.
//                    Each: u32 count, u32 key bytes; then the keys, sorted,
//                    in blocks of DatabaseBlockKeys: per block its first key
//                    (u64), per block where its other keys start (u32, into
//                    the key bytes); the key bytes, each key but a block's
//                    first as the difference to the one before in LEB128;
//                    then the values: a signed byte per score, or four
//                    outcomes per byte (2 bits each: 0 loss, 1 draw, 2 win),
//                    lowest bits first.
constexpr uint16_t DatabaseFormatVersion = 2;
constexpr size_t DatabaseBlockKeys = 64;
constexpr size_t DatabaseHeaderBytes = 24;

// The checksum of a file's body: FNV-1a over little-endian 64-bit words
// (the last one padded with zeros), each step folding the high bits down,
// so that checking four megabytes takes about a millisecond.
[[nodiscard]] uint64_t databaseChecksum(std::span<const unsigned char> body);

struct DatabaseLayout;

// One section as it lies in the bytes, bounded by them: a look-up never
// reads outside, whatever the bytes say.
class DatabaseSection {
  public:
    int pieces() const { return pieces_; }
    bool holdsOutcomes() const { return outcomes_; }
    size_t size() const { return count_; }

    // Where key stands among the section's entries, if it does.
    [[nodiscard]] std::optional<size_t> find(Key key) const;
    // The value of entry i; nothing when no position of pieces() pieces can
    // have the value stored.
    [[nodiscard]] std::optional<Score> scoreAt(size_t i) const;
    [[nodiscard]] std::optional<Outcome> outcomeAt(size_t i) const;

    // Every key in order: calls f(i, key) for each; stops at the first fault
    // of the keys' coding, the order of the keys or the block table, and
    // returns it.
    template <typename F> [[nodiscard]] std::optional<DatabaseFault> forEachKey(F&& f) const;

  private:
    friend std::optional<DatabaseRefusal> readDatabaseLayout(std::span<const unsigned char>,
                                                             DatabaseLayout&);
    size_t blocks() const { return (count_ + DatabaseBlockKeys - 1) / DatabaseBlockKeys; }
    Key firstKey(size_t block) const;
    // The key bytes of a block's keys after its first.
    std::span<const unsigned char> blockBytes(size_t block) const;

    int pieces_ = 0;
    bool outcomes_ = false;
    size_t count_ = 0;
    std::span<const unsigned char> firstKeys_;
    std::span<const unsigned char> starts_;
    std::span<const unsigned char> keyBytes_;
    std::span<const unsigned char> values_;
};

// A file's sections, read from its header and the sections' tables.
struct DatabaseLayout {
    std::vector<DatabaseSection> exact; // by piece count
    std::optional<DatabaseSection> outcomes;
    size_t entries = 0;
};

// Reads the header and the sections' tables of `bytes` into `out` (left
// empty on failure): the magic, the version, the depths, and that the
// counts and lengths fill the bytes exactly. The checksum is not checked
// here (checkDatabaseChecksum): the built-in bytes were checked when they
// were made and when the program was built. Costs a few pages, not the file.
[[nodiscard]] std::optional<DatabaseRefusal>
readDatabaseLayout(std::span<const unsigned char> bytes, DatabaseLayout& out);

// The magic and the version alone, told before the rest of a file is read.
[[nodiscard]] std::optional<DatabaseRefusal>
checkDatabaseStart(std::span<const unsigned char> bytes);

// Whether the checksum in the header matches the body.
[[nodiscard]] bool checkDatabaseChecksum(std::span<const unsigned char> bytes);

// The full check of every entry, which the maker and the tests run: each
// key a real position of its section's piece count in its canonical
// orientation in which nobody has won (for outcomes, one the section keeps),
// the keys ascending, every block where the table says, every value
// possible.
[[nodiscard]] std::optional<DatabaseRefusal> checkDatabaseEntries(const DatabaseLayout& layout);

// The bytes of a database file. `exact[p]` holds the canonical keys and
// scores of every position with p pieces, `outcomes` those of the positions
// of `outcomeDepth` pieces; any order, no key twice. The same entries make
// the same bytes.
[[nodiscard]] std::vector<unsigned char>
writeDatabase(const std::vector<std::vector<std::pair<Key, Score>>>& exact, int outcomeDepth,
              const std::vector<std::pair<Key, Outcome>>& outcomes);

// --- inline parts of the look-up

namespace database_bytes {

inline uint64_t little(const unsigned char* at, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | at[i];
    }
    return value;
}

// An unsigned LEB128 number of at most 64 bits from bytes[at, end); false
// when cut short or too long.
inline bool varint(std::span<const unsigned char> bytes, size_t& at, uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at == bytes.size()) {
            return false;
        }
        const unsigned char b = bytes[at++];
        value |= static_cast<uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) {
            return shift < 63 || b <= 1;
        }
    }
    return false;
}

} // namespace database_bytes

inline Key DatabaseSection::firstKey(size_t block) const {
    return database_bytes::little(firstKeys_.data() + 8 * block, 8);
}

template <typename F> std::optional<DatabaseFault> DatabaseSection::forEachKey(F&& f) const {
    Key previous = 0;
    size_t expectedStart = 0;
    for (size_t block = 0; block < blocks(); ++block) {
        const size_t start = database_bytes::little(starts_.data() + 4 * block, 4);
        if (start != expectedStart) {
            return DatabaseFault::IndexMismatch;
        }
        Key key = firstKey(block);
        if (block > 0 && key <= previous) {
            return DatabaseFault::KeysOutOfOrder;
        }
        const size_t first = block * DatabaseBlockKeys;
        const size_t end = std::min(count_, first + DatabaseBlockKeys);
        f(first, key);
        size_t at = start;
        for (size_t i = first + 1; i < end; ++i) {
            uint64_t delta = 0;
            if (!database_bytes::varint(keyBytes_, at, delta)) {
                return DatabaseFault::IndexMismatch;
            }
            if (delta == 0 || delta > UINT64_MAX - key) {
                return DatabaseFault::KeysOutOfOrder;
            }
            key += delta;
            f(i, key);
        }
        previous = key;
        expectedStart = at;
    }
    if (expectedStart != keyBytes_.size()) {
        return DatabaseFault::IndexMismatch;
    }
    return std::nullopt;
}

} // namespace stapelino::solver
