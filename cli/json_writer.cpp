// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/json_writer.h"

#include "cli/quoting.h"

#include <cmath>
#include <cstdio>

namespace stapelino::cli {

// Builds JSON text in one string, without spaces or line breaks. Keys and values pass through
// beforeValue, which places the commas from a stack with one flag per open object or array and a
// flag that is set between a key and its value. Calls must therefore come in JSON order, with a
// key before each value of an object and an end for each begin. jsonString quotes and escapes the
// text of keys and strings.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const size_t length = characterLength(text.substr(i));
        const auto c = static_cast<unsigned char>(text[i]);
        if (length > 1) {
            out.append(text.substr(i, length));
        } else if (c >= 0x80) {
            out += "\\ufffd"; // not UTF-8: JSON text must be
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
        i += length;
    }
    out += '"';
    return out;
}

void JsonWriter::beforeValue() {
    // The key has already placed the comma for its pair, so its value adds none.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!empty_.empty()) {
        // For 1 and 2 in an array, the first finds true and only clears it; the second finds false
        // and writes the comma, giving [1,2].
        if (!empty_.back()) {
            text_ += ',';
        }
        empty_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    text_ += '{';
    // Pushed after beforeValue, which had to work on the enclosing level's flag.
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    text_ += '}';
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    text_ += '[';
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    text_ += ']';
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    text_ += jsonString(name);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
    beforeValue();
    text_ += jsonString(text);
    return *this;
}

JsonWriter& JsonWriter::number(int64_t value) {
    beforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::number(uint64_t value) {
    beforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::number(double value, int decimals) {
    if (!std::isfinite(value)) {
        // Returns before beforeValue, since null() calls it itself; a second call would add a
        // stray comma.
        return null(); // JSON has no infinity
    }
    beforeValue();
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
    text_ += digits;
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    text_ += "null";
    return *this;
}

} // namespace stapelino::cli
