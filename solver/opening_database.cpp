// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/opening_database.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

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
    size_t remaining() const { return bytes_.size() - at_; }

  private:
    std::span<const unsigned char> bytes_;
    size_t at_ = 0;
};

// The scores a position of `pieces` pieces can have at all.
bool isPossibleScore(int score, int pieces) {
    return score >= scoresOf(Outcome::Loss, pieces).lower &&
           score <= scoresOf(Outcome::Win, pieces).upper;
}

// The one reading of a stored value: that of entry i among a section's
// value bytes, a signed byte per score or two bits per outcome (lowest bits
// first); nothing when no position of `pieces` pieces can have it.
template <typename Value>
std::optional<Value> decodeValue(std::span<const unsigned char> values, size_t i, int pieces) {
    if constexpr (std::is_same_v<Value, Outcome>) {
        const int number = values[i / OutcomesPerByte] >> (i % OutcomesPerByte * OutcomeBits) &
                           ((1 << OutcomeBits) - 1);
        if (number > static_cast<int>(Outcome::Win)) {
            return std::nullopt;
        }
        return static_cast<Outcome>(number);
    } else {
        const auto score = static_cast<int8_t>(values[i]);
        if (!isPossibleScore(score, pieces)) {
            return std::nullopt;
        }
        return score;
    }
}

// A key of a position that may stand in a section of `pieces` pieces: a
// real position in its canonical orientation, nobody has won, and for the
// outcomes one that section keeps.
bool isStorableKey(Key key, int pieces, bool outcomes) {
    const std::optional<Position> pos = Position::fromKey(key);
    if (!pos || pos->moveCount() != pieces || pos->canonicalKey() != key ||
        pos->opponentHasFour()) {
        return false;
    }
    return !outcomes || OpeningDatabase::keepsOutcomeOf(*pos);
}

// What is wrong with the start of a file, its magic and version, told
// before anything else of it is looked at; empty when they are right.
std::string headerError(std::span<const unsigned char> bytes) {
    if (bytes.empty()) {
        return "empty";
    }
    if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
        return "not an opening database";
    }
    if (bytes.size() < sizeof Magic + 2) {
        return "truncated";
    }
    const unsigned version = bytes[sizeof Magic] | unsigned{bytes[sizeof Magic + 1]} << 8;
    if (version != OpeningDatabase::FormatVersion) {
        return "format version " + std::to_string(version) + ", this program reads " +
               std::to_string(OpeningDatabase::FormatVersion);
    }
    return {};
}

// Reads up to `size` bytes into `out` from `fd`, going on after short reads
// and interruptions; false with errno set when a read fails.
bool readUpTo(int fd, size_t size, std::vector<unsigned char>& out) {
    const size_t start = out.size();
    out.resize(start + size);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, out.data() + start + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    out.resize(start + got);
    return true;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

} // namespace

const OpeningDatabase& OpeningDatabase::none() {
    static const OpeningDatabase empty;
    return empty;
}

