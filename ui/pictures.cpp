#include "ui/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

// The pictures are BMP files of our own. Qt would first ask every image
// plugin installed whether it reads them, which loads each plugin's library
// into the program; the reader built into Qt is told to read them directly.
QImage readBmp(const QString& path) {
    QImageReader reader(path, "BMP");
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
