// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"

#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;

namespace stapelino {

// The analysis beside the game: the position's value in one line, the time
// spent while it computes, and a row of seven cells lined up with the
// board's columns, each with its value in short form, the words below.
// It shows what it is told and knows no search.
class AnalysisWindow : public QWidget {
    Q_OBJECT

  public:
    explicit AnalysisWindow(QWidget* parent);

    // Per column (index 0 = column 1): the short form and the words; `best`
    // the best columns, 1-based, marked by a sign and in bold.
    void showColumns(const std::array<QString, Columns>& shortForms,
                     const std::array<QString, Columns>& words, const std::vector<int>& best);
    void showValueLine(const QString& text);
    void showElapsed(const QString& text); // empty: nothing under way
    void showNotice(const QString& text);  // one line about the database; empty: none
    // Tells a screen reader the position's value once.
    void announceValue();

    // What the window shows, for tests and tools.
    QString valueLine() const;
    QString elapsed() const;
    QString notice() const;
    QLabel* cell(int col) const { return cells_[col - 1]; } // col 1..7

  signals:
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* valueLine_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* words_ = nullptr;
    std::array<QLabel*, Columns> cells_{};
    std::array<QLabel*, Columns> marks_{};
};

} // namespace stapelino
