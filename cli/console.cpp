// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/console.h"

#include "cli/checked_output.h"

#include <unistd.h>

#include <cstdio>

namespace stapelino::cli {

namespace {
constexpr auto RedrawInterval = std::chrono::milliseconds(250);
} // namespace

Console::Console(std::string program)
    : program_(std::move(program)), terminal_(isatty(STDERR_FILENO) == 1) {}

Console::~Console() {
    endProgress();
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
    writeAll(STDERR_FILENO, line); // nothing is left to tell anyone when this fails too
    return false;
}

void Console::complain(std::string_view message) {
    std::string line = program_ + ": ";
    line.append(message);
    line += '\n';
    const std::lock_guard lock(mutex_);
    eraseLocked();
    writeAll(STDERR_FILENO, line);
}

int Console::outputError() const {
    const std::lock_guard lock(mutex_);
    return outputError_;
}

void Console::showProgress(std::function<std::string()> describe, std::chrono::milliseconds delay) {
    endProgress();
    if (!terminal_) {
        return;
    }
    const std::lock_guard lock(mutex_);
    stop_ = false;
    started_ = std::chrono::steady_clock::now();
    drawer_ = std::thread(&Console::drawLoop, this, std::move(describe), delay);
}

void Console::endProgress() {
    {
        const std::lock_guard lock(mutex_);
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
        writeAll(STDERR_FILENO, "\r\x1b[K");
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
        writeAll(STDERR_FILENO, line);
        onScreen_ = true;
    } while (!wake_.wait_for(lock, RedrawInterval, [this] { return stop_; }));
}

} // namespace stapelino::cli
