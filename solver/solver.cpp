// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/solver.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace stapelino::solver {

// Turns questions about positions into searches run by a pool of workers that share one table. A
// question is first looked up without a search; what is left is wrapped as a callable returning an
// int and tried on the calling thread under a small budget. Only when that budget runs out does
// share() put all workers on it. The table, the busy positions and the workers are made by
// prepareWorkers() at the first search, so construction stores settings only. Answers come back
// empty when a stop request cut them short.
Solver::Solver(const OpeningDatabase& database, uint64_t tableSlots, int threads)
    : database_(database), tableSlots_(tableSlots), threads_(std::max(threads, 1)),
      threadsStarted_(threads_),
      startThread_([](std::function<void()> work) { return std::jthread(std::move(work)); }) {}

Solver::~Solver() = default;

// Before the first search this only records the number, raised to 1 if lower; once a table exists
// the workers are brought into line at once.
void Solver::setThreads(int threads) {
    threads_ = std::max(threads, 1);
    threadsStarted_ = threads_;
    if (table_) {
        prepareWorkers();
    }
}

void Solver::prepareWorkers() {
    if (!table_) {
        table_ = std::make_unique<TranspositionTable>(tableSlots_);
    }
    if (!busy_) {
        busy_ = std::make_unique<BusyPositions>();
    }
    // Workers already there keep their slots, and growing adds null slots that the loop fills. The
    // table and the busy positions come first because each worker is built with references to
    // them.
    workers_.resize(static_cast<size_t>(threads_));
    for (size_t i = 0; i < workers_.size(); ++i) {
        if (!workers_[i]) {
            workers_[i] =
                std::make_unique<SearchWorker>(database_, *table_, *busy_, static_cast<int>(i));
        }
    }
}

uint64_t Solver::nodeCount() const {
    uint64_t nodes = 0;
    for (const std::unique_ptr<SearchWorker>& worker : workers_) {
        nodes += worker->nodeCount();
    }
    return nodes;
}

// The table is cleared in place, not replaced, because the workers refer to it. Before the first
// search there is nothing to do.
void Solver::reset() {
    if (table_) {
        table_->clear();
    }
    for (const std::unique_ptr<SearchWorker>& worker : workers_) {
        worker->resetNodeCount();
    }
}

std::optional<ScoreRange> Solver::knownScores(const Position& pos) const {
    // A stored range is returned even when its ends differ, so callers must check whether it is
    // narrow enough for their question.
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
    // The ends need not be equal: a range of different scores that are all wins still settles the
    // outcome.
    if (const std::optional<ScoreRange> known = knownScores(pos);
        known && outcomeOfScore(known->lower) == outcomeOfScore(known->upper)) {
        return outcomeOfScore(known->lower);
    }
    return std::nullopt;
}

std::vector<std::optional<int>> Solver::share(size_t jobs, const Ask& ask, std::stop_token stop,
                                              const std::function<void(size_t, int)>& onAnswer) {
    std::vector<std::optional<int>> answers(jobs);
    std::vector<std::stop_source> jobStops(jobs);
    std::mutex mutex; // guards answers and onAnswer
    // The caller's stop request ends every job.
    const std::stop_callback forward(stop, [&] {
        // Runs on the thread that requests the stop, or right here if the stop was requested
        // already.
        for (std::stop_source& jobStop : jobStops) {
            jobStop.request_stop();
        }
    });
    std::atomic<size_t> nextJob{0};
    std::vector<std::atomic<int>> jobThreads(jobs); // the threads on each job now
    const auto work = [&](SearchWorker& worker) {
        while (!stop.stop_requested()) {
            // With 2 jobs and 3 threads, the counter hands out 0, 1 and 2; the third thread finds
            // 2 out of range and looks for a job to join instead.
            size_t job = nextJob++;
            if (job >= jobs) {
                // Nothing left to start: help with the first job still running.
                const std::lock_guard lock(mutex);
                // The search for an empty answer yields the index `jobs` when all are answered,
                // which ends this thread's work.
                job = static_cast<size_t>(std::find(answers.begin(), answers.end(), std::nullopt) -
                                          answers.begin());
                if (job == jobs) {
                    return;
                }
            }
            // The budget is unlimited here, so only a stop can leave the question unanswered.
            const SearchJob bounds{jobStops[job].get_token(), UINT64_MAX, &jobThreads[job]};
            ++jobThreads[job];
            const std::optional<int> answer = ask(worker, job, bounds);
            --jobThreads[job];
            if (answer) {
                const std::lock_guard lock(mutex);
                // Two threads on one job may both finish before the stop reaches either. The first
                // answer stays, and onAnswer hears the job once.
                if (!answers[job]) {
                    answers[job] = answer;
                    if (onAnswer) {
                        onAnswer(job, *answer);
                    }
                }
                // The answer is stored before the stop goes out, so a thread that leaves this job
                // finds it answered and does not join it again.
                jobStops[job].request_stop(); // the others on this job may leave it
            }
        }
    };
    {
        // Leaving this block joins the helpers, which use `work` and the locals above by
        // reference; `answers` is complete only after that.
        std::vector<std::jthread> threads;
        for (size_t i = 1; i < workers_.size(); ++i) {
            try {
                threads.push_back(startThread_([&work, &worker = *workers_[i]] { work(worker); }));
            } catch (const std::system_error&) {
                break; // the threads there are share the jobs, at worst this one alone
            }
        }
        // With 4 workers and the second helper refused, one helper started, so this gives 2.
        threadsStarted_ = static_cast<int>(threads.size()) + 1;
        work(*workers_.front());
    }
    return answers;
}

