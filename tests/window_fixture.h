// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/tform1.h"
#include "ui/board_view.h"
#include "ui/cell_label.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// The window's random source in tests: numbers queued by the test come
// first, then a seeded generator. A test says who begins a game by queueing
// Start's draw, without caring how many numbers the computer draws later.
class QueuedThenSeeded : public stapelino::RandomSource {
  public:
    explicit QueuedThenSeeded(uint64_t seed) : rest_(seed) {}

    void queue(int value) { queued_.push_back(value); }
    int draws() const { return draws_; }
    bool queueEmpty() const { return queued_.empty(); }

    int below(int n) override {
        ++draws_;
        if (!queued_.empty()) {
            const int value = queued_.front();
            queued_.erase(queued_.begin());
            EXPECT_LT(value, n);
            return value;
        }
        return rest_.below(n);
    }

  private:
    std::vector<int> queued_;
    int draws_ = 0;
    stapelino::Random rest_;
};

// A window with a fixed seed and a short pause, and the ways a person
// touches it. Controls are found by the object names of the layout.
class WindowTest : public ::testing::Test {
  public:
    static constexpr uint64_t Seed = 20261215;
    static constexpr uint32_t ShortPauseMs = 5;

    std::unique_ptr<TForm1> makeForm(FormOptions options = {}) {
        auto source = std::make_shared<QueuedThenSeeded>(Seed);
        options.random = source;
        if (options.pauseMs == stapelino::PauseMs) {
            options.pauseMs = ShortPauseMs;
        }
        auto f = std::make_unique<TForm1>(std::move(options));
        sources_[f.get()] = source;
        return f;
    }

    QueuedThenSeeded& randomOf(const TForm1& f) { return *sources_.at(&f); }

    // The next random start of `f` goes to `side` (Start draws 0..9: 5..9
    // red, 0..4 blue).
    void nextStartGoesTo(const TForm1& f, stapelino::Side side) {
        randomOf(f).queue(side == stapelino::Side::Red ? 7 : 2);
    }

    void SetUp() override { form = makeForm(); }

    template <typename Control = QWidget>
    static Control* control(const TForm1& f, const QString& name) {
        auto* found = f.findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QPushButton* button(const TForm1& f, int n) {
        return control<QPushButton>(f, QStringLiteral("Button%1").arg(n));
    }
    static QLabel* label(const TForm1& f, int n) {
        return control<QLabel>(f, QStringLiteral("Label%1").arg(n));
    }
    static QLabel* image(const TForm1& f, int n) {
        return control<QLabel>(f, QStringLiteral("Image%1").arg(n));
    }
    static QFrame* bevel(const TForm1& f, int n) {
        return control<QFrame>(f, QStringLiteral("Bevel%1").arg(n));
    }
    static QComboBox* modeList(const TForm1& f, stapelino::Side side) {
        return control<QComboBox>(f, side == stapelino::Side::Red ? QStringLiteral("ComboBox1")
                                                                  : QStringLiteral("ComboBox2"));
    }
    static QSlider* strengthSlider(const TForm1& f, stapelino::Side side) {
        return control<QSlider>(f, side == stapelino::Side::Red ? QStringLiteral("TrackBar1")
                                                                : QStringLiteral("TrackBar2"));
    }
    static QPlainTextEdit* memo(const TForm1& f) {
        return control<QPlainTextEdit>(f, QStringLiteral("Memo1"));
    }
    static QLabel* cell(const TForm1& f, int col, int row) {
        return image(f, stapelino::imageNumberOf({col, row}));
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // A window on screen and active, so that it takes keys as a person's would.
    static void activate(TForm1& f) {
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }

    // A double-click as the window system delivers it: press and release,
    // then the second press as a double-click, and its release.
    static void doubleClick(QWidget* widget) {
        QTest::mousePress(widget, Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton);
        QTest::mousePress(widget, Qt::LeftButton);
        QTest::mouseDClick(widget, Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton);
    }

    // Clicks the given columns one after another, on the column buttons.
    static void playColumns(TForm1& f, const std::string& columns) {
        for (char c : columns) {
            click(button(f, c - '0'));
        }
    }

    // Both sides played by people, and a game started.
    static void startTwoPersonGame(TForm1& f) {
        modeList(f, stapelino::Side::Red)->setCurrentIndex(stapelino::ModeManual);
        modeList(f, stapelino::Side::Blue)->setCurrentIndex(stapelino::ModeManual);
        click(button(f, 8));
    }

    // Which cell picture a control shows, or -1.
    static int shownPicture(const TForm1& f, const QLabel* label) {
        for (int n = 0; n < stapelino::CellPictureCount; ++n) {
            if (label->pixmap().cacheKey() ==
                f.pictures()[static_cast<stapelino::Picture>(n)].cacheKey()) {
                return n;
            }
        }
        return -1;
    }

    static int piecesOn(const stapelino::Board& board) {
        int count = 0;
        for (int col = 1; col <= stapelino::Columns; ++col) {
            for (int row = stapelino::TopRow; row <= stapelino::BottomRow; ++row) {
                count += board.at(col, row) != stapelino::Empty;
            }
        }
        return count;
    }

    std::unique_ptr<TForm1> form;

  private:
    std::map<const TForm1*, std::shared_ptr<QueuedThenSeeded>> sources_;
};
