// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace stapelino {

namespace {

// The pictures are stored under lower-case names of letters and digits, so
// folding the asked name is all it takes to match it without regard to case;
// anything else (a path, an extension) names no picture.
QString resourcePath(QStringView name) {
    const bool plain = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.isLetterOrNumber() && c.unicode() < 128;
    });
    return plain ? QStringLiteral(":/pictures/%1.bmp").arg(name.toString().toLower()) : QString();
}

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<uchar>(bytes[at + i]);
    }
    return value;
}

// An uncompressed BMP as our picture tool writes them, read straight into
// Qt's Format_RGB32: the cell pictures with a full palette of 16 or 256
// colours, the photograph of 24 bits a pixel, the window's icon of 32. Qt's
// BMP reader would take each file through its plugin machinery and convert
// the photograph pixel by pixel and then mirror it. Rows run from the bottom
// up; a colour is the bytes blue, green, red (and one unused). Null for any
// other file.
QImage readPlainBmp(const QByteArray& file) {
    constexpr qsizetype HeaderSize = 54;
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || file.size() < HeaderSize ||
        !file.startsWith("BM")) {
        return {};
    }
    const quint32 infoSize = littleEndian(file, 14, 4);
    const quint32 bits = littleEndian(file, 28, 2);
    const qsizetype pixels = littleEndian(file, 10, 4);
    const int width = static_cast<int>(littleEndian(file, 18, 4));
    const int height = static_cast<int>(littleEndian(file, 22, 4)); // negative: top down
    const qsizetype bytesPerLine = (qsizetype(width) * bits + 31) / 32 * 4;
    if (infoSize < 40 || littleEndian(file, 30, 4) != 0 ||
        (bits != 4 && bits != 8 && bits != 24 && bits != 32) || width <= 0 || height <= 0 ||
        width > 4096 || height > 4096 || pixels + bytesPerLine * height > file.size()) {
        return {};
    }
    // The palette follows the header, four bytes a colour.
    std::vector<QRgb> palette;
    if (bits <= 8) {
        const qsizetype table = 14 + qsizetype(infoSize);
        const quint32 used = littleEndian(file, 46, 4);
        if ((used != 0 && used != 1u << bits) || table + (4 << bits) > pixels) {
            return {};
        }
        for (int i = 0; i < 1 << bits; ++i) {
            palette.push_back(0xFF000000 | littleEndian(file, table + 4 * i, 3));
        }
    }
    QImage image(width, height, QImage::Format_RGB32);
    const auto* data = reinterpret_cast<const uchar*>(file.constData() + pixels);
    for (int y = 0; y < height; ++y) {
        const uchar* in = data + (height - 1 - y) * bytesPerLine;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        switch (bits) {
        case 4:
            for (int x = 0; x < width; ++x) {
                out[x] = palette[(in[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
            }
            break;
        case 8:
            for (int x = 0; x < width; ++x) {
                out[x] = palette[in[x]];
            }
            break;
        case 24:
            for (int x = 0; x < width; ++x) {
                out[x] =
                    0xFF000000 | QRgb(in[3 * x + 2]) << 16 | QRgb(in[3 * x + 1]) << 8 | in[3 * x];
            }
            break;
        default:
            std::memcpy(out, in, size_t(width) * 4);
            for (int x = 0; x < width; ++x) {
                out[x] |= 0xFF000000;
            }
            break;
        }
    }
    return image;
}

// The pictures are BMP files of our own, compiled into the program, read
// from the resource's bytes, which for a file stored uncompressed (the
// photograph) are used where they lie. Where our reader does not know a file,
// the reader built into Qt is told to read it directly: Qt would first ask
// every image plugin installed whether it reads it, which loads each plugin's
// library into the program. A picture drawn for a dense screen (name@2x)
// carries its ratio.
QImage readBmp(const QString& path, int ratio = 1) {
    const QResource resource(path);
    QImage image;
    if (!resource.isValid()) {
        QImageReader reader(path, "BMP");
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
    } else {
        QByteArray bytes =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                          resource.size())
                : resource.uncompressedData();
        image = readPlainBmp(bytes);
        if (image.isNull()) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "BMP");
            reader.setAutoDetectImageFormat(false);
            image = reader.read();
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

QString cellPictureName(int number) {
    return QStringLiteral("bitmap%1").arg(number);
}

QImage loadPictureImage(QStringView name, qreal devicePixelRatio) {
    const QString path = resourcePath(name);
    if (path.isEmpty()) {
        return {};
    }
    // Qt's rule for pictures on dense screens, as QIcon applies it to files:
    // name@Nx for N from the ratio rounded up down to 2, else the plain file.
    // Reading a file named @Nx gives the image the ratio N.
    static const bool denseDisabled =
        qEnvironmentVariableIsSet("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING");
    if (!denseDisabled) {
        const QString stem = path.chopped(4); // without ".bmp"
        for (int n = std::min(int(std::ceil(devicePixelRatio)), 9); n >= 2; --n) {
            const QString dense = QStringLiteral("%1@%2x.bmp").arg(stem).arg(n);
            if (QFile::exists(dense)) {
                return readBmp(dense, n);
            }
        }
    }
    return readBmp(path);
}

QPixmap loadPicture(QStringView name) {
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    return QPixmap::fromImage(loadPictureImage(name, ratio));
}

namespace {

constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

// The icon's pictures, read once for the whole program: the window's icon
// and the application's (the manual's window shows it) share them.
const std::vector<QImage>& iconImages() {
    static const std::vector<QImage> images = [] {
        std::vector<QImage> read;
        for (int size : IconSizes) {
            QImage image = readBmp(QStringLiteral(":/icons/stapelino-%1.bmp").arg(size));
            // Opaque pixels of RGB32 are those of ARGB32, the format the
            // title bar is sent in: kept so, the pictures reach it without
            // a conversion.
            image.reinterpretAsFormat(QImage::Format_ARGB32);
            read.push_back(image);
        }
        return read;
    }();
    return images;
}

// The program icon decodes its pictures when one is first asked for, not
// when the icon is made: Qt's own icon reads every file it is given at once,
// and most start-ups ask for none of them (a desktop that wants them asks for
// all sizes together).
class ProgramIconEngine final : public QIconEngine {
  public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return decoded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return decoded().pixmap(size, scale, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        decoded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return decoded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : IconSizes) {
            sizes.append(QSize(size, size));
        }
        return sizes;
    }
    QString key() const override { return QStringLiteral("stapelino"); }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

  private:
    const QIcon& decoded() {
        if (icon_.isNull()) {
            for (const QImage& image : iconImages()) {
                icon_.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
            }
        }
        return icon_;
    }

    QIcon icon_;
};

} // namespace

QIcon programIcon() {
    return QIcon(new ProgramIconEngine);
}

} // namespace stapelino
