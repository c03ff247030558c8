// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stapelino::arena {

// A participant of the arena: the computer player at strength 0..8, or the
// perfect player, which comes after the strongest level.
using PlayerId = int;

constexpr PlayerId FirstLevel = 0;
constexpr PlayerId LastLevel = 8;
constexpr PlayerId Perfect = LastLevel + 1;
constexpr int PlayerCount = Perfect + 1;

constexpr bool isPerfect(PlayerId id) {
    return id == Perfect;
}

// "0".."8" or "perfect"; nothing for any other text.
std::optional<PlayerId> parsePlayer(std::string_view text);

std::string playerName(PlayerId id);

} // namespace stapelino::arena
