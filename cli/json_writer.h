// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stapelino::cli {

// Writes one JSON value, objects and arrays nested, on one line, with the
// commas put in for the caller:
//   JsonWriter json;
//   json.beginObject().key("best").beginArray().number(4).endArray().endObject();
//   json.text() == R"({"best":[4]})"
// Nothing checks that keys and values alternate; the caller's shape is the
// format.
class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::string_view text);
    JsonWriter& number(int64_t value);
    JsonWriter& number(uint64_t value);
    JsonWriter& number(int value) { return number(static_cast<int64_t>(value)); }
    // With `decimals` digits after the point.
    JsonWriter& number(double value, int decimals);
    JsonWriter& boolean(bool value);
    JsonWriter& null();

    [[nodiscard]] const std::string& text() const { return text_; }

  private:
    void beforeValue();

    std::string text_;
    std::vector<bool> empty_; // per open object or array: nothing in it yet
    bool afterKey_ = false;
};

// `text` as a JSON string, quotes included. Quote, backslash and every
// control character are escaped (\n, \t, ... or \u00XX, DEL too), so the
// string never breaks a line; well-formed UTF-8 stays as it is, and a byte
// that is no part of a UTF-8 character becomes U+FFFD, so the line is
// always valid JSON.
[[nodiscard]] std::string jsonString(std::string_view text);

} // namespace stapelino::cli
