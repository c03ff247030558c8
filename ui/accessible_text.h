// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

namespace stapelino {

// A screen reader is told of every name or description a control is given,
// also of one it already has, and may read it out again. These tell it only
// of a real change.
void updateAccessibleName(QWidget* widget, const QString& name);
void updateAccessibleDescription(QWidget* widget, const QString& description);

} // namespace stapelino
