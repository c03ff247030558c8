// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/options.h"

#include "cli/quoting.h"

#include <algorithm>
#include <charconv>

namespace stapelino::cli {

namespace {

bool isHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

template <typename T>
std::string readDigits(std::string_view option, std::string_view text, T min, T max, T& out) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    const std::string start = std::string(option) + ": " + quoteForMessage(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        return start + " has a sign; give digits only, " + range;
    }
    const bool allDigits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (!allDigits) {
        return start + " is not a number (expected " + range + ")";
    }
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range || value < min || value > max) {
        return start + " is outside " + range;
    }
    (void)end; // all digits: from_chars took the whole text
    out = value;
    return {};
}

} // namespace

Arguments::Arguments(const std::vector<std::string>& args, std::span<const Option> table) {
    if (std::any_of(args.begin(), args.end(), [](const std::string& arg) { return isHelp(arg); })) {
        help_ = true;
        return;
    }
    for (size_t i = 0; i < args.size() && error_.empty(); ++i) {
        const std::string_view arg = args[i];
        if (arg.size() <= 2 || !arg.starts_with("--")) {
            if (arg.starts_with("-") && arg != "-") {
                error_ = "unknown option " + quoteForMessage(arg);
            } else {
                operands_.emplace_back(arg);
            }
            continue;
        }
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const auto known = std::find_if(table.begin(), table.end(),
                                        [&](const Option& o) { return o.name == name; });
        if (known == table.end()) {
            error_ = "unknown option " + quoteForMessage(name);
        } else if (has(name)) {
            error_ = "option " + std::string(name) + " given more than once";
        } else if (!known->takesValue && equals != std::string_view::npos) {
            error_ = "option " + std::string(name) + " takes no value";
        } else if (!known->takesValue) {
            options_.emplace_back(name, std::string());
        } else if (equals != std::string_view::npos) {
            options_.emplace_back(name, arg.substr(equals + 1));
        } else if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("--")) {
            options_.emplace_back(name, args[++i]);
        } else {
            error_ = "option " + std::string(name) + " needs a value";
        }
    }
}

bool Arguments::has(std::string_view name) const {
    return std::any_of(options_.begin(), options_.end(),
                       [&](const auto& option) { return option.first == name; });
}

std::optional<std::string_view> Arguments::value(std::string_view name) const {
    for (const auto& [option, value] : options_) {
        if (option == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> Arguments::given() const {
    std::vector<std::string_view> names;
    for (const auto& option : options_) {
        names.push_back(option.first);
    }
    return names;
}

std::string readNumber(std::string_view option, std::string_view text, int64_t min, int64_t max,
                       int64_t& out) {
    return readDigits(option, text, min, max, out);
}

std::string readNumber(std::string_view option, std::string_view text, uint64_t min, uint64_t max,
                       uint64_t& out) {
    return readDigits(option, text, min, max, out);
}

std::string readNumber(std::string_view option, std::string_view text, int min, int max, int& out) {
    int64_t wide = 0;
    std::string error = readDigits<int64_t>(option, text, min, max, wide);
    if (error.empty()) {
        out = static_cast<int>(wide);
    }
    return error;
}

} // namespace stapelino::cli
