// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The computer's sides in the window: proposals, computer moves, and the
// diagnostic log they leave.
#include "window_fixture.h"

#include "game/move_rules.h"

#include <QPlainTextEdit>
#include <QSlider>
#include <QTimer>

using namespace stapelino;

namespace {

QStringList logLines(TForm1& f) {
    return WindowTest::memo(f)->toPlainText().split(QLatin1Char('\n'));
}

// Lines of the form "Zug      : X:..." count the decisions.
int decisions(TForm1& f) {
    return static_cast<int>(logLines(f).filter(QStringLiteral("Zug      : X:")).size());
}

// Sets the modes and starts a game that `first` begins.
void start(WindowTest& test, TForm1& f, int redMode, int blueMode, Side first) {
    test.modeList(f, Side::Red)->setCurrentIndex(redMode);
    test.modeList(f, Side::Blue)->setCurrentIndex(blueMode);
    test.nextStartGoesTo(f, first);
    QTest::mouseClick(test.button(f, 8), Qt::LeftButton);
}

} // namespace

TEST_F(WindowTest, ProposalIsDrawnDimmedAndReplacedByTheMove) {
    start(*this, *form, ModeSuggest, ModeManual, Side::Red);
    ASSERT_TRUE(form->marker());
    const auto [col, row] = *form->marker();
    EXPECT_EQ(row, BottomRow);
    EXPECT_EQ(shownPicture(*form, cell(*form, col, row)), DimmedRed);
    EXPECT_EQ(piecesOn(form->match().board()), 0); // a proposal is only drawn
    EXPECT_EQ(decisions(*form), 1);

    // The person plays elsewhere: the proposal goes, the piece comes.
    const int other = col == 1 ? 2 : 1;
    click(button(*form, other));
    EXPECT_FALSE(form->marker());
    EXPECT_EQ(shownPicture(*form, cell(*form, col, row)), Empty);
    EXPECT_EQ(form->match().board().at(other, BottomRow), RedPiece);
    // Side::Blue is a person without proposals; red gets one on its next turn.
    EXPECT_EQ(decisions(*form), 1);
    click(button(*form, other));
    EXPECT_EQ(decisions(*form), 2);
    EXPECT_TRUE(form->marker());
}

TEST_F(WindowTest, ClickOnAFullColumnRenewsTheProposal) {
    strengthSlider(*form, Side::Red)
        ->setValue(0); // no forced column: line 5 shows what was drawn last
    start(*this, *form, ModeSuggest, ModeSuggest, Side::Red);
    playColumns(*form, "666666");
    ASSERT_EQ(form->match().toMove(), Side::Red);
    ASSERT_TRUE(form->marker());
    const int marker = form->marker()->col;
    const int before = decisions(*form);

    click(button(*form, 6));
    EXPECT_EQ(piecesOn(form->match().board()), 6);
    EXPECT_EQ(form->match().toMove(), Side::Red);
    EXPECT_EQ(decisions(*form), before + 1);
    EXPECT_TRUE(form->marker());
    const QStringList lines = logLines(*form);
    EXPECT_EQ(lines[lines.size() - 3],
              QStringLiteral("Permanent: X:%1 / Merker1:0 / Merker2:0").arg(marker));
}

TEST_F(WindowTest, ComputerMoveIsShownPausedAndPlayedWithoutAProposalForThePerson) {
    FormOptions options;
    options.pauseMs = 40;
    auto f = makeForm(options);
    int markerDuringPause = -1;
    Cell proposed;
    int piecesDuringPause = -1;
    QTimer::singleShot(10, f.get(), [&] {
        ASSERT_TRUE(f->marker());
        proposed = *f->marker();
        markerDuringPause = shownPicture(*f, cell(*f, proposed.col, proposed.row));
        piecesDuringPause = piecesOn(f->match().board());
    });
    start(*this, *f, ModeSuggest, ModeAutomatic, Side::Blue);
    EXPECT_EQ(markerDuringPause, DimmedBlue);
    EXPECT_EQ(piecesDuringPause, 0);
    EXPECT_EQ(piecesOn(f->match().board()), 1);
    EXPECT_EQ(f->match().board().at(proposed.col, proposed.row), BluePiece);
    EXPECT_FALSE(f->marker());
    EXPECT_EQ(decisions(*f), 1);
    EXPECT_EQ(f->match().toMove(), Side::Red);
}

