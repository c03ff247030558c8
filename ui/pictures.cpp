#include "ui/pictures.h"

#include <algorithm>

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

QImage loadPictureImage(QStringView name) {
    const QString path = resourcePath(name);
    return path.isEmpty() ? QImage() : QImage(path, "BMP");
}

QPixmap loadPicture(QStringView name) {
    return QPixmap::fromImage(loadPictureImage(name));
}

} // namespace stapelino
