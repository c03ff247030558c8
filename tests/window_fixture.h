#pragma once

#include "app/tform1.h"
#include "ui/cell_label.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A window with a fixed seed and a short pause, and the ways a person
// touches it.
class WindowTest : public ::testing::Test {
  protected:
    static constexpr uint64_t Seed = 20261215;
    static constexpr uint32_t ShortPauseMs = 5;

    static std::unique_ptr<TForm1> makeForm(FormOptions options = {}) {
        if (!options.seed) {
            options.seed = Seed;
        }
        if (options.pauseMs == stapelino::PauseMs) {
            options.pauseMs = ShortPauseMs;
        }
        return std::make_unique<TForm1>(std::move(options));
    }

    void SetUp() override { form = makeForm(); }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    static stapelino::CellLabel* cell(TForm1& f, int col, int row) {
        return f.Image[(row - 1) * stapelino::Columns + col];
    }

    // Clicks the given columns one after another, on the column buttons.
    static void playColumns(TForm1& f, const std::string& columns) {
        for (char c : columns) {
            click(f.Button[c - '0']);
        }
    }

    // Both sides played by people, and a game started.
    static void startTwoPersonGame(TForm1& f) {
        f.ComboBox1->setCurrentIndex(stapelino::ModeManual);
        f.ComboBox2->setCurrentIndex(stapelino::ModeManual);
        click(f.Button[8]);
    }

    // Which cell picture a control shows, or -1.
    static int shownPicture(TForm1& f, QLabel* label) {
        for (int n = 0; n < stapelino::CellPictureCount; ++n) {
            if (label->pixmap().cacheKey() == f.Pics[n].cacheKey()) {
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
};
