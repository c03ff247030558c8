// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace stapelino::solver {

// The stop request of one question with a time limit: token() is stopped
// once the limit has passed, or as soon as the caller's own `stop` is. A
// thread of its own sleeps until the limit (never spinning); ending the
// guard first wakes that thread and joins it, so no stop is requested after
// the question is over and nothing outlives the guard.
class Deadline {
  public:
    // A limit of 0 or less sets none: then only `stop` stops the question.
    explicit Deadline(std::chrono::milliseconds limit, std::stop_token stop = {});
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    [[nodiscard]] std::stop_token token() const { return source_.get_token(); }

  private:
    void wait(std::chrono::steady_clock::time_point until);

    std::stop_source source_;
    std::optional<std::stop_callback<std::function<void()>>> forward_; // ends before source_
    std::mutex mutex_;
    std::condition_variable wake_;
    bool over_ = false;
    std::thread waiter_;
};

} // namespace stapelino::solver
