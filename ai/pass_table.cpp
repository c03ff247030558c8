// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/pass_table.h"

#include <array>

namespace stapelino {

namespace {

// Level 8 trades both mark passes for the window scores; levels 3 and 4 are
// the same player.
constexpr std::array<PassEnables, MaxLevel + 1> Table = {{
    //  two   gap    score  danger block  win
    {false, false, false, false, false, false}, // 0
    {false, false, false, false, false, true},  // 1
    {false, true, false, false, false, true},   // 2
    {true, false, false, false, false, true},   // 3
    {true, false, false, false, false, true},   // 4
    {true, false, false, false, true, true},    // 5
    {true, true, false, false, true, true},     // 6
    {true, true, false, true, true, true},      // 7
    {false, false, true, true, true, true},     // 8
}};

} // namespace

PassEnables passesFor(int level) {
    if (level < MinLevel || level > MaxLevel) {
        return {};
    }
    return Table[level];
}

} // namespace stapelino
