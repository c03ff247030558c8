// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/value.h"

#include <algorithm>

namespace stapelino::solver {

namespace {
constexpr int Cells = Position::Cells;
} // namespace

ScoreRange scoresOf(Outcome outcome, int pieces) {
    switch (outcome) {
    // The fastest win comes with the winner's next piece, but never before
    // its fourth.
    case Outcome::Win:
        return {1, std::min(winNowScore(pieces), MaxScore)};
    case Outcome::Loss:
        return {std::max(-winNowScore(pieces + 1), MinScore), -1};
    case Outcome::Draw:
        break;
    }
    return {0, 0};
}

bool isPossibleScore(Score score, int pieces) {
    return score >= scoresOf(Outcome::Loss, pieces).lower &&
           score <= scoresOf(Outcome::Win, pieces).upper;
}

ColumnValue columnValueOfScore(Score score, int piecesBefore) {
    if (score > 0) {
        return {Outcome::Win, winNowScore(piecesBefore) - score + 1};
    }
    if (score < 0) {
        return {Outcome::Loss, (Cells + 2 - piecesBefore) / 2 + score};
    }
    return {Outcome::Draw, 0};
}

Score scoreOfColumnValue(ColumnValue v, int piecesBefore) {
    switch (v.outcome) {
    case Outcome::Win:
        return std::max(1, winNowScore(piecesBefore) - v.n + 1);
    case Outcome::Loss:
        return std::min(0, v.n - (Cells + 2 - piecesBefore) / 2);
    case Outcome::Draw:
        break;
    }
    return 0;
}

int rank(const ColumnValue& v) {
    switch (v.outcome) {
    case Outcome::Win:
        return 2 * Cells - v.n;
    case Outcome::Loss:
        return v.n;
    case Outcome::Draw:
        break;
    }
    return Cells;
}

ColumnOutcomes outcomesOf(const ColumnValues& values) {
    ColumnOutcomes outcomes;
    std::transform(values.begin(), values.end(), outcomes.begin(),
                   [](const std::optional<ColumnValue>& v) -> std::optional<Outcome> {
                       if (v) {
                           return v->outcome;
                       }
                       return std::nullopt;
                   });
    return outcomes;
}

namespace {

// The columns whose rank is the highest; `rankOf` gives nothing for a full
// column.
template <typename PerColumn, typename RankOf>
std::vector<int> highestRanked(const PerColumn& values, RankOf rankOf) {
    std::optional<int> best;
    for (const auto& v : values) {
        if (const std::optional<int> r = rankOf(v); r && (!best || *r > *best)) {
            best = r;
        }
    }
    std::vector<int> columns;
    for (int col = 0; col < Position::Width; ++col) {
        if (best && rankOf(values[col]) == best) {
            columns.push_back(col + 1);
        }
    }
    return columns;
}

} // namespace

std::vector<int> bestColumns(const ColumnValues& values) {
    return highestRanked(values, [](const std::optional<ColumnValue>& v) -> std::optional<int> {
        if (v) {
            return rank(*v);
        }
        return std::nullopt;
    });
}

std::vector<int> bestColumns(const ColumnOutcomes& outcomes) {
    return highestRanked(outcomes, [](const std::optional<Outcome>& o) -> std::optional<int> {
        if (o) {
            return static_cast<int>(*o);
        }
        return std::nullopt;
    });
}

std::string valueWords(const std::optional<ColumnValue>& value) {
    if (!value) {
        return "full";
    }
    switch (value->outcome) {
    case Outcome::Win:
        return "win " + std::to_string(value->n);
    case Outcome::Loss:
        return "loss " + std::to_string(value->n);
    case Outcome::Draw:
        break;
    }
    return "draw";
}

std::string outcomeWords(const std::optional<Outcome>& outcome) {
    if (!outcome) {
        return "full";
    }
    switch (*outcome) {
    case Outcome::Win:
        return "win";
    case Outcome::Loss:
        return "loss";
    case Outcome::Draw:
        break;
    }
    return "draw";
}

std::string valueField(const std::optional<ColumnValue>& value) {
    if (!value) {
        return outcomeField(std::nullopt);
    }
    std::string text = outcomeField(value->outcome);
    if (value->outcome != Outcome::Draw) {
        text += std::to_string(value->n);
    }
    return text;
}

std::string outcomeField(const std::optional<Outcome>& outcome) {
    if (!outcome) {
        return "x";
    }
    switch (*outcome) {
    case Outcome::Win:
        return "+";
    case Outcome::Loss:
        return "-";
    case Outcome::Draw:
        break;
    }
    return "0";
}

std::optional<Outcome> outcomeOfField(std::string_view text) {
    for (const Outcome o : {Outcome::Loss, Outcome::Draw, Outcome::Win}) {
        if (text == outcomeField(o)) {
            return o;
        }
    }
    return std::nullopt;
}

} // namespace stapelino::solver
