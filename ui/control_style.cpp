// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/control_style.h"

#include <QPalette>
#include <QWidget>

namespace stapelino {

namespace {

QStringList withSubstitute(const QString& family) {
    if (family == QStringLiteral("Courier New")) {
        return {family, QStringLiteral("Liberation Mono")};
    }
    if (family == QStringLiteral("MS Serif")) {
        return {family, QStringLiteral("Liberation Serif")};
    }
    return {family, QStringLiteral("Liberation Sans")};
}

} // namespace

QFont fontOf(const QString& family, int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies(withSubstitute(family));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont captionFont(int pixelHeight) {
    return fontOf(QStringLiteral("MS Sans Serif"), pixelHeight);
}

QFont boldCaptionFont(int pixelHeight) {
    return fontOf(QStringLiteral("MS Sans Serif"), pixelHeight, true);
}

QFont serifFont(int pixelHeight) {
    return fontOf(QStringLiteral("MS Serif"), pixelHeight);
}

QFont fixedFont(int pixelHeight) {
    QFont font = fontOf(QStringLiteral("Courier New"), pixelHeight);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBlackBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace stapelino
