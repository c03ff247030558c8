#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringView>

namespace stapelino {

// The cell pictures bitmap0 to bitmap7; numbers 0 to 4 are the cell codes.
constexpr int CellPictureCount = 8;

// The other embedded pictures.
inline constexpr QStringView PhotoPicture = u"photo";
inline constexpr QStringView IconPicture = u"mainicon";

// "bitmap<number>", the name of a cell picture.
QString cellPictureName(int number);

// An embedded picture by its name, in any mix of upper and lower case; null
// for a name that names no picture.
QImage loadPictureImage(QStringView name);
QPixmap loadPicture(QStringView name);

} // namespace stapelino
