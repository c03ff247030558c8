// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analyse/solve_text.h"

namespace stapelino {

using Kind = solver::ColumnValue::Kind;

std::string valueInWords(const solver::ColumnValue& value) {
    switch (value.kind) {
    case Kind::Win:
        return std::string("win ").append(std::to_string(value.n));
    case Kind::Loss:
        return std::string("loss ").append(std::to_string(value.n));
    case Kind::Draw:
        return "draw";
    case Kind::Full:
        break;
    }
    return "full";
}

std::string valueField(const solver::ColumnValue& value) {
    switch (value.kind) {
    case Kind::Win:
        return std::string("+").append(std::to_string(value.n));
    case Kind::Loss:
        return std::string("-").append(std::to_string(value.n));
    case Kind::Draw:
        return "0";
    case Kind::Full:
        break;
    }
    return "x";
}

std::string solveReport(const ColumnValues& values) {
    std::string text;
    for (size_t col = 0; col < values.size(); ++col) {
        text += std::to_string(col + 1) + ": " + valueInWords(values[col]) + '\n';
    }
    text += "best:";
    for (const int col : solver::bestColumns(values)) {
        text += ' ';
        text += std::to_string(col);
    }
    text += '\n';
    return text;
}

std::string batchLine(std::string_view position, const ColumnValues& values) {
    std::string line(position);
    for (const solver::ColumnValue& value : values) {
        line += ' ';
        line += valueField(value);
    }
    line += '\n';
    return line;
}

} // namespace stapelino
