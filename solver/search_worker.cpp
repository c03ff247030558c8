// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/search_worker.h"

#include "solver/move_sorter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <iterator>

namespace stapelino::solver {

namespace {

constexpr int Cells = Position::Cells;
constexpr int Width = Position::Width;

// The column a move (a single landing bit) is played in.
int columnOf(Bitboard move) {
    return std::countr_zero(move) / (Position::Height + 1);
}

// Positions searched between two looks at the stop request and the budget:
// a look costs little, but next to nothing is what a position costs. A few
// thousand positions take well under a millisecond.
constexpr uint64_t StopPollMask = (uint64_t{1} << 12) - 1;

// Central columns take part in more fours, so they are tried first; the
// order decides between moves of equal promise. Helper threads take the
// other orders, so that they reach other parts of the tree first.
constexpr std::array<int, Width> ColumnOrders[] = {
    {3, 2, 4, 1, 5, 0, 6}, {3, 4, 2, 5, 1, 6, 0}, {2, 3, 4, 1, 5, 0, 6}, {4, 3, 2, 5, 1, 6, 0}};

// Probes that follow a guess before solve falls back to halving the range:
// enough to settle a right guess, and often one that is off by one.
constexpr int GuidedProbes = 2;

// Searches with fewer pieces than this put off a move that another thread
// is searching (see searchChildren); deeper in the tree the subtrees are
// too small for the look to pay (measured: 20 to 24 alike; 16 slower on 8
// threads, 28 and more slower on 2 and 8).
constexpr int DeferBelow = 22;

} // namespace

// The steps of negamax are its own code, cut apart to be read: each is
// inlined, since a call per step and position would cost more than a
// tenth of the search.

// A position being searched, with its window and what is known of its score.
struct SearchWorker::Node {
    const Position& pos;
    int moves;
    Bitboard next; // the moves that do not lose at once
    int alpha;
    int beta;
    int lower; // the score is known to lie in [lower, upper]
    int upper;
    // The key the table files it under, its own or its mirror image's,
    // and what the table holds there.
    Bitboard mirrorOwn = 0;
    Bitboard mirrorAll = 0;
    Key key = 0;
    bool mirror = false;
    TableEntry entry{};
};

// The children of a node still to search, best first, and the best score
// among those that need no search.
struct SearchWorker::Children {
    Bitboard moveOf[Width];
    Key keyOf[Width];
    int count = 0;
    MoveSorter sorter;
    int best = -Cells;

