// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis window's German words: a column's value in short form and in
// words, the headline with the column to play, and a move's verdict.

#include "app/analysis_words.h"

#include <gtest/gtest.h>

using namespace stapelino;
using solver::ColumnValue;
using solver::Judgement;
using solver::Outcome;

namespace {

TEST(AnalysisWords, ColumnsInShortFormAndWordsNameTheWinnerAndItsMoves) {
    struct Case {
        ColumnAnswer answer;
        const char* shortForm; // on a board of 10 pieces
        const char* words;     // red to move
    };
    const Case cases[] = {
        {{true, std::nullopt, std::nullopt}, "voll", "voll"},
        {{false, std::nullopt, std::nullopt}, "\u2026", "\u2026"},
        {{false, Outcome::Win, std::nullopt}, "+", "Rot gewinnt"},
        {{false, Outcome::Loss, std::nullopt}, "\u2212", "Blau gewinnt"},
        // Red wins with its 3rd piece from now: 22 minus its 5 + 3 pieces.
        {{false, Outcome::Win, ColumnValue{Outcome::Win, 3}}, "+14", "Rot gewinnt in 3 Zügen"},
        {{false, Outcome::Win, ColumnValue{Outcome::Win, 1}}, "+16", "Rot gewinnt sofort"},
        {{false, Outcome::Draw, ColumnValue{Outcome::Draw, 0}}, "0", "Remis"},
        // Blue wins with its 5th piece from now: 22 minus its 5 + 5 pieces.
        {{false, Outcome::Loss, ColumnValue{Outcome::Loss, 5}},
         "\u221212",
         "Blau gewinnt in 5 Zügen"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(columnShort(c.answer, 10), QString::fromUtf8(c.shortForm)) << c.shortForm;
        EXPECT_EQ(columnWords(c.answer, Side::Red), QString::fromUtf8(c.words)) << c.words;
    }
}

TEST(AnalysisWords, TheHeadlineNamesTheSideAndTheColumnToPlay) {
    ColumnAnswers answers{};
    answers[0].full = true;
    for (int col = 1; col < 7; ++col) {
        answers[col].outcome = Outcome::Loss;
    }
    answers[6].outcome.reset();
    EXPECT_EQ(headline(Side::Red, answers), QString()); // an outcome still missing
    answers[6].outcome = Outcome::Loss;
    EXPECT_EQ(headline(Side::Blue, answers), QStringLiteral("Blau am Zug verliert"));
    for (int col = 1; col < 7; ++col) {
        answers[col].value = ColumnValue{Outcome::Loss, col + 2};
    }
    EXPECT_EQ(headline(Side::Red, answers),
              QStringLiteral("Rot am Zug verliert: am längsten hält Spalte 7"));
    answers[3].value = ColumnValue{Outcome::Draw, 0};
    answers[5].value = ColumnValue{Outcome::Draw, 0};
    EXPECT_EQ(headline(Side::Blue, answers),
              QStringLiteral("Blau am Zug: Spalte 4 oder 6 hält das Remis"));
    answers[2].value = ColumnValue{Outcome::Win, 8};
    EXPECT_EQ(headline(Side::Red, answers),
              QStringLiteral("Rot am Zug: Spalte 3 gewinnt in 8 Zügen"));
    // Before a game either side may begin: none is named.
    EXPECT_FALSE(headline(std::nullopt, answers).contains(QStringLiteral("Rot")));
    EXPECT_EQ(elapsedLine(2449), QStringLiteral("rechnet \u2026 2,4 s"));
}

TEST(AnalysisWords, AnErringMoveNamesItsVerdictAndTheBetterColumn) {
    // Red's 9th piece in column 1 where column 3 won with its 8th piece
    // from there on (22 - 4 - 8 = 10): a draw instead.
    MoveVerdict v{9, Side::Red, 1, Judgement::Mistake, 10, 0, {3}};
    EXPECT_EQ(moveEntry(v),
              QStringLiteral("Zug 9, Rot, Spalte 1: Fehler, verschenkt den Sieg; besser Spalte 3"));
    EXPECT_EQ(erringLine(v, 8),
              QStringLiteral("Rot hat den Sieg verschenkt: Spalte 3 hätte in 8 Zügen gewonnen"));
    EXPECT_EQ(decidingLine(&v), QStringLiteral("entscheidender Fehler: Zug 9, Rot, Spalte 1"));
    v.judgement.reset();
    EXPECT_EQ(moveEntry(v), QStringLiteral("Zug 9, Rot, Spalte 1: \u2026"));
}

} // namespace
