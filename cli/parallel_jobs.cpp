// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/parallel_jobs.h"

#include "solver/usable_cores.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace stapelino::cli {

int defaultThreadCount() {
    return std::clamp(solver::usableCores(), 1, MaxThreads);
}

void runJobs(size_t jobs, int threads, const std::function<void(size_t job, int worker)>& work) {
    std::atomic<size_t> next{0};
    const auto serve = [&](int worker) {
        for (size_t job = next++; job < jobs; job = next++) {
            work(job, worker);
        }
    };
    std::vector<std::thread> pool;
    const int helpers =
        static_cast<int>(std::min<size_t>(std::clamp(threads, 1, MaxThreads), jobs)) - 1;
    for (int worker = 1; worker <= helpers; ++worker) {
        try {
            pool.emplace_back(serve, worker);
        } catch (const std::system_error&) {
            break; // the threads there are share the work
        }
    }
    serve(0);
    for (std::thread& thread : pool) {
        thread.join();
    }
}

} // namespace stapelino::cli
