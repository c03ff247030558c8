// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/opening_database.h"

#include <algorithm>
#include <bit>

namespace stapelino::solver {

// Answers questions about positions from a database held as a layout over raw bytes. inPlace
// builds the layout on borrowed bytes, and load checks a file's bytes, calls inPlace and then
// keeps them. lookUp chooses by piece count between an exact section, the outcome section and a
// bound that boundOfNext derives from positions one move earlier. Keys are canonical throughout,
// so a position has to be converted before it is searched for.
const OpeningDatabase& OpeningDatabase::none() {
    static const OpeningDatabase empty;
    return empty;
}

// Keeps views into bytes and no copy, so the caller must keep them alive as long as this database.
// After a refusal the database is empty.
std::optional<DatabaseRefusal> OpeningDatabase::inPlace(std::span<const unsigned char> bytes) {
    *this = OpeningDatabase();
    DatabaseLayout layout;
    if (std::optional<DatabaseRefusal> refused = readDatabaseLayout(bytes, layout)) {
        return refused;
    }
    layout_ = std::move(layout);
    for (const DatabaseSection& section : layout_.exact) {
        askedPieces_ |= uint64_t{1} << section.pieces();
    }
    if (layout_.outcomes) {
        const int depth = layout_.outcomes->pieces();
        askedPieces_ |= uint64_t{1} << depth;
        // Positions one piece past the outcome depth can be answered too, through boundOfNext,
        // unless the board is already full. Exact sections 0 to 8 with outcomes at 9 set bits 0 to
        // 10.
        if (depth < Position::Cells) {
            askedPieces_ |= uint64_t{1} << (depth + 1);
        }
    }
    return std::nullopt;
}

std::optional<DatabaseRefusal> OpeningDatabase::load(std::vector<unsigned char> bytes) {
    *this = OpeningDatabase();
    auto owned = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
    // The layout first: a file of another kind is told as such, not as damaged.
    if (std::optional<DatabaseRefusal> refused = checkDatabaseStart(*owned)) {
        return refused;
    }
    // Bytes too short for a header skip this test, so that inPlace refuses them as truncated.
    if (owned->size() >= DatabaseHeaderBytes && !checkDatabaseChecksum(*owned)) {
        DatabaseRefusal refusal;
        refusal.fault = DatabaseFault::ChecksumMismatch;
        return refusal;
    }
    if (std::optional<DatabaseRefusal> refused = inPlace(*owned)) {
        return refused;
    }
    // This comes last because inPlace resets the whole object. Moving the shared pointer leaves
    // the bytes where they are, so the layout's views stay valid.
    owned_ = std::move(owned);
    return std::nullopt;
}

// Dereferences the outcome section without a test; callers must have made sure there is one, as
// lookUp does.
std::optional<Outcome> OpeningDatabase::storedOutcome(Key key) const {
    if (const std::optional<size_t> i = layout_.outcomes->find(key)) {
        return layout_.outcomes->outcomeAt(*i);
    }
    return std::nullopt;
}

std::optional<ScoreRange> OpeningDatabase::lookUp(const Position& pos) const {
    const int pieces = pos.moveCount();
    const Key key = pos.canonicalKey();
    // A miss here is final, since the outcome section always lies at a higher piece count than the
    // exact ones.
    if (pieces < static_cast<int>(layout_.exact.size())) {
        const DatabaseSection& section = layout_.exact[static_cast<size_t>(pieces)];
        if (const std::optional<size_t> i = section.find(key)) {
            if (const std::optional<Score> score = section.scoreAt(*i)) {
                return ScoreRange{*score, *score};
            }
        }
        return std::nullopt;
    }
    if (layout_.outcomes && pieces == outcomeDepth()) {
        if (const std::optional<Outcome> outcome = storedOutcome(key)) {
            return scoresOf(*outcome, pieces);
        }
    }
    if (layout_.outcomes && pieces == outcomeDepth() + 1) {
        return boundOfNext(pos);
    }
    return std::nullopt;
}

// Takes back each piece the last mover could have just played and looks up the position before it.
// A stored loss for the last mover means every move there loses, so pos is won; a stored draw
// means pos is at least a draw. A stored win tells nothing, as the move may have given it away.
std::optional<ScoreRange> OpeningDatabase::boundOfNext(const Position& pos) const {
    const Bitboard occupied = pos.occupiedMask();
    const Bitboard lastMover = occupied ^ pos.sideToMoveMask();
    Outcome atLeast = Outcome::Loss;
    for (int col = 0; col < Position::Width && atLeast != Outcome::Win; ++col) {
        const Bitboard column = occupied & Position::columnMask(col);
        // The highest set bit is the column's top piece: bits 0111 have width 3, so top is 0100.
        // An empty column gives 0 and is skipped, as is a top piece of the side to move.
        const Bitboard top = column == 0 ? 0 : Bitboard{1} << (std::bit_width(column) - 1);
        if ((top & lastMover) == 0) {
            continue;
        }
        const Position before(lastMover ^ top, occupied ^ top);
        if (const std::optional<Outcome> outcome = storedOutcome(before.canonicalKey())) {
            atLeast = std::max(atLeast, opposite(*outcome));
        }
    }
    // At least a loss is true of any position, so no range is given.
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

size_t OpeningDatabase::sizeOf(int pieces) const {
    if (pieces >= 0 && pieces < static_cast<int>(layout_.exact.size())) {
        return layout_.exact[static_cast<size_t>(pieces)].size();
    }
    return pieces == outcomeDepth() && layout_.outcomes ? layout_.outcomes->size() : 0;
}

std::vector<OpeningDatabase::ExactEntry> OpeningDatabase::exactEntries(int pieces) const {
    std::vector<ExactEntry> result;
    if (pieces >= 0 && pieces < static_cast<int>(layout_.exact.size())) {
        const DatabaseSection& section = layout_.exact[static_cast<size_t>(pieces)];
        result.reserve(section.size());
        // A fault stops the list short; checkEntries tells it.
        (void)section.forEachKey([&](size_t i, Key key) {
            // Entries with an impossible value are left out, so the list can be shorter than
            // sizeOf(pieces).
            if (const std::optional<Score> score = section.scoreAt(i)) {
                result.push_back({key, *score});
            }
        });
    }
    return result;
}

std::vector<OpeningDatabase::OutcomeEntry> OpeningDatabase::outcomeEntries() const {
    std::vector<OutcomeEntry> result;
    if (layout_.outcomes) {
        const DatabaseSection& section = *layout_.outcomes;
        result.reserve(section.size());
        (void)section.forEachKey([&](size_t i, Key key) {
            if (const std::optional<Outcome> outcome = section.outcomeAt(i)) {
                result.push_back({key, *outcome});
            }
        });
    }
    return result;
}

} // namespace stapelino::solver
