// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/opening_book.h"

#include <algorithm>
#include <cstring>

namespace stapelino::arena {

namespace {

using solver::ColumnValue;
using solver::Position;

// Turns solved positions into the bytes of a book file and back, and looks positions up in a
// loaded book. serialize writes a header and rows sorted by key, load rebuilds two parallel arrays
// from them, and find searches the keys by halving, so lookup rests on the order that serialize
// makes and load checks. Both serialize and find reverse the columns when a position is not
// canonical, and the two must do it alike.
constexpr unsigned char Magic[4] = {'S', 'T', 'B', 'K'};
constexpr size_t HeaderSize = sizeof Magic + 4;
constexpr size_t EntrySize = 8 + Position::Width;
constexpr int KindShift = 6;
constexpr uint8_t DistanceBits = (1 << KindShift) - 1;

// The kinds of a value byte: 0 win, 1 loss, 2 draw, 3 full.
constexpr int FullKind = 3;

// A loss with n 5 becomes 1 << 6 | 5 = 69, and a full column 3 << 6 = 192. n must stay within
// 0..63, or it would spill into the kind bits.
uint8_t encode(const std::optional<ColumnValue>& value) {
    const int kind = !value                                    ? FullKind
                     : value->outcome == solver::Outcome::Win  ? 0
                     : value->outcome == solver::Outcome::Loss ? 1
                                                               : 2;
    return static_cast<uint8_t>(kind << KindShift | (value ? value->n : 0));
}

std::optional<ColumnValue> decode(uint8_t byte) {
    constexpr solver::Outcome Outcomes[] = {solver::Outcome::Win, solver::Outcome::Loss,
                                            solver::Outcome::Draw};
    const int kind = byte >> KindShift;
    // Leaving here for kind 3 keeps the index below within the three entries of Outcomes. Byte 69
    // goes on: 69 >> 6 is 1, a loss, and 69 & 63 gives n 5.
    if (kind == FullKind) {
        return std::nullopt;
    }
    return ColumnValue{Outcomes[kind], byte & DistanceBits};
}

uint64_t readLittle(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    // Starts at the last byte because it is the most significant: the bytes 1, 2 give 2 << 8 | 1 =
    // 513.
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

void appendLittle(std::vector<unsigned char>& out, uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

} // namespace

bool OpeningBook::load(std::span<const unsigned char> bytes) {
    keys_.clear();
    values_.clear();
    // The size is tested first, so that memcmp does not read past the end of a short input.
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
        return false;
    }
    const uint64_t count = readLittle(bytes.data() + sizeof Magic, 4);
    // An exact match is needed because the loop below stops only when entry meets the end
    // precisely. With 15 bytes an entry, a book of two must have 8 + 30 = 38.
    if (bytes.size() != HeaderSize + count * EntrySize) {
        return false;
    }
    keys_.reserve(count);
    values_.reserve(count);
    for (const unsigned char* entry = bytes.data() + HeaderSize;
         entry != bytes.data() + bytes.size(); entry += EntrySize) {
        keys_.push_back(readLittle(entry, 8));
        std::array<uint8_t, Position::Width> values;
        std::memcpy(values.data(), entry + 8, values.size());
        values_.push_back(values);
    }
    // lower_bound in find works only on ascending keys.
    if (!std::is_sorted(keys_.begin(), keys_.end())) {
        keys_.clear();
        values_.clear();
        return false;
    }
    return true;
}

std::optional<ColumnValues> OpeningBook::find(const Position& pos) const {
    const bool flip = !pos.isCanonical();
    const uint64_t key = pos.canonicalKey();
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (it == keys_.end() || *it != key) {
        return std::nullopt;
    }
    const auto& stored = values_[static_cast<size_t>(it - keys_.begin())];
    ColumnValues values;
    for (int col = 0; col < Position::Width; ++col) {
        // The mirror image of column 0 is column 6, so a flipped position reads the stored row
        // from its far end.
        values[col] = decode(stored[flip ? Position::Width - 1 - col : col]);
    }
    return values;
}

std::vector<unsigned char>
OpeningBook::serialize(const std::vector<std::pair<Position, ColumnValues>>& entries) {
    std::vector<std::pair<uint64_t, std::array<uint8_t, Position::Width>>> rows;
    for (const auto& [pos, values] : entries) {
        const bool flip = !pos.isCanonical();
        std::array<uint8_t, Position::Width> bytes;
        for (int col = 0; col < Position::Width; ++col) {
            bytes[col] = encode(values[flip ? Position::Width - 1 - col : col]);
        }
        rows.emplace_back(pos.canonicalKey(), bytes);
    }
    // Pairs compare by key and then by value bytes, so of several rows with one key the smallest
    // bytes stay, whatever order the entries came in. unique drops only neighbours, hence the sort
    // before it.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               rows.end());

    std::vector<unsigned char> out(std::begin(Magic), std::end(Magic));
    // Counted after duplicates are gone, since load checks the file size against this number.
    appendLittle(out, rows.size(), 4);
    for (const auto& [key, bytes] : rows) {
        appendLittle(out, key, 8);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

} // namespace stapelino::arena
