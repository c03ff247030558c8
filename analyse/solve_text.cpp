// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analyse/solve_text.h"

#include "cli/json_writer.h"

#include <vector>

namespace stapelino {

namespace {

constexpr int Width = solver::Position::Width;
constexpr std::string_view Unknown = "?";

std::vector<int> bestOf(const ColumnAnswer& answer) {
    return answer.exact ? solver::bestColumns(answer.values) : solver::bestColumns(answer.outcomes);
}

std::string words(const ColumnAnswer& answer, int col) {
    if (answer.open[col] && !answer.known(col)) {
        return std::string(Unknown);
    }
    return answer.exact ? solver::valueWords(answer.values[col])
                        : solver::outcomeWords(answer.outcomes[col]);
}

std::string field(const ColumnAnswer& answer, int col) {
    if (answer.open[col] && !answer.known(col)) {
        return std::string(Unknown);
    }
    return answer.exact ? solver::valueField(answer.values[col])
                        : solver::outcomeField(answer.outcomes[col]);
}

const char* outcomeName(solver::Outcome outcome) {
    switch (outcome) {
    case solver::Outcome::Win:
        return "win";
    case solver::Outcome::Loss:
        return "loss";
    case solver::Outcome::Draw:
        break;
    }
    return "draw";
}

// One column: null when full; otherwise its outcome, the piece that decides
// it and its score, each null where not known (a column left unknown, the
// piece of a draw, piece and score with outcomes only).
void writeColumn(cli::JsonWriter& json, const ColumnAnswer& answer, int col) {
    if (!answer.open[col]) {
        json.null();
        return;
    }
    json.beginObject().key("outcome");
    const std::optional<solver::Outcome> outcome = answer.outcomes[col];
    if (outcome) {
        json.string(outcomeName(*outcome));
    } else {
        json.null();
    }
    const std::optional<solver::ColumnValue> value =
        answer.exact ? answer.values[col] : std::nullopt;
    json.key("piece");
    if (value && value->outcome != solver::Outcome::Draw) {
        json.number(value->n);
    } else {
        json.null();
    }
    json.key("score");
    if (value) {
        json.number(solver::scoreOfColumnValue(*value, answer.pieces));
    } else {
        json.null();
    }
    json.endObject();
}

} // namespace

std::string columnsReport(const ColumnAnswer& answer) {
    std::string text;
    for (int col = 0; col < Width; ++col) {
        text += std::to_string(col + 1) + ": " + words(answer, col) + '\n';
    }
    text += "best:";
    if (!answer.complete()) {
        text += ' ';
        text += Unknown;
    } else {
        for (const int col : bestOf(answer)) {
            text += ' ';
            text += std::to_string(col);
        }
    }
    text += '\n';
    return text;
}

std::string batchLine(std::string_view position, const ColumnAnswer& answer) {
    std::string line(position);
    for (int col = 0; col < Width; ++col) {
        line += ' ';
        line += field(answer, col);
    }
    line += '\n';
    return line;
}

std::string jsonLine(std::string_view position, Side toMove, const ColumnAnswer& answer,
                     const std::optional<AskedLine>& line) {
    cli::JsonWriter json;
    json.beginObject();
    json.key("position").string(position);
    json.key("to_move").string(toMove == Side::Red ? "red" : "blue");
    json.key("columns").beginArray();
    for (int col = 0; col < Width; ++col) {
        writeColumn(json, answer, col);
    }
    json.endArray();
    json.key("best");
    if (answer.complete()) {
        json.beginArray();
        for (const int col : bestOf(answer)) {
            json.number(col);
        }
        json.endArray();
    } else {
        json.null();
    }
    if (line) {
        json.key("line");
        if (line->moves) {
            json.string(moveList(*line->moves));
        } else {
            json.null();
        }
    }
    json.key("nodes").number(answer.nodes);
    json.key("ms").number(answer.ms, 3);
    json.endObject();
    return json.text() + '\n';
}

std::string jsonErrorLine(long line, std::optional<std::string_view> position,
                          std::string_view error) {
    cli::JsonWriter json;
    json.beginObject().key("line").number(static_cast<int64_t>(line)).key("position");
    if (position) {
        json.string(*position);
    } else {
        json.null();
    }
    json.key("error").string(error).endObject();
    return json.text() + '\n';
}

std::string moveList(const std::vector<int>& line) {
    std::string moves;
    for (const int col : line) {
        moves.push_back(static_cast<char>('1' + col));
    }
    return moves;
}

} // namespace stapelino
