// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace stapelino::arena {

// Counts finished games and shows the count on stderr while a run lasts,
// when stderr is a terminal; otherwise it stays silent.
class Progress {
  public:
    explicit Progress(int64_t total) : total_(total) {}

    void add(int64_t games) { done_.fetch_add(games, std::memory_order_relaxed); }

    int64_t done() const { return done_.load(std::memory_order_relaxed); }
    int64_t total() const { return total_; }

  private:
    int64_t total_;
    std::atomic<int64_t> done_{0};
};

// The number of threads "every core" means here; at least 1.
int defaultThreadCount();

// Runs work(job, worker) for every job 0..jobs-1 on `threads` threads,
// handing out jobs in order; worker (0..threads-1) names the thread, so that
// each thread can keep state of its own. Shows `progress` meanwhile.
void runJobs(size_t jobs, int threads, const std::function<void(size_t job, int worker)>& work,
             const Progress& progress);

} // namespace stapelino::arena
