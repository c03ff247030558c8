// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stapelino::cli {

// One of N equal parts of a list of work, "K/N" on a command line: the items
// whose index leaves K - 1 when divided by N. Items alternate between the
// shards, so that easy and hard stretches of the list spread over all.
struct Shard {
    size_t number = 1; // K, from 1
    size_t count = 1;  // N

    bool owns(size_t item) const { return item % count == number - 1; }
    std::string text() const { return std::to_string(number) + "/" + std::to_string(count); }
};

// The most shards a list is split into.
constexpr size_t MaxShards = 1000000;

// Reads "K/N" into `out`; on failure returns the message naming the option.
[[nodiscard]] std::string readShard(std::string_view option, std::string_view text, Shard& out);

} // namespace stapelino::cli
