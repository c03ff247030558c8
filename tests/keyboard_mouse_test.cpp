// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing from the keyboard, and the mouse where a hurried hand or an edge
// pixel could go wrong.
#include "window_fixture.h"

#include "ui/manual_window.h"

#include <QApplication>
#include <QKeySequence>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

using namespace stapelino;

namespace {

QRect inWindow(const TForm1& f, const QWidget* widget) {
    return QRect(widget->mapTo(&f, QPoint(0, 0)), widget->size());
}

} // namespace

TEST_F(WindowTest, DigitKeysPlayTheirColumnLikeItsButton) {
    activate(*form);
    startTwoPersonGame(*form);
    const Side first = form->match().toMove();
    for (const auto& [key, col] : {std::pair{Qt::Key_4, 4}, {Qt::Key_1, 1}, {Qt::Key_7, 7}}) {
        QTest::keyClick(form.get(), key);
        EXPECT_NE(form->match().board().at(col, BottomRow), Empty) << "key for column " << col;
    }
    EXPECT_EQ(form->match().board().at(4, BottomRow), pieceOf(first));
    EXPECT_EQ(piecesOn(form->match().board()), 3);
    // Keys that name no column play nothing.
    QTest::keyClick(form.get(), Qt::Key_8);
    QTest::keyClick(form.get(), Qt::Key_0);
    EXPECT_EQ(piecesOn(form->match().board()), 3);
}

TEST_F(WindowTest, DigitsTypedIntoTheDiagnosticBoxStayText) {
    FormOptions tall;
    tall.paramCount = 1;
    auto f = makeForm(tall);
    activate(*f);
    startTwoPersonGame(*f);
    memo(*f)->setFocus();
    QTest::keyClicks(memo(*f), QStringLiteral("44"));
    EXPECT_EQ(piecesOn(f->match().board()), 0);
    EXPECT_TRUE(memo(*f)->toPlainText().endsWith(QStringLiteral("44")));
}

TEST_F(WindowTest, TabLeavesTheDiagnosticBoxAndSkipsItWhenHidden) {
    FormOptions tall;
    tall.paramCount = 1;
    auto f = makeForm(tall);
    activate(*f);
    const QString before = memo(*f)->toPlainText();
    memo(*f)->setFocus();
    QTest::keyClick(memo(*f), Qt::Key_Tab);
    EXPECT_FALSE(memo(*f)->hasFocus());
    EXPECT_EQ(memo(*f)->toPlainText(), before); // no tab character typed

    // Short, the box lies below the window's edge: Tab goes round without it.
    activate(*form);
    click(button(*form, 9)); // the settings view, so that the sliders take focus
    strengthSlider(*form, Side::Blue)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button(*form, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), strengthSlider(*form, Side::Blue));
}

TEST_F(WindowTest, FocusGoesToTheColumnsAtStartAndBackToStartAtTheEnd) {
    activate(*form);
    modeList(*form, Side::Red)->setCurrentIndex(ModeManual);
    modeList(*form, Side::Blue)->setCurrentIndex(ModeManual);
    button(*form, 8)->setFocus();
    QTest::keyClick(button(*form, 8), Qt::Key_Space);
    ASSERT_FALSE(button(*form, 8)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), button(*form, 1));
    for (const char key : std::string("1212121")) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    }
    ASSERT_NE(form->match().result(), GameResult::Running);
    EXPECT_EQ(QApplication::focusWidget(), button(*form, 8));
}

TEST_F(WindowTest, DoubleClickOnACellOrAColumnButtonIsOneMove) {
    for (const bool onButton : {false, true}) {
        auto f = makeForm();
        startTwoPersonGame(*f);
        const Side first = f->match().toMove();
        QWidget* target = onButton ? static_cast<QWidget*>(button(*f, 3)) : cell(*f, 3, 2);
        doubleClick(target);
        EXPECT_EQ(piecesOn(f->match().board()), 1) << (onButton ? "Button3" : "Image10");
        EXPECT_EQ(f->match().board().at(3, BottomRow), pieceOf(first));
        // The next single click is a click again.
        click(target);
        EXPECT_EQ(piecesOn(f->match().board()), 2) << (onButton ? "Button3" : "Image10");
    }
}

