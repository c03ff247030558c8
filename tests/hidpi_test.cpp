// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures on a screen of device pixel ratio 2: the double-resolution cell
// pictures, the rule that picks them, and the window drawn with them.
#include "app/tform1.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QPixmap>
#include <QSet>
#include <gtest/gtest.h>

#include <string>

namespace stapelino {
namespace {

// The disc of a double-resolution cell picture, in its own pixels.
constexpr int DenseDiscPixels = 2708;

QSet<QRgb> coloursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

// The plain picture enlarged pixel for pixel: what a ratio-2 screen would
// show without the dense picture.
QImage enlarged(const QImage& plain) {
    return plain.scaled(plain.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

class DenseCellPictureTest : public ::testing::TestWithParam<int> {};

TEST_P(DenseCellPictureTest, IsTheSameDiscDrawnAtTwiceTheResolution) {
    const QImage plain = loadPictureImage(cellPictureName(GetParam()));
    const QImage dense = loadPictureImage(cellPictureName(GetParam()), 2.0);
    ASSERT_EQ(dense.size(), QSize(64, 64));
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);
    EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(32, 32));
    EXPECT_EQ(dense.depth(), plain.depth());
    EXPECT_EQ(coloursOf(dense), coloursOf(plain));
    // Read as Qt's own reader reads the file, pixel for pixel.
    const QImage byQt = QImage(QStringLiteral(":/pictures/bitmap%1@2x.bmp").arg(GetParam()), "BMP");
    EXPECT_EQ(dense.convertToFormat(QImage::Format_RGB32),
              byQt.convertToFormat(QImage::Format_RGB32));

    const QRgb disc = plain.pixel(16, 16);
    int discPixels = 0, asymmetric = 0, brokenRows = 0;
    for (int y = 0; y < 64; ++y) {
        int runs = 0;
        for (int x = 0; x < 64; ++x) {
            const QRgb px = dense.pixel(x, y);
            discPixels += px == disc;
            asymmetric += px != dense.pixel(63 - x, y) || px != dense.pixel(x, 63 - y) ||
                          px != dense.pixel(y, x);
            runs += px == disc && (x == 0 || dense.pixel(x - 1, y) != disc);
        }
        brokenRows += runs > 1;
    }
    EXPECT_EQ(discPixels, DenseDiscPixels);
    EXPECT_EQ(asymmetric, 0);
    EXPECT_EQ(brokenRows, 0);
    // Rounder than the plain disc enlarged, or the window test below could
    // not tell the two apart.
    EXPECT_NE(dense.convertToFormat(QImage::Format_RGB32), enlarged(plain));
}

INSTANTIATE_TEST_SUITE_P(Pictures, DenseCellPictureTest, ::testing::Range(0, CellPictureCount),
                         [](const auto& info) { return "bitmap" + std::to_string(info.param); });

struct RatioCase {
    const char* name;
    double ratio;
    QSize size;       // in pixels
    double fileRatio; // the ratio the picture carries
};

// Qt's rule: the ratio rounded up, then down to @2x, else the plain picture.
const RatioCase ratioCases[] = {
    {"bitmap1", 1.0, {32, 32}, 1.0},  {"bitmap1", 1.25, {64, 64}, 2.0},
    {"bitmap1", 2.0, {64, 64}, 2.0},  {"bitmap1", 3.0, {64, 64}, 2.0},
    {"BITMAP1", 2.0, {64, 64}, 2.0},  {"photo", 2.0, {209, 273}, 1.0},
    {"mainicon", 2.0, {32, 32}, 1.0},
};

TEST(DensePictureRuleTest, TakesTheDensestPictureNotAboveTheRatioRoundedUp) {
    for (const RatioCase& c : ratioCases) {
        const QImage image = loadPictureImage(QString::fromLatin1(c.name), c.ratio);
        EXPECT_EQ(image.size(), c.size) << c.name << " at " << c.ratio;
        EXPECT_EQ(image.devicePixelRatio(), c.fileRatio) << c.name << " at " << c.ratio;
    }
    EXPECT_TRUE(loadPictureImage(u"bitmap1@2x", 2.0).isNull()) << "only names, not files";
}

// The whole window grabbed at ratio 2 (the test runs with QT_SCALE_FACTOR=2):
// every picture shows the dense version pixel for pixel, not an enlargement.
struct Shown {
    const char* control;
    int picture;
};

void expectDensePictures(TForm1& form, std::initializer_list<Shown> shown) {
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.devicePixelRatio(), 2.0);
    for (const auto& [name, picture] : shown) {
        const QWidget* control = form.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(control->isVisible()) << name;
        const QPoint at = control->mapTo(&form, QPoint(0, 0)) * 2;
        const QImage shownThere = shot.copy(QRect(at, QSize(64, 64)));
        const QImage plain = loadPictureImage(cellPictureName(picture));
        const QImage dense = loadPictureImage(cellPictureName(picture), 2.0);
        EXPECT_EQ(shownThere, dense.convertToFormat(QImage::Format_RGB32)) << name;
        EXPECT_NE(shownThere, enlarged(plain)) << name;
    }
}

TEST(DenseWindowTest, CellsTurnAndColourPicturesShowTheDensePictures) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    TForm1 form;
    form.show();
    // Empty cells in the corners and the middle, and the neutral turn picture.
    expectDensePictures(form, {{"Image1", 0}, {"Image23", 0}, {"Image42", 0}, {"Image43", 7}});
    // The settings view's colour pictures beside the strengths.
    form.Button9Click();
    expectDensePictures(form, {{"Image45", 5}, {"Image46", 6}});
}

} // namespace
} // namespace stapelino

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        qputenv("QT_SCALE_FACTOR", "2");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
