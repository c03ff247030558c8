// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/analysis_log.h"

#include <charconv>

namespace stapelino {

namespace {

// Long enough for the longest line, so each line allocates once.
constexpr size_t LineCapacity = 64;

void appendNumber(std::string& line, long value) {
    // Columns, sides and most strengths and scores are a single digit.
    if (value >= 0 && value <= 9) {
        line.push_back(static_cast<char>('0' + value));
        return;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

// A set flag prints as -1, the way the log has always shown true.
void appendFlag(std::string& line, bool set) {
    using namespace std::string_view_literals;
    line.append(set ? "-1"sv : "0"sv);
}

template <typename T, typename Append>
std::string columnRow(std::string_view label, const PerColumn<T>& values, Append append) {
    std::string line;
    line.reserve(LineCapacity);
    line.append(label);
    for (int col = 1; col <= Columns; ++col) {
        if (col > 1) {
            line.push_back('/');
        }
        append(line, values[col]);
    }
    return line;
}

std::string flagRow(std::string_view label, const PerColumn<uint8_t>& flags) {
    return columnRow(label, flags,
                     [](std::string& line, uint8_t flag) { appendFlag(line, flag != 0); });
}

std::string numberRow(std::string_view label, const PerColumn<int32_t>& numbers) {
    return columnRow(label, numbers, [](std::string& line, int32_t n) { appendNumber(line, n); });
}

} // namespace

void writePassLines(const DecisionState& state, LogBlock& log) {
    log[0] = flagRow(SperreLabel, state.Sperre);
    log[1] = flagRow(VorwahlLabel, state.Vorwahl);
    log[2] = numberRow(Vorwahl2Label, state.Vorwahl2);
}

void writeSelectionLines(const DecisionState& state, LogBlock& log) {
    log[3] = flagRow(ZufAusLabel, state.ZufAus);

    std::string& line = log[4];
    line.reserve(LineCapacity);
    line.append(PermanentLabel);
    appendNumber(line, state.DrawCol);
    line.append(Merker1Label);
    appendFlag(line, state.Merker1);
    line.append(Merker2Label);
    appendFlag(line, state.Merker2);
}

void writeMoveLines(const DecisionState& state, LogBlock& log) {
    std::string& line = log[5];
    line.reserve(LineCapacity);
    line.append(MoveLabel);
    appendNumber(line, state.DrawCol);
    line.append(PlayerLabel);
    appendNumber(line, state.ownPiece());
    line.append(LevelLabel);
    appendNumber(line, state.Level);

    log[6] = BlockEnd;
}

} // namespace stapelino
