// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace stapelino::cli {

// Standard output and standard error of a command. Results go to standard
// output; a failed write is told once and decides the exit status. Each
// diagnostic is one line on standard error, after the command's name. While
// a long run lasts, a progress line with the elapsed time stands on
// standard error, only when that is a terminal; it is erased before
// anything else is written, so it never runs into a result or a message.
// Safe to use from several threads.
class Console {
  public:
    explicit Console(std::string program);
    ~Console();

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Writes to standard output; false when it failed, now or before (the
    // failure is told on standard error once).
    [[nodiscard]] bool out(std::string_view text);

    // "program: message" on standard error.
    void complain(std::string_view message);

    class Progress;

    // Shows `describe()` and the time since this call on the progress line,
    // redrawn a few times a second from a thread of its own, once the run
    // has lasted `delay`, until the guard returned ends: then the line is
    // erased and the thread joined, so `describe` may read what the caller
    // declared before the guard. `describe` must be safe to call from that
    // thread. A new progress line ends the one before. Does nothing when
    // standard error is no terminal. From the first call on, SIGINT,
    // SIGTERM, SIGHUP and SIGQUIT erase a progress line on the screen
    // before they end the command as they would have.
    [[nodiscard]] Progress showProgress(std::function<std::string()> describe,
                                        std::chrono::milliseconds delay = std::chrono::seconds(1));

    // The errno of the failed write to standard output, 0 when none failed.
    int outputError() const;

    // Exit statuses every command shares.
    static constexpr int Ok = 0;
    static constexpr int WriteFailed = 1;
    static constexpr int BadInput = 2;

  private:
    // Ends progress line `id` if it is still the one shown.
    void endProgress(uint64_t id);
    void eraseLocked();
    void drawLoop(std::function<std::string()> describe, std::chrono::milliseconds delay);

    std::string program_;
    bool terminal_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool onScreen_ = false;
    bool stop_ = false;
    int outputError_ = 0;
    std::chrono::steady_clock::time_point started_;
    uint64_t progressId_ = 0; // of the line shown or last shown
    std::thread drawer_;
};

// The progress line while it lasts: ends it when it goes out of scope. It
// must not outlive its console.
class Console::Progress {
  public:
    Progress(Progress&& other) noexcept
        : console_(std::exchange(other.console_, nullptr)), id_(other.id_) {}
    Progress& operator=(Progress&&) = delete;
    ~Progress() { end(); }

    // Erases the line now, as the end of the guard would.
    void end() {
        if (console_ != nullptr) {
            std::exchange(console_, nullptr)->endProgress(id_);
        }
    }

  private:
    friend class Console;
    Progress(Console& console, uint64_t id) : console_(&console), id_(id) {}

    Console* console_;
    uint64_t id_;
};

} // namespace stapelino::cli