// An empty answer alone does not tell why the search ended, so the worker's interruption is read
// too: a spent budget means going on with more threads, a stop means giving up.
Solver::AloneAttempt Solver::aloneFirst(const Ask& ask, size_t job, std::stop_token stop) {
    const SearchJob bounds{std::move(stop), AloneNodes, nullptr};
    SearchWorker& worker = *workers_.front();
    const std::optional<int> answer = ask(worker, job, bounds);
    return {answer, worker.interruption() == Interruption::BudgetSpent};
}

std::optional<int> Solver::askOne(const Ask& ask, std::stop_token stop) {
    prepareWorkers();
    if (workers_.size() == 1) {
        return ask(*workers_.front(), 0, SearchJob{std::move(stop)});
    }
    // Either an answer or the caller's stop is final here. After a spent budget the question
    // starts afresh, helped by what the attempt left in the table.
    if (const AloneAttempt alone = aloneFirst(ask, 0, stop); !alone.budgetSpent) {
        return alone.answer;
    }
    return share(1, ask, std::move(stop), {}).front();
}

std::optional<Score> Solver::solve(const Position& pos, std::stop_token stop) {
    if (const std::optional<ScoreRange> known = knownScores(pos);
        known && known->lower == known->upper) {
        return known->lower;
    }
    return askOne(
        [&](SearchWorker& worker, size_t, const SearchJob& job) {
            return worker.solve(pos, std::nullopt, MinScore, job);
        },
        std::move(stop));
}

std::optional<bool> Solver::scoresAtLeast(const Position& pos, Score score, std::stop_token stop) {
    // For a known range of 2 to 5, asking for 2 gives true and 6 gives false, while 4 lies inside
    // and needs a search.
    if (const std::optional<ScoreRange> known = knownScores(pos);
        known && (known->lower >= score || known->upper < score)) {
        return known->lower >= score;
    }
    const std::optional<int> answer = askOne(
        [&](SearchWorker& worker, size_t, const SearchJob& job) -> std::optional<int> {
            return worker.scoresAtLeast(pos, score, job);
        },
        std::move(stop));
    // The yes or no travelled as 1 or 0; an empty answer stays empty and does not become false.
    return answer ? std::optional<bool>(*answer != 0) : std::nullopt;
}

std::optional<Outcome> Solver::outcome(const Position& pos, std::optional<Outcome> guess,
                                       std::stop_token stop) {
    if (const std::optional<Outcome> known = knownOutcome(pos)) {
        return *known;
    }
    const std::optional<int> answer = askOne(
        [&](SearchWorker& worker, size_t, const SearchJob& job) -> std::optional<int> {
            // Loss as the lower bound rules no outcome out.
            const std::optional<Outcome> found = worker.outcome(pos, guess, Outcome::Loss, job);
            return found ? std::optional<int>(static_cast<int>(*found)) : std::nullopt;
        },
        std::move(stop));
    return answer ? std::optional<Outcome>(static_cast<Outcome>(*answer)) : std::nullopt;
}

