// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/parallel.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace stapelino::arena {

namespace {

// Spreads numbered jobs over a pool of threads while the calling thread waits and redraws a
// progress line. The workers draw job numbers from one shared atomic counter, and a count of
// running workers, guarded by the mutex, tells the caller when the last is through.
constexpr auto ProgressInterval = std::chrono::milliseconds(250);

void showProgress(const Progress& progress) {
    std::fprintf(stderr, "\r%lld of %lld games", static_cast<long long>(progress.done()),
                 static_cast<long long>(progress.total()));
    std::fflush(stderr);
}

} // namespace

int defaultThreadCount() {
    // hardware_concurrency may return 0 when the number is unknown.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void runJobs(size_t jobs, int threads, const std::function<void(size_t job, int worker)>& work,
             const Progress& progress) {
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    int running = threads;

    std::vector<std::thread> pool;
    for (int worker = 0; worker < threads; ++worker) {
        // worker is copied because the loop goes on changing it; the rest is shared by reference,
        // which holds because the pool is joined before these locals end.
        pool.emplace_back([&, worker] {
            // Each thread draws one number too many before it stops: 3 jobs on 2 threads leave
            // next at 5.
            for (size_t job = next++; job < jobs; job = next++) {
                work(job, worker);
            }
            const std::lock_guard lock(mutex);
            --running;
            finished.notify_one();
        });
    }

    const bool terminal = isatty(STDERR_FILENO) != 0;
    {
        std::unique_lock lock(mutex);
        // The condition is tested under the lock before waiting, so a notification that came
        // earlier is not missed. False means the interval ran out with workers still busy.
        while (!finished.wait_for(lock, ProgressInterval, [&] { return running == 0; })) {
            if (terminal) {
                showProgress(progress);
            }
        }
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    if (terminal) {
        std::fputs("\r\033[K", stderr); // clear the progress line
        std::fflush(stderr);
    }
}

} // namespace stapelino::arena