// A setting changed, by mouse or by keyboard, and then a key of a column: the
// settings give way to the picture view, and the focus, which the settings
// had, goes to column 1's button, not into the diagnostic box. Another key
// then plays too.
TEST_F(WindowTest, KeysPlayAfterASettingWasChangedInEitherHeight) {
    struct Change {
        const char* name;
        std::function<void(TForm1&)> make;
    };
    const Change changes[] = {
        {"mode by keyboard",
         [](TForm1& f) {
             QComboBox* list = modeList(f, Side::Red);
             list->setFocus(Qt::TabFocusReason);
             QTest::keyClick(list, Qt::Key_Down);
             EXPECT_EQ(list->currentIndex(), ModeSuggest);
         }},
        {"strength by keyboard",
         [](TForm1& f) {
             QSlider* slider = strengthSlider(f, Side::Blue);
             slider->setFocus(Qt::TabFocusReason);
             QTest::keyClick(slider, Qt::Key_Right);
             EXPECT_EQ(slider->value(), 5);
         }},
        {"strength by mouse",
         [](TForm1& f) {
             QSlider* slider = strengthSlider(f, Side::Red);
             // A click on the groove right of the handle: a step to the right.
             QStyleOptionSlider groove;
             groove.initFrom(slider);
             groove.orientation = slider->orientation();
             groove.minimum = slider->minimum();
             groove.maximum = slider->maximum();
             groove.sliderPosition = slider->sliderPosition();
             groove.tickPosition = slider->tickPosition();
             const QRect rect = slider->style()->subControlRect(QStyle::CC_Slider, &groove,
                                                                QStyle::SC_SliderGroove, slider);
             QTest::mouseClick(slider, Qt::LeftButton, {},
                               QPoint(rect.right() - 2, rect.center().y()));
             EXPECT_NE(slider->value(), 4);
             EXPECT_TRUE(slider->hasFocus());
         }},
    };
    for (const int paramCount : {0, 1}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.name) + (paramCount > 0 ? ", tall" : ", short"));
            FormOptions options;
            options.paramCount = paramCount;
            auto f = makeForm(options);
            activate(*f);
            startTwoPersonGame(*f);
            click(button(*f, 9));
            change.make(*f);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
            EXPECT_EQ(piecesOn(f->match().board()), 1);
            EXPECT_EQ(QApplication::focusWidget(), button(*f, 1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
            EXPECT_EQ(piecesOn(f->match().board()), 2);
        }
    }
}

TEST_F(WindowTest, StartKeysBeginAGameOnlyWhenNoneRuns) {
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_F2), Qt::CTRL | Qt::Key_N}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        auto f = makeForm();
        activate(*f);
        modeList(*f, Side::Red)->setCurrentIndex(ModeManual);
        modeList(*f, Side::Blue)->setCurrentIndex(ModeManual);
        QTest::keyClick(f.get(), key.key(), key.keyboardModifiers());
        EXPECT_FALSE(button(*f, 8)->isEnabled()); // a game runs
        playColumns(*f, "4");
        QTest::keyClick(f.get(), key.key(), key.keyboardModifiers());
        EXPECT_EQ(piecesOn(f->match().board()), 1); // not begun again
    }
}

TEST_F(WindowTest, CtrlQClosesTheWindowAlsoInTheComputersPause) {
    FormOptions options;
    options.tickCount = [] { return 0u; }; // time stands still: only closing ends the pause
    auto f = makeForm(options);
    activate(*f);
    modeList(*f, Side::Blue)->setCurrentIndex(ModeAutomatic);
    nextStartGoesTo(*f, Side::Blue);
    QTimer::singleShot(20, f.get(), [&] {
        EXPECT_TRUE(f->busy());
        QTest::keyClick(f.get(), Qt::Key_Q, Qt::ControlModifier);
    });
    click(button(*f, 8));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(piecesOn(f->match().board()), 0);
    EXPECT_FALSE(f->busy());
}

