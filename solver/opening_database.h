// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"
#include "solver/value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace stapelino::solver {

// What perfect play makes of the opening, where the search alone needs
// seconds to minutes: the exact score of every position with up to
// exactDepth() pieces, and the outcome of every position with
// outcomeDepth() pieces in which nobody has won and the side to move has no
// four at once (keepsOutcomeOf). The search asks it inside the tree, also
// one piece further, where the outcomes before a position bound it.
//
// A position and its mirror image share one entry, under the canonical key.
//
// File (integers little-endian):
//   "STAPELDB"           magic, 8 bytes
//   u16 version          FormatVersion
//   u8  exact sections   exactDepth() + 1; 0 when there are no exact scores
//   u8  outcome depth    0 when there are no outcomes
//   u32 entries          in all sections
//   u64 checksum         FNV-1a over everything after the header
//   sections             one per piece count 0..exactDepth(), then the
//                        outcomes; each: u32 count, the keys sorted, each
//                        as the difference to the one before in LEB128,
//                        then the values: a signed byte per score, or four
//                        outcomes per byte (2 bits each: 0 loss, 1 draw,
//                        2 win), lowest bits first
class OpeningDatabase {
  public:
    static constexpr uint16_t FormatVersion = 1;

    // No entries: every question goes to the search.
    OpeningDatabase() = default;
    static const OpeningDatabase& none();

    // The database built into the program, checked when first used; empty
    // when the check fails (builtInError() tells why, as load).
    static const OpeningDatabase& builtIn();
    static const std::string& builtInError();

    // Reads a database from the bytes of a file, checked as a whole before
    // any entry is used. On failure returns what is wrong in a few words
    // ("truncated", "damaged (...)") and leaves this database empty.
    std::string load(std::span<const unsigned char> bytes);

    // Where a deeper database is looked for when none is named:
    // $XDG_DATA_HOME/stapelino/opening-database.bin, by default
    // ~/.local/share/stapelino/opening-database.bin; empty without a home.
    static std::string defaultPath();

    // The largest file loadFile reads: far above any database this program
    // makes (the built-in one takes about 4 MB), low enough that a wrong file
    // costs no noticeable memory or time.
    static constexpr size_t MaxFileBytes = size_t{64} << 20;

    // Reads the file at `path`; what is wrong on failure, as load. Anything
    // but a regular file (a FIFO, a device) and a file over MaxFileBytes are
    // refused before a byte is read; the magic and version are checked
    // before the rest is read.
    std::string loadFile(const std::string& path);

    // The scores pos can have by what is stored: the exact score, or the
    // range of its outcome; one piece past the outcomes, the least the
    // positions before it leave (boundOfNext); nothing when nothing is
    // stored. Assumes nobody has won.
    std::optional<ScoreRange> scores(const Position& pos) const {
        if ((askedPieces_ >> pos.moveCount() & 1) == 0) {
            return std::nullopt;
        }
        return lookUp(pos);
    }

    // Whether an outcome section keeps pos: nobody has won and the side to
    // move cannot win at once, which costs nothing to see. A position where
    // it must block a four is kept: the block leads past the section, where
    // the search alone would need the time the section is there to save.
    static bool keepsOutcomeOf(const Position& pos) {
        return !pos.opponentHasFour() && !pos.canWinNext();
    }

    // The stored exact score of pos, if any.
    std::optional<Score> exactScore(const Position& pos) const;

    // -1 when there are no exact scores; 0 or more: every position with
    // at most this many pieces has one.
    int exactDepth() const { return static_cast<int>(exactSections_.size()) - 1; }
    // 0 when there are no outcomes.
    int outcomeDepth() const { return outcomeDepth_; }
    size_t size() const;

    // The stored entries, for checking them, keys ascending: the exact
    // scores of the positions of `pieces` pieces (none above exactDepth()),
    // and the outcomes of the positions of outcomeDepth() pieces.
    struct ExactEntry {
        Key key;
        Score score;
    };
    struct OutcomeEntry {
        Key key;
        Outcome outcome;
    };
    std::vector<ExactEntry> exactEntries(int pieces) const;
    std::vector<OutcomeEntry> outcomeEntries() const;

    // The bytes of a database file. `exact[p]` holds the canonical keys and
    // scores of every position with p pieces, `outcomes` those of the
    // positions of `outcomeDepth` pieces; any order, no key twice.
    static std::vector<unsigned char>
    serialize(const std::vector<std::vector<std::pair<Key, Score>>>& exact, int outcomeDepth,
              const std::vector<std::pair<Key, Outcome>>& outcomes);

  private:
    // The keys of one piece count and their values: scores, each of which
    // fits a byte, or outcomes.
    template <typename Value> struct Section {
        std::vector<Key> keys; // ascending
        std::vector<Value> values;
    };
    using ScoreSection = Section<int8_t>;
    using OutcomeSection = Section<Outcome>;

    std::optional<ScoreRange> lookUp(const Position& pos) const;
    // The side to move in pos, of outcomeDepth() + 1 pieces, does at least
    // as well as the last mover's outcome before its piece in any column
    // lets it: that piece was one of the last mover's choices there.
    std::optional<ScoreRange> boundOfNext(const Position& pos) const;
    template <typename Value>
    static std::optional<Value> find(const Section<Value>& section, Key key);

    std::vector<ScoreSection> exactSections_; // by piece count
    OutcomeSection outcomes_;
    int outcomeDepth_ = 0;
    uint64_t askedPieces_ = 0; // bit p: what is stored may tell of positions with p pieces
};

} // namespace stapelino::solver
