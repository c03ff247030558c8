// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A byte source for the line reader that hands out a text in pieces.

#include "cli/line_reader.h"

#include <algorithm>
#include <string>

namespace stapelino::test {

// A source that hands out `text` in pieces of `piece` bytes and counts its calls.
inline cli::LineReader::Source sourceOf(std::string text, size_t piece = 4096,
                                        int* calls = nullptr) {
    return [text = std::move(text), piece, calls, at = size_t{0}](char* buffer,
                                                                  size_t size) mutable -> long {
        if (calls != nullptr) {
            ++*calls;
        }
        const size_t n = std::min({piece, size, text.size() - at});
        std::copy_n(text.data() + at, n, buffer);
        at += n;
        return static_cast<long>(n);
    };
}

} // namespace stapelino::test
