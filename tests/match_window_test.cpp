// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The match in the window: Start, clicks, the guards, the end of a game, the
// pause before a computer move and closing the window during it.
#include "window_fixture.h"

#include "game/match_flow.h"
#include "game/move_rules.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include <vector>

using namespace stapelino;

namespace {

// Seven clicks that win for the side that begins: a vertical four in column 1.
const std::string BeginnerWins = "1212121";
// 42 clicks that fill the board without a four, whoever begins.
const std::string DrawnGame = "212111121422323333655355545446446667777767";

} // namespace

TEST_F(WindowTest, EveryControlOfAColumnPlaysIntoThatColumn) {
    for (int n = 1; n <= 42; ++n) {
        auto f = makeForm();
        startTwoPersonGame(*f);
        const Side mover = f->match().toMove();
        click(image(*f, n));
        const int col = cellOfImage(n).col;
        EXPECT_EQ(f->match().board().at(col, BottomRow), pieceOf(mover)) << "Image" << n;
        EXPECT_EQ(piecesOn(f->match().board()), 1) << "Image" << n;
        EXPECT_EQ(shownPicture(*f, cell(*f, col, BottomRow)), pieceOf(mover)) << "Image" << n;
    }
}

TEST_F(WindowTest, ClicksPlaceNothingBeforeTheFirstStartOrAfterAGame) {
    click(button(*form, 4));
    click(cell(*form, 4, 6));
    EXPECT_EQ(piecesOn(form->match().board()), 0);
    EXPECT_EQ(form->match().result(), GameResult::Running);

    startTwoPersonGame(*form);
    playColumns(*form, BeginnerWins);
    ASSERT_NE(form->match().result(), GameResult::Running);
    const Board finished = form->match().board();
    click(button(*form, 5));
    click(cell(*form, 6, 1));
    EXPECT_EQ(form->match().board(), finished);
}

TEST_F(WindowTest, FullColumnRefusesTheMoveAndKeepsTheTurn) {
    startTwoPersonGame(*form);
    playColumns(*form, "333333");
    const Side toMove = form->match().toMove();
    const int indicator = shownPicture(*form, image(*form, 43));
    click(button(*form, 3));
    EXPECT_EQ(piecesOn(form->match().board()), 6);
    EXPECT_EQ(form->match().toMove(), toMove);
    EXPECT_EQ(shownPicture(*form, image(*form, 43)), indicator);
    click(button(*form, 4));
    EXPECT_EQ(form->match().board().at(4, 6), pieceOf(toMove));
}

TEST_F(WindowTest, TurnIndicatorShowsTheSideToMove) {
    startTwoPersonGame(*form);
    const Side first = form->match().toMove();
    EXPECT_EQ(shownPicture(*form, image(*form, 43)), first == Side::Red ? 5 : 6);
    click(button(*form, 1));
    EXPECT_EQ(form->match().toMove(), opponentOf(first));
    EXPECT_EQ(shownPicture(*form, image(*form, 43)), first == Side::Red ? 6 : 5);
}

TEST_F(WindowTest, WonGameShowsOnlyTheWinningFourInFullColour) {
    startTwoPersonGame(*form);
    const Side winner = form->match().toMove();
    playColumns(*form, BeginnerWins);
    EXPECT_EQ(form->match().result(), winFor(winner));
    EXPECT_TRUE(button(*form, 8)->isEnabled());
    EXPECT_EQ(form->match().toMove(), winner); // still the side that moved last
    for (int row = 3; row <= 6; ++row) {
        EXPECT_EQ(shownPicture(*form, cell(*form, 1, row)), pieceOf(winner));
    }
    for (int row = 4; row <= 6; ++row) {
        EXPECT_EQ(shownPicture(*form, cell(*form, 2, row)),
                  pieceOf(opponentOf(winner)) + DimOffset);
    }
    EXPECT_EQ(shownPicture(*form, cell(*form, 1, 2)), Empty);
    // The redraw ran over the whole board, column by column.
    EXPECT_EQ(form->match().lastDrawnCol(), 7);
}

TEST_F(WindowTest, DrawnGameDimsEverythingAndCountsNoWin) {
    startTwoPersonGame(*form);
    playColumns(*form, DrawnGame);
    EXPECT_EQ(form->match().result(), GameResult::Draw);
    EXPECT_TRUE(button(*form, 8)->isEnabled());
    EXPECT_EQ(label(*form, 1)->text(), QStringLiteral("0"));
    EXPECT_EQ(label(*form, 2)->text(), QStringLiteral("0"));
    for (int n = 1; n <= 42; ++n) {
        const int picture = shownPicture(*form, image(*form, n));
        EXPECT_TRUE(picture == DimmedRed || picture == DimmedBlue) << "Image" << n;
    }
}

