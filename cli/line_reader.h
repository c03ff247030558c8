// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace stapelino::cli {

// The longest line standard input may hold, without its line end. A position
// needs 47 bytes; the bound keeps endless input from filling the memory.
constexpr size_t MaxLineBytes = 4096;

// How far the rest of a line too long is skipped to find its end: beyond
// this the input is taken for one without line ends (/dev/zero) and the
// reading stops, instead of going on for ever.
constexpr size_t MaxSkipBytes = size_t{64} << 20;

// Splits what a byte source delivers into lines, holding at most one line in
// memory and refusing it as soon as it grows past its bound, so that input
// without line ends (/dev/zero) is turned away instead of read forever.
class LineReader {
  public:
    // Fills `buffer` with up to `size` bytes and returns how many; 0 at the
    // end of the input, -1 on failure with errno set.
    using Source = std::function<long(char* buffer, size_t size)>;

    enum class Result { Line, End, TooLong, Endless, Failed };

    explicit LineReader(Source source, size_t maxBytes = MaxLineBytes,
                        size_t maxSkip = MaxSkipBytes);

    // The next line, without its '\n', into `line`. A last line without a
    // line end counts as a line. After TooLong the next call first skips the
    // rest of that line; when it finds no end within maxSkip bytes it
    // returns Endless. Endless and Failed end the reading.
    [[nodiscard]] Result next(std::string& line);

    // The number of the line last returned or refused, from 1.
    long lineNumber() const { return lineNumber_; }

    // The errno of the failed read after Failed.
    int error() const { return error_; }

  private:
    // Reads past the end of the line too long; Line once there.
    Result skipRest();
    // Reads the next chunk; Failed, or Line (an empty chunk at the end).
    Result refill();

    Source source_;
    size_t maxBytes_;
    size_t maxSkip_;
    bool skipping_ = false; // the rest of a line too long is still to come
    std::array<char, 4096> chunk_{};
    size_t begin_ = 0; // unread bytes of the chunk are [begin_, end_)
    size_t end_ = 0;
    long lineNumber_ = 0;
    int error_ = 0;
    bool finished_ = false;
};

// The reader's source for standard input.
LineReader::Source standardInput();

// The message for a line of standard input that the reader refused:
// "standard input: line 3 is longer than 4096 bytes".
std::string inputFailure(const LineReader& reader, LineReader::Result result);

} // namespace stapelino::cli