    Key keyOfMove(Bitboard move) const {
        return keyOf[std::find(moveOf, moveOf + count, move) - moveOf];
    }
};

SearchWorker::SearchWorker(const OpeningDatabase& database, TranspositionTable& table,
                           BusyPositions& busy, int variant)
    : database_(database), table_(table), busy_(busy), variant_(variant) {}

void SearchWorker::begin(const SearchJob& job) {
    job_ = &job;
    budgetEnd_ = nodes_ + std::min(job.budget, UINT64_MAX - nodes_);
    interruption_ = job.stop.stop_requested() ? Interruption::StopRequested : Interruption::None;
}

void SearchWorker::pollLimits() {
    if (job_->stop.stop_requested()) {
        interruption_ = Interruption::StopRequested;
    } else if (nodes_ >= budgetEnd_) {
        interruption_ = Interruption::BudgetSpent;
    }
}

bool SearchWorker::probe(const Position& pos, Score score) {
    if (pos.canWinNext()) {
        return winNowScore(pos.moveCount()) >= score;
    }
    return negamax(pos, score - 1, score) >= score;
}

std::optional<bool> SearchWorker::scoresAtLeast(const Position& pos, Score score,
                                                const SearchJob& job) {
    begin(job);
    return unlessInterrupted(probe(pos, score));
}

std::optional<Outcome> SearchWorker::outcome(const Position& pos, std::optional<Outcome> guess,
                                             Outcome atLeast, const SearchJob& job) {
    begin(job);
    // Known to draw at least, it asks "a win?" alone.
    if (atLeast == Outcome::Win) {
        return Outcome::Win;
    }
    if (atLeast == Outcome::Draw) {
        return unlessInterrupted(probe(pos, 1) ? Outcome::Win : Outcome::Draw);
    }
    // The probe that settles the guess alone goes first. A draw takes both
    // probes; for it and without a guess "a win?" first measured cheaper.
    if (guess == Outcome::Loss) {
        if (!probe(pos, 0)) {
            return unlessInterrupted(Outcome::Loss);
        }
        if (interrupted()) {
            return std::nullopt;
        }
        return unlessInterrupted(probe(pos, 1) ? Outcome::Win : Outcome::Draw);
    }
    if (probe(pos, 1)) {
        return unlessInterrupted(Outcome::Win);
    }
    if (interrupted()) {
        return std::nullopt;
    }
    return unlessInterrupted(probe(pos, 0) ? Outcome::Draw : Outcome::Loss);
}

std::optional<Score> SearchWorker::solve(const Position& pos, std::optional<Score> guess,
                                         Score atLeast, const SearchJob& job) {
    begin(job);
    const int moves = pos.moveCount();
    if (pos.canWinNext()) {
        return winNowScore(moves);
    }
    int lower = std::max(-winNowScore(moves + 1), atLeast);
    int upper = winNowScore(moves);
    if (const std::optional<ScoreRange> stored = database_.scores(pos)) {
        lower = std::max(lower, stored->lower);
        upper = std::min(upper, stored->upper);
    }
    // Null-window probes narrow [lower, upper] until it closes. With a guess
    // the first probes ask "above the guess?" and then step along the bound
    // just found, which settles a right guess in two probes; without one,
    // and after GuidedProbes of them, they halve the range, leaning towards
    // 0 because small scores are common and cheap to refute (MTD(f) with a
    // bisection to fall back on).
    int guidedProbes = guess ? GuidedProbes : 0;
    while (lower < upper) {
        int probe = 0;
        if (guidedProbes > 0) {
            --guidedProbes;
            probe = std::clamp(*guess, lower, upper - 1);
        } else {
            probe = lower + (upper - lower) / 2;
            if (probe <= 0 && lower / 2 < probe) {
                probe = lower / 2;
            } else if (probe >= 0 && upper / 2 > probe) {
                probe = upper / 2;
            }
        }
        const int score = negamax(pos, probe, probe + 1);
        if (interrupted()) {
            return std::nullopt;
        }
        if (score <= probe) {
            upper = score;
            guess = score - 1;
        } else {
            lower = score;
            guess = score;
        }
    }
    return lower;
}

// The score of pos within the window (alpha, beta), fail-soft: a result v
// with alpha < v < beta is the exact score; v <= alpha says the score is at
// most v, v >= beta that it is at least v. Assumes the side to move cannot
// win at once and alpha < beta. Once interrupted, every level returns at
// once without storing: the score it returns is made up, and the callers
// above store nothing either.
int SearchWorker::negamax(const Position& pos, int alpha, int beta) {
    assert(alpha < beta);
    assert(!pos.canWinNext());
    // Step 1: the stop request and the budget, every few thousand positions.
    if ((++nodes_ & StopPollMask) == 0) {
        pollLimits();
    }
    if (interrupted()) {
        return 0;
    }

    // Step 2: the end of the game in sight.
    const int moves = pos.moveCount();
    const Bitboard next = pos.possibleNonLosingMoves();
    if (next == 0) {
        return -winNowScore(moves + 1); // the opponent wins with its next piece
    }
    if (moves >= Cells - 2) {
        return 0; // neither of the last two pieces can win
    }

    // Step 3: the window from the rules and the database. The opponent
    // cannot win with its next piece, nor the side to move with this one:
    // that bounds the score from both sides.
    Node node{pos, moves, next, alpha, beta, -winNowScore(moves + 3), winNowScore(moves + 2)};
    if (const std::optional<ScoreRange> stored = database_.scores(pos)) {
        node.lower = std::max(node.lower, stored->lower);
        node.upper = std::min(node.upper, stored->upper);
    }
    if ((next & (next - 1)) == 0) {
        return searchOnlyMove(node);
    }

    // Step 4: the window from the table.
    if (const std::optional<int> settled = narrowByTable(node)) {
        return *settled;
    }

    // Step 5: the children, best first, and those the table settles.
    Children children;
    if (const std::optional<int> refuted = orderChildren(node, children)) {
        return *refuted;
    }

    // Step 6: searching them, putting off those another thread searches.
    return searchChildren(node, children);
}

// One move left: its child's search is this one's. No entry is read here,
// since waiting for memory costs more time than the few positions an entry
// would save; the result is stored unread, for the look-ahead of the
// position before.
[[gnu::always_inline]] inline int SearchWorker::searchOnlyMove(const Node& node) {
    if (node.lower >= node.beta || node.upper <= node.alpha) {
        return node.lower >= node.beta ? node.lower : node.upper;
    }
    const int low = std::max(node.alpha, node.lower);
    const int high = std::min(node.beta, node.upper);
    Position child(node.pos);
    child.playMove(node.next);
    const int score = -negamax(child, -high, -low);
    if (interrupted()) {
        return 0;
    }
    const int col = columnOf(node.next);
    const TableEntry found{score > low ? score : MinScore - 1, score < high ? score : MaxScore + 1,
                           score > low ? (node.pos.isCanonical() ? col : Width - 1 - col) : -1};
    table_.putAside(node.pos.canonicalKey(), found.encode(), node.moves);
    return score;
}

// Reads the node's entry and narrows its window by it; the score when the
// window closes.
[[gnu::always_inline]] inline std::optional<int> SearchWorker::narrowByTable(Node& node) {
    // Keys add up column by column, and so do their mirror images: the
    // mirrored masks, taken once, give every child's mirrored key too.
    node.mirrorOwn = Position::mirrored(node.pos.sideToMoveMask());
    node.mirrorAll = Position::mirrored(node.pos.occupiedMask());
    const Key ownKey = node.pos.key();
    const Key mirrorKey = node.mirrorOwn + node.mirrorAll;
    node.mirror = mirrorKey < ownKey;
    node.key = node.mirror ? mirrorKey : ownKey;
    node.entry = TableEntry::decode(table_.get(node.key));
    node.lower = std::max(node.lower, node.entry.lower);
    node.upper = std::min(node.upper, node.entry.upper);
    if (node.alpha < node.lower) {
        node.alpha = node.lower;
        if (node.alpha >= node.beta) {
            return node.alpha;
        }
    }
    if (node.beta > node.upper) {
        node.beta = node.upper;
        if (node.alpha >= node.beta) {
            return node.beta;
        }
    }
    return std::nullopt;
}

// Orders the children to search; a child already known to be bad enough
// for the opponent ends the search here without a move: its score.
[[gnu::always_inline]] inline std::optional<int> SearchWorker::orderChildren(const Node& node,
                                                                             Children& children) {
    // The entries are fetched all at once first, since waiting for each in
    // turn would cost more than the whole rest.
    const std::array<int, Width>& order =
        ColumnOrders[static_cast<size_t>(variant_) % std::size(ColumnOrders)];
    for (int i = Width - 1; i >= 0; --i) {
        const int col = order[i];
        if (const Bitboard move = node.next & Position::columnMask(col); move != 0) {
            children.moveOf[children.count] = move;
            // the child's key: its side to move owns all - own, and all | move
            // is occupied
            const Key plain = 2 * node.pos.occupiedMask() - node.pos.sideToMoveMask() + move;
            const Key mirrored =
                2 * node.mirrorAll - node.mirrorOwn + Position::mirroredMove(move, col);
            children.keyOf[children.count] = std::min(plain, mirrored);
            table_.prefetch(children.keyOf[children.count]);
            ++children.count;
        }
    }
    // Scoring the moves first gives the fetches time to arrive. The move
    // that refuted this position before most likely does so again.
    const int tableMove =
        node.entry.col >= 0 && node.mirror ? Width - 1 - node.entry.col : node.entry.col;
    int moveScore[Width];
    for (int i = 0; i < children.count; ++i) {
        const Bitboard move = children.moveOf[i];
        moveScore[i] = columnOf(move) == tableMove ? Cells : node.pos.moveScore(move);
    }
    for (int i = 0; i < children.count; ++i) {
        const TableEntry child = TableEntry::decode(table_.get(children.keyOf[i]));
        if (-child.upper >= node.beta) {
            return -child.upper;
        }
        // A child known to be good enough for the opponent needs no search:
        // its bound is all a fail-low could tell of it.
        if (-child.lower <= node.alpha) {
            children.best = std::max(children.best, -child.lower);
            continue;
        }
        children.sorter.add(children.moveOf[i], moveScore[i]);
    }
    return std::nullopt;
}

// Searches the children best first and stores what they prove. Fail-soft:
// the best score found is returned even outside the window, so that a probe
// bounds the score as tightly as it can.
[[gnu::always_inline]] inline int SearchWorker::searchChildren(Node& node, Children& children) {
    // The deferral of ABDADA (Weill 1996), after the "young brothers wait"
    // concept: while other threads work on the same question, the first
    // move is searched at once, and a later one whose position one of them
    // is searching right now is put off to the end, by when its result may
    // wait in the table; so the threads share out the moves instead of all
    // searching the same. Unlike ABDADA, the marks are kept beside the
    // table (BusyPositions) rather than in its entries, only near the root,
    // and a put-off move is searched once the others of the same node are.
    const bool mayDefer = node.moves < DeferBelow && job_->threadsOnIt != nullptr &&
                          job_->threadsOnIt->load(std::memory_order_relaxed) > 1;
    Bitboard deferred[Width];
    int deferCount = 0;
    // The score of move, or nothing when it is put off.
    const auto search = [&](Bitboard move, bool mayPutOff) -> std::optional<int> {
        Position child(node.pos);
        child.playMove(move);
        if (!mayDefer) {
            return -negamax(child, -node.beta, -node.alpha);
        }
        const Key childKey = children.keyOfMove(move);
        if (mayPutOff && busy_.contains(childKey)) {
            deferred[deferCount++] = move;
            return std::nullopt;
        }
        std::atomic<Key>* slot = busy_.enter(childKey);
        const int score = -negamax(child, -node.beta, -node.alpha);
        BusyPositions::leave(slot, childKey);
        return score;
    };
    // Takes the score of move in; true on a cut-off, stored.
    const auto cuts = [&](Bitboard move, int score) {
        if (score >= node.beta) {
            const int col = columnOf(move);
            node.entry.lower = score;
            node.entry.col = node.mirror ? Width - 1 - col : col;
            table_.put(node.key, node.entry.encode(), node.moves);
            return true;
        }
        children.best = std::max(children.best, score);
        node.alpha = std::max(node.alpha, score);
        return false;
    };
    bool firstMove = true;
    while (const Bitboard move = children.sorter.next()) {
        const std::optional<int> score = search(move, !firstMove);
        firstMove = false;
        if (interrupted()) {
            return 0;
        }
        if (score && cuts(move, *score)) {
            return *score;
        }
    }
    for (int i = 0; i < deferCount; ++i) {
        const int score = *search(deferred[i], false);
        if (interrupted()) {
            return 0;
        }
        if (cuts(deferred[i], score)) {
            return score;
        }
    }
    node.entry.upper = children.best;
    table_.put(node.key, node.entry.encode(), node.moves);
    return children.best;
}

} // namespace stapelino::solver
