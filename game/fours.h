// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"

namespace stapelino {

// Looks at all 69 places a line of four can take (24 horizontal,
// 21 vertical, 12 on each diagonal) and marks the cells of every line of four
// in winMask with `marker`. The scan does not stop at the first line: five in
// a row or two crossing lines keep all their cells marked. Returns the code of
// the last line found, or Empty when there is none.
uint8_t markFours(const Board& board, Board& winMask, uint8_t marker);

} // namespace stapelino
