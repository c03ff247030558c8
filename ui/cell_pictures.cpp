// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cell_pictures.h"

#include "ui/pictures.h"

namespace stapelino {

const QPixmap& CellPictures::operator[](Picture picture) const {
    const int n = static_cast<int>(picture);
    QPixmap& pixmap = pixmaps_[n];
    if (pixmap.isNull()) {
        pixmap = loadPicture(cellPictureName(n));
    }
    return pixmap;
}

} // namespace stapelino
