// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/database_format.h"

#include "solver/opening_database.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace stapelino::solver {

namespace {

// Encodes and decodes the opening database's byte format, and checks it at several depths.
// writeDatabase turns unsorted rows into sorted, delta-coded sections behind a header;
// readDatabaseLayout goes the other way, calling checkDatabaseStart first and then cutting the
// bytes into DatabaseSection views. Those views point into the caller's bytes, which must
// therefore outlive the layout. A look-up takes the index that find returns and passes it to
// scoreAt or outcomeAt of the same section. checkDatabaseEntries needs a layout that has already
// been read, while checkDatabaseChecksum works on the raw bytes. Reader and writer share the
// constants below, so a change to one of them changes both sides.
constexpr unsigned char Magic[8] = {'S', 'T', 'A', 'P', 'E', 'L', 'D', 'B'};
// Magic, version, the two depth bytes and the entry count come first: 8 + 2 + 1 + 1 + 4 puts the
// checksum at byte 16, and its 8 bytes end the header at 24.
constexpr size_t ChecksumAt = sizeof Magic + 2 + 1 + 1 + 4;
static_assert(ChecksumAt + 8 == DatabaseHeaderBytes);
constexpr size_t SectionHeadBytes = 4 + 4;
constexpr size_t FirstKeyBytes = 8;
constexpr size_t StartBytes = 4;
constexpr int OutcomesPerByte = 4;
constexpr int OutcomeBits = 2;
static_assert(OutcomesPerByte * OutcomeBits == 8);

// Writes the lowest byte first, the order database_bytes::little reads back; 0x0102 in two bytes
// becomes 02 01. Bits of value above the requested bytes are dropped.
void appendLittle(std::vector<unsigned char>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

// A pieces of -1 goes with refusals that concern the file as a whole and not one section.
DatabaseRefusal refusal(DatabaseFault fault, int pieces = -1) {
    DatabaseRefusal r;
    r.fault = fault;
    r.pieces = pieces;
    return r;
}

// Outcomes round up to whole bytes: 5 of them take (5 + 3) / 4 = 2 bytes, whereas 5 scores take 5.
// Reader and writer both size the values with this, as the file stores no length for them.
size_t valueBytesOf(size_t count, bool outcomes) {
    return outcomes ? (count + OutcomesPerByte - 1) / OutcomesPerByte : count;
}

} // namespace

uint64_t databaseChecksum(std::span<const unsigned char> body) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    const auto step = [&hash](uint64_t word) {
        hash = (hash ^ word) * 0x100000001b3ULL;
        // A product's low bits depend only on the low bits of its factors, so without this shift
        // the upper bytes of a word would never reach the lower half of the hash.
        hash ^= hash >> 29;
    };
    size_t at = 0;
    for (; at + 8 <= body.size(); at += 8) {
        step(database_bytes::little(body.data() + at, 8));
    }
    // One to seven bytes may be left over; little reads just those, which leaves the upper bytes
    // of the word zero.
    if (at < body.size()) {
        step(database_bytes::little(body.data() + at, static_cast<int>(body.size() - at)));
    }
    return hash;
}

std::span<const unsigned char> DatabaseSection::blockBytes(size_t block) const {
    // The last block has no successor in the table, so its bytes run to the end of the key bytes.
    // block must be below blocks().
    const size_t start = database_bytes::little(starts_.data() + StartBytes * block, StartBytes);
    const size_t end =
        block + 1 < blocks()
            ? database_bytes::little(starts_.data() + StartBytes * (block + 1), StartBytes)
            : keyBytes_.size();
    // Reading the layout checks the table's length but not the offsets in it, so they are tested
    // before subspan relies on them. With the empty span returned here, varint fails at once and
    // find reports no entry.
    if (start > end || end > keyBytes_.size()) {
        return {};
    }
    return keyBytes_.subspan(start, end - start);
}

