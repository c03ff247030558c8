// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"
#include "game/side.h"
#include "ui/pictures.h"

#include <QPixmap>

#include <array>
#include <cstdint>

namespace stapelino {

// The numbers of the cell pictures bitmap0 to bitmap7. The first five are
// the cell codes of the board; the last three only show whose turn it is.
enum class Picture : uint8_t {
    Empty = 0,
    Red = 1,
    Blue = 2,
    DimmedRed = 3,
    DimmedBlue = 4,
    RedOnWindow = 5,  // red to move, also beside red's strength
    BlueOnWindow = 6, // blue to move, also beside blue's strength
    Neutral = 7,      // nobody to move yet
};

// The picture of a cell code (0 to 4).
constexpr Picture pictureOfCell(uint8_t code) {
    return static_cast<Picture>(code);
}

constexpr bool isCellPicture(Picture picture) {
    return picture <= Picture::DimmedBlue;
}

// A piece of `side`; dimmed for a proposal or a finished game.
constexpr Picture piecePicture(Side side, bool dimmed) {
    return pictureOfCell(pieceOf(side) + (dimmed ? DimOffset : 0));
}

constexpr Picture turnPictureOf(Side side) {
    return side == Side::Red ? Picture::RedOnWindow : Picture::BlueOnWindow;
}

// The eight pictures, each loaded once from the program's resources when it
// is first drawn: a window that has just started shows only three of them.
class CellPictures {
  public:
    const QPixmap& operator[](Picture picture) const;

  private:
    mutable std::array<QPixmap, CellPictureCount> pixmaps_;
};

} // namespace stapelino
