// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace stapelino {

// The two sides. Their values are the codes of their pieces on the board
// (1 red, 2 blue), so a side converts to its piece code and back.
enum class Side : uint8_t { Red = 1, Blue = 2 };

constexpr Side opponentOf(Side side) {
    return side == Side::Red ? Side::Blue : Side::Red;
}

// The code a piece of `side` has on the board.
constexpr uint8_t pieceOf(Side side) {
    return static_cast<uint8_t>(side);
}

} // namespace stapelino