TEST_F(WindowTest, StartChoosesTheBeginnerFromThePreviousResult) {
    // In a game between people only Start draws numbers: one for a random
    // start, none when the loser begins.
    QueuedThenSeeded& random = randomOf(*form);
    random.queue(5); // 5..9: red
    startTwoPersonGame(*form);
    EXPECT_EQ(form->match().startingSide(), Side::Red);
    EXPECT_EQ(random.draws(), 1);
    for (int game = 0; game < 6; ++game) {
        const Side winner = form->match().toMove();
        playColumns(*form, BeginnerWins);
        click(button(*form, 8));
        EXPECT_EQ(form->match().startingSide(), opponentOf(winner)) << "game " << game;
        EXPECT_EQ(form->match().toMove(), form->match().startingSide());
    }
    EXPECT_EQ(random.draws(), 1);
    const std::pair<int, Side> afterDraws[] = {
        {4, Side::Blue}, {9, Side::Red}, {0, Side::Blue}, {5, Side::Red}};
    for (const auto& [draw, side] : afterDraws) {
        random.queue(draw);
        playColumns(*form, DrawnGame);
        click(button(*form, 8));
        EXPECT_EQ(form->match().startingSide(), side) << "draw of " << draw;
    }
    EXPECT_TRUE(random.queueEmpty());
    EXPECT_EQ(random.draws(), 5);
}

TEST_F(WindowTest, ScoreLabelsGrowAwayFromTheColon) {
    const int redRightEdge = label(*form, 1)->geometry().right();
    const int blueLeftEdge = label(*form, 2)->x();
    startTwoPersonGame(*form);
    int red = 0;
    int blue = 0;
    while (red < 10 || blue < 10) {
        const Side winner = form->match().toMove();
        playColumns(*form, BeginnerWins);
        (winner == Side::Red ? red : blue) += 1;
        EXPECT_EQ(label(*form, 1)->text(), QString::number(red));
        EXPECT_EQ(label(*form, 2)->text(), QString::number(blue));
        click(button(*form, 8));
    }
    EXPECT_EQ(label(*form, 1)->text(), QStringLiteral("10"));
    EXPECT_EQ(label(*form, 1)->geometry().right(), redRightEdge);
    EXPECT_EQ(label(*form, 2)->x(), blueLeftEdge);
    for (QLabel* score : {label(*form, 1), label(*form, 2)}) {
        EXPECT_LE(score->fontMetrics().horizontalAdvance(score->text()), score->width());
    }
}

// Blue is the computer and begins.
void startWithComputerBlue(WindowTest& test, TForm1& f) {
    test.nextStartGoesTo(f, Side::Blue);
    test.modeList(f, Side::Red)->setCurrentIndex(ModeManual);
    test.modeList(f, Side::Blue)->setCurrentIndex(ModeAutomatic);
    QTest::mouseClick(test.button(f, 8), Qt::LeftButton);
}

TEST_F(WindowTest, PauseLastsItsTimeAcrossTheWrapOfTheTickCounter) {
    constexpr uint32_t Pause = 60;
    std::vector<uint32_t> readings;
    QElapsedTimer real;
    FormOptions options;
    options.pauseMs = Pause;
    options.tickCount = [&] {
        // A counter 20 ms before its wrap to 0 at its first reading, however
        // long a loaded machine takes to get there.
        if (!real.isValid()) {
            real.start();
        }
        const uint32_t now = 0xFFFFFFFFu - 20 + static_cast<uint32_t>(real.elapsed());
        readings.push_back(now);
        return now;
    };
    auto f = makeForm(options);
    real.invalidate();
    readings.clear();
    startWithComputerBlue(*this, *f);

    ASSERT_GE(readings.size(), 2u);
    EXPECT_GT(readings.front(), readings.back()); // the counter wrapped during the pause
    EXPECT_GE(elapsedMs(readings.front(), readings.back()), Pause);
    EXPECT_EQ(piecesOn(f->match().board()), 1);
    EXPECT_EQ(f->match().toMove(), Side::Red);
    EXPECT_FALSE(f->busy());
}

TEST_F(WindowTest, WindowStaysResponsiveDuringThePause) {
    FormOptions options;
    options.pauseMs = 300;
    auto f = makeForm(options);
    bool busyDuringPause = false;
    // During the pause: the settings open, a board click is ignored and folds
    // the settings back, and the computer's move is still played after it.
    QTimer::singleShot(20, f.get(), [&] {
        busyDuringPause = f->busy();
        click(button(*f, 9));
        EXPECT_TRUE(modeList(*f, Side::Red)->isVisibleTo(f.get()));
        click(button(*f, 5));
        click(cell(*f, 5, 6));
        EXPECT_FALSE(modeList(*f, Side::Red)->isVisibleTo(f.get()));
        EXPECT_TRUE(image(*f, 44)->isVisibleTo(f.get()));
        EXPECT_EQ(f->match().board().at(5, 6), Empty);
    });
    startWithComputerBlue(*this, *f);
    EXPECT_TRUE(busyDuringPause);
    EXPECT_EQ(piecesOn(f->match().board()), 1);
    EXPECT_EQ(f->match().toMove(), Side::Red);
    EXPECT_FALSE(f->busy());
}

TEST_F(WindowTest, ClosingDuringThePauseEndsItAndPlaysNothing) {
    FormOptions options;
    options.pauseMs = 800;
    options.tickCount = [] { return 0u; }; // time stands still: only the close ends the pause
    auto f = makeForm(options);
    f->show();
    QTimer::singleShot(20, f.get(), [&] { f->close(); });
    startWithComputerBlue(*this, *f);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(piecesOn(f->match().board()), 0);
    ASSERT_TRUE(f->marker()); // the proposal was shown, not played
    EXPECT_EQ(shownPicture(*f, cell(*f, f->marker()->col, f->marker()->row)), DimmedBlue);
    EXPECT_FALSE(f->busy());
    EXPECT_FALSE(button(*f, 8)->isEnabled());
}
