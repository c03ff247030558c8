// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/deadline.h"

namespace stapelino::solver {

// Merges a time limit and the caller's stop token into one stop source, which the forwarding
// callback and the waiting thread both trigger.
Deadline::Deadline(std::chrono::milliseconds limit, std::stop_token stop) {
    if (stop.stop_possible()) {
        forward_.emplace(std::move(stop),
                         std::function<void()>([this] { source_.request_stop(); }));
    }
    if (limit.count() > 0) {
        waiter_ = std::thread(&Deadline::wait, this, std::chrono::steady_clock::now() + limit);
    }
}

Deadline::~Deadline() {
    if (waiter_.joinable()) {
        {
            // wait tests over_ under the same mutex. Without the lock, the notification could fall
            // between that test and the sleep, and join would last until the limit.
            const std::lock_guard lock(mutex_);
            over_ = true;
        }
        wake_.notify_all();
        waiter_.join();
    }
}

void Deadline::wait(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    if (!wake_.wait_until(lock, until, [this] { return over_; })) {
        source_.request_stop();
    }
}

} // namespace stapelino::solver
