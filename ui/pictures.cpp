// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pictures.h"

#include <QFile>
#include <QGuiApplication>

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
                return QImage(dense, "BMP");
            }
        }
    }
    return QImage(path, "BMP");
}

QPixmap loadPicture(QStringView name) {
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    return QPixmap::fromImage(loadPictureImage(name, ratio));
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/stapelino-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace stapelino
