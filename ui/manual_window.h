// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QTextBrowser;

namespace stapelino {

// The short manual in a window of its own: the rules, the modes, the
// strengths, the keys and the two commands, as read-only text.
class ManualWindow : public QWidget {
    Q_OBJECT

  public:
    explicit ManualWindow(QWidget* parent);

    QTextBrowser* text() const { return text_; }

  private:
    QTextBrowser* text_ = nullptr;
};

} // namespace stapelino