template <typename Answer, typename Search>
std::vector<std::optional<Answer>>
Solver::answerEach(const std::vector<Position>& positions, std::vector<std::optional<Answer>> known,
                   std::stop_token stop, const std::function<void(size_t, Answer)>& onEach,
                   const Search& search) {
    std::vector<std::optional<Answer>> answers(positions.size());
    // Needs no lock of its own: it runs on the calling thread before sharing, and under the lock
    // of share() afterwards.
    const auto report = [&](size_t index, Answer answer) {
        answers[index] = answer;
        if (onEach) {
            onEach(index, answer);
        }
    };
    // What is known without a search is handed on at once.
    for (size_t i = 0; i < known.size(); ++i) {
        if (known[i]) {
            report(i, *known[i]);
        }
    }
    // Also true for an empty list; in both cases no table or worker is made.
    if (std::find(known.begin(), known.end(), std::nullopt) == known.end()) {
        return answers;
    }
    prepareWorkers();
    // Each is searched near the answer finished last, a known one too.
    std::atomic<std::optional<Answer>> last{std::nullopt};
    // A known job is not searched, but passing through here makes its answer the guess for the
    // next one. `last` is atomic because helpers read and write it at the same time.
    const Ask ask = [&](SearchWorker& worker, size_t job,
                        const SearchJob& bounds) -> std::optional<int> {
        const std::optional<Answer> answer =
            known[job] ? known[job] : search(worker, positions[job], last.load(), bounds);
        if (answer) {
            last = *answer;
        }
        return answer ? std::optional<int>(static_cast<int>(*answer)) : std::nullopt;
    };
    // Alone first, in order, as long as the questions take few positions of
    // search.
    size_t done = 0;
    while (done < positions.size() && !stop.stop_requested()) {
        // A known answer bypasses aloneFirst(), whose reading of the worker's interruption would
        // concern an earlier question. A single worker gets no budget, as there are no helpers to
        // hand over to.
        const AloneAttempt alone = workers_.size() == 1 || known[done]
                                       ? AloneAttempt{ask(*workers_.front(), done, SearchJob{stop})}
                                       : aloneFirst(ask, done, stop);
        // Either the budget or the caller's stop ended the attempt; the stop check after the loop
        // tells them apart.
        if (!alone.answer) {
            break;
        }
        if (!known[done]) {
            report(done, static_cast<Answer>(*alone.answer));
        }
        ++done;
    }
    // Then all left on every thread.
    if (done < positions.size() && !stop.stop_requested()) {
        // Jobs are counted from `done`: if the third of 5 positions spent its budget, `done` is 2
        // and share() gets 3 jobs, its job 0 being position 2. The returned list is not needed,
        // since the callback stores each answer.
        share(
            positions.size() - done,
            [&](SearchWorker& worker, size_t job, const SearchJob& bounds) {
                return ask(worker, done + job, bounds);
            },
            stop,
            [&](size_t job, int answer) {
                // Known answers were reported at the start and must not reach onEach twice.
                if (!known[done + job]) {
                    report(done + job, static_cast<Answer>(answer));
                }
            });
    }
    return answers;
}

std::vector<std::optional<Score>>
Solver::solveEach(const std::vector<Position>& positions, Score atLeast, std::stop_token stop,
                  const std::function<void(size_t index, Score)>& onEach) {
    std::vector<std::optional<Score>> known(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        // A range with different ends does not count as known here, so that position is searched
        // in full.
        if (const std::optional<ScoreRange> range = knownScores(positions[i]);
            range && range->lower == range->upper) {
            known[i] = range->lower;
        }
    }
    return answerEach<Score>(
        positions, std::move(known), std::move(stop), onEach,
        [&](SearchWorker& worker, const Position& pos, std::optional<Score> near,
            const SearchJob& job) { return worker.solve(pos, near, atLeast, job); });
}

std::vector<std::optional<Outcome>>
Solver::outcomeEach(const std::vector<Position>& positions, Outcome atLeast, std::stop_token stop,
                    const std::function<void(size_t index, Outcome)>& onEach) {
    std::vector<std::optional<Outcome>> known(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        // Accepts more than solveEach() does: a range of scores within one outcome is enough.
        known[i] = knownOutcome(positions[i]);
    }
    return answerEach<Outcome>(
        positions, std::move(known), std::move(stop), onEach,
        [&](SearchWorker& worker, const Position& pos, std::optional<Outcome> near,
            const SearchJob& job) { return worker.outcome(pos, near, atLeast, job); });
}

} // namespace stapelino::solver
