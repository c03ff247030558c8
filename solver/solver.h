// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/busy_positions.h"
#include "solver/opening_database.h"
#include "solver/position.h"
#include "solver/search_worker.h"
#include "solver/transposition_table.h"
#include "solver/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace stapelino::solver {

// Perfect play's questions, searched by one SearchWorker per thread. One
// solver keeps its table between calls, so positions of the same game
// profit from each other. Scores are those of solver/value.h.
//
// With more than one thread, every thread works on each question, all
// sharing the one table (lazy parallel search): the helpers try the moves
// in other orders, near the root a thread puts off a move another is
// searching right now, and what one thread settles the others find in the
// table. Whichever finishes first answers; every answer is exact, so the
// results never depend on the number of threads. A question that takes few
// positions is answered on the calling thread alone, sooner than threads
// could start.
//
// Every question takes a stop request: once it is requested the search
// unwinds at once, stores nothing more, and the question answers nothing.
// A default token never stops. Where the position is settled already, by
// what the opening database holds of it or by a four for the side to move,
// the answer comes at once, without a search or a thread, whatever a stop
// request says. The questions assume nobody has won yet.
class Solver {
  public:
    // `tableSlots`: the size of the table, the solver's only large memory,
    // made when a search first needs it: 8 MiB by default, eight bytes a
    // slot. `threads` (at least 1) search each question. The database must
    // outlive the solver.
    explicit Solver(const OpeningDatabase& database = OpeningDatabase::none(),
                    uint64_t tableSlots = TranspositionTable::DefaultSlots, int threads = 1);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // The threads that search each question from the next call on; 1 or more.
    void setThreads(int threads);
    int threads() const { return threads_; }

    // The threads the last shared question really ran on, the calling one
    // included: threads() unless the system refused to start some helper,
    // when the search went on with those it had.
    int threadsStarted() const { return threadsStarted_; }

    // Starts a helper thread running `work`, or throws std::system_error as
    // std::jthread does when the system refuses.
    using ThreadStart = std::function<std::jthread(std::function<void()> work)>;
    // How helpers are started: by std::jthread unless a test says otherwise.
    void setThreadStart(ThreadStart start) { startThread_ = std::move(start); }

    // The exact score of pos.
    [[nodiscard]] std::optional<Score> solve(const Position& pos, std::stop_token stop = {});

    // Whether pos scores at least `score` for the side to move. One
    // null-window search: far cheaper than solve, the more so the further
    // `score` lies from the true score.
    [[nodiscard]] std::optional<bool> scoresAtLeast(const Position& pos, Score score,
                                                    std::stop_token stop = {});

    // Win, draw or loss of pos: at most two null-window searches, of which
    // the first alone settles a right `guess` of a win or a loss, such as a
    // neighbouring column's.
    [[nodiscard]] std::optional<Outcome> outcome(const Position& pos,
                                                 std::optional<Outcome> guess = std::nullopt,
                                                 std::stop_token stop = {});

    // The exact scores of several positions, side by side on the solver's
    // threads; a thread that finds none left unstarted joins one still
    // searched. Each is searched near the score finished last. Every score
    // is known to be at least `atLeast`, a bound such as a lost or drawn
    // parent lends its children. `onEach` (may be empty) hears each answer
    // as soon as it is known, never two at once, possibly on another
    // thread. Nothing for the positions a stop request left unanswered.
    std::vector<std::optional<Score>>
    solveEach(const std::vector<Position>& positions, Score atLeast = MinScore,
              std::stop_token stop = {},
              const std::function<void(size_t index, Score)>& onEach = {});

    // The outcomes of several positions as solveEach; each is guessed to be
    // the one finished last. Every outcome is known to be at least
    // `atLeast`, as a drawn parent lends its children: then one probe
    // settles each.
    std::vector<std::optional<Outcome>>
    outcomeEach(const std::vector<Position>& positions, Outcome atLeast = Outcome::Loss,
                std::stop_token stop = {},
                const std::function<void(size_t index, Outcome)>& onEach = {});

    // The scores pos can have by what is known without a search: what the
    // database holds, else its four at once; nothing when neither tells.
    [[nodiscard]] std::optional<ScoreRange> knownScores(const Position& pos) const;

    // The outcome of pos where it is known without a search, as above.
    [[nodiscard]] std::optional<Outcome> knownOutcome(const Position& pos) const;

    // Positions searched since construction or the last reset, by all threads.
    uint64_t nodeCount() const;

    // Empties the table and the node count.
    void reset();

  private:
    // A question for a worker: its answer as an int, nothing when interrupted.
    using Ask = std::function<std::optional<int>(SearchWorker&, size_t job, const SearchJob&)>;

    // Makes the table and the workers the first time a search needs them.
    void prepareWorkers();
    // Asks `jobs` questions on every thread. Each thread takes the next job
    // nobody has started, else joins one still running; the first answer
    // of a job stops the others on it and is handed to onAnswer, never two
    // at once. Nothing for a job that `stop` cut short.
    std::vector<std::optional<int>> share(size_t jobs, const Ask& ask, std::stop_token stop,
                                          const std::function<void(size_t, int)>& onAnswer);
    // One question on every thread, alone first.
    std::optional<int> askOne(const Ask& ask, std::stop_token stop);
    // The answers of several positions: `known` those settled without a
    // search, handed on first; every other is asked near the answer
    // finished last, first one after the other alone, then all left on
    // every thread.
    template <typename Answer, typename Search>
    std::vector<std::optional<Answer>>
    answerEach(const std::vector<Position>& positions, std::vector<std::optional<Answer>> known,
               std::stop_token stop, const std::function<void(size_t, Answer)>& onEach,
               const Search& search);

    // What asking on the calling thread alone came to.
    struct AloneAttempt {
        std::optional<int> answer;
        bool budgetSpent = false; // then the threads take over
    };
    // Asks job on the calling thread alone for at most about AloneNodes
    // positions: most questions end there, sooner than threads could start
    // and be scheduled on a busy machine. What it stored stays, true as
    // always.
    AloneAttempt aloneFirst(const Ask& ask, size_t job, std::stop_token stop);
    static constexpr uint64_t AloneNodes = 8192;

    const OpeningDatabase& database_;
    uint64_t tableSlots_;
    int threads_;
    int threadsStarted_;
    ThreadStart startThread_;
    std::unique_ptr<TranspositionTable> table_; // made with the workers
    std::unique_ptr<BusyPositions> busy_;       // made with the workers
    // workers_[0] searches on the calling thread, every other on a helper
    // thread started for each shared question.
    std::vector<std::unique_ptr<SearchWorker>> workers_;
};

} // namespace stapelino::solver
