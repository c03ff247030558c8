// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/analysis_window.h"

#include "ui/accessible_text.h"
#include "ui/board_view.h"
#include "ui/control_style.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace stapelino {

namespace {

// The row lines up with the board: the same column width, from the same
// left edge as the game window's client area.
constexpr int CellSize = BoardView::CellSize;
constexpr int RowWidth = CellSize * Columns + 1;
// Marks a best column besides the bold text, so that colour is not needed.
const QString BestMark = QStringLiteral("\u25B2");

QLabel* rowLabel(QWidget* row, int col, int y, int height) {
    auto* label = new QLabel(row);
    label->setGeometry(CellSize * (col - 1), y, CellSize + 1, height);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Analyse"));
    setWindowTitle(QStringLiteral("Stapelino – Analyse"));
    setFont(captionFont(12));

    valueLine_ = new QLabel(this);
    valueLine_->setFont(boldCaptionFont(13));
    valueLine_->setAccessibleName(QStringLiteral("Wert der Stellung"));
    elapsed_ = new QLabel(this);
    notice_ = new QLabel(this);
    notice_->setWordWrap(true);
    notice_->hide();

    // Column numbers, the values, the marks of the best columns.
    auto* row = new QWidget(this);
    row->setFixedSize(RowWidth, 3 * CellSize / 2 + 18);
    for (int col = 1; col <= Columns; ++col) {
        rowLabel(row, col, 0, 16)->setText(QString::number(col));
        QLabel* cell = rowLabel(row, col, 16, CellSize);
        cell->setObjectName(QStringLiteral("Wert%1").arg(col));
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        cell->setFocusPolicy(Qt::StrongFocus); // Tab reaches each column's value
        cells_[col - 1] = cell;
        marks_[col - 1] = rowLabel(row, col, 16 + CellSize, CellSize / 2);
    }
    for (int col = 2; col <= Columns; ++col) {
        setTabOrder(cells_[col - 2], cells_[col - 1]);
    }

    words_ = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 8, 8);
    for (QWidget* part : {static_cast<QWidget*>(valueLine_), static_cast<QWidget*>(elapsed_)}) {
        layout->addWidget(part);
    }
    layout->addWidget(row);
    layout->addWidget(words_);
    layout->addWidget(notice_);
    layout->addStretch();
    for (QLabel* text : {valueLine_, elapsed_, words_, notice_}) {
        text->setContentsMargins(6, 0, 0, 0);
    }
    resize(320, 300);

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void AnalysisWindow::showColumns(const std::array<QString, Columns>& shortForms,
                                 const std::array<QString, Columns>& words,
                                 const std::vector<int>& best) {
    QStringList lines;
    for (int col = 1; col <= Columns; ++col) {
        const bool isBest = std::find(best.begin(), best.end(), col) != best.end();
        QLabel* cell = cells_[col - 1];
        cell->setText(shortForms[col - 1]);
        QFont font = cell->font();
        font.setBold(isBest);
        cell->setFont(font);
        marks_[col - 1]->setText(isBest ? BestMark : QString());
        // Without a value (after a game) the cell names only its column.
        QString line = words[col - 1].isEmpty()
                           ? QStringLiteral("Spalte %1").arg(col)
                           : QStringLiteral("Spalte %1: %2").arg(col).arg(words[col - 1]);
        if (isBest) {
            line += QStringLiteral(", bester Zug");
        }
        cell->setToolTip(line);
        updateAccessibleName(cell, line);
        lines.append((isBest ? BestMark + QStringLiteral(" ") : QStringLiteral("   ")) + line);
    }
    words_->setText(lines.join(QLatin1Char('\n')));
}

void AnalysisWindow::showValueLine(const QString& text) {
    valueLine_->setText(text);
}

void AnalysisWindow::showElapsed(const QString& text) {
    elapsed_->setText(text);
}

void AnalysisWindow::showNotice(const QString& text) {
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

void AnalysisWindow::announceValue() {
    // The label's name carries the value, and a screen reader is told once.
    updateAccessibleName(valueLine_, valueLine_->text());
    QAccessibleEvent alert(valueLine_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString AnalysisWindow::valueLine() const {
    return valueLine_->text();
}

QString AnalysisWindow::elapsed() const {
    return elapsed_->text();
}

QString AnalysisWindow::notice() const {
    return notice_->text();
}

void AnalysisWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace stapelino
