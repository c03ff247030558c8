// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/analysis_words.h"

#include <QStringList>

#include <algorithm>

namespace stapelino {

using solver::ColumnValue;
using solver::Judgement;
using solver::Outcome;

namespace {

const QString Minus = QStringLiteral("\u2212");
const QString Unknown = QStringLiteral("\u2026");

bool allOpenHave(const ColumnAnswers& answers, bool exact) {
    return std::all_of(answers.begin(), answers.end(), [exact](const ColumnAnswer& a) {
        return a.full || (exact ? a.value.has_value() : a.outcome.has_value());
    });
}

std::optional<Outcome> outcomeOf(const ColumnAnswer& answer) {
    return answer.value ? std::optional(answer.value->outcome) : answer.outcome;
}

// "in 3 Zügen", "sofort": the winner's own moves from now, this one included.
QString distance(int n) {
    return n == 1 ? QStringLiteral("sofort") : QStringLiteral("in %1 Zügen").arg(n);
}

// "Spalte 3", "Spalte 3 oder 5", "Spalte 2, 3 oder 5".
QString columnsText(const std::vector<int>& cols) {
    QStringList numbers;
    for (const int col : cols) {
        numbers.append(QString::number(col));
    }
    QString last = numbers.isEmpty() ? QString() : numbers.takeLast();
    if (!numbers.isEmpty()) {
        last = numbers.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + last;
    }
    return QStringLiteral("Spalte ") + last;
}

} // namespace

QString sideName(Side side) {
    return side == Side::Red ? QStringLiteral("Rot") : QStringLiteral("Blau");
}

QString columnShort(const ColumnAnswer& answer, int pieces) {
    if (answer.full) {
        return QStringLiteral("voll");
    }
    if (answer.value) {
        const solver::Score score = solver::scoreOfColumnValue(*answer.value, pieces);
        return score > 0   ? QStringLiteral("+%1").arg(score)
               : score < 0 ? Minus + QString::number(-score)
                           : QStringLiteral("0");
    }
    if (!answer.outcome) {
        return Unknown;
    }
    return *answer.outcome == Outcome::Win    ? QStringLiteral("+")
           : *answer.outcome == Outcome::Loss ? Minus
                                              : QStringLiteral("0");
}

QString columnWord(const ColumnAnswer& answer) {
    if (answer.full) {
        return QStringLiteral("voll");
    }
    const std::optional<Outcome> outcome = outcomeOf(answer);
    if (!outcome) {
        return {};
    }
    return *outcome == Outcome::Win    ? QStringLiteral("Sieg")
           : *outcome == Outcome::Loss ? QStringLiteral("Verlust")
                                       : QStringLiteral("Remis");
}

QString columnWords(const ColumnAnswer& answer, std::optional<Side> toMove) {
    if (answer.full) {
        return QStringLiteral("voll");
    }
    const std::optional<Outcome> outcome = outcomeOf(answer);
    if (!outcome) {
        return Unknown;
    }
    if (*outcome == Outcome::Draw) {
        return QStringLiteral("Remis");
    }
    const bool win = *outcome == Outcome::Win;
    QString text = toMove ? sideName(win ? *toMove : opponentOf(*toMove))
                   : win  ? QStringLiteral("Wer beginnt,")
                          : QStringLiteral("Der Gegner");
    text += QStringLiteral(" gewinnt");
    if (answer.value) {
        text += QLatin1Char(' ') + distance(answer.value->n);
    }
    return text;
}

std::vector<int> bestColumns(const ColumnAnswers& answers) {
    if (allOpenHave(answers, true)) {
        solver::ColumnValues values;
        std::transform(answers.begin(), answers.end(), values.begin(),
                       [](const ColumnAnswer& a) { return a.value; });
        return solver::bestColumns(values);
    }
    if (allOpenHave(answers, false)) {
        solver::ColumnOutcomes outcomes;
        std::transform(answers.begin(), answers.end(), outcomes.begin(),
                       [](const ColumnAnswer& a) { return a.outcome; });
        return solver::bestColumns(outcomes);
    }
    return {};
}

QString headline(std::optional<Side> toMove, const ColumnAnswers& answers) {
    const std::vector<int> best = bestColumns(answers);
    if (best.empty()) {
        return {};
    }
    const ColumnAnswer& answer = answers[best.front() - 1];
    const Outcome outcome = *outcomeOf(answer);
    const QString who = toMove ? sideName(*toMove) + QStringLiteral(" am Zug")
                               : QStringLiteral("Vor dem ersten Zug");
    const QString cols = columnsText(best);
    if (outcome == Outcome::Loss) {
        if (!answer.value) {
            return who + QStringLiteral(" verliert");
        }
        return who + QStringLiteral(" verliert: am längsten hält ") + cols;
    }
    if (outcome == Outcome::Draw) {
        return who + QStringLiteral(": ") + cols + QStringLiteral(" hält das Remis");
    }
    QString line = who + QStringLiteral(": ") + cols + QStringLiteral(" gewinnt");
    if (answer.value) {
        line += QLatin1Char(' ') + distance(answer.value->n);
    }
    return line;
}

QString elapsedLine(long long milliseconds) {
    const long long tenths = std::max(0LL, milliseconds) / 100;
    return QStringLiteral("rechnet %1 %2,%3 s").arg(Unknown).arg(tenths / 10).arg(tenths % 10);
}

bool erred(const MoveVerdict& verdict) {
    return verdict.judgement == Judgement::Mistake || verdict.judgement == Judgement::Blunder;
}

QString moveName(const MoveVerdict& verdict) {
    return QStringLiteral("Zug %1, %2, Spalte %3")
        .arg(verdict.number)
        .arg(sideName(verdict.side))
        .arg(verdict.col);
}

QString moveEntry(const MoveVerdict& verdict) {
    QString text = moveName(verdict) + QStringLiteral(": ");
    if (!verdict.judgement) {
        return text + Unknown;
    }
    const Outcome should = solver::outcomeOfScore(verdict.best);
    switch (*verdict.judgement) {
    case Judgement::Best:
        text += QStringLiteral("bester Zug");
        break;
    case Judgement::Slower:
        text += should == Outcome::Win ? QStringLiteral("gewinnt später als möglich")
                                       : QStringLiteral("verliert früher als nötig");
        break;
    case Judgement::Mistake:
        text += should == Outcome::Win ? QStringLiteral("Fehler, verschenkt den Sieg")
                                       : QStringLiteral("Fehler, verschenkt das Remis");
        break;
    case Judgement::Blunder:
        text += QStringLiteral("schwerer Fehler, verschenkt den Sieg und verliert");
        break;
    }
    if (erred(verdict) && !verdict.better.empty()) {
        text += QStringLiteral("; besser ") + columnsText(verdict.better);
    }
    return text;
}

QString erringLine(const MoveVerdict& verdict, int pieces) {
    const ColumnValue best = solver::columnValueOfScore(verdict.best, pieces);
    const bool win = best.outcome == Outcome::Win;
    QString line = sideName(verdict.side) + (win ? QStringLiteral(" hat den Sieg verschenkt")
                                                 : QStringLiteral(" hat das Remis verschenkt"));
    if (!verdict.better.empty()) {
        line += QStringLiteral(": ") + columnsText(verdict.better) +
                (win ? QStringLiteral(" hätte %1 gewonnen").arg(distance(best.n))
                     : QStringLiteral(" hätte das Remis gehalten"));
    }
    return line;
}

QString resultLine(std::optional<Side> winner) {
    return winner ? sideName(*winner) + QStringLiteral(" hat gewonnen") : QStringLiteral("Remis");
}

QString decidingLine(const MoveVerdict* deciding) {
    if (deciding == nullptr) {
        return QStringLiteral("kein Fehler: das Ergebnis stand vom ersten Zug an fest");
    }
    return QStringLiteral("entscheidender Fehler: ") + moveName(*deciding);
}

QString shareLine(Side side, const solver::AccuracyRow& row, int mistakes) {
    const QString errors = QStringLiteral("%1 Fehler").arg(mistakes);
    if (row.positions == 0) {
        return sideName(side) + QStringLiteral(": nie Sieg oder Remis zu halten, ") + errors;
    }
    const long long percent = (200 * row.kept + row.positions) / (2 * row.positions);
    return sideName(side) +
           QStringLiteral(": %1 von %2 Zügen hielten das Ergebnis (%3\u00A0%), ")
               .arg(row.kept)
               .arg(row.positions)
               .arg(percent) +
           errors;
}

} // namespace stapelino
