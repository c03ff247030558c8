// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/opening_database.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace stapelino::solver {

namespace {

constexpr unsigned char Magic[8] = {'S', 'T', 'A', 'P', 'E', 'L', 'D', 'B'};
constexpr size_t HeaderSize = sizeof Magic + 2 + 1 + 1 + 4 + 8;
constexpr int OutcomesPerByte = 4;
constexpr int OutcomeBits = 2;

uint64_t fnv1a(std::span<const unsigned char> bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char b : bytes) {
        hash = (hash ^ b) * 0x100000001b3ULL;
    }
    return hash;
}

void appendLittle(std::vector<unsigned char>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

// Reads the file's parts in order and says what is wrong with it; every
// read is bounded by the bytes there are.
class Reader {
  public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    bool little(int count, uint64_t& value) {
        if (bytes_.size() - at_ < static_cast<size_t>(count)) {
            return false;
        }
        value = 0;
        for (int i = count - 1; i >= 0; --i) {
            value = value << 8 | bytes_[at_ + static_cast<size_t>(i)];
        }
        at_ += static_cast<size_t>(count);
        return true;
    }

    // An unsigned LEB128 number of at most 64 bits.
    bool varint(uint64_t& value) {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ == bytes_.size()) {
                return false;
            }
            const unsigned char b = bytes_[at_++];
            value |= static_cast<uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) {
                return shift < 63 || b <= 1;
            }
        }
        return false;
    }

    bool take(size_t count, std::span<const unsigned char>& out) {
        if (bytes_.size() - at_ < count) {
            return false;
        }
        out = bytes_.subspan(at_, count);
        at_ += count;
        return true;
    }

    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    std::span<const unsigned char> bytes_;
    size_t at_ = 0;
};

// The scores a position of `pieces` pieces can have at all.
bool isPossibleScore(int score, int pieces) {
    return score >= scoresOf(Outcome::Loss, pieces).lower &&
           score <= scoresOf(Outcome::Win, pieces).upper;
}

// A key of a position that may stand in a section of `pieces` pieces: a
// real position in its canonical orientation, nobody has won, and for the
// outcomes one that section keeps.
bool isStorableKey(uint64_t key, int pieces, bool outcomes) {
    const std::optional<Position> pos = Position::fromKey(key);
    if (!pos || pos->moveCount() != pieces || pos->canonicalKey() != key ||
        pos->opponentHasFour()) {
        return false;
    }
    return !outcomes || OpeningDatabase::keepsOutcomeOf(*pos);
}

} // namespace

const OpeningDatabase& OpeningDatabase::none() {
    static const OpeningDatabase empty;
    return empty;
}

std::string OpeningDatabase::load(std::span<const unsigned char> bytes) {
    *this = OpeningDatabase();
    std::string error = [&]() -> std::string {
        if (bytes.empty()) {
            return "empty";
        }
        if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
            return "not an opening database";
        }
        Reader reader(bytes.subspan(sizeof Magic));
        uint64_t version = 0;
        uint64_t exactCount = 0;
        uint64_t outcomeDepth = 0;
        uint64_t entries = 0;
        uint64_t checksum = 0;
        if (!reader.little(2, version) || !reader.little(1, exactCount) ||
            !reader.little(1, outcomeDepth) || !reader.little(4, entries) ||
            !reader.little(8, checksum)) {
            return "truncated";
        }
        if (version != FormatVersion) {
            return "format version " + std::to_string(version) + ", this program reads " +
                   std::to_string(FormatVersion);
        }
        if (fnv1a(bytes.subspan(HeaderSize)) != checksum) {
            return "damaged (its checksum does not match)";
        }
        if (exactCount > Position::Cells ||
            (outcomeDepth != 0 && (outcomeDepth < exactCount || outcomeDepth > Position::Cells))) {
            return "damaged (its depths are impossible)";
        }
        uint64_t counted = 0;
        const auto readSection = [&](int pieces, bool outcomes, Section& section) -> std::string {
            const std::string where =
                " among the positions of " + std::to_string(pieces) + " pieces";
            uint64_t count = 0;
            if (!reader.little(4, count)) {
                return "truncated";
            }
            counted += count;
            if (counted > entries) {
                return "damaged (more entries than its header says)";
            }
            section.keys.reserve(count);
            uint64_t key = 0;
            for (uint64_t i = 0; i < count; ++i) {
                uint64_t delta = 0;
                if (!reader.varint(delta)) {
                    return "truncated";
                }
                if ((i > 0 && delta == 0) || delta > UINT64_MAX - key) {
                    return "damaged (keys out of order" + where + ")";
                }
                key += delta;
                if (!isStorableKey(key, pieces, outcomes)) {
                    return "damaged (a key that is no stored position" + where + ")";
                }
                section.keys.push_back(key);
            }
            std::span<const unsigned char> values;
            const size_t valueBytes =
                outcomes ? (count + OutcomesPerByte - 1) / OutcomesPerByte : count;
            if (!reader.take(valueBytes, values)) {
                return "truncated";
            }
            section.values.reserve(count);
            for (uint64_t i = 0; i < count; ++i) {
                int value = 0;
                if (outcomes) {
                    value = values[i / OutcomesPerByte] >> (i % OutcomesPerByte * OutcomeBits) &
                            ((1 << OutcomeBits) - 1);
                    if (value > static_cast<int>(Outcome::Win)) {
                        return "damaged (an unknown outcome" + where + ")";
                    }
                } else {
                    value = static_cast<int8_t>(values[i]);
                    if (!isPossibleScore(value, pieces)) {
                        return "damaged (an impossible score" + where + ")";
                    }
                }
                section.values.push_back(static_cast<int8_t>(value));
            }
            storedPieces_ |= uint64_t{1} << pieces;
            return {};
        };
        exactSections_.resize(exactCount);
        for (int pieces = 0; pieces < static_cast<int>(exactCount); ++pieces) {
            if (std::string e = readSection(pieces, false, exactSections_[pieces]); !e.empty()) {
                return e;
            }
        }
        if (outcomeDepth != 0) {
            outcomeDepth_ = static_cast<int>(outcomeDepth);
            if (std::string e = readSection(outcomeDepth_, true, outcomes_); !e.empty()) {
                return e;
            }
        }
        if (counted != entries) {
            return "damaged (fewer entries than its header says)";
        }
        if (!reader.atEnd()) {
            return "damaged (bytes after the last entry)";
        }
        return {};
    }();
    if (!error.empty()) {
        *this = OpeningDatabase();
    }
    return error;
}

