// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/pair_report.h"

#include <cstdio>

namespace stapelino::arena {

namespace {

// Formats the tally of one pairing as seven lines of text, with counts in aligned columns and
// shares as percentages. formatPair passes its counts through the small helpers, which choose
// between singular and plural and turn a part and a whole into a percentage.
const char* gamesWord(int64_t count) {
    return count == 1 ? "game" : "games";
}

// 3 of 8 gives 37.5. A whole of 0 gives 0 instead of a division by zero, as for a side that began
// no game.
double share(int64_t part, int64_t whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

} // namespace

std::string formatPair(const Pairing& pairing, const Tally& t) {
    char text[512];
    const std::string& red = players::playerName(pairing.red);
    const std::string& blue = players::playerName(pairing.blue);
    // snprintf cuts the text at 511 characters, so overlong names shorten the report instead of
    // overrunning the buffer. The casts to long long match %lld on platforms where int64_t is
    // another type.
    std::snprintf(text, sizeof text,
                  "red %s against blue %s, %lld %s\n"
                  "red wins    %8lld  %5.1f%%\n"
                  "blue wins   %8lld  %5.1f%%\n"
                  "draws       %8lld  %5.1f%%\n"
                  "red began   %8lld %s and won %5.1f%% of them\n"
                  "blue began  %8lld %s and won %5.1f%% of them\n"
                  "mean length %8.2f moves\n",
                  red.c_str(), blue.c_str(), static_cast<long long>(t.games), gamesWord(t.games),
                  static_cast<long long>(t.redWins), share(t.redWins, t.games),
                  static_cast<long long>(t.blueWins), share(t.blueWins, t.games),
                  static_cast<long long>(t.draws), share(t.draws, t.games),
                  static_cast<long long>(t.redBegan), gamesWord(t.redBegan),
                  share(t.redWinsWhenBegan, t.redBegan), static_cast<long long>(t.blueBegan),
                  gamesWord(t.blueBegan), share(t.blueWinsWhenBegan, t.blueBegan),
                  t.games > 0 ? static_cast<double>(t.moves) / static_cast<double>(t.games) : 0.0);
    return text;
}

} // namespace stapelino::arena
