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
#include <utility>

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

// An uncompressed 24-bit BMP, the photograph, which Qt's BMP reader converts
// pixel by pixel. Its rows run from the bottom up, three bytes a pixel: blue,
// green, red. Taken as red-green-blue, Qt's fast conversion to RGBX8888 turns
// each into four bytes blue, green, red, 0xFF, which on a little-endian
// machine is a pixel of Qt's own Format_RGB32. Null for any other file.
QImage readTrueColourBmp(const QByteArray& file) {
    constexpr qsizetype HeaderSize = 54;
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || file.size() < HeaderSize ||
        !file.startsWith("BM") || littleEndian(file, 14, 4) < 40 ||
        littleEndian(file, 28, 2) != 24 || littleEndian(file, 30, 4) != 0) {
        return {};
    }
    const qsizetype pixels = littleEndian(file, 10, 4);
    const int width = static_cast<int>(littleEndian(file, 18, 4));
    const int height = static_cast<int>(littleEndian(file, 22, 4)); // negative: top down
    const qsizetype bytesPerLine = (qsizetype(width) * 3 + 3) / 4 * 4;
    if (width <= 0 || height <= 0 || pixels + bytesPerLine * height > file.size()) {
        return {};
    }
    const QImage stored(reinterpret_cast<const uchar*>(file.constData() + pixels), width, height,
                        bytesPerLine, QImage::Format_RGB888);
    QImage image = stored.convertToFormat(QImage::Format_RGBX8888);
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return std::move(image).mirrored(false, true);
}

// The pictures are BMP files of our own, compiled into the program. Qt would
// first ask every image plugin installed whether it reads them, which loads
// each plugin's library into the program; the reader built into Qt is told to
// read them directly, from the resource's bytes, which for a file stored
// uncompressed (the photograph) are used where they lie. A picture named for
// a dense screen (name@2x) goes to Qt's reader by its name, from which the
// reader takes its ratio.
QImage readBmp(const QString& path) {
    const QResource resource(path);
    if (path.contains(QLatin1Char('@')) || !resource.isValid()) {
        QImageReader reader(path, "BMP");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }
    QByteArray bytes = resource.compressionAlgorithm() == QResource::NoCompression
                           ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                     resource.size())
                           : resource.uncompressedData();
    QImage photo = readTrueColourBmp(bytes);
    if (!photo.isNull()) {
        return photo;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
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
                return readBmp(dense);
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
            for (int size : IconSizes) {
                icon_.addFile(QStringLiteral(":/icons/stapelino-%1.png").arg(size),
                              QSize(size, size));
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
