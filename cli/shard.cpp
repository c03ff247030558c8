// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/shard.h"

#include "cli/options.h"
#include "cli/quoting.h"

namespace stapelino::cli {

std::string readShard(std::string_view option, std::string_view text, Shard& out) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::string(option) + ": " + quoteForMessage(text) + " is not K/N";
    }
    int64_t count = 0;
    int64_t number = 0;
    std::string error =
        readNumber(option, text.substr(slash + 1), 1, static_cast<int64_t>(MaxShards), count);
    if (error.empty()) {
        error = readNumber(option, text.substr(0, slash), 1, count, number);
    }
    if (error.empty()) {
        out = {static_cast<size_t>(number), static_cast<size_t>(count)};
    }
    return error;
}

} // namespace stapelino::cli
