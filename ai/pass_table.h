// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace stapelino {

// Which of the six passes a strength switches on.
struct PassEnables {
    bool twoMarks = false;
    bool gapMarks = false;
    bool windowScoring = false;
    bool danger = false;
    bool block = false;
    bool win = false;

    bool operator==(const PassEnables&) const = default;
};

constexpr int MinLevel = 0;
constexpr int MaxLevel = 8;

// Levels outside 0..8 run no pass at all, like level 0.
PassEnables passesFor(int level);

} // namespace stapelino
