// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window: its controls, its sizes, its side panel and the cell drawing.
#include "window_fixture.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>

using namespace stapelino;

namespace {

struct ControlCase {
    const char* name;
    int x, y, w, h; // in the full-width layout; right-anchored controls move by 671 - 449
    bool anchoredRight;
    const char* caption;
};

constexpr int FullWidth = 671;
constexpr int OpenClientWidth = 449;

} // namespace

TEST_F(WindowTest, ControlsStandWhereTheLayoutPutsThem) {
    const ControlCase cases[] = {
        {"Image1", 0, 0, 32, 32, false, nullptr},
        {"Image2", 32, 0, 33, 33, false, nullptr},
        {"Image42", 192, 160, 33, 33, false, nullptr},
        {"Image36", 0, 160, 33, 33, false, nullptr},
        {"Button1", 0, 192, 33, 17, false, "1"},
        {"Button7", 192, 192, 33, 17, false, "7"},
        {"Image43", 16, 224, 33, 33, false, nullptr},
        {"Bevel1", 64, 218, 97, 25, false, nullptr},
        {"Label3", 108, 220, 8, 17, false, ":"},
        {"Button8", 64, 248, 97, 17, false, "Start"},
        {"Button9", 176, 224, 33, 17, false, "Set"},
        {"Button10", 176, 240, 33, 17, false, "I"},
        {"Button11", 657, 0, 15, 274, true, "<"},
        {"Label1", 91, 220, 11, 20, false, "0"},
        {"Label2", 121, 220, 11, 20, false, "0"},
        {"Memo1", 0, 288, 449, 121, false, nullptr},
        {"Image44", 225, 0, 209, 273, false, nullptr},
        {"Label11", 296, 208, 132, 20, false, "Hier könnte Ihre "},
        {"Label12", 296, 224, 132, 33, false, "Reklame stehen"},
        {"Label13", 296, 248, 133, 18, false, nullptr},
        {"Bevel4", 447, 0, 205, 273, true, nullptr},
        {"Bevel2", 470, 16, 161, 113, true, nullptr},
        {"ComboBox1", 478, 24, 145, -1, true, nullptr},
        {"TrackBar1", 471, 80, 89, 45, true, nullptr},
        {"Image45", 587, 80, 33, 33, true, nullptr},
        {"Bevel3", 470, 144, 161, 113, true, nullptr},
        {"ComboBox2", 478, 152, 145, -1, true, nullptr},
        {"TrackBar2", 471, 208, 89, 45, true, nullptr},
        {"Image46", 587, 208, 33, 33, true, nullptr},
        {"Label4", 478, 56, -1, -1, true, "Level :"},
        {"Label5", 478, 184, -1, -1, true, "Level :"},
        {"Label6", 256, 40, 150, 29, false, "Stapelino"},
        {"Label8", 256, 120, -1, -1, false, nullptr},
        {"Label9", 272, 184, -1, -1, false, nullptr},
        {"Label10", 248, 232, -1, -1, false, nullptr},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* widget = form->findChild<QWidget*>(QString::fromUtf8(c.name));
        ASSERT_NE(widget, nullptr);
        const int shift = c.anchoredRight ? FullWidth - OpenClientWidth : 0;
        // Where the control stands in the window, whichever widget holds it.
        const QPoint at = widget->mapTo(form.get(), QPoint(0, 0));
        EXPECT_EQ(at.x(), c.x - shift);
        EXPECT_EQ(at.y(), c.y);
        if (c.w >= 0) {
            EXPECT_EQ(widget->width(), c.w);
        }
        if (c.h >= 0) {
            EXPECT_EQ(widget->height(), c.h);
        }
        if (c.caption != nullptr) {
            const QString text = widget->property("text").toString();
            EXPECT_EQ(text, QString::fromUtf8(c.caption));
        }
    }
}

TEST_F(WindowTest, EveryCellHasItsPictureControlInReadingOrder) {
    for (int row = TopRow; row <= BottomRow; ++row) {
        for (int col = 1; col <= Columns; ++col) {
            QLabel* image = cell(*form, col, row);
            EXPECT_EQ(image->objectName(), QStringLiteral("Image%1").arg((row - 1) * 7 + col));
            EXPECT_EQ(image->pos(), QPoint(32 * (col - 1), 32 * (row - 1)));
            EXPECT_EQ(shownPicture(*form, image), 0);
        }
    }
}

