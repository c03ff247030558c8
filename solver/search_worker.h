// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/busy_positions.h"
#include "solver/opening_database.h"
#include "solver/position.h"
#include "solver/table_entry.h"
#include "solver/transposition_table.h"
#include "solver/value.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <stop_token>

namespace stapelino::solver {

// Why a search gave up before its answer.
enum class Interruption {
    None,
    StopRequested, // by the caller, or on a shared question that another thread answered
    BudgetSpent,   // it searched the positions it was given
};

// What one question on one worker may take.
struct SearchJob {
    // Polled every few thousand positions.
    std::stop_token stop;
    // The positions it may search before it gives up.
    uint64_t budget = UINT64_MAX;
    // While the question is shared: the threads on it right now. With more
    // than one, a move another thread is searching is put off.
    const std::atomic<int>* threadsOnIt = nullptr;
};

// The search of perfect play on one thread: alpha-beta with null windows,
// the shared transposition table and threat-based move ordering, which
// asks the opening database wherever it holds a position. A worker owns
// its node count and the order in which it tries the moves; the Solver
// owns the workers and hands them their questions.
//
// Once interrupted, a search unwinds at once and stores nothing more in
// the table: what it stored before is true, and its question answers
// nothing. Every question assumes nobody has won yet.
class SearchWorker {
  public:
    // The database, the table and the busy positions, shared by the workers
    // of one solver, must outlive the worker; `variant` names the order of
    // the moves, 0 for the calling thread's worker.
    SearchWorker(const OpeningDatabase& database, TranspositionTable& table, BusyPositions& busy,
                 int variant);

    // The exact score of pos, searched first around `guess`, a likely score
    // such as a neighbouring column's: a right guess settles it in two
    // null-window searches; without one the probes halve the range. The
    // score is known to be at least `atLeast`.
    [[nodiscard]] std::optional<Score> solve(const Position& pos, std::optional<Score> guess,
                                             Score atLeast, const SearchJob& job);

    // Whether pos scores at least `score`: one null-window search.
    [[nodiscard]] std::optional<bool> scoresAtLeast(const Position& pos, Score score,
                                                    const SearchJob& job);

    // Win, draw or loss of pos: at most two null-window searches, of which
    // the first alone settles a right `guess` of a win or a loss; one when
    // the outcome is known to be at least `atLeast` a draw.
    [[nodiscard]] std::optional<Outcome> outcome(const Position& pos, std::optional<Outcome> guess,
                                                 Outcome atLeast, const SearchJob& job);

    // Why the last question answered nothing; None when it answered.
    Interruption interruption() const { return interruption_; }

    // Positions searched since construction or the last reset.
    uint64_t nodeCount() const { return nodes_; }
    void resetNodeCount() { nodes_ = 0; }

  private:
    struct Node;
    struct Children;

    // Starts a question: a stop requested before it stops it too.
    void begin(const SearchJob& job);
    bool interrupted() const { return interruption_ != Interruption::None; }
    template <typename Answer> std::optional<Answer> unlessInterrupted(Answer answer) const {
        return interrupted() ? std::nullopt : std::optional<Answer>(answer);
    }
    // One null-window search of a question: whether pos scores at least `score`.
    bool probe(const Position& pos, Score score);

    int negamax(const Position& pos, int alpha, int beta);
    // The steps of negamax, each on the node it searches.
    void pollLimits();
    int searchOnlyMove(const Node& node);
    std::optional<int> narrowByTable(Node& node);
    std::optional<int> orderChildren(const Node& node, Children& children);
    int searchChildren(Node& node, Children& children);

    const OpeningDatabase& database_;
    TranspositionTable& table_;
    BusyPositions& busy_;
    int variant_;
    uint64_t nodes_ = 0;
    // The question being searched, set as each begins.
    const SearchJob* job_ = nullptr;
    uint64_t budgetEnd_ = UINT64_MAX; // the node count at which the budget is spent
    Interruption interruption_ = Interruption::None;
};

} // namespace stapelino::solver
