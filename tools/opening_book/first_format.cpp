// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/opening_book/first_format.h"

#include "solver/database_format.h"

#include <cstring>

namespace stapelino::book {

namespace {

// The first format's header: magic, u16 version 1, u8 exact sections, u8
// outcome depth, u32 entries, u64 FNV-1a over the body byte by byte.
constexpr size_t HeaderBytes = 24;

// The product wraps modulo 2^64, as unsigned arithmetic does; no bytes at all give the starting
// value.
uint64_t fnv1a(std::span<const unsigned char> bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char b : bytes) {
        hash = (hash ^ b) * 0x100000001b3ULL;
    }
    return hash;
}

} // namespace

// `out` is emptied first and filled section by section, so after an error it may hold part of the
// entries; use it only when the returned text is empty.
std::string readFirstFormat(std::span<const unsigned char> bytes, FirstFormatEntries& out) {
    out = FirstFormatEntries();
    using solver::database_bytes::little;
    // The size is tested first, so that the fixed header offsets read below lie within the bytes.
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), "STAPELDB", 8) != 0) {
        return "not an opening database";
    }
    if (little(bytes.data() + 8, 2) != 1) {
        return "not of the first format";
    }
    const size_t exactCount = bytes[10];
    const int outcomeDepth = bytes[11];
    const size_t entries = little(bytes.data() + 12, 4);
    // The sum covers the body only; the header's counts are held against the sections at the end.
    if (fnv1a(bytes.subspan(HeaderBytes)) != little(bytes.data() + 16, 8)) {
        return "damaged (its checksum does not match)";
    }
    size_t at = HeaderBytes;
    size_t counted = 0;
    // Reads one section at `at`: a count, that many key deltas, then the values. `at` never passes
    // the end, so the subtractions from bytes.size() cannot wrap.
    const auto readSection = [&](bool outcomes, auto& rows) -> bool {
        if (bytes.size() - at < 4) {
            return false;
        }
        const size_t count = little(bytes.data() + at, 4);
        at += 4;
        // Each delta takes at least one byte, so a larger count cannot fit and is refused before
        // the loop.
        if (count > bytes.size() - at) {
            return false;
        }
        std::vector<solver::Key> keys;
        solver::Key key = 0;
        for (size_t i = 0; i < count; ++i) {
            uint64_t delta = 0;
            if (!solver::database_bytes::varint(bytes, at, delta)) {
                return false;
            }
            // Deltas 5 and 3 give the keys 5 and 8: the first counts from zero.
            key += delta;
            keys.push_back(key);
        }
        // Outcomes are packed four to a byte, rounded up: five take two bytes. Scores take one
        // each.
        const size_t valueBytes = outcomes ? (count + 3) / 4 : count;
        if (valueBytes > bytes.size() - at) {
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            using Value = typename std::decay_t<decltype(rows)>::value_type::second_type;
            if constexpr (std::is_same_v<Value, solver::Outcome>) {
                // The lowest bits come first: entry 5 is in the section's second value byte,
                // shifted right by 2.
                rows.emplace_back(
                    keys[i], static_cast<solver::Outcome>(bytes[at + i / 4] >> (i % 4 * 2) & 3));
            } else {
                // The byte is read as signed, so 0xFF is a score of -1.
                rows.emplace_back(keys[i], static_cast<int8_t>(bytes[at + i]));
            }
        }
        at += valueBytes;
        counted += count;
        return true;
    };
    out.exact.resize(exactCount);
    for (auto& section : out.exact) {
        if (!readSection(false, section)) {
            return "truncated";
        }
    }
    out.outcomeDepth = outcomeDepth;
    // Depth 0 means that no outcome section follows.
    if (outcomeDepth != 0 && !readSection(true, out.outcomes)) {
        return "truncated";
    }
    // Catches leftover bytes as well as a wrong total.
    if (counted != entries || at != bytes.size()) {
        return "damaged (its counts do not fill it)";
    }
    return {};
}

} // namespace stapelino::book
