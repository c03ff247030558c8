// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace stapelino::cli {

// A time limit for one question: from construction on, a thread of its own
// sleeps until the limit has passed and then requests a stop on token().
// Ending the guard first wakes that thread and joins it, so no stop is
// requested after the question is over and nothing outlives the guard.
class Deadline {
  public:
    explicit Deadline(std::chrono::milliseconds limit);
    ~Deadline();

    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    // Stopped once the limit has passed.
    [[nodiscard]] std::stop_token token() const { return source_.get_token(); }

  private:
    void wait(std::chrono::steady_clock::time_point until);

    std::stop_source source_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool over_ = false;
    std::thread waiter_;
};

} // namespace stapelino::cli
