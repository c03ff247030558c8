// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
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
// for a name that names no picture. For a device pixel ratio above 1 the
// picture drawn for that density (name@2x) is taken where there is one, by
// Qt's usual rule, and carries its ratio; otherwise the plain picture.
QImage loadPictureImage(QStringView name, qreal devicePixelRatio = 1.0);

// The picture for this program's screens: at the application's device pixel
// ratio (1 without a QGuiApplication).
QPixmap loadPicture(QStringView name);

// The program icon in every size the desktop's icon theme has.
QIcon programIcon();

} // namespace stapelino
