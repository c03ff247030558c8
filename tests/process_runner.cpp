// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process_runner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

extern char** environ;

namespace stapelino {

namespace {

// In the child: descriptors 0, 1 and 2 as asked, then the program. Only
// async-signal-safe calls between fork and exec.
[[noreturn]] void startChild(const std::string& program, const ProcessRun& run, const int in[2],
                             const int out[2], const int err[2], const char* terminal,
                             char* const* envp) {
    if (!run.inputFile.empty()) {
        const int fd = open(run.inputFile.c_str(), O_RDONLY);
        if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) {
            _exit(126);
        }
        close(fd);
    } else {
        dup2(in[0], STDIN_FILENO);
    }
    if (run.output == OutputTarget::Terminal) {
        setsid(); // the terminal becomes the controlling one of a new session
        const int fd = open(terminal, O_RDWR);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) {
            _exit(126);
        }
        close(fd);
    } else if (run.output == OutputTarget::Captured) {
        dup2(out[1], STDOUT_FILENO);
    } else if (run.output == OutputTarget::DevFull) {
        const int fd = open("/dev/full", O_WRONLY);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) {
            _exit(126);
        }
        close(fd);
    }
    if (run.output != OutputTarget::Terminal) {
        dup2(err[1], STDERR_FILENO);
    }
    for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
        if (fd > STDERR_FILENO) {
            close(fd);
        }
    }
    if (run.output == OutputTarget::Closed) {
        close(STDOUT_FILENO);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : run.args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execve(program.c_str(), argv.data(), envp);
    _exit(127);
}

void closeIfOpen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

} // namespace

ProcessResult runProcess(const std::string& program, const ProcessRun& run) {
    // A program that exits before reading its input must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);

    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        return {};
    }
    // A terminal: its controller side takes the place of the output pipe.
    std::string terminal;
    if (run.output == OutputTarget::Terminal) {
        const int controller = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) {
            return {};
        }
        terminal = ptsname(controller);
        close(out[0]);
        out[0] = controller;
    }
    // The environment is put together before the fork, where allocating is safe.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    environment.insert(environment.end(), run.environment.begin(), run.environment.end());
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        return {};
    }
    if (pid == 0) {
        startChild(program, run, in, out, err, terminal.c_str(), envp.data());
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);

    ProcessResult result;
    int inFd = in[1];
    std::string_view pending = run.input;
    bool laterWritten = run.laterInput.empty();
    if ((run.input.empty() && laterWritten) || !run.inputFile.empty()) {
        closeIfOpen(inFd);
    }
    size_t written = 0;
    bool interrupted = false;
    std::string* sinks[] = {&result.out, &result.err};
    int readFds[] = {out[0], err[0]};
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(run.timeoutSeconds);
    while (readFds[0] >= 0 || readFds[1] >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            result.timedOut = true;
            break;
        }
        // The later input waits for its time, while the output is read on.
        const auto later = started + std::chrono::milliseconds(run.pauseMs);
        const bool waiting = written == pending.size() && !laterWritten;
        if (waiting && std::chrono::steady_clock::now() >= later) {
            pending = run.laterInput;
            written = 0;
            laterWritten = true;
        }
        const bool interruptDue = run.interruptMs > 0 && !interrupted;
        if (interruptDue && std::chrono::steady_clock::now() >=
                                started + std::chrono::milliseconds(run.interruptMs)) {
            kill(pid, run.interruptSignal);
            interrupted = true;
        }
        const int wait = waiting || interruptDue ? 10 : static_cast<int>(left.count());
        pollfd fds[3] = {
            {readFds[0], POLLIN, 0}, {readFds[1], POLLIN, 0}, {waiting ? -1 : inFd, POLLOUT, 0}};
        if (poll(fds, 3, wait) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].revents != 0) {
                char buffer[4096];
                const ssize_t n = read(readFds[i], buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<size_t>(n));
                } else {
                    closeIfOpen(readFds[i]);
                }
            }
        }
        if (inFd >= 0 && fds[2].revents != 0) {
            const ssize_t n = write(inFd, pending.data() + written, pending.size() - written);
            written += n > 0 ? static_cast<size_t>(n) : 0;
            if (n <= 0 || (written == pending.size() && laterWritten)) {
                closeIfOpen(inFd);
            }
        }
    }
    closeIfOpen(inFd);
    closeIfOpen(readFds[0]);
    closeIfOpen(readFds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace stapelino