std::optional<size_t> DatabaseSection::find(Key key) const {
    // The last block whose first key is not above key.
    size_t low = 0;
    size_t high = blocks();
    // Testing block 0 first gives the search below its starting invariant: the first key of low is
    // not above key. It also ends the look-up for an empty section, which has no first key to
    // read.
    if (high == 0 || firstKey(0) > key) {
        return std::nullopt;
    }
    // high is either blocks() or a block whose first key is above key. With first keys 10, 500 and
    // 900 and key 600, middle 1 raises low to 1, middle 2 lowers high to 2, and block 1 is left.
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        if (firstKey(middle) <= key) {
            low = middle;
        } else {
            high = middle;
        }
    }
    Key here = firstKey(low);
    size_t i = low * DatabaseBlockKeys;
    if (here == key) {
        return i;
    }
    // The last block may be short: 130 entries make blocks starting at 0, 64 and 128, and the last
    // one ends at 130, not 192.
    const size_t end = std::min(count_, i + DatabaseBlockKeys);
    const std::span<const unsigned char> bytes = blockBytes(low);
    size_t at = 0;
    for (++i; i < end; ++i) {
        uint64_t delta = 0;
        if (!database_bytes::varint(bytes, at, delta)) {
            return std::nullopt;
        }
        here += delta;
        // Keys ascend within a block, so the first one at or past key settles the answer without
        // decoding the rest.
        if (here >= key) {
            return here == key ? std::optional<size_t>(i) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<Score> DatabaseSection::scoreAt(size_t i) const {
    // The byte is read as signed, undoing the writer's cast: -3 is stored as 253 and comes back as
    // -3. i must be below size(), as in outcomeAt.
    const auto score = static_cast<int8_t>(values_[i]);
    if (!isPossibleScore(score, pieces_)) {
        return std::nullopt;
    }
    return score;
}

std::optional<Outcome> DatabaseSection::outcomeAt(size_t i) const {
    // Entry 6 lies in byte 6 / 4 = 1, shifted down by 6 % 4 * 2 = 4 bits. Two bits can also hold
    // 3, which is no outcome and is refused below.
    const int number = values_[i / OutcomesPerByte] >> (i % OutcomesPerByte * OutcomeBits) &
                       ((1 << OutcomeBits) - 1);
    if (number > static_cast<int>(Outcome::Win)) {
        return std::nullopt;
    }
    return static_cast<Outcome>(number);
}

std::optional<DatabaseRefusal> checkDatabaseStart(std::span<const unsigned char> bytes) {
    if (bytes.empty()) {
        return refusal(DatabaseFault::Empty);
    }
    // The length is tested before memcmp reads the bytes. A file shorter than the magic is
    // NotADatabase even if its bytes match so far; Truncated is kept for files that have the whole
    // magic.
    if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
        return refusal(DatabaseFault::NotADatabase);
    }
    if (bytes.size() < sizeof Magic + 2) {
        return refusal(DatabaseFault::Truncated);
    }
    const auto version =
        static_cast<unsigned>(database_bytes::little(bytes.data() + sizeof Magic, 2));
    if (version != DatabaseFormatVersion) {
        DatabaseRefusal r = refusal(DatabaseFault::OtherVersion);
        r.version = version;
        return r;
    }
    return std::nullopt;
}

bool checkDatabaseChecksum(std::span<const unsigned char> bytes) {
    // The length test must come first, since subspan and the read of the stored checksum both need
    // a full header.
    return bytes.size() >= DatabaseHeaderBytes &&
           databaseChecksum(bytes.subspan(DatabaseHeaderBytes)) ==
               database_bytes::little(bytes.data() + ChecksumAt, 8);
}

std::optional<DatabaseRefusal> readDatabaseLayout(std::span<const unsigned char> bytes,
                                                  DatabaseLayout& out) {
    // out is cleared here and filled only by the move at the end, so no refusal on the way leaves
    // a half-read layout behind.
    out = DatabaseLayout();
    if (std::optional<DatabaseRefusal> r = checkDatabaseStart(bytes)) {
        return r;
    }
    if (bytes.size() < DatabaseHeaderBytes) {
        return refusal(DatabaseFault::Truncated);
    }
    const size_t exactCount = bytes[sizeof Magic + 2];
    const int outcomeDepth = bytes[sizeof Magic + 3];
    const size_t entries = database_bytes::little(bytes.data() + sizeof Magic + 4, 4);
    // exactCount sections cover piece counts 0 to exactCount - 1, so the outcome section must lie
    // beyond them: with 9 exact sections, a depth of 9 is accepted and 8 is refused.
    if (exactCount > Position::Cells ||
        (outcomeDepth != 0 &&
         (static_cast<size_t>(outcomeDepth) < exactCount || outcomeDepth > Position::Cells))) {
        return refusal(DatabaseFault::ImpossibleLayout);
    }
    DatabaseLayout layout;
    size_t at = DatabaseHeaderBytes;
    size_t counted = 0;
    // Every count and length is bounded by the bytes there are before
    // anything is made of it.
    const auto readSection = [&](int pieces, bool outcomes,
                                 DatabaseSection& section) -> std::optional<DatabaseRefusal> {
        // at never passes the end of the bytes, so this subtraction cannot wrap. Each section
        // advances it only by lengths that were checked against what remains.
        if (bytes.size() - at < SectionHeadBytes) {
            return refusal(DatabaseFault::Truncated, pieces);
        }
        const size_t count = database_bytes::little(bytes.data() + at, 4);
        const size_t keyBytes = database_bytes::little(bytes.data() + at + 4, 4);
        at += SectionHeadBytes;
        const size_t remaining = bytes.size() - at;
        // Every entry costs at least one byte between its key and its value, so a count above the
        // remaining bytes cannot be real. The second test keeps counted at or below entries, which
        // in turn keeps entries - counted from wrapping for the next section.
        if (count > remaining || count > entries - counted) {
            return refusal(DatabaseFault::ImpossibleLayout, pieces);
        }
        // The table's size follows from the count and is not stored: 130 entries give (130 + 63) /
        // 64 = 3 blocks and 3 * 12 = 36 table bytes.
        const size_t blocks = (count + DatabaseBlockKeys - 1) / DatabaseBlockKeys;
        const size_t tableBytes = blocks * (FirstKeyBytes + StartBytes);
        const size_t valueBytes = valueBytesOf(count, outcomes);
        if (keyBytes > remaining || tableBytes + keyBytes + valueBytes > remaining) {
            return refusal(DatabaseFault::Truncated, pieces);
        }
        section.pieces_ = pieces;
        section.outcomes_ = outcomes;
        section.count_ = count;
        // The four views are cut in the order writeDatabase appends the parts; changing the order
        // on one side alone would misread every section.
        section.firstKeys_ = bytes.subspan(at, blocks * FirstKeyBytes);
        at += blocks * FirstKeyBytes;
        section.starts_ = bytes.subspan(at, blocks * StartBytes);
        at += blocks * StartBytes;
        section.keyBytes_ = bytes.subspan(at, keyBytes);
        at += keyBytes;
        section.values_ = bytes.subspan(at, valueBytes);
        at += valueBytes;
        counted += count;
        return std::nullopt;
    };
    layout.exact.resize(exactCount);
    // A section does not store its piece count; its place in the file gives it.
    for (size_t pieces = 0; pieces < exactCount; ++pieces) {
        if (auto r = readSection(static_cast<int>(pieces), false, layout.exact[pieces])) {
            return r;
        }
    }
    if (outcomeDepth != 0) {
        DatabaseSection section;
        if (auto r = readSection(outcomeDepth, true, section)) {
            return r;
        }
        layout.outcomes = section;
    }
    // Both totals must come out even, so surplus bytes after the last section are refused just
    // like an entry count that is too high.
    if (counted != entries || at != bytes.size()) {
        return refusal(DatabaseFault::ImpossibleLayout);
    }
    layout.entries = entries;
    out = std::move(layout);
    return std::nullopt;
}

std::optional<DatabaseRefusal> checkDatabaseEntries(const DatabaseLayout& layout) {
    std::vector<const DatabaseSection*> sections;
    for (const DatabaseSection& section : layout.exact) {
        sections.push_back(&section);
    }
    if (layout.outcomes) {
        sections.push_back(&*layout.outcomes);
    }
    for (const DatabaseSection* section : sections) {
        const int pieces = section->pieces();
        const bool outcomes = section->holdsOutcomes();
        std::optional<DatabaseFault> fault;
        // The callback cannot stop the walk, so it keeps the first fault and ignores later keys.
        // The walk itself goes on, and a fault in the keys' coding found further on takes
        // precedence in the refusal.
        const std::optional<DatabaseFault> coding = section->forEachKey([&](size_t i, Key key) {
            if (fault) {
                return;
            }
            const std::optional<Position> pos = Position::fromKey(key);
            // The test for an empty pos must stay first, since the others dereference it.
            if (!pos || pos->moveCount() != pieces || pos->canonicalKey() != key ||
                pos->opponentHasFour() || (outcomes && !OpeningDatabase::keepsOutcomeOf(*pos))) {
                fault = DatabaseFault::NotAStoredPosition;
            } else if (outcomes ? !section->outcomeAt(i) : !section->scoreAt(i)) {
                fault = DatabaseFault::ImpossibleValue;
            }
        });
        if (coding || fault) {
            return refusal(coding ? *coding : *fault, pieces);
        }
    }
    return std::nullopt;
}

std::vector<unsigned char>
writeDatabase(const std::vector<std::vector<std::pair<Key, Score>>>& exact, int outcomeDepth,
              const std::vector<std::pair<Key, Outcome>>& outcomes) {
    std::vector<unsigned char> body;
    uint64_t entries = 0;
    const auto appendSection = [&](auto rows, auto valueBytes) {
        // rows is a copy, so sorting leaves the caller's data alone. The values are made from the
        // same sorted rows further down, which keeps value i with key i.
        std::sort(rows.begin(), rows.end());
        std::vector<unsigned char> firstKeys;
        std::vector<unsigned char> starts;
        std::vector<unsigned char> keyBytes;
        for (size_t i = 0; i < rows.size(); ++i) {
            // A block's first key is stored whole, and starts notes where the differences after it
            // begin; that lets find enter any block without decoding the ones before it.
            if (i % DatabaseBlockKeys == 0) {
                appendLittle(firstKeys, rows[i].first, FirstKeyBytes);
                appendLittle(starts, keyBytes.size(), StartBytes);
                continue;
            }
            // Sorted rows keep the difference from wrapping, and a repeated key would give 0,
            // which forEachKey refuses. Seven bits go out at a time, lowest first, with the top
            // bit set while more follow: 300 becomes AC 02.
            for (uint64_t delta = rows[i].first - rows[i - 1].first;; delta >>= 7) {
                const auto low = static_cast<unsigned char>(delta & 0x7f);
                if (delta < 0x80) {
                    keyBytes.push_back(low);
                    break;
                }
                keyBytes.push_back(low | 0x80);
            }
        }
        appendLittle(body, rows.size(), 4);
        appendLittle(body, keyBytes.size(), 4);
        for (const auto* part : {&firstKeys, &starts, &keyBytes}) {
            body.insert(body.end(), part->begin(), part->end());
        }
        const std::vector<unsigned char> values = valueBytes(rows);
        body.insert(body.end(), values.begin(), values.end());
        entries += rows.size();
    };
    for (const auto& section : exact) {
        appendSection(section, [](const auto& rows) {
            std::vector<unsigned char> bytes;
            for (const auto& [key, score] : rows) {
                bytes.push_back(static_cast<unsigned char>(static_cast<int8_t>(score)));
            }
            return bytes;
        });
    }
    if (outcomeDepth != 0) {
        appendSection(outcomes, [](const auto& rows) {
            std::vector<unsigned char> bytes(valueBytesOf(rows.size(), true));
            for (size_t i = 0; i < rows.size(); ++i) {
                // The bytes start at zero, so or-ing fills each pair of bits once. Win, loss, draw
                // gives 2 + (0 << 2) + (1 << 4) = 18 in the first byte.
                bytes[i / OutcomesPerByte] |= static_cast<unsigned char>(
                    static_cast<int>(rows[i].second) << (i % OutcomesPerByte * OutcomeBits));
            }
            return bytes;
        });
    }
    std::vector<unsigned char> out(std::begin(Magic), std::end(Magic));
    appendLittle(out, DatabaseFormatVersion, 2);
    appendLittle(out, exact.size(), 1);
    appendLittle(out, static_cast<uint64_t>(outcomeDepth), 1);
    appendLittle(out, entries, 4);
    // The checksum covers the body only, so the body has to be complete before the header can be
    // written.
    appendLittle(out, databaseChecksum(body), 8);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace stapelino::solver
