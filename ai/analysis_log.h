// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ai/decision_state.h"

#include <array>
#include <string>
#include <string_view>

namespace stapelino {

constexpr int LogLinesPerDecision = 7;

// The seven lines one decision adds to the diagnostic text, in order.
using LogBlock = std::array<std::string, LogLinesPerDecision>;

// The labels are padded so the values line up in a fixed-pitch font.
inline constexpr std::string_view SperreLabel = "Sperre   : ";
inline constexpr std::string_view VorwahlLabel = "Vorwahl  : ";
inline constexpr std::string_view Vorwahl2Label = "Vorwahl2 : ";
inline constexpr std::string_view ZufAusLabel = "Zuf. aus : ";
inline constexpr std::string_view PermanentLabel = "Permanent: X:";
inline constexpr std::string_view Merker1Label = " / Merker1:";
inline constexpr std::string_view Merker2Label = " / Merker2:";
inline constexpr std::string_view MoveLabel = "Zug      : X:";
inline constexpr std::string_view PlayerLabel = "   Spieler:";
inline constexpr std::string_view LevelLabel = "   Level:";
inline constexpr std::string_view BlockEnd = "------------------------------------------------";

// Lines 1 to 3: Sperre, Vorwahl and Vorwahl2 as the passes left them.
void writePassLines(const DecisionState& state, LogBlock& log);

// Lines 4 and 5: the final candidates, then DrawCol before the pick (the
// forced column, or the carried one) with both flags.
void writeSelectionLines(const DecisionState& state, LogBlock& log);

// Lines 6 and 7: the move, the side and its strength, then the end mark.
void writeMoveLines(const DecisionState& state, LogBlock& log);

} // namespace stapelino
