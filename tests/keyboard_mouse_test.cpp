// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing from the keyboard, and the mouse where a hurried hand or an edge
// pixel could go wrong.
#include "window_fixture.h"

#include <QApplication>

using namespace stapelino;

namespace {

// A window on screen and active, so that it takes keys as a person's would.
void activate(TForm1& f) {
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
}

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

TEST_F(WindowTest, DoubleClickOnACellIsOneMove) {
    startTwoPersonGame(*form);
    const Side first = form->match().toMove();
    doubleClick(cell(*form, 3, 2));
    EXPECT_EQ(piecesOn(form->match().board()), 1);
    EXPECT_EQ(form->match().board().at(3, BottomRow), pieceOf(first));
    // The next single click is a click again.
    click(cell(*form, 3, 2));
    EXPECT_EQ(piecesOn(form->match().board()), 2);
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
