// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cell_pictures.h"

#include "ui/pictures.h"

namespace stapelino {

CellPictures::CellPictures() {
    for (int n = 0; n < CellPictureCount; ++n) {
        pixmaps_[n] = loadPicture(cellPictureName(n));
    }
}

} // namespace stapelino
