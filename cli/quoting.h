// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stapelino::cli {

// The longest part of a given text that an error message repeats, in bytes;
// more of a file's name, which is often long and told apart by its end.
constexpr size_t MaxQuotedBytes = 40;
constexpr size_t MaxQuotedPathBytes = 200;

// `text` in single quotes, safe to put into a one-line message: printable
// ASCII stays as it is, a quote or backslash gets a backslash, line ends and
// tabs become \n, \r, \t and every other control or non-ASCII byte \xNN.
// A text longer than maxBytes is cut, and the cut is said:
//   'abc\n\xc3\xa9'      '........ ...' (100000 bytes)
std::string quoteForMessage(std::string_view text, size_t maxBytes = MaxQuotedBytes);

// A file's name in a message: quoted, cut at MaxQuotedPathBytes.
inline std::string quotePath(std::string_view path) {
    return quoteForMessage(path, MaxQuotedPathBytes);
}

// The byte length of the UTF-8 character that starts `text`: 1 for ASCII,
// 2 to 4 for a well-formed multi-byte sequence, and 1 for a byte that starts
// none, so that every byte belongs to exactly one character. `text` must
// not be empty.
size_t characterLength(std::string_view text);

} // namespace stapelino::cli
