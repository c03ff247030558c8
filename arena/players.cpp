// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/players.h"

namespace stapelino::arena {

namespace {
// Converts between player numbers and their text names: a digit for a level, a word for the
// perfect player.
constexpr std::string_view PerfectName = "perfect";
} // namespace

std::optional<PlayerId> parsePlayer(std::string_view text) {
    if (text == PerfectName) {
        return Perfect;
    }
    // The length is tested before text[0] is read, so empty text falls through to nullopt, as does
    // "12".
    if (text.size() == 1 && text[0] >= '0' + FirstLevel && text[0] <= '0' + LastLevel) {
        return text[0] - '0';
    }
    return std::nullopt;
}

std::string playerName(PlayerId id) {
    return isPerfect(id) ? std::string(PerfectName) : std::to_string(id);
}

} // namespace stapelino::arena