TEST_F(WindowTest, TwoComputerSidesPlayAWholeGameAfterOneStart) {
    strengthSlider(*form, Side::Red)->setValue(8);
    strengthSlider(*form, Side::Blue)->setValue(0);
    start(*this, *form, ModeAutomatic, ModeAutomatic, Side::Red);
    EXPECT_NE(form->match().result(), GameResult::Running);
    EXPECT_TRUE(button(*form, 8)->isEnabled());
    EXPECT_FALSE(form->busy());
    // One decision per move; the move that ends the game is followed by none.
    const int pieces = piecesOn(form->match().board());
    EXPECT_EQ(decisions(*form), pieces);
    const QStringList lines = logLines(*form);
    EXPECT_EQ(lines.first(), QString());
    EXPECT_EQ(lines.last(), QString(48, QLatin1Char('-')));
    // Each decision shows the strength of its side at that moment.
    EXPECT_EQ(lines.filter(QStringLiteral("Spieler:1   Level:8")).size(), (pieces + 1) / 2);
    EXPECT_EQ(lines.filter(QStringLiteral("Spieler:2   Level:0")).size(), pieces / 2);
}

TEST_F(WindowTest, SwitchingAComputerSideOffDuringThePauseEndsTheLoopAfterItsMove) {
    FormOptions options;
    options.pauseMs = 30;
    auto f = makeForm(options);
    QTimer::singleShot(10, f.get(), [&] { modeList(*f, Side::Red)->setCurrentIndex(ModeManual); });
    start(*this, *f, ModeAutomatic, ModeAutomatic, Side::Red);
    // Side::Red's chosen move is still played, then blue's; then red is a person.
    EXPECT_EQ(piecesOn(f->match().board()), 2);
    EXPECT_EQ(f->match().toMove(), Side::Red);
    EXPECT_FALSE(f->busy());
    EXPECT_FALSE(button(*f, 8)->isEnabled());
}

TEST_F(WindowTest, SideSwitchedToTheComputerWhileWaitingPlaysFromItsNextTurn) {
    start(*this, *form, ModeManual, ModeManual, Side::Red);
    modeList(*form, Side::Red)->setCurrentIndex(ModeAutomatic);
    EXPECT_EQ(piecesOn(form->match().board()), 0); // nothing happens without a click
    click(button(*form, 4));
    EXPECT_EQ(form->match().board().at(4, 6), RedPiece);
    EXPECT_EQ(decisions(*form), 0);
    click(button(*form, 4));
    // Side::Blue's click hands the turn to the computer's red.
    EXPECT_EQ(piecesOn(form->match().board()), 3);
    EXPECT_EQ(decisions(*form), 1);
    EXPECT_EQ(form->match().toMove(), Side::Blue);
}

TEST_F(WindowTest, StartEmptiesTheLogAndTheFirstDecisionCarriesColumnSeven) {
    EXPECT_EQ(memo(*form)->toPlainText(), QStringLiteral("Diagnose:"));
    strengthSlider(*form, Side::Red)->setValue(0);
    start(*this, *form, ModeSuggest, ModeManual, Side::Red);
    const QStringList lines = logLines(*form);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("Sperre   : 0/0/0/0/0/0/0"));
    EXPECT_EQ(lines[5], QStringLiteral("Permanent: X:7 / Merker1:0 / Merker2:0"));
    EXPECT_EQ(lines[6],
              QStringLiteral("Zug      : X:%1   Spieler:1   Level:0").arg(form->marker()->col));

    click(button(*form, 8)); // disabled: the game runs
    EXPECT_EQ(logLines(*form).size(), 8);
}

TEST_F(WindowTest, TypedTextStaysAndTheCaretStaysWhereThePersonLeftIt) {
    start(*this, *form, ModeSuggest, ModeManual, Side::Red);
    QTextCursor typing(memo(*form)->document());
    typing.movePosition(QTextCursor::End);
    typing.insertText(QStringLiteral(" Notiz"));
    QTextCursor caret = memo(*form)->textCursor();
    caret.setPosition(3);
    memo(*form)->setTextCursor(caret);

    click(button(*form, 1));
    click(button(*form, 1)); // red's turn again: a new proposal is logged
    const QString text = memo(*form)->toPlainText();
    EXPECT_NE(text.indexOf(QString(48, QLatin1Char('-')) + QStringLiteral(" Notiz\nSperre   : ")),
              -1);
    EXPECT_EQ(decisions(*form), 2);
    EXPECT_EQ(memo(*form)->textCursor().position(), 3);
}

TEST_F(WindowTest, MoveThatEndsTheGameIsFollowedByNoProposal) {
    // Two people, both shown proposals: every turn brings one, but the
    // winning click ends the game without a proposal for the loser.
    start(*this, *form, ModeSuggest, ModeSuggest, Side::Red);
    playColumns(*form, "121212");
    EXPECT_EQ(decisions(*form), 7);
    click(button(*form, 1));
    EXPECT_EQ(form->match().result(), GameResult::RedWon);
    EXPECT_EQ(decisions(*form), 7);
    EXPECT_FALSE(form->marker());
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            const int picture = shownPicture(*form, cell(*form, col, row));
            EXPECT_TRUE(picture == Empty || picture == form->match().board().at(col, row))
                << col << "," << row;
        }
    }
}