TEST_F(WindowTest, StartsWithTheSettingsAndTextsOfTheLayout) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Stapelino"));
    EXPECT_EQ(modeList(*form, Side::Red)->currentIndex(), ModeManual);
    EXPECT_EQ(modeList(*form, Side::Blue)->currentIndex(), ModeAutomatic);
    for (QComboBox* box : {modeList(*form, Side::Red), modeList(*form, Side::Blue)}) {
        ASSERT_EQ(box->count(), 3);
        EXPECT_EQ(box->itemText(0), QStringLiteral("Automatik Aus"));
        EXPECT_EQ(box->itemText(1), QStringLiteral("Vorschlagen"));
        EXPECT_EQ(box->itemText(2), QStringLiteral("Automatik Ein"));
    }
    for (QSlider* slider : {strengthSlider(*form, Side::Red), strengthSlider(*form, Side::Blue)}) {
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 8);
        EXPECT_EQ(slider->value(), 4);
    }
    EXPECT_EQ(memo(*form)->toPlainText(), QStringLiteral("Diagnose:"));
    EXPECT_EQ(label(*form, 1)->text(), QStringLiteral("0"));
    EXPECT_EQ(label(*form, 2)->text(), QStringLiteral("0"));
    EXPECT_EQ(label(*form, 1)->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(label(*form, 2)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(button(*form, 8)->isEnabled());
    EXPECT_EQ(shownPicture(*form, image(*form, 43)), 7);
    EXPECT_EQ(shownPicture(*form, image(*form, 45)), 5);
    EXPECT_EQ(shownPicture(*form, image(*form, 46)), 6);
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(image(*form, 44)->pixmap().size(), QSize(209, 273));
}

TEST_F(WindowTest, HeightDependsOnlyOnWhetherArgumentsWereGiven) {
    struct Case {
        int paramCount;
        int outerHeight;
        bool memoShown;
    };
    for (const Case c : {Case{0, 300, false}, Case{1, 440, true}, Case{3, 440, true}}) {
        FormOptions options;
        options.paramCount = c.paramCount;
        auto f = makeForm(options);
        EXPECT_EQ(f->OuterHeight(), c.outerHeight);
        const bool memoInside = f->rect().contains(memo(*f)->geometry());
        EXPECT_EQ(memoInside, c.memoShown) << c.paramCount;
        // Where the diagnostic box shows, it shows in a fixed-pitch font.
        EXPECT_EQ(memo(*f)->font().fixedPitch(), c.memoShown) << c.paramCount;
        // Whatever the height, the board and the side panel are whole.
        const QFrame* frame = bevel(*f, 4);
        EXPECT_TRUE(f->rect().contains(QRect(frame->mapTo(f.get(), QPoint()), frame->size())));
    }
}

TEST_F(WindowTest, WindowCannotBeResized) {
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->size(), QSize(449, 274));
    form->resize(800, 600);
    EXPECT_EQ(form->size(), QSize(449, 274));
}

TEST_F(WindowTest, KeyboardFocusFollowsTheLayoutOrder) {
    FormOptions tall; // the diagnostic box shows and takes part
    tall.paramCount = 1;
    form = makeForm(tall);
    const QString order[] = {"Button1",   "Button2",   "Button3",   "Button4",
                             "Button5",   "Button6",   "Button7",   "Button8",
                             "Button9",   "Button10",  "Button11",  "ComboBox1",
                             "ComboBox2", "TrackBar1", "TrackBar2", "Memo1"};
    QWidget* widget = button(*form, 1);
    for (size_t i = 1; i < std::size(order); ++i) {
        do {
            widget = widget->nextInFocusChain();
        } while (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty());
        EXPECT_EQ(widget->objectName(), order[i]);
    }
}

// The side panel as a person sees it.
struct PanelState {
    int outerWidth;
    const char* caption;
    bool photo, settings, info;
    bool panelOpen;
};

void expectPanel(TForm1& f, const PanelState& s) {
    EXPECT_EQ(f.OuterWidth(), s.outerWidth);
    EXPECT_EQ(WindowTest::button(f, 11)->text(), QString::fromUtf8(s.caption));
    EXPECT_EQ(WindowTest::image(f, 44)->isVisibleTo(&f), s.photo);
    EXPECT_EQ(WindowTest::label(f, 11)->isVisibleTo(&f), s.photo);
    EXPECT_EQ(WindowTest::modeList(f, Side::Red)->isVisibleTo(&f), s.settings);
    EXPECT_EQ(WindowTest::strengthSlider(f, Side::Blue)->isVisibleTo(&f), s.settings);
    EXPECT_EQ(WindowTest::bevel(f, 2)->isVisibleTo(&f), s.settings);
    EXPECT_EQ(WindowTest::label(f, 6)->isVisibleTo(&f), s.info);
    EXPECT_EQ(WindowTest::label(f, 7)->isVisibleTo(&f), s.info);
    EXPECT_EQ(WindowTest::label(f, 14)->isVisibleTo(&f), s.info);
    EXPECT_EQ(WindowTest::bevel(f, 4)->isVisibleTo(&f), s.settings || s.info);
    EXPECT_EQ(f.panelOpen(), s.panelOpen);
    // The fold button runs down the right edge in every state.
    EXPECT_EQ(WindowTest::button(f, 11)->geometry().right(), f.width());
}

const PanelState PictureView{457, "<", true, false, false, true};
const PanelState Folded{247, ">", false, false, false, false};

