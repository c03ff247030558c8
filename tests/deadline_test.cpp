// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A question's time limit: a stop request once the time has passed, or
// once the caller asks, and none after the question is over.

#include "solver/deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using stapelino::solver::Deadline;

// Waits until `token` is stopped. No time is asserted: a stop that never
// comes ends in the test's own time limit.
void waitForStop(const std::stop_token& token) {
    std::mutex mutex;
    std::condition_variable stopped;
    bool told = false;
    const std::stop_callback onStop(token, [&] {
        const std::lock_guard lock(mutex);
        told = true;
        stopped.notify_all();
    });
    std::unique_lock lock(mutex);
    stopped.wait(lock, [&] { return told; });
}

TEST(Deadline, RequestsAStopOnceTheTimeHasPassed) {
    const Deadline deadline(std::chrono::milliseconds(1));
    waitForStop(deadline.token());
    EXPECT_TRUE(deadline.token().stop_requested());
}

TEST(Deadline, EndedBeforeItsTimeItNeverStops) {
    std::stop_token token;
    {
        const Deadline deadline(std::chrono::hours(1)); // its end must not wait for the hour
        token = deadline.token();
        EXPECT_TRUE(token.stop_possible());
    }
    EXPECT_FALSE(token.stop_requested());
}

TEST(Deadline, HandsOnTheCallersStopWithOrWithoutALimit) {
    for (const auto limit : {std::chrono::milliseconds(0), std::chrono::milliseconds(3'600'000)}) {
        std::stop_source caller;
        const Deadline deadline(limit, caller.get_token());
        EXPECT_FALSE(deadline.token().stop_requested());
        caller.request_stop();
        EXPECT_TRUE(deadline.token().stop_requested());
    }
}

} // namespace
