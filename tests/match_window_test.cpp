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
        const uint8_t mover = f->CurrentPlayer;
        click(f->Image[n]);
        const int col = (n - 1) % Columns + 1;
        EXPECT_EQ(f->Board.at(col, BottomRow), mover) << "Image" << n;
        EXPECT_EQ(piecesOn(f->Board), 1) << "Image" << n;
        EXPECT_EQ(shownPicture(*f, cell(*f, col, BottomRow)), mover) << "Image" << n;
        EXPECT_EQ(f->ClickedColumn, col);
    }
}

TEST_F(WindowTest, ClicksPlaceNothingBeforeTheFirstStartOrAfterAGame) {
    click(form->Button[4]);
    click(cell(*form, 4, 6));
    EXPECT_EQ(piecesOn(form->Board), 0);
    EXPECT_EQ(form->CurrentPlayer, 0);

    startTwoPersonGame(*form);
    playColumns(*form, BeginnerWins);
    ASSERT_NE(form->GameResult, Running);
    const stapelino::Board finished = form->Board;
    click(form->Button[5]);
    click(cell(*form, 6, 1));
    EXPECT_EQ(form->Board, finished);
}

TEST_F(WindowTest, FullColumnRefusesTheMoveAndKeepsTheTurn) {
    startTwoPersonGame(*form);
    playColumns(*form, "333333");
    const uint8_t toMove = form->CurrentPlayer;
    const int indicator = shownPicture(*form, form->Image[43]);
    click(form->Button[3]);
    EXPECT_EQ(piecesOn(form->Board), 6);
    EXPECT_EQ(form->CurrentPlayer, toMove);
    EXPECT_EQ(shownPicture(*form, form->Image[43]), indicator);
    click(form->Button[4]);
    EXPECT_EQ(form->Board.at(4, 6), toMove);
}

TEST_F(WindowTest, TurnIndicatorShowsTheSideToMove) {
    startTwoPersonGame(*form);
    const uint8_t first = form->CurrentPlayer;
    EXPECT_EQ(shownPicture(*form, form->Image[43]), first == Red ? 5 : 6);
    click(form->Button[1]);
    EXPECT_EQ(form->CurrentPlayer, opponentOf(first));
    EXPECT_EQ(shownPicture(*form, form->Image[43]), first == Red ? 6 : 5);
}

TEST_F(WindowTest, WonGameShowsOnlyTheWinningFourInFullColour) {
    startTwoPersonGame(*form);
    const uint8_t winner = form->CurrentPlayer;
    playColumns(*form, BeginnerWins);
    EXPECT_EQ(form->GameResult, winner);
    EXPECT_TRUE(form->Button[8]->isEnabled());
    EXPECT_EQ(form->CurrentPlayer, winner); // still the side that moved last
    for (int row = 3; row <= 6; ++row) {
        EXPECT_EQ(shownPicture(*form, cell(*form, 1, row)), winner);
    }
    for (int row = 4; row <= 6; ++row) {
        EXPECT_EQ(shownPicture(*form, cell(*form, 2, row)), opponentOf(winner) + DimOffset);
    }
    EXPECT_EQ(shownPicture(*form, cell(*form, 1, 2)), Empty);
    // The redraw ran over the whole board, column by column.
    EXPECT_EQ(form->DrawCol, 7);
    EXPECT_EQ(form->DrawRow, 6);
}