std::string OpeningDatabase::defaultPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (data != nullptr && *data == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".local/share";
    } else {
        return {};
    }
    return (base / "stapelino/opening-database.bin").string();
}

std::string OpeningDatabase::loadFile(const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        *this = OpeningDatabase();
        return "is a directory";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *this = OpeningDatabase();
        return std::strerror(errno);
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    if (in.bad()) {
        *this = OpeningDatabase();
        return "cannot be read";
    }
    return load(bytes);
}

std::optional<int8_t> OpeningDatabase::find(const Section& section, uint64_t key) {
    const auto it = std::lower_bound(section.keys.begin(), section.keys.end(), key);
    if (it == section.keys.end() || *it != key) {
        return std::nullopt;
    }
    return section.values[static_cast<size_t>(it - section.keys.begin())];
}

std::optional<ScoreRange> OpeningDatabase::lookUp(const Position& pos) const {
    const int pieces = pos.moveCount();
    const uint64_t key = pos.canonicalKey();
    if (pieces < static_cast<int>(exactSections_.size())) {
        if (const auto score = find(exactSections_[pieces], key)) {
            return ScoreRange{*score, *score};
        }
        return std::nullopt;
    }
    if (pieces == outcomeDepth_) {
        if (const auto outcome = find(outcomes_, key)) {
            return scoresOf(static_cast<Outcome>(*outcome), pieces);
        }
    }
    return std::nullopt;
}

std::optional<Score> OpeningDatabase::exactScore(const Position& pos) const {
    const std::optional<ScoreRange> range = scores(pos);
    if (range && range->lower == range->upper) {
        return range->lower;
    }
    return std::nullopt;
}

size_t OpeningDatabase::size() const {
    size_t total = outcomes_.keys.size();
    for (const Section& section : exactSections_) {
        total += section.keys.size();
    }
    return total;
}

std::vector<OpeningDatabase::Entry> OpeningDatabase::entries(int pieces) const {
    const Section* section = pieces < static_cast<int>(exactSections_.size())
                                 ? &exactSections_[pieces]
                             : pieces == outcomeDepth_ ? &outcomes_
                                                       : nullptr;
    std::vector<Entry> result;
    if (section != nullptr) {
        for (size_t i = 0; i < section->keys.size(); ++i) {
            result.push_back({section->keys[i], section->values[i]});
        }
    }
    return result;
}

std::vector<unsigned char>
OpeningDatabase::serialize(const std::vector<std::vector<std::pair<uint64_t, Score>>>& exact,
                           int outcomeDepth,
                           const std::vector<std::pair<uint64_t, Outcome>>& outcomes) {
    std::vector<unsigned char> body;
    uint64_t entries = 0;
    const auto appendSection = [&](auto rows, auto valueBytes) {
        std::sort(rows.begin(), rows.end());
        appendLittle(body, rows.size(), 4);
        uint64_t previous = 0;
        for (const auto& row : rows) {
            for (uint64_t delta = row.first - previous;; delta >>= 7) {
                const auto low = static_cast<unsigned char>(delta & 0x7f);
                if (delta < 0x80) {
                    body.push_back(low);
                    break;
                }
                body.push_back(low | 0x80);
            }
            previous = row.first;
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
            std::vector<unsigned char> bytes((rows.size() + OutcomesPerByte - 1) / OutcomesPerByte);
            for (size_t i = 0; i < rows.size(); ++i) {
                bytes[i / OutcomesPerByte] |= static_cast<unsigned char>(
                    static_cast<int>(rows[i].second) << (i % OutcomesPerByte * OutcomeBits));
            }
            return bytes;
        });
    }
    std::vector<unsigned char> out(std::begin(Magic), std::end(Magic));
    appendLittle(out, FormatVersion, 2);
    appendLittle(out, exact.size(), 1);
    appendLittle(out, static_cast<uint64_t>(outcomeDepth), 1);
    appendLittle(out, entries, 4);
    appendLittle(out, fnv1a(body), 8);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace stapelino::solver
