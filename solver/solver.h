// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/opening_database.h"
#include "solver/position.h"
#include "solver/transposition_table.h"
#include "solver/value.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace stapelino::solver {

// The search of perfect play: alpha-beta with null windows, a transposition
// table and threat-based move ordering, which asks the opening database
// wherever it holds a position. One solver keeps its table between calls,
// so positions of the same game profit from each other. Scores are those
// of solver/value.h.
//
// With more than one thread, every thread works on each question, all
// sharing the one table (lazy parallel search): the helpers try the moves
// in other orders, near the root a thread puts off a move another is
// searching right now, and what one thread settles the others find in the
// table. Whichever finishes first answers; every answer is exact, so the
// results never depend on the number of threads.
class Solver {
  public:
    // Allocates the table, the solver's only large memory: 8 MiB by
    // default, eight bytes a slot. `threads` (at least 1) search each
    // question. The database must outlive the solver.
    explicit Solver(const OpeningDatabase& database = OpeningDatabase::none(),
                    uint64_t tableSlots = TranspositionTable::DefaultSlots, int threads = 1);
    ~Solver();

    // The threads that search each question from the next call on; 1 or more.
    void setThreads(int threads);
    int threads() const { return static_cast<int>(helpers_.size()) + 1; }

    // The questions answer at once, without a search or a thread, where the
    // position is settled already: by what the opening database holds of it
    // (an exact score, or an outcome for the questions it settles), else by
    // a four for the side to move. Such an answer is never stopped().

    // The exact score of pos. Assumes nobody has won yet.
    Score solve(const Position& pos) { return solveNear(pos, std::nullopt); }

    // The exact scores of several positions, side by side on the solver's
    // threads; a thread that finds none left unstarted joins one still
    // searched. Each is searched near the score finished last, as solveNear.
    // Nothing for the positions a stop request left unanswered.
    // The first is searched near `guess`. Every score is known to be at
    // least `atLeast`, a bound such as a lost or drawn parent lends its
    // children.
    std::vector<std::optional<Score>> solveEach(const std::vector<Position>& positions,
                                                std::optional<Score> guess = std::nullopt,
                                                Score atLeast = MinScore);

    // The exact score of pos, searched first around `guess`, a likely score
    // such as a neighbouring column's: a right guess settles it in two
    // null-window searches. Without a guess the probes halve the range.
    Score solveNear(const Position& pos, std::optional<Score> guess);

    // Whether pos scores at least `score` for the side to move. One
    // null-window search: far cheaper than solve, the more so the further
    // `score` lies from the true score. Assumes nobody has won yet.
    bool scoresAtLeast(const Position& pos, Score score);

    // Win, draw or loss of pos: at most two null-window searches, of which
    // the first alone settles a right `guess` of a win or a loss, such as a
    // neighbouring column's.
    Outcome outcome(const Position& pos, std::optional<Outcome> guess = std::nullopt);

    // The outcomes of several positions, side by side on the solver's
    // threads as solveEach; each is guessed to be the one finished last,
    // the first `guess`. Nothing for the positions a stop request left
    // unanswered. Every outcome is known to be at least `atLeast`, as a
    // drawn parent lends its children: then one probe settles each.
    std::vector<std::optional<Outcome>> outcomeEach(const std::vector<Position>& positions,
                                                    std::optional<Outcome> guess = std::nullopt,
                                                    Outcome atLeast = Outcome::Loss);

    // The scores pos can have by what is known without a search: what the
    // database holds, else its four at once; nothing when neither tells.
    std::optional<ScoreRange> knownScores(const Position& pos) const;

    // The outcome of pos where it is known without a search, as above.
    std::optional<Outcome> knownOutcome(const Position& pos) const;

    // Every later search polls `stop` every few thousand positions; once a stop is requested it
    // unwinds at once, stores nothing more in the table, and its answer means nothing: stopped()
    // tells. A default token never stops.
    void setStopToken(std::stop_token stop) { stop_ = std::move(stop); }
    // Whether the last call was cut short by the stop request.
    bool stopped() const { return stopped_; }

    // Positions searched since construction or the last reset, by all threads.
    uint64_t nodeCount() const;

    // Empties the table and the node count.
    void reset();

  private:
    class BusyPositions;

    // A helper thread's solver: the same database, table and busy
    // positions, the moves in the order `variant` names.
    Solver(const OpeningDatabase& database, std::shared_ptr<TranspositionTable> table,
           std::shared_ptr<BusyPositions> busy, int variant);

    // Asks `jobs` questions on every thread: ask(solver, job) asks job's
    // question of the solver it is handed, whose searches must stop when
    // its stop token says so. Each thread takes the next job nobody has
    // started, else joins one still running; the first answer of a job
    // stops the others on it. Nothing for a job the caller's stop request
    // cut short.
    std::vector<std::optional<int>> share(size_t jobs,
                                          const std::function<int(Solver&, size_t)>& ask);
    // The answers of several positions: `known` those settled without a
    // search, which are answered whatever a stop request says; every other
    // is asked as search(solver, position, near), near the answer finished
    // last (the first near `guess`), first one after the other on this
    // thread while each takes few positions, then all left on every thread.
    template <typename Answer, typename Search>
    std::vector<std::optional<Answer>> answerEach(const std::vector<Position>& positions,
                                                  const std::vector<std::optional<Answer>>& known,
                                                  std::optional<Answer> guess,
                                                  const Search& search);
    // One question on every thread, or directly on this one.
    int shareOne(const std::function<int(Solver&)>& ask);
    // Asks on this thread alone for at most about AloneNodes positions:
    // most questions end there, sooner than threads could start and be
    // scheduled on a busy machine. Nothing when it ran out first; what it
    // stored stays, true as always.
    std::optional<int> aloneFirst(const std::function<int()>& ask);
    static constexpr uint64_t AloneNodes = 8192;

    Score solveNearHere(const Position& pos, std::optional<Score> guess, Score atLeast = MinScore);
    bool scoresAtLeastHere(const Position& pos, Score score);
    Outcome outcomeHere(const Position& pos, std::optional<Outcome> guess,
                        Outcome atLeast = Outcome::Loss);

    Score negamax(const Position& pos, Score alpha, Score beta);
    // scoresAtLeast without clearing stopped_, for the calls made of several searches.
    bool probeAtLeast(const Position& pos, Score score);
    // Called by every public search first: a stop requested before it stops it too.
    void beginSearch() { stopped_ = stop_.stop_requested(); }

    const OpeningDatabase& database_;
    std::shared_ptr<TranspositionTable> table_;
    std::shared_ptr<BusyPositions> busy_;          // made with the first helper
    const std::atomic<int>* jobThreads_ = nullptr; // inside share(): the threads on this job
    int variant_ = 0;                              // 0 for the calling thread's solver
    std::vector<std::unique_ptr<Solver>> helpers_;
    bool sharing_ = false; // inside share(): questions run on this thread alone
    uint64_t nodes_ = 0;
    uint64_t aloneUntil_ = UINT64_MAX; // the search stops at this node count
    std::stop_token stop_;
    bool stopped_ = false;
};

} // namespace stapelino::solver
