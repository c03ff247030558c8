// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/solver.h"

#include "solver/move_sorter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cassert>
#include <mutex>
#include <thread>

namespace stapelino::solver {

namespace {

constexpr int Cells = Position::Cells;

// Table entries keep both bounds of a position, since the null-window
// probes of one solve meet the same positions from both sides: bits 0..5
// hold the lower bound, bits 6..11 the upper bound, each as score - MinScore
// + 1 with 0 for none; bits 12..14 hold 1 + the column of the move that
// reached the lower bound, 0 for none. The column is that of the position
// the key stands for, which may be the mirror image. An entry is never 0.
constexpr int BoundBits = 6;
constexpr uint16_t BoundMask = (1 << BoundBits) - 1;

struct TableBounds {
    int lower; // MinScore - 1 when unknown
    int upper; // MaxScore + 1 when unknown
    int col;   // -1 when unknown
};

TableBounds decode(uint16_t bits) {
    const int lower = bits & BoundMask;
    const int upper = (bits >> BoundBits) & BoundMask;
    return {lower == 0 ? MinScore - 1 : lower + MinScore - 1,
            upper == 0 ? MaxScore + 1 : upper + MinScore - 1, (bits >> 2 * BoundBits) - 1};
}

uint16_t encode(const TableBounds& e) {
    const int lower = e.lower < MinScore ? 0 : std::min(e.lower, MaxScore) - MinScore + 1;
    const int upper = e.upper > MaxScore ? 0 : std::max(e.upper, MinScore) - MinScore + 1;
    return static_cast<uint16_t>(lower | (upper << BoundBits) | ((e.col + 1) << 2 * BoundBits));
}

// The column a move (a single landing bit) is played in.
int columnOf(Bitboard move) {
    return std::countr_zero(move) / (Position::Height + 1);
}

// Positions searched between two looks at the stop request: a look costs
// little, but next to nothing is what a position costs. A few thousand
// positions take well under a millisecond.
constexpr uint64_t StopPollMask = (uint64_t{1} << 12) - 1;

// Central columns take part in more fours, so they are tried first; the
// order decides between moves of equal promise. Helper threads take the
// other orders, so that they reach other parts of the tree first.
constexpr std::array<int, Position::Width> ColumnOrders[] = {
    {3, 2, 4, 1, 5, 0, 6}, {3, 4, 2, 5, 1, 6, 0}, {2, 3, 4, 1, 5, 0, 6}, {4, 3, 2, 5, 1, 6, 0}};

// Probes that follow a guess before solveNear falls back to halving the
// range: enough to settle a right guess, and often one that is off by one.
constexpr int GuidedProbes = 2;

// Searches with fewer pieces than this put off a move that another thread
// is searching (see BusyPositions); deeper in the tree the subtrees are too
// small for the look to pay (measured: 20 to 24 alike; 16 slower on 8
// threads, 28 and more slower on 2 and 8).
constexpr int DeferBelow = 22;

} // namespace

// The positions some thread of a question is searching right now, by a
// hash of their keys, a key per slot. When two keys meet in a slot the
// later wins; a wrong answer only changes the order of the moves.
class Solver::BusyPositions {
  public:
    // Marks key as being searched; returns the slot to free once done.
    std::atomic<Key>* enter(Key key) {
        std::atomic<Key>& slot = slotOf(key);
        slot.store(key, std::memory_order_relaxed);
        return &slot;
    }
    static void leave(std::atomic<Key>* slot, Key key) {
        Key expected = key;
        slot->compare_exchange_strong(expected, 0, std::memory_order_relaxed);
    }
    bool contains(Key key) { return slotOf(key).load(std::memory_order_relaxed) == key; }

