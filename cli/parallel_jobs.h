// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace stapelino::cli {

// The most threads a command starts: far more than any machine's cores, and
// few enough that starting them cannot fail for want of resources.
constexpr int MaxThreads = 256;

// The number of threads "every core" means here: the cores of the process's
// CPU affinity (solver/usable_cores.h), at most MaxThreads.
[[nodiscard]] int defaultThreadCount();

// Runs work(job, worker) for every job 0..jobs-1 on `threads` threads (1 to
// MaxThreads; the calling thread is one of them), handing out jobs in
// order. No pool: each call starts its threads and joins them before it
// returns; a thread that cannot be started leaves its share to the others. `worker` (0..threads-1)
// names the thread; the overload below keeps a state for each thread.
void runJobs(size_t jobs, int threads, const std::function<void(size_t job, int worker)>& work);

// Runs work(job, state) for every job as above, where `state` belongs to the
// thread that runs the job: made by makeState() when the thread takes its
// first job, so that a thread that gets none makes nothing (a state may hold
// a large search table). Returns the states made, one for each thread that
// ran a job, for the caller to sum; none when there are no jobs. Each state is touched
// by its own thread only, so work needs no lock for it.
template <typename MakeState, typename Work>
auto runJobs(size_t jobs, int threads, const MakeState& makeState, const Work& work)
    -> std::vector<std::invoke_result_t<const MakeState&>> {
    using State = std::invoke_result_t<const MakeState&>;
    std::vector<std::optional<State>> byWorker(
        static_cast<size_t>(std::clamp(threads, 1, MaxThreads)));
    runJobs(jobs, threads, [&](size_t job, int worker) {
        std::optional<State>& state = byWorker[static_cast<size_t>(worker)];
        if (!state) {
            state.emplace(makeState());
        }
        work(job, *state);
    });
    std::vector<State> states;
    for (std::optional<State>& state : byWorker) {
        if (state) {
            states.push_back(std::move(*state));
        }
    }
    return states;
}

} // namespace stapelino::cli
