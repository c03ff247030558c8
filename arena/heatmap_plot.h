// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arena/arena_options.h"
#include "arena/matrix.h"

#include <string>

namespace stapelino::arena {

// Draws the score table as a heatmap, with the ratings beside it, into a PNG
// or SVG file. Returns an error line, empty on success.
std::string writeHeatmap(const MatrixResult& result, const std::string& path, PlotFormat format);

} // namespace stapelino::arena
