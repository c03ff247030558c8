// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stapelino::cli {

// One option of a command's table.
struct Option {
    std::string_view name; // "--games"
    bool takesValue;
};

// The arguments after the program name, read against a table of options:
// "--name value" or "--name=value" for options with a value, "--name" for
// the others, and operands (anything else, "-" too). Every mistake is
// refused with one printable line: an option not in the table, a value
// missing or given to an option that takes none, an option given twice.
// "--help" or "-h" anywhere asks for help and wins over every mistake.
class Arguments {
  public:
    Arguments(const std::vector<std::string>& args, std::span<const Option> table);

    bool help() const { return help_; }
    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty(); }

    bool has(std::string_view name) const;
    // The value of an option that takes one, when given.
    std::optional<std::string_view> value(std::string_view name) const;
    // The options given, in their order.
    std::vector<std::string_view> given() const;
    const std::vector<std::string>& operands() const { return operands_; }

  private:
    bool help_ = false;
    std::string error_;
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<std::string> operands_;
};

// Reads a whole decimal number within [min, max] into `out`; on failure
// returns the message naming the option and the text as typed. Every number
// is plain digits: a sign is refused the same way for each option, '-0' and
// '+5' too.
[[nodiscard]] std::string readNumber(std::string_view option, std::string_view text, int64_t min,
                                     int64_t max, int64_t& out);
[[nodiscard]] std::string readNumber(std::string_view option, std::string_view text, uint64_t min,
                                     uint64_t max, uint64_t& out);

// The same into an int; min and max must lie within its range.
[[nodiscard]] std::string readNumber(std::string_view option, std::string_view text, int min,
                                     int max, int& out);

} // namespace stapelino::cli
