// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/control_style.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace stapelino {

namespace {

QString substituteOf(const QString& family) {
    if (family == QStringLiteral("Courier New")) {
        return QStringLiteral("Liberation Mono");
    }
    if (family == QStringLiteral("MS Serif")) {
        return QStringLiteral("Liberation Serif");
    }
    return QStringLiteral("Liberation Sans");
}

// A missing family that is asked for first sends every font of it through a
// search for look-alikes before the substitute is reached; asking for the
// substitute alone where the classic family is missing spares that search.
// The installed families are looked up by name, without resolving aliases,
// which would cost a search of its own.
QStringList withSubstitute(const QString& family) {
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        return {family, substituteOf(family)};
    }
    return {substituteOf(family)};
}

} // namespace

QFont fontOf(const QString& family, int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies(withSubstitute(family));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    // The captions are drawn from the outlines as they are: at these sizes
    // that looks as the desktop's light hinting does, and it spares every
    // face FreeType's automatic hinter, which surveys all of a face's
    // characters before it hints the first.
    font.setHintingPreference(QFont::PreferNoHinting);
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