TEST_F(WindowTest, SidePanelMovesBetweenItsViews) {
    expectPanel(*form, PictureView);
    click(button(*form, 9));
    expectPanel(*form, {457, "<", false, true, false, true});
    click(button(*form, 10));
    expectPanel(*form, {457, "<", false, false, true, true});
    click(button(*form, 11));
    expectPanel(*form, Folded);
    click(button(*form, 11));
    expectPanel(*form, PictureView);
}

// The information view is where the manual and the man page send a reader
// for the contact and the home page: it names the build's home page, and
// every line of it can be read whole inside the window.
TEST_F(WindowTest, InformationViewNamesTheHomePageWithinTheWindow) {
    click(button(*form, 10));
    EXPECT_EQ(label(*form, 14)->text(), QStringLiteral(STAPELINO_HOMEPAGE));
    for (const int n : {6, 7, 8, 9, 10, 14}) {
        QLabel* line = label(*form, n);
        SCOPED_TRACE(line->objectName().toStdString());
        EXPECT_TRUE(line->isVisibleTo(form.get()));
        EXPECT_FALSE(line->text().contains(QStringLiteral("Handbuch")));
        const QRect at(line->mapTo(form.get(), QPoint(0, 0)), line->size());
        EXPECT_TRUE(form->rect().contains(at)) << at.x() << "," << at.y() << " " << at.width();
        EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()));
    }
}

TEST_F(WindowTest, FoldedPanelOpenedForSettingsFoldsAgainOnAColumnClick) {
    click(button(*form, 11));
    click(button(*form, 9));
    expectPanel(*form, {457, "<", false, true, false, false});
    // Before any game, the click places nothing but still restores the panel.
    click(cell(*form, 3, 1));
    expectPanel(*form, Folded);
    EXPECT_EQ(form->match().board(), Board{});
}

TEST_F(WindowTest, FoldedFromTheInformationViewStaysFoldedAtStart) {
    click(button(*form, 10));
    click(button(*form, 11));
    startTwoPersonGame(*form);
    expectPanel(*form, Folded);
    click(button(*form, 9));
    click(button(*form, 8)); // disabled while the game runs: nothing happens
    expectPanel(*form, {457, "<", false, true, false, false});
}

TEST_F(WindowTest, SettingsGiveWayToThePictureViewAtStartAndOnClicks) {
    click(button(*form, 9));
    startTwoPersonGame(*form);
    expectPanel(*form, PictureView);
    click(button(*form, 10));
    click(button(*form, 4));
    expectPanel(*form, PictureView);
    EXPECT_NE(form->match().board().at(4, 6), Empty);
}

// The board widget alone: what a draw does with odd cells and pictures, and
// the proposal marker.
class BoardViewTest : public ::testing::Test {
  protected:
    int shown(Cell cell) const {
        const qint64 key = view.labelOf(cell)->pixmap().cacheKey();
        for (int n = 0; n < CellPictureCount; ++n) {
            if (key == pictures[static_cast<Picture>(n)].cacheKey()) {
                return n;
            }
        }
        return -1;
    }

    CellPictures pictures;
    QWidget window;
    BoardView view{pictures, &window};
};

TEST_F(BoardViewTest, DrawCellIgnoresCellsOffTheBoardButRemembersThePicture) {
    view.clearCells();
    for (const Cell offBoard : {Cell{0, 3}, Cell{8, 3}, Cell{1, 7}, Cell{1, 0}}) {
        view.drawCell(offBoard, Picture::Blue);
    }
    for (int row = TopRow; row <= BottomRow; ++row) {
        EXPECT_EQ(shown({1, row}), 0);
    }
    // ...but the picture was taken up: a turn picture draws it again.
    view.drawCell({1, 2}, Picture::RedOnWindow);
    EXPECT_EQ(shown({1, 2}), static_cast<int>(Picture::Blue));
}

TEST_F(BoardViewTest, HidingTheMarkerTwiceDrawsOnce) {
    view.clearCells();
    view.showMarker({5, 6}, Side::Red);
    EXPECT_EQ(shown({5, 6}), static_cast<int>(Picture::DimmedRed));
    view.hideMarker();
    EXPECT_EQ(shown({5, 6}), 0);
    EXPECT_FALSE(view.marker());
    view.drawCell({5, 6}, Picture::Blue);
    view.hideMarker(); // draws nothing: the blue piece stays
    EXPECT_EQ(shown({5, 6}), static_cast<int>(Picture::Blue));
}

TEST(CellNumbering, ImageNumbersRunInReadingOrder) {
    EXPECT_EQ(imageNumberOf({1, 1}), 1);
    EXPECT_EQ(imageNumberOf({7, 1}), 7);
    EXPECT_EQ(imageNumberOf({1, 2}), 8);
    EXPECT_EQ(imageNumberOf({7, 6}), 42);
    for (int n = 1; n <= 42; ++n) {
        EXPECT_EQ(imageNumberOf(cellOfImage(n)), n);
    }
}
