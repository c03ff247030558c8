// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <csignal>
#include <string>
#include <vector>

namespace stapelino {

// Where the program's standard output goes.
enum class OutputTarget {
    Captured, // a pipe read into ProcessResult::out
    DevFull,  // /dev/full, where every write fails
    Closed,   // no descriptor 1 at all
    Terminal, // a terminal, which standard error shares: both land in ProcessResult::out
};

struct ProcessRun {
    std::vector<std::string> args;        // without the program name
    std::string input;                    // written to standard input, which is then closed
    std::string inputFile;                // if set, standard input is this file instead
    std::string laterInput;               // written `pauseMs` after the start, once `input` is
    int pauseMs = 0;                      // written, before standard input is closed
    std::vector<std::string> environment; // NAME=value, added to the test's own
    OutputTarget output = OutputTarget::Captured;
    int timeoutSeconds = 60; // a hang guard, not a speed check: the program is killed
    int interruptMs = 0;     // if set, `interruptSignal` is sent this long after the start
    int interruptSignal = SIGINT;
};

struct ProcessResult {
    int exitCode = -1; // -1 when the program did not exit normally
    int signal = 0;    // the signal that ended it, if one did
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs `program` and collects what it writes, feeding its input at the same
// time so that neither side blocks on a full pipe.
ProcessResult runProcess(const std::string& program, const ProcessRun& run);

// The lines of `text`, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

} // namespace stapelino