TEST_F(WindowTest, DrawnGameDimsEverythingAndCountsNoWin) {
    startTwoPersonGame(*form);
    playColumns(*form, DrawnGame);
    EXPECT_EQ(form->GameResult, Draw);
    EXPECT_TRUE(form->Button[8]->isEnabled());
    EXPECT_EQ(form->Label[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Label[2]->text(), QStringLiteral("0"));
    for (int n = 1; n <= 42; ++n) {
        const int picture = shownPicture(*form, form->Image[n]);
        EXPECT_TRUE(picture == DimmedRed || picture == DimmedBlue) << "Image" << n;
    }
}

TEST_F(WindowTest, StartChoosesTheBeginnerFromThePreviousResult) {
    // The window's generator is the only one drawn from in a game between
    // people, so a twin with the same seed predicts every random start.
    Random twin(Seed);
    auto randomStart = [&twin] { return twin.below(10) >= 5 ? Red : Blue; };

    startTwoPersonGame(*form);
    EXPECT_EQ(form->StartingPlayer, randomStart());
    for (int game = 0; game < 6; ++game) {
        const uint8_t winner = form->CurrentPlayer;
        playColumns(*form, BeginnerWins);
        click(form->Button[8]);
        EXPECT_EQ(form->StartingPlayer, opponentOf(winner)) << "game " << game;
        EXPECT_EQ(form->CurrentPlayer, form->StartingPlayer);
    }
    for (int game = 0; game < 4; ++game) {
        playColumns(*form, DrawnGame);
        click(form->Button[8]);
        EXPECT_EQ(form->StartingPlayer, randomStart()) << "after draw " << game;
    }
}

TEST_F(WindowTest, ScoreLabelsGrowAwayFromTheColon) {
    const int redRightEdge = form->Label[1]->geometry().right();
    const int blueLeftEdge = form->Label[2]->x();
    startTwoPersonGame(*form);
    int red = 0;
    int blue = 0;
    while (red < 10 || blue < 10) {
        const uint8_t winner = form->CurrentPlayer;
        playColumns(*form, BeginnerWins);
        (winner == Red ? red : blue) += 1;
        EXPECT_EQ(form->Label[1]->text(), QString::number(red));
        EXPECT_EQ(form->Label[2]->text(), QString::number(blue));
        click(form->Button[8]);
    }
    EXPECT_EQ(form->Label[1]->text(), QStringLiteral("10"));
    EXPECT_EQ(form->Label[1]->geometry().right(), redRightEdge);
    EXPECT_EQ(form->Label[2]->x(), blueLeftEdge);
    for (QLabel* label : {form->Label[1], form->Label[2]}) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    }
}

// Blue is the computer and begins, as after a red win.
void startWithComputerBlue(TForm1& f) {
    f.ComboBox1->setCurrentIndex(ModeManual);
    f.ComboBox2->setCurrentIndex(ModeAutomatic);
    f.GameResult = RedWon;
    QTest::mouseClick(f.Button[8], Qt::LeftButton);
}

TEST_F(WindowTest, PauseLastsItsTimeAcrossTheWrapOfTheTickCounter) {
    constexpr uint32_t Pause = 60;
    std::vector<uint32_t> readings;
    QElapsedTimer real;
    real.start();
    FormOptions options;
    options.pauseMs = Pause;
    options.tickCount = [&] {
        // A counter 20 ms before its wrap to 0 when the pause begins.
        const uint32_t now = 0xFFFFFFFFu - 20 + static_cast<uint32_t>(real.elapsed());
        readings.push_back(now);
        return now;
    };
    auto f = makeForm(options);
    real.restart();
    startWithComputerBlue(*f);

    ASSERT_GE(readings.size(), 2u);
    EXPECT_GT(readings.front(), readings.back()); // the counter wrapped during the pause
    EXPECT_GE(elapsedMs(readings.front(), readings.back()), Pause);
    EXPECT_EQ(piecesOn(f->Board), 1);
    EXPECT_EQ(f->CurrentPlayer, Red);
    EXPECT_FALSE(f->Busy);
}

TEST_F(WindowTest, WindowStaysResponsiveDuringThePause) {
    FormOptions options;
    options.pauseMs = 300;
    auto f = makeForm(options);
    bool busyDuringPause = false;
    // During the pause: the settings open, a board click is ignored and folds
    // the settings back, and the computer's move is still played after it.
    QTimer::singleShot(20, f.get(), [&] {
        busyDuringPause = f->Busy;
        click(f->Button[9]);
        EXPECT_TRUE(f->ComboBox1->isVisibleTo(f.get()));
        click(f->Button[5]);
        click(cell(*f, 5, 6));
        EXPECT_FALSE(f->ComboBox1->isVisibleTo(f.get()));
        EXPECT_TRUE(f->Image[44]->isVisibleTo(f.get()));
        EXPECT_EQ(f->Board.at(5, 6), Empty);
    });
    startWithComputerBlue(*f);
    EXPECT_TRUE(busyDuringPause);
    EXPECT_EQ(piecesOn(f->Board), 1);
    EXPECT_EQ(f->ClickedColumn, 5);
    EXPECT_EQ(f->CurrentPlayer, Red);
    EXPECT_FALSE(f->Busy);
}

TEST_F(WindowTest, ClosingDuringThePauseEndsItAndPlaysNothing) {
    FormOptions options;
    options.pauseMs = 800;
    options.tickCount = [] { return 0u; }; // time stands still: only the close ends the pause
    auto f = makeForm(options);
    f->show();
    QTimer::singleShot(20, f.get(), [&] { f->close(); });
    startWithComputerBlue(*f);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(piecesOn(f->Board), 0);
    EXPECT_EQ(f->MarkerCol, f->DrawCol); // the proposal was shown, not played
    EXPECT_FALSE(f->Busy);
    EXPECT_FALSE(f->Button[8]->isEnabled());
}
