// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/side.h"

#include <cstdint>

namespace stapelino {

// How the last game stands: still running (or none played yet), won by a
// side, or drawn. The values are the classic result codes.
enum class GameResult : uint8_t { Running = 0, RedWon = 1, BlueWon = 2, Draw = 3 };

constexpr GameResult winFor(Side side) {
    return side == Side::Red ? GameResult::RedWon : GameResult::BlueWon;
}

} // namespace stapelino
