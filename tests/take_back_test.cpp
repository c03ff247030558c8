// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ctrl+Z in the window: what goes back, what the window shows afterwards,
// and when nothing goes back.
#include "window_fixture.h"

#include <QApplication>
#include <QTimer>

using namespace stapelino;

namespace {

void takeBack(TForm1& f) {
    QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
}

QString lastLogLine(TForm1& f) {
    return WindowTest::memo(f)->toPlainText().section(QLatin1Char('\n'), -1);
}

} // namespace

TEST_F(WindowTest, TakeBackInAGameOfTwoPersonsTakesTheLastMove) {
    activate(*form);
    nextStartGoesTo(*form, Side::Red);
    startTwoPersonGame(*form);
    playColumns(*form, "443");
    takeBack(*form);

    EXPECT_EQ(piecesOn(form->match().board()), 2);
    EXPECT_EQ(shownPicture(*form, cell(*form, 3, BottomRow)), Empty);
    EXPECT_EQ(form->match().toMove(), Side::Red);
    EXPECT_EQ(shownPicture(*form, image(*form, 43)), static_cast<int>(Picture::RedOnWindow));
    EXPECT_EQ(lastLogLine(*form), QStringLiteral("Zurückgenommen: Rot in Spalte 3"));
    EXPECT_FALSE(button(*form, 8)->isEnabled()); // the game goes on

    takeBack(*form);
    EXPECT_EQ(piecesOn(form->match().board()), 1);
    EXPECT_EQ(form->match().toMove(), Side::Blue);
    playColumns(*form, "5");
    EXPECT_EQ(form->match().board().at(5, BottomRow), BluePiece);
}

TEST_F(WindowTest, TakeBackAgainstTheComputerTakesItsAnswerToo) {
    activate(*form);
    nextStartGoesTo(*form, Side::Red);
    modeList(*form, Side::Red)->setCurrentIndex(ModeManual);
    modeList(*form, Side::Blue)->setCurrentIndex(ModeAutomatic);
    click(button(*form, 8));
    playColumns(*form, "4"); // and blue answers
    ASSERT_EQ(piecesOn(form->match().board()), 2);
    takeBack(*form);
    EXPECT_EQ(form->match().board(), Board{});
    EXPECT_EQ(form->match().toMove(), Side::Red);
    for (int n = 1; n <= Columns * Rows; ++n) {
        EXPECT_EQ(shownPicture(*form, image(*form, n)), Empty) << "Image" << n;
    }
    EXPECT_TRUE(lastLogLine(*form).startsWith(
        QStringLiteral("Zurückgenommen: Rot in Spalte 4, Blau in Spalte ")))
        << lastLogLine(*form).toStdString();
    EXPECT_FALSE(form->marker());

    // A person shown proposals sees a fresh one for the move to make again.
    playColumns(*form, "4");
    modeList(*form, Side::Red)->setCurrentIndex(ModeSuggest);
    takeBack(*form);
    EXPECT_EQ(form->match().board(), Board{});
    ASSERT_TRUE(form->marker());
    EXPECT_EQ(form->marker()->row, BottomRow);
    EXPECT_EQ(shownPicture(*form, cell(*form, form->marker()->col, BottomRow)),
              static_cast<int>(Picture::DimmedRed));
}

TEST_F(WindowTest, NothingIsTakenBackInThePauseAcrossStartOrAfterTheEnd) {
    FormOptions options;
    options.pauseMs = 200;
    auto f = makeForm(options);
    activate(*f);
    modeList(*f, Side::Red)->setCurrentIndex(ModeManual);
    modeList(*f, Side::Blue)->setCurrentIndex(ModeAutomatic);
    nextStartGoesTo(*f, Side::Blue);
    click(button(*f, 8));
    ASSERT_EQ(piecesOn(f->match().board()), 1);
    takeBack(*f); // the computer's first move: no person has moved since Start
    EXPECT_EQ(piecesOn(f->match().board()), 1);

    // Red's move, then Ctrl+Z in blue's pause: the move chosen is played.
    int inPause = -1;
    QTimer::singleShot(20, f.get(), [&] {
        ASSERT_TRUE(f->busy());
        takeBack(*f);
        inPause = piecesOn(f->match().board());
    });
    playColumns(*f, "1");
    EXPECT_EQ(inPause, 2);
    EXPECT_EQ(piecesOn(f->match().board()), 3);

    // A finished game stays as it ended, and so does the score.
    auto g = makeForm();
    activate(*g);
    nextStartGoesTo(*g, Side::Red);
    startTwoPersonGame(*g);
    playColumns(*g, "1212121");
    ASSERT_EQ(g->match().result(), GameResult::RedWon);
    const Board finished = g->match().board();
    takeBack(*g);
    EXPECT_EQ(g->match().board(), finished);
    EXPECT_EQ(g->match().redWins(), 1);
    EXPECT_EQ(label(*g, 1)->text(), QStringLiteral("1"));
}
