// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace stapelino {

// The fonts and colours of the window's captions.

inline const QColor RedText(0xFF, 0x00, 0x00);
inline const QColor BlueText(0x00, 0x00, 0xFF);

// A font of the classic family at a pixel height. Where that family is
// missing, its metric-compatible Liberation font takes its place, so the
// captions fit their fixed-size labels.
QFont fontOf(const QString& family, int pixelHeight, bool bold = false);
QFont captionFont(int pixelHeight = 11); // "MS Sans Serif"
QFont boldCaptionFont(int pixelHeight);  // "MS Sans Serif", bold
QFont serifFont(int pixelHeight);        // "MS Serif"
QFont fixedFont(int pixelHeight);        // "Courier New", for the diagnostic text

void setTextColour(QWidget* widget, const QColor& colour);
void setBlackBackground(QWidget* widget);

} // namespace stapelino