  private:
    static constexpr int Bits = 14; // 128 KiB, far more than the positions searched at once
    std::atomic<Key>& slotOf(Key key) { return slots_[(key * 0x9E3779B97F4A7C15) >> (64 - Bits)]; }
    std::array<std::atomic<Key>, size_t{1} << Bits> slots_{};
};

Solver::Solver(const OpeningDatabase& database, uint64_t tableSlots, int threads)
    : Solver(database, std::make_shared<TranspositionTable>(tableSlots), nullptr, 0) {
    setThreads(threads);
}

Solver::Solver(const OpeningDatabase& database, std::shared_ptr<TranspositionTable> table,
               std::shared_ptr<BusyPositions> busy, int variant)
    : database_(database), table_(std::move(table)), busy_(std::move(busy)), variant_(variant) {}

Solver::~Solver() = default;

void Solver::setThreads(int threads) {
    helpers_.resize(static_cast<size_t>(std::max(threads, 1) - 1));
    if (!helpers_.empty() && !busy_) {
        busy_ = std::make_shared<BusyPositions>();
    }
    for (size_t i = 0; i < helpers_.size(); ++i) {
        if (!helpers_[i]) {
            helpers_[i].reset(new Solver(database_, table_, busy_, static_cast<int>(i) + 1));
        }
    }
}

uint64_t Solver::nodeCount() const {
    uint64_t nodes = nodes_;
    for (const std::unique_ptr<Solver>& helper : helpers_) {
        nodes += helper->nodes_;
    }
    return nodes;
}

void Solver::reset() {
    table_->clear();
    nodes_ = 0;
    for (const std::unique_ptr<Solver>& helper : helpers_) {
        helper->nodes_ = 0;
    }
}

std::vector<std::optional<int>> Solver::share(size_t jobs,
                                              const std::function<int(Solver&, size_t)>& ask) {
    std::vector<std::optional<int>> answers(jobs);
    std::vector<std::stop_source> jobStops(jobs);
    std::mutex mutex; // guards answers
    // The caller's stop request ends every job.
    const std::stop_token callerStop = stop_;
    const std::stop_callback forward(callerStop, [&] {
        for (std::stop_source& jobStop : jobStops) {
            jobStop.request_stop();
        }
    });
    std::atomic<size_t> nextJob{0};
    std::vector<std::atomic<int>> jobThreads(jobs); // the threads on each job now
    const auto work = [&](Solver& solver) {
        while (!callerStop.stop_requested()) {
            size_t job = nextJob++;
            if (job >= jobs) {
                // Nothing left to start: help with the first job still running.
                const std::lock_guard lock(mutex);
                job = static_cast<size_t>(std::find(answers.begin(), answers.end(), std::nullopt) -
                                          answers.begin());
                if (job == jobs) {
                    return;
                }
            }
            solver.stop_ = jobStops[job].get_token();
            solver.jobThreads_ = &jobThreads[job];
            ++jobThreads[job];
            const int answer = ask(solver, job);
            --jobThreads[job];
            solver.jobThreads_ = nullptr;
            if (!solver.stopped_) {
                const std::lock_guard lock(mutex);
                if (!answers[job]) {
                    answers[job] = answer;
                }
                jobStops[job].request_stop(); // the others on this job may leave it
            }
        }
    };
    sharing_ = true;
    {
        std::vector<std::jthread> threads;
        for (const std::unique_ptr<Solver>& helper : helpers_) {
            threads.emplace_back(work, std::ref(*helper));
        }
        work(*this);
    }
    sharing_ = false;
    stop_ = callerStop;
    stopped_ = std::find(answers.begin(), answers.end(), std::nullopt) != answers.end();
    return answers;
}

int Solver::shareOne(const std::function<int(Solver&)>& ask) {
    if (helpers_.empty() || sharing_) {
        return ask(*this);
    }
    if (const std::optional<int> answer = aloneFirst([&] { return ask(*this); })) {
        return *answer;
    }
    return share(1, [&](Solver& solver, size_t) { return ask(solver); }).front().value_or(0);
}

std::optional<int> Solver::aloneFirst(const std::function<int()>& ask) {
    aloneUntil_ = nodes_ + AloneNodes;
    const int answer = ask();
    aloneUntil_ = UINT64_MAX;
    if (stopped_ && !stop_.stop_requested()) {
        return std::nullopt; // too long alone: the threads take over
    }
    return answer;
}

std::optional<ScoreRange> Solver::knownScores(const Position& pos) const {
    if (const std::optional<ScoreRange> stored = database_.scores(pos)) {
        return stored;
    }
    if (pos.canWinNext()) {
        const Score score = winNowScore(pos.moveCount());
        return ScoreRange{score, score};
    }
    return std::nullopt;
}

std::optional<Outcome> Solver::knownOutcome(const Position& pos) const {
    if (const std::optional<ScoreRange> known = knownScores(pos);
        known && outcomeOfScore(known->lower) == outcomeOfScore(known->upper)) {
        return outcomeOfScore(known->lower);
    }
    return std::nullopt;
}

template <typename Answer, typename Search>
std::vector<std::optional<Answer>>
Solver::answerEach(const std::vector<Position>& positions,
                   const std::vector<std::optional<Answer>>& known, std::optional<Answer> guess,
                   const Search& search) {
    std::atomic<std::optional<Answer>> last = guess;
    const auto ask = [&](Solver& solver, size_t job) {
        const Answer answer =
            known[job] ? *known[job] : search(solver, positions[job], last.load());
        if (known[job] || !solver.stopped_) {
            last = answer;
        }
        return static_cast<int>(answer);
    };
    std::vector<std::optional<Answer>> answers = known;
    beginSearch();
    // Alone first, as long as the questions take few positions of search.
    size_t done = 0;
    while (done < answers.size() && !stopped_) {
        const std::optional<int> answer = helpers_.empty() || answers[done]
                                              ? ask(*this, done)
                                              : aloneFirst([&] { return ask(*this, done); });
        if (!answer || stopped_) {
            break;
        }
        answers[done++] = static_cast<Answer>(*answer);
    }
    if (done < answers.size() && !stop_.stop_requested()) {
        const std::vector<std::optional<int>> rest =
            share(answers.size() - done,
                  [&](Solver& solver, size_t job) { return ask(solver, done + job); });
        for (size_t job = 0; job < rest.size(); ++job) {
            if (rest[job]) {
                answers[done + job] = static_cast<Answer>(*rest[job]);
            }
        }
    }
    stopped_ = std::find(answers.begin(), answers.end(), std::nullopt) != answers.end();
    return answers;
}

std::vector<std::optional<Score>> Solver::solveEach(const std::vector<Position>& positions,
                                                    std::optional<Score> guess, Score atLeast) {
    std::vector<std::optional<Score>> known(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        if (const std::optional<ScoreRange> range = knownScores(positions[i]);
            range && range->lower == range->upper) {
            known[i] = range->lower;
        }
    }
    return answerEach(positions, known, guess,
                      [&](Solver& solver, const Position& pos, std::optional<Score> near) {
                          return solver.solveNearHere(pos, near, atLeast);
                      });
}

std::vector<std::optional<Outcome>> Solver::outcomeEach(const std::vector<Position>& positions,
                                                        std::optional<Outcome> guess,
                                                        Outcome atLeast) {
    std::vector<std::optional<Outcome>> known(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        known[i] = knownOutcome(positions[i]);
    }
    return answerEach(positions, known, guess,
                      [&](Solver& solver, const Position& pos, std::optional<Outcome> near) {
                          return solver.outcomeHere(pos, near, atLeast);
                      });
}

// The score of pos within the window (alpha, beta), fail-soft: a result v
// with alpha < v < beta is the exact score; v <= alpha says the score is at
// most v, v >= beta that it is at least v. Assumes the side to move cannot
// win at once and alpha < beta. Once stopped, every level returns at once
// without storing: the score it returns is made up, and the callers above
// store nothing either.
int Solver::negamax(const Position& pos, int alpha, int beta) {
    assert(alpha < beta);
    assert(!pos.canWinNext());
    if ((++nodes_ & StopPollMask) == 0 && (stop_.stop_requested() || nodes_ >= aloneUntil_)) {
        stopped_ = true;
    }
    if (stopped_) {
        return 0;
    }
    const int moves = pos.moveCount();
    const Bitboard next = pos.possibleNonLosingMoves();
    if (next == 0) {
        return -winNowScore(moves + 1); // the opponent wins with its next piece
    }
    if (moves >= Cells - 2) {
        return 0; // neither of the last two pieces can win
    }

    // The opponent cannot win with its next piece, nor the side to move with
    // this one: that bounds the score from both sides.
    int lower = -winNowScore(moves + 3);
    int upper = winNowScore(moves + 2);
    if (const std::optional<ScoreRange> stored = database_.scores(pos)) {
        lower = std::max(lower, stored->lower);
        upper = std::min(upper, stored->upper);
    }
    if ((next & (next - 1)) == 0) {
        // One move left: its child's search is this one's. No entry is read
        // here, since waiting for memory costs more time than the few
        // positions an entry would save; the result is stored unread, for
        // the look-ahead of the position before.
        if (lower >= beta || upper <= alpha) {
            return lower >= beta ? lower : upper;
        }
        const int low = std::max(alpha, lower);
        const int high = std::min(beta, upper);
        Position child(pos);
        child.playMove(next);
        const int score = -negamax(child, -high, -low);
        if (stopped_) {
            return 0;
        }
        const int col = columnOf(next);
        const TableBounds found{
            score > low ? score : MinScore - 1, score < high ? score : MaxScore + 1,
            score > low ? (pos.isCanonical() ? col : Position::Width - 1 - col) : -1};
        table_->putAside(pos.canonicalKey(), encode(found), moves);
        return score;
    }
    // Keys add up column by column, and so do their mirror images: the
    // mirrored masks, taken once, give every child's mirrored key too.
    const Bitboard mirrorOwn = Position::mirrored(pos.sideToMoveMask());
    const Bitboard mirrorAll = Position::mirrored(pos.occupiedMask());
    const Key ownKey = pos.key();
    const Key mirrorKey = mirrorOwn + mirrorAll;
    const bool mirror = mirrorKey < ownKey;
    const Key key = mirror ? mirrorKey : ownKey;
    TableBounds entry = decode(table_->get(key));
    lower = std::max(lower, entry.lower);
    upper = std::min(upper, entry.upper);
    // the column that reached a lower bound here before
    const int tableMove = entry.col >= 0 && mirror ? Position::Width - 1 - entry.col : entry.col;
    if (alpha < lower) {
        alpha = lower;
        if (alpha >= beta) {
            return alpha;
        }
    }
    if (beta > upper) {
        beta = upper;
        if (alpha >= beta) {
            return beta;
        }
    }

    // A child already known to be bad enough for the opponent ends the
    // search here without a move. Its entries are fetched all at once first,
    // since waiting for each in turn would cost more than the whole rest.
    Bitboard moveOf[Position::Width];
    Key childKey[Position::Width];
    const std::array<int, Position::Width>& order =
        ColumnOrders[static_cast<size_t>(variant_) % std::size(ColumnOrders)];
    int moveScore[Position::Width];
    int children = 0;
    for (int i = Position::Width - 1; i >= 0; --i) {
        const int col = order[i];
        if (const Bitboard move = next & Position::columnMask(col); move != 0) {
            moveOf[children] = move;
            // the child's key: its side to move owns all - own, and all | move
            // is occupied
            const Key plain = 2 * pos.occupiedMask() - pos.sideToMoveMask() + move;
            const Key mirrored = 2 * mirrorAll - mirrorOwn + Position::mirroredMove(move, col);
            childKey[children] = std::min(plain, mirrored);
            table_->prefetch(childKey[children]);
            ++children;
        }
    }
    // Scoring the moves first gives the fetches time to arrive.
    for (int i = 0; i < children; ++i) {
        // The move that refuted this position before most likely does so again.
        const Bitboard move = moveOf[i];
        moveScore[i] = columnOf(move) == tableMove ? Position::Cells : pos.moveScore(move);
    }
    // Fail-soft: the best score found is returned even outside the window,
    // so that a probe bounds the score as tightly as it can.
    int best = -Cells;
    MoveSorter sorter;
    for (int i = 0; i < children; ++i) {
        const TableBounds childBounds = decode(table_->get(childKey[i]));
        if (-childBounds.upper >= beta) {
            return -childBounds.upper;
        }
        // A child known to be good enough for the opponent needs no search:
        // its bound is all a fail-low could tell of it.
        if (-childBounds.lower <= alpha) {
            best = std::max(best, -childBounds.lower);
            continue;
        }
        sorter.add(moveOf[i], moveScore[i]);
    }
    // Young brothers wait: while other threads work on the same question,
    // a move but the first whose position one of them is searching right
    // now is put off to the end, by when its result may wait in the table;
    // so the threads share out the moves instead of all searching the same.
    const bool mayDefer = moves < DeferBelow && busy_ && jobThreads_ != nullptr &&
                          jobThreads_->load(std::memory_order_relaxed) > 1;
    Bitboard deferred[Position::Width];
    int deferCount = 0;
    // The score of move, or nothing when it is put off.
    const auto search = [&](Bitboard move, bool mayPutOff) -> std::optional<int> {
        Position child(pos);
        child.playMove(move);
        if (!mayDefer) {
            return -negamax(child, -beta, -alpha);
        }
        const Key childsKey = childKey[std::find(moveOf, moveOf + children, move) - moveOf];
        if (mayPutOff && busy_->contains(childsKey)) {
            deferred[deferCount++] = move;
            return std::nullopt;
        }
        std::atomic<Key>* slot = busy_->enter(childsKey);
        const int score = -negamax(child, -beta, -alpha);
        BusyPositions::leave(slot, childsKey);
        return score;
    };
    // Takes the score of move in; true on a cut-off, stored.
    const auto cuts = [&](Bitboard move, int score) {
        if (score >= beta) {
            const int col = columnOf(move);
            entry.lower = score;
            entry.col = mirror ? Position::Width - 1 - col : col;
            table_->put(key, encode(entry), moves);
            return true;
        }
        best = std::max(best, score);
        alpha = std::max(alpha, score);
        return false;
    };
    bool firstMove = true;
    while (const Bitboard move = sorter.next()) {
        const std::optional<int> score = search(move, !firstMove);
        firstMove = false;
        if (stopped_) {
            return 0;
        }
        if (score && cuts(move, *score)) {
            return *score;
        }
    }
    for (int i = 0; i < deferCount; ++i) {
        const int score = *search(deferred[i], false);
        if (stopped_) {
            return 0;
        }
        if (cuts(deferred[i], score)) {
            return score;
        }
    }
    entry.upper = best;
    table_->put(key, encode(entry), moves);
    return best;
}

bool Solver::scoresAtLeast(const Position& pos, Score score) {
    if (const std::optional<ScoreRange> known = knownScores(pos);
        known && (known->lower >= score || known->upper < score)) {
        stopped_ = false;
        return known->lower >= score;
    }
    return shareOne([&](Solver& solver) { return solver.scoresAtLeastHere(pos, score); }) != 0;
}

Outcome Solver::outcome(const Position& pos, std::optional<Outcome> guess) {
    if (const std::optional<Outcome> known = knownOutcome(pos)) {
        stopped_ = false;
        return *known;
    }
    return static_cast<Outcome>(
        shareOne([&](Solver& solver) { return static_cast<int>(solver.outcomeHere(pos, guess)); }));
}

Score Solver::solveNear(const Position& pos, std::optional<Score> guess) {
    if (const std::optional<ScoreRange> known = knownScores(pos);
        known && known->lower == known->upper) {
        stopped_ = false;
        return known->lower;
    }
    return shareOne([&](Solver& solver) { return solver.solveNearHere(pos, guess); });
}

bool Solver::scoresAtLeastHere(const Position& pos, Score score) {
    beginSearch();
    return probeAtLeast(pos, score);
}

bool Solver::probeAtLeast(const Position& pos, Score score) {
    if (pos.canWinNext()) {
        return winNowScore(pos.moveCount()) >= score;
    }
    return negamax(pos, score - 1, score) >= score;
}

Outcome Solver::outcomeHere(const Position& pos, std::optional<Outcome> guess, Outcome atLeast) {
    beginSearch();
    // Known to draw at least, it asks "a win?" alone.
    if (atLeast != Outcome::Loss) {
        return atLeast == Outcome::Win || probeAtLeast(pos, 1) ? Outcome::Win : Outcome::Draw;
    }
    // The probe that settles the guess alone goes first. A draw takes both
    // probes; for it and without a guess "a win?" first measured cheaper.
    if (guess == Outcome::Loss) {
        if (!probeAtLeast(pos, 0)) {
            return Outcome::Loss;
        }
        if (stopped_) {
            return Outcome::Draw;
        }
        return probeAtLeast(pos, 1) ? Outcome::Win : Outcome::Draw;
    }
    if (probeAtLeast(pos, 1)) {
        return Outcome::Win;
    }
    if (stopped_) {
        return Outcome::Draw;
    }
    return probeAtLeast(pos, 0) ? Outcome::Draw : Outcome::Loss;
}

Score Solver::solveNearHere(const Position& pos, std::optional<Score> guess, Score atLeast) {
    beginSearch();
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
    // 0 because small scores are common and cheap to refute.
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
        if (stopped_) {
            return 0;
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

} // namespace stapelino::solver
