// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/quoting.h"

namespace stapelino::cli {

namespace {

void appendEscaped(std::string& out, unsigned char c) {
    constexpr char Hex[] = "0123456789abcdef";
    switch (c) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\'':
    case '\\':
        out += '\\';
        out += static_cast<char>(c);
        return;
    default:
        break;
    }
    if (c >= 0x20 && c < 0x7f) {
        out += static_cast<char>(c);
        return;
    }
    out += "\\x";
    out += Hex[c >> 4];
    out += Hex[c & 0xf];
}

bool isContinuation(unsigned char c) {
    return (c & 0xc0) == 0x80;
}

} // namespace

std::string quoteForMessage(std::string_view text, size_t maxBytes) {
    const bool cut = text.size() > maxBytes;
    const std::string_view shown = cut ? text.substr(0, maxBytes) : text;
    std::string out = "'";
    for (const char c : shown) {
        appendEscaped(out, static_cast<unsigned char>(c));
    }
    if (cut) {
        out += "...' (" + std::to_string(text.size()) + " bytes)";
    } else {
        out += '\'';
    }
    return out;
}

size_t characterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    size_t length = 1;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // No overlong forms and no UTF-16 surrogates.
        secondMin = lead == 0xe0 ? 0xa0 : 0x80;
        secondMax = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // No overlong forms and nothing above U+10FFFF.
        secondMin = lead == 0xf0 ? 0x90 : 0x80;
        secondMax = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 1;
    }
    if (text.size() < length) {
        return 1;
    }
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < secondMin || second > secondMax) {
        return 1;
    }
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            return 1;
        }
    }
    return length;
}

} // namespace stapelino::cli
