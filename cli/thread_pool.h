// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>

namespace stapelino::cli {

// The most threads a command starts: far more than any machine's cores, and
// few enough that starting them cannot fail for want of resources.
constexpr int MaxThreads = 256;

// The number of threads "every core" means here; at least 1.
int defaultThreadCount();

// Runs work(job, worker) for every job 0..jobs-1 on `threads` threads (1 to
// MaxThreads; the calling thread is one of them), handing out jobs in
// order. `worker` (0..threads-1) names the thread, so that each thread can
// keep state of its own.
void runJobs(size_t jobs, int threads, const std::function<void(size_t job, int worker)>& work);

} // namespace stapelino::cli
