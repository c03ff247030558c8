// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/console.h"

#include "cli/checked_output.h"

#include <csignal>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace stapelino::cli {

namespace {
constexpr auto RedrawInterval = std::chrono::milliseconds(250);

constexpr char EraseLine[] = "\r\x1b[K";

// Whether a progress line stands on the terminal, for the handler below.
std::atomic<bool> progressOnScreen = false;
static_assert(std::atomic<bool>::is_always_lock_free);

// Ctrl+C, Ctrl+\ or a kill while the progress line stands: erase it, then end as the
// signal would have (status 130 for Ctrl+C). Only async-signal-safe calls:
// write, and raise under the default action that SA_RESETHAND restored.
extern "C" void eraseAndEnd(int signal) {
    if (progressOnScreen.load()) {
        const ssize_t ignored = ::write(STDERR_FILENO, EraseLine, sizeof EraseLine - 1);
        (void)ignored;
    }
    ::raise(signal);
}

// A failed write to standard error has nobody left to be told of it.
void toStandardError(std::string_view text) {
    (void)writeAll(STDERR_FILENO, text);
}

void catchInterruptions() {
    struct sigaction action {};
    action.sa_handler = eraseAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction old {};
        // A signal ignored when the command started (nohup, a background
        // job) stays ignored.
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) {
            ::sigaction(signal, &action, nullptr);
        }
    }
}
} // namespace

Console::Console(std::string program)
    : program_(std::move(program)), terminal_(isatty(STDERR_FILENO) == 1) {}

Console::~Console() {
    endProgress(progressId_);
}

bool Console::out(std::string_view text) {
    std::unique_lock lock(mutex_);
    if (outputError_ != 0) {
        return false;
    }
    eraseLocked();
    outputError_ = writeAll(STDOUT_FILENO, text);
    if (outputError_ == 0) {
        return true;
    }
    const std::string line = program_ + ": " + writeFailure(outputError_) + '\n';
    toStandardError(line);
    return false;
}

void Console::complain(std::string_view message) {
    std::string line = program_ + ": ";
    line.append(message);
    line += '\n';
    const std::lock_guard lock(mutex_);
    eraseLocked();
    toStandardError(line);
}

int Console::outputError() const {
    const std::lock_guard lock(mutex_);
    return outputError_;
}

Console::Progress Console::showProgress(std::function<std::string()> describe,
                                        std::chrono::milliseconds delay) {
    endProgress(progressId_);
    const std::lock_guard lock(mutex_);
    const uint64_t id = ++progressId_;
    if (!terminal_) {
        return Progress(*this, id);
    }
    static const bool caught = (catchInterruptions(), true);
    (void)caught;
    stop_ = false;
    started_ = std::chrono::steady_clock::now();
    drawer_ = std::thread(&Console::drawLoop, this, std::move(describe), delay);
    return Progress(*this, id);
}

void Console::endProgress(uint64_t id) {
    {
        const std::lock_guard lock(mutex_);
        if (id != progressId_) {
            return; // a later line ended this one already
        }
        stop_ = true;
        wake_.notify_all();
    }
    if (drawer_.joinable()) {
        drawer_.join();
    }
    const std::lock_guard lock(mutex_);
    eraseLocked();
}

void Console::eraseLocked() {
    if (onScreen_) {
        progressOnScreen = false;
        toStandardError(EraseLine);
        onScreen_ = false;
    }
}

void Console::drawLoop(std::function<std::string()> describe, std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    if (wake_.wait_until(lock, started_ + delay, [this] { return stop_; })) {
        return;
    }
    do {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        char elapsed[32];
        std::snprintf(elapsed, sizeof elapsed, "%.0f s", seconds);
        lock.unlock();
        std::string text = describe();
        lock.lock();
        if (stop_) {
            break;
        }
        std::string line = "\r";
        if (!text.empty()) {
            line.append(text).append(", ");
        }
        line.append(elapsed).append("\x1b[K");
        onScreen_ = true;
        progressOnScreen = true;
        toStandardError(line);
    } while (!wake_.wait_for(lock, RedrawInterval, [this] { return stop_; }));
}

} // namespace stapelino::cli
