// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QSet>
#include <QtEndian>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace stapelino {
namespace {

constexpr QRgb LightGrey = 0xFFC0C0C0;
constexpr QRgb DarkGrey = 0xFF808080;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb DarkRed = 0xFF800000;
constexpr QRgb DarkBlue = 0xFF000080;

// ---- How each file is stored, read from its BMP header in the resources.

struct StoredCase {
    const char* name;
    int width;
    int height;
    int bits;
    int paletteEntries;
};

const StoredCase storedCases[] = {
    {"bitmap0", 32, 32, 4, 16},  {"bitmap1", 32, 32, 4, 16},  {"bitmap2", 32, 32, 4, 16},
    {"bitmap3", 32, 32, 8, 256}, {"bitmap4", 32, 32, 8, 256}, {"bitmap5", 32, 32, 4, 16},
    {"bitmap6", 32, 32, 4, 16},  {"bitmap7", 32, 32, 4, 16},  {"mainicon", 32, 32, 4, 16},
    {"photo", 209, 273, 24, 0},
};

// Test names and failure messages show the picture, not the bytes of the case.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredPictureTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredPictureTest, HeaderGivesItsDepthAndPalette) {
    const StoredCase& c = GetParam();
    QFile file(QStringLiteral(":/pictures/%1.bmp").arg(QLatin1String(c.name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(54);
    ASSERT_EQ(header.size(), 54);
    ASSERT_TRUE(header.startsWith("BM"));
    const auto* raw = reinterpret_cast<const uchar*>(header.constData());
    const int bits = qFromLittleEndian<quint16>(raw + 28);
    const quint32 used = qFromLittleEndian<quint32>(raw + 46);
    const int entries = used != 0 ? int(used) : bits <= 8 ? 1 << bits : 0;
    EXPECT_EQ(bits, c.bits);
    EXPECT_EQ(entries, c.paletteEntries);
}

TEST_P(StoredPictureTest, LoadsAtItsSize) {
    const StoredCase& c = GetParam();
    const QImage image = loadPictureImage(QString::fromLatin1(c.name));
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_EQ(loadPicture(QString::fromLatin1(c.name)).size(), QSize(c.width, c.height));
}

// Every picture is read without Qt's BMP reader; it must come out as that
// reader reads it, pixel for pixel, top row first.
TEST_P(StoredPictureTest, ReadsAsQtsOwnReaderReadsIt) {
    const StoredCase& c = GetParam();
    const QImage byQt =
        QImage(QStringLiteral(":/pictures/%1.bmp").arg(QLatin1String(c.name)), "BMP")
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(byQt.isNull());
    const QImage read = loadPictureImage(QString::fromLatin1(c.name));
    EXPECT_EQ(read.format(), QImage::Format_RGB32);
    EXPECT_EQ(read, byQt);
}

INSTANTIATE_TEST_SUITE_P(Pictures, StoredPictureTest, ::testing::ValuesIn(storedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The cell pictures: a round, filled disc of 688 pixels, centred.

struct CellCase {
    int number;
    QRgb disc;
    QRgb background;
};

const CellCase cellCases[] = {
    {0, LightGrey, DarkGrey}, {1, Red, DarkGrey},  {2, Blue, DarkGrey},  {3, DarkRed, DarkGrey},
    {4, DarkBlue, DarkGrey},  {5, Red, LightGrey}, {6, Blue, LightGrey}, {7, DarkGrey, LightGrey},
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << "bitmap" << c.number;
}

class CellPictureTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellPictureTest, IsACentredDiscOnAPlainBackground) {
    const CellCase& c = GetParam();
    const QImage image = loadPictureImage(cellPictureName(c.number));
    ASSERT_EQ(image.size(), QSize(32, 32));

    int disc = 0, other = 0, asymmetric = 0, brokenRows = 0;
    for (int y = 0; y < 32; ++y) {
        int runs = 0;
        for (int x = 0; x < 32; ++x) {
            const QRgb px = image.pixel(x, y);
            disc += px == c.disc;
            other += px != c.disc && px != c.background;
            asymmetric += px != image.pixel(31 - x, y) || px != image.pixel(x, 31 - y) ||
                          px != image.pixel(y, x);
            runs += px == c.disc && (x == 0 || image.pixel(x - 1, y) != c.disc);
        }
        brokenRows += runs > 1; // a ring or a scattered pattern, not a filled disc
    }
    EXPECT_EQ(disc, 688);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(asymmetric, 0);
    EXPECT_EQ(brokenRows, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, CellPictureTest, ::testing::ValuesIn(cellCases),
                         [](const auto& info) {
                             return "bitmap" + std::to_string(info.param.number);
                         });

TEST(IconTest, ShowsGreyRedAndBlueDiscsOnDarkGrey) {
    const QImage icon = loadPictureImage(IconPicture);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(icon.pixel(x, y));
    EXPECT_EQ(colours, (QSet<QRgb>{DarkGrey, LightGrey, Red, Blue}));
    EXPECT_EQ(icon.pixel(0, 0), DarkGrey);
}

// The program icon reads its files only when a picture is asked for; asked,
// it gives the picture drawn for each size of the icon theme.
TEST(IconTest, ProgramIconHasAPictureForEveryThemeSize) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<int> sizes = {16, 32, 48, 64, 128, 256};
    QList<int> available;
    for (const QSize size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        available.append(size.width());
    }
    EXPECT_EQ(available, sizes);
    for (const int size : sizes) {
        const QImage picture = icon.pixmap(QSize(size, size), 1.0).toImage();
        ASSERT_EQ(picture.size(), QSize(size, size)) << size;
        EXPECT_EQ(picture.pixel(0, 0), DarkGrey) << size;
        EXPECT_EQ(icon.actualSize(QSize(size, size)), QSize(size, size));
    }
}

// The window's icon is read from BMPs without Qt's BMP reader; at every size
// it must show, pixel for pixel, the PNG installed for the desktop, as Qt
// reads it.
TEST(IconTest, ProgramIconIsTheDesktopsThemeIcon) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.availableSizes().isEmpty());
    for (const QSize size : icon.availableSizes()) {
        const QString png = QStringLiteral(THEME_ICON_DIR "/stapelino-%1.png").arg(size.width());
        const QImage themeIcon = QImage(png, "PNG").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(themeIcon.size(), size) << png.toStdString();
        const QImage windowIcon = icon.pixmap(size, 1.0).toImage();
        EXPECT_EQ(windowIcon.convertToFormat(QImage::Format_RGB32), themeIcon) << png.toStdString();
    }
}

// The photograph is read without Qt's BMP reader; it must come out as that
// reader reads it, pixel for pixel.
TEST(PhotoTest, ReadsAsQtsOwnReaderReadsIt) {
    const QImage read = loadPictureImage(PhotoPicture);
    const QImage byQt =
        QImage(QStringLiteral(":/pictures/photo.bmp"), "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(byQt.isNull());
    EXPECT_EQ(read.format(), QImage::Format_RGB32);
    EXPECT_EQ(read, byQt);
    // Top left stays top left: the rows are stored from the bottom up.
    EXPECT_EQ(read.pixel(0, 0), byQt.pixel(0, 0));
    EXPECT_EQ(read.pixel(208, 272), byQt.pixel(208, 272));
}

// ---- Names.

TEST(PictureNameTest, CaseDoesNotMatter) {
    const QStringList groups[] = {
        {"bitmap3", "BITMAP3", "Bitmap3", "bItMaP3"},
        {"bitmap0", "BITMAP0"},
        {"photo", "PHOTO", "Photo"},
        {"mainicon", "MAINICON", "MainIcon"},
    };
    for (const QStringList& names : groups) {
        const QImage first = loadPictureImage(names.front());
        ASSERT_FALSE(first.isNull()) << names.front().toStdString();
        for (const QString& name : names) {
            EXPECT_EQ(loadPictureImage(name), first) << name.toStdString();
            EXPECT_FALSE(loadPicture(name).isNull()) << name.toStdString();
        }
    }
}

TEST(PictureNameTest, UnknownNamesGiveNullPictures) {
    for (const QString name : {"bitmap8", "bitmap-1", "bitmap", "", "photo.bmp", "photo ",
                               "/pictures/photo", "../pictures/photo", "foto"}) {
        EXPECT_TRUE(loadPictureImage(name).isNull()) << name.toStdString();
        EXPECT_TRUE(loadPicture(name).isNull()) << name.toStdString();
    }
}

} // namespace
} // namespace stapelino

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv); // pixmaps need one
    return RUN_ALL_TESTS();
}