TEST_F(WindowTest, F1OpensTheManualInAWindowOfItsOwn) {
    activate(*form);
    EXPECT_EQ(form->manual(), nullptr); // not made at start-up
    QTest::keyClick(form.get(), Qt::Key_F1);
    ManualWindow* manual = form->manual();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isWindow());
    EXPECT_TRUE(manual->isVisible());
    EXPECT_TRUE(manual->text()->isReadOnly());
    const QString text = manual->text()->toPlainText();
    for (const char* topic :
         {"Spielregeln", "Automatik Aus", "Vorschlagen", "Automatik Ein", "Level", "Strg+Z", "F2",
          "Strg+N", "Strg+Q", "F1", "stapelino-analyse", "stapelino-arena", "Homepage"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    }
    // The window stays as it was, and F1 again shows the same manual.
    EXPECT_EQ(form->size(), QSize(449, 274));
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_EQ(form->manual(), manual);
    QApplication::setActiveWindow(manual);
    QTest::keyClick(manual->text(), Qt::Key_Escape);
    EXPECT_FALSE(manual->isVisible());
    // Ctrl+Q in the manual closes the game, and the manual with it.
    QTest::keyClick(form.get(), Qt::Key_F1);
    QApplication::setActiveWindow(manual);
    QTest::keyClick(manual->text(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(manual->isVisible());
}

TEST_F(WindowTest, EveryLineOfTheManualFitsItsWindow) {
    activate(*form);
    QTest::keyClick(form.get(), Qt::Key_F1);
    ManualWindow* manual = form->manual();
    ASSERT_NE(manual, nullptr);
    QApplication::processEvents();
    // No example runs past the right edge, so nothing scrolls sideways.
    EXPECT_EQ(manual->text()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(WindowTest, FoldButtonCoversNoCellOrColumnButton) {
    for (const bool folded : {false, true}) {
        auto f = makeForm();
        if (folded) {
            click(button(*f, 11));
        }
        const QRect fold = inWindow(*f, button(*f, 11));
        for (int n = 1; n <= 42; ++n) {
            EXPECT_FALSE(fold.intersects(inWindow(*f, image(*f, n))))
                << "Image" << n << (folded ? " folded" : " open");
        }
        for (int n = 1; n <= Columns; ++n) {
            EXPECT_FALSE(fold.intersects(inWindow(*f, button(*f, n)))) << "Button" << n;
        }
    }
}

TEST_F(WindowTest, CrypticControlsExplainThemselves) {
    EXPECT_FALSE(button(*form, 9)->toolTip().isEmpty());
    EXPECT_FALSE(button(*form, 10)->toolTip().isEmpty());
    EXPECT_EQ(button(*form, 11)->toolTip(), QStringLiteral("Seitenleiste einklappen"));
    click(button(*form, 11));
    EXPECT_EQ(button(*form, 11)->toolTip(), QStringLiteral("Seitenleiste ausklappen"));
    EXPECT_EQ(strengthSlider(*form, Side::Red)->toolTip(), QStringLiteral("Stärke 4 von 8"));
    strengthSlider(*form, Side::Blue)->setValue(7);
    EXPECT_EQ(strengthSlider(*form, Side::Blue)->toolTip(), QStringLiteral("Stärke 7 von 8"));
    auto f = makeForm();
    nextStartGoesTo(*f, Side::Blue);
    startTwoPersonGame(*f);
    EXPECT_EQ(image(*f, 43)->toolTip(), QStringLiteral("Blau am Zug"));
}

TEST_F(WindowTest, AdvertisingLinesStandAtTheTopOfTheirBoxes) {
    for (int n : {11, 12}) {
        EXPECT_TRUE(label(*form, n)->alignment() & Qt::AlignTop) << "Label" << n;
    }
}
