// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/database_fault.h"
#include "solver/database_format.h"
#include "solver/position.h"
#include "solver/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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
// The entries are looked up where they lie in the file's bytes
// (solver/database_format.h), never decoded as a whole.
class OpeningDatabase {
  public:
    // No entries: every question goes to the search.
    OpeningDatabase() = default;
    static const OpeningDatabase& none();

    // The database built into the program. Its bytes were checked in full
    // when they were made and when the program was built, so only their
    // header and the tables of their sections are read here; empty when
    // those are wrong (builtInRefusal() tells why).
    static const OpeningDatabase& builtIn();
    static const std::optional<DatabaseRefusal>& builtInRefusal();

    // Takes the bytes of a database file and checks its header, the tables
    // of its sections and its checksum, without decoding a key. On failure
    // returns why and leaves this database empty.
    [[nodiscard]] std::optional<DatabaseRefusal> load(std::vector<unsigned char> bytes);

    // The full check of every entry (checkDatabaseEntries): what a file
    // whose checksum matches may still get wrong. Why it fails, or nothing.
    [[nodiscard]] std::optional<DatabaseRefusal> checkEntries() const {
        return checkDatabaseEntries(layout_);
    }

    // The scores pos can have by what is stored: the exact score, or the
    // range of its outcome; one piece past the outcomes, the least the
    // positions before it leave (boundOfNext); nothing when nothing is
    // stored. Assumes nobody has won.
    [[nodiscard]] std::optional<ScoreRange> scores(const Position& pos) const {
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
    [[nodiscard]] std::optional<Score> exactScore(const Position& pos) const;

    // -1 when there are no exact scores; 0 or more: every position with
    // at most this many pieces has one.
    int exactDepth() const { return static_cast<int>(layout_.exact.size()) - 1; }
    // 0 when there are no outcomes.
    int outcomeDepth() const { return layout_.outcomes ? layout_.outcomes->pieces() : 0; }
    size_t size() const { return layout_.entries; }
    // The number of entries of `pieces` pieces.
    size_t sizeOf(int pieces) const;

    // The stored entries, for checking them, keys ascending: the exact
    // scores of the positions of `pieces` pieces (none above exactDepth()),
    // and the outcomes of the positions of outcomeDepth() pieces. Decoded
    // on each call.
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

  private:
    // Takes bytes that outlive the database, checked as load does but for
    // the checksum.
    [[nodiscard]] std::optional<DatabaseRefusal> inPlace(std::span<const unsigned char> bytes);

    std::optional<ScoreRange> lookUp(const Position& pos) const;
    // The side to move in pos, of outcomeDepth() + 1 pieces, does at least
    // as well as the last mover's outcome before its piece in any column
    // lets it: that piece was one of the last mover's choices there.
    std::optional<ScoreRange> boundOfNext(const Position& pos) const;
    std::optional<Outcome> storedOutcome(Key key) const;

    // The bytes when the database owns them; shared by copies, so that the
    // layout's views stay valid.
    std::shared_ptr<const std::vector<unsigned char>> owned_;
    DatabaseLayout layout_;
    uint64_t askedPieces_ = 0; // bit p: what is stored may tell of positions with p pieces
};

} // namespace stapelino::solver
