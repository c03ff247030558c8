// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace stapelino::cli {

LineReader::LineReader(Source source, size_t maxBytes, size_t maxSkip)
    : source_(std::move(source)), maxBytes_(maxBytes), maxSkip_(maxSkip) {}

LineReader::Result LineReader::skipRest() {
    size_t skipped = 0;
    while (true) {
        const char* const first = chunk_.data() + begin_;
        const char* const last = chunk_.data() + end_;
        const char* const lineEnd = std::find(first, last, '\n');
        if (lineEnd != last) {
            begin_ += static_cast<size_t>(lineEnd - first) + 1;
            skipping_ = false;
            return Result::Line;
        }
        skipped += static_cast<size_t>(last - first);
        begin_ = end_;
        if (skipped > maxSkip_) {
            finished_ = true;
            return Result::Endless;
        }
        if (const Result read = refill(); read != Result::Line) {
            return read;
        }
        if (end_ == 0) {
            skipping_ = false;
            return Result::End;
        }
    }
}

LineReader::Result LineReader::refill() {
    const long got = source_(chunk_.data(), chunk_.size());
    if (got < 0) {
        error_ = errno;
        finished_ = true;
        return Result::Failed;
    }
    begin_ = 0;
    end_ = static_cast<size_t>(got);
    if (got == 0) {
        finished_ = true;
    }
    return Result::Line;
}

LineReader::Result LineReader::next(std::string& line) {
    line.clear();
    if (skipping_) {
        if (const Result skipped = skipRest(); skipped != Result::Line) {
            return skipped;
        }
    }
    if (finished_) {
        return Result::End;
    }
    ++lineNumber_;
    while (true) {
        const char* const first = chunk_.data() + begin_;
        const char* const last = chunk_.data() + end_;
        const char* const lineEnd = std::find(first, last, '\n');
        const size_t taken = static_cast<size_t>(lineEnd - first);
        if (line.size() + taken > maxBytes_) {
            line.clear(); // nothing of a refused line is handed on
            skipping_ = true;
            return Result::TooLong;
        }
        line.append(first, taken);
        begin_ += taken;
        if (lineEnd != last) {
            ++begin_; // the line end
            return Result::Line;
        }
        if (const Result read = refill(); read != Result::Line) {
            return read;
        }
        if (end_ == 0) {
            if (line.empty()) {
                --lineNumber_;
                return Result::End;
            }
            return Result::Line;
        }
    }
}

LineReader::Source standardInput() {
    return [](char* buffer, size_t size) -> long {
        while (true) {
            const ssize_t got = ::read(STDIN_FILENO, buffer, size);
            if (got >= 0 || errno != EINTR) {
                return static_cast<long>(got);
            }
        }
    };
}

std::string inputFailure(const LineReader& reader, LineReader::Result result) {
    const std::string line = "line " + std::to_string(reader.lineNumber());
    if (result == LineReader::Result::TooLong) {
        return "standard input: " + line + " is longer than " + std::to_string(MaxLineBytes) +
               " bytes";
    }
    if (result == LineReader::Result::Endless) {
        return "standard input: " + line + " has no end within " +
               std::to_string(MaxSkipBytes >> 20) + " MiB; reading stopped";
    }
    return "cannot read standard input (" + line + "): " + std::strerror(reader.error());
}

} // namespace stapelino::cli