std::string OpeningDatabase::load(std::span<const unsigned char> bytes) {
    *this = OpeningDatabase();
    std::string error = [&]() -> std::string {
        if (std::string e = headerError(bytes); !e.empty()) {
            return e;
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
        if (fnv1a(bytes.subspan(HeaderSize)) != checksum) {
            return "damaged (its checksum does not match)";
        }
        if (exactCount > Position::Cells ||
            (outcomeDepth != 0 && (outcomeDepth < exactCount || outcomeDepth > Position::Cells))) {
            return "damaged (its depths are impossible)";
        }
        // Every entry takes a byte at least: a count beyond the bytes there
        // are is refused before any room is made for it.
        if (entries > reader.remaining()) {
            return "damaged (more entries than its bytes can hold)";
        }
        uint64_t counted = 0;
        const auto readSection = [&]<typename Value>(int pieces,
                                                     Section<Value>& section) -> std::string {
            constexpr bool outcomes = std::is_same_v<Value, Outcome>;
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
            if (count > reader.remaining()) {
                return "damaged (more entries than its bytes can hold" + where + ")";
            }
            section.keys.reserve(count);
            Key key = 0;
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
                const std::optional<Value> value = decodeValue<Value>(values, i, pieces);
                if (!value) {
                    return std::string("damaged (") +
                           (outcomes ? "an unknown outcome" : "an impossible score") + where + ")";
                }
                section.values.push_back(*value);
            }
            askedPieces_ |= uint64_t{1} << pieces;
            return {};
        };
        exactSections_.resize(exactCount);
        for (int pieces = 0; pieces < static_cast<int>(exactCount); ++pieces) {
            if (std::string e = readSection(pieces, exactSections_[pieces]); !e.empty()) {
                return e;
            }
        }
        if (outcomeDepth != 0) {
            outcomeDepth_ = static_cast<int>(outcomeDepth);
            if (std::string e = readSection(outcomeDepth_, outcomes_); !e.empty()) {
                return e;
            }
            if (outcomeDepth_ < Position::Cells) {
                askedPieces_ |= uint64_t{1} << (outcomeDepth_ + 1);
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
    *this = OpeningDatabase();
    // Without blocking, so that a FIFO is refused below instead of waited on;
    // the descriptor is what gets checked, not the name, which may change.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        return std::strerror(errno);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        return std::strerror(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return "is a directory";
    }
    if (!S_ISREG(info.st_mode)) {
        return "not a regular file";
    }
    if (info.st_size > static_cast<off_t>(MaxFileBytes)) {
        return "larger than " + std::to_string(MaxFileBytes >> 20) +
               " MiB, far more than any opening database";
    }
    const auto size = static_cast<size_t>(info.st_size);
    const auto readFailure = [] {
        return "cannot be read (" + std::string(std::strerror(errno)) + ")";
    };
    std::vector<unsigned char> bytes;
    if (!readUpTo(file.fd, std::min(size, HeaderSize), bytes)) {
        return readFailure();
    }
    if (size > HeaderSize) {
        if (std::string error = headerError(bytes); !error.empty()) {
            return error;
        }
        // One byte past the size, to see a file that grew meanwhile.
        if (!readUpTo(file.fd, size - HeaderSize + 1, bytes)) {
            return readFailure();
        }
        if (bytes.size() > size) {
            return "changed while it was read";
        }
    }
    return load(bytes);
}

template <typename Value>
std::optional<Value> OpeningDatabase::find(const Section<Value>& section, Key key) {
    const auto it = std::lower_bound(section.keys.begin(), section.keys.end(), key);
    if (it == section.keys.end() || *it != key) {
        return std::nullopt;
    }
    return section.values[static_cast<size_t>(it - section.keys.begin())];
}

std::optional<ScoreRange> OpeningDatabase::lookUp(const Position& pos) const {
    const int pieces = pos.moveCount();
    const Key key = pos.canonicalKey();
    if (pieces < static_cast<int>(exactSections_.size())) {
        if (const auto score = find(exactSections_[pieces], key)) {
            return ScoreRange{*score, *score};
        }
        return std::nullopt;
    }
    if (pieces == outcomeDepth_) {
        if (const auto outcome = find(outcomes_, key)) {
            return scoresOf(*outcome, pieces);
        }
    }
    if (pieces == outcomeDepth_ + 1) {
        return boundOfNext(pos);
    }
    return std::nullopt;
}

std::optional<ScoreRange> OpeningDatabase::boundOfNext(const Position& pos) const {
    const Bitboard occupied = pos.occupiedMask();
    const Bitboard lastMover = occupied ^ pos.sideToMoveMask();
    Outcome atLeast = Outcome::Loss;
    for (int col = 0; col < Position::Width && atLeast != Outcome::Win; ++col) {
        const Bitboard column = occupied & Position::columnMask(col);
        const Bitboard top = column == 0 ? 0 : Bitboard{1} << (std::bit_width(column) - 1);
        if ((top & lastMover) == 0) {
            continue;
        }
        const Position before(lastMover ^ top, occupied ^ top);
        if (const std::optional<Outcome> outcome = find(outcomes_, before.canonicalKey())) {
            atLeast = std::max(atLeast, opposite(*outcome));
        }
    }
    if (atLeast == Outcome::Loss) {
        return std::nullopt;
    }
    const int pieces = pos.moveCount();
    return ScoreRange{scoresOf(atLeast, pieces).lower, scoresOf(Outcome::Win, pieces).upper};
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
    for (const ScoreSection& section : exactSections_) {
        total += section.keys.size();
    }
    return total;
}

std::vector<OpeningDatabase::ExactEntry> OpeningDatabase::exactEntries(int pieces) const {
    std::vector<ExactEntry> result;
    if (pieces >= 0 && pieces < static_cast<int>(exactSections_.size())) {
        const ScoreSection& section = exactSections_[static_cast<size_t>(pieces)];
        for (size_t i = 0; i < section.keys.size(); ++i) {
            result.push_back({section.keys[i], section.values[i]});
        }
    }
    return result;
}

std::vector<OpeningDatabase::OutcomeEntry> OpeningDatabase::outcomeEntries() const {
    std::vector<OutcomeEntry> result;
    for (size_t i = 0; i < outcomes_.keys.size(); ++i) {
        result.push_back({outcomes_.keys[i], outcomes_.values[i]});
    }
    return result;
}

std::vector<unsigned char>
OpeningDatabase::serialize(const std::vector<std::vector<std::pair<Key, Score>>>& exact,
                           int outcomeDepth, const std::vector<std::pair<Key, Outcome>>& outcomes) {
    std::vector<unsigned char> body;
    uint64_t entries = 0;
    const auto appendSection = [&](auto rows, auto valueBytes) {
        std::sort(rows.begin(), rows.end());
        appendLittle(body, rows.size(), 4);
        Key previous = 0;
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
