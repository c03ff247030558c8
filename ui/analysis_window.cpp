// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/analysis_window.h"

#include "ui/accessible_text.h"
#include "ui/control_style.h"
#include "ui/position_board.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QShortcut>
#include <QVBoxLayout>

namespace stapelino {

namespace {

// The cells line up with the small board's columns by being as wide.
constexpr int CellSize = PositionBoard::CellSize;
constexpr int CellHeight = 40;
constexpr int MarkHeight = 16;
constexpr int NumberHeight = 16;
// Marks a best column besides the bold text and the frame, so that colour is not needed.
const QString BestMark = QStringLiteral("\u25B2");

QLabel* rowLabel(QWidget* row, int col, int y, int height) {
    auto* label = new QLabel(row);
    label->setGeometry(CellSize * (col - 1), y, CellSize + 1, height);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Blue for a win, orange for a loss, grey for a draw (of the side to move):
// told apart with every kind of colour blindness, and by the sign and word.
QString cellStyle(AnalysisWindow::Tone tone, bool best) {
    QString colours;
    switch (tone) {
    case AnalysisWindow::Tone::Win:
        colours = QStringLiteral("background: #0072B2; color: white;");
        break;
    case AnalysisWindow::Tone::Loss:
        colours = QStringLiteral("background: #E69F00; color: black;");
        break;
    case AnalysisWindow::Tone::Draw:
        colours = QStringLiteral("background: #C8C8C8; color: black;");
        break;
    case AnalysisWindow::Tone::Full:
        colours = QStringLiteral("background: white; color: #707070;");
        break;
    case AnalysisWindow::Tone::Unknown:
        colours = QStringLiteral("background: white; color: black;");
        break;
    }
    const QString frame = best ? QStringLiteral("border: 3px solid black;")
                               : QStringLiteral("border: 1px solid #404040;");
    // The focus mark: a thick dashed frame in the highlight colour.
    return QStringLiteral(
               "QLabel { %1 %2 } QLabel:focus { border: 3px dashed palette(highlight); }")
        .arg(colours, frame);
}

} // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Analyse"));
    setWindowTitle(QStringLiteral("Stapelino – Analyse"));
    setFont(captionFont(12));

    headline_ = new QLabel(this);
    headline_->setFont(boldCaptionFont(14));
    headline_->setWordWrap(true);
    headline_->setAccessibleName(QStringLiteral("Wert der Stellung"));
    detail_ = new QLabel(this);
    detail_->setWordWrap(true);
    elapsed_ = new QLabel(this);
    notice_ = new QLabel(this);
    notice_->setWordWrap(true);
    notice_->hide();

    // The position: column numbers, the board, each column's value and mark.
    auto* position = new QWidget(this);
    auto* positionLayout = new QVBoxLayout(position);
    positionLayout->setContentsMargins(0, 0, 0, 0);
    positionLayout->setSpacing(0);
    auto* numbers = new QWidget(position);
    numbers->setFixedSize(CellSize * Columns + 1, NumberHeight);
    for (int col = 1; col <= Columns; ++col) {
        rowLabel(numbers, col, 0, NumberHeight)->setText(QString::number(col));
    }
    board_ = new PositionBoard(position);
    board_->setAccessibleName(QStringLiteral("Stellung"));
    valueRow_ = new QWidget(position);
    valueRow_->setFixedSize(CellSize * Columns + 1, CellHeight + MarkHeight + 4);
    for (int col = 1; col <= Columns; ++col) {
        QLabel* cell = rowLabel(valueRow_, col, 4, CellHeight);
        cell->setObjectName(QStringLiteral("Wert%1").arg(col));
        cell->setFocusPolicy(Qt::StrongFocus); // Tab reaches each column's value
        cell->setTextFormat(Qt::RichText);
        cell->setStyleSheet(cellStyle(Tone::Unknown, false));
        cells_[col - 1] = cell;
        marks_[col - 1] = rowLabel(valueRow_, col, 4 + CellHeight, MarkHeight);
    }
    for (int col = 2; col <= Columns; ++col) {
        setTabOrder(cells_[col - 2], cells_[col - 1]);
    }
    positionLayout->addWidget(numbers);
    positionLayout->addWidget(board_);
    positionLayout->addWidget(valueRow_);
    positionLayout->addStretch();

    // The game's moves, and the review after it.
    moves_ = new QListWidget(this);
    moves_->setObjectName(QStringLiteral("Zuege"));
    moves_->setAccessibleName(QStringLiteral("Züge der Partie"));
    moves_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    moves_->setWordWrap(true);
    moves_->setTextElideMode(Qt::ElideNone);
    moves_->setMinimumWidth(240);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    summary_->hide();
    auto* review = new QVBoxLayout;
    review->addWidget(moves_, 1);
    review->addWidget(summary_);

    graph_ = new ValueGraph(this);
    graph_->setFixedHeight(90);

    auto* middle = new QHBoxLayout;
    middle->addWidget(position, 0, Qt::AlignTop);
    middle->addSpacing(8);
    middle->addLayout(review, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(headline_);
    layout->addWidget(detail_);
    layout->addWidget(elapsed_);
    layout->addWidget(notice_);
    layout->addLayout(middle, 1);
    layout->addWidget(graph_);
    resize(540, 500);

    // A click on a move, or Enter on the one under the list's cursor; the
    // arrow keys step through the game from anywhere in the window.
    for (const auto chosen : {&QListWidget::itemClicked, &QListWidget::itemActivated}) {
        connect(moves_, chosen, this,
                [this](QListWidgetItem* item) { emit moveChosen(moves_->row(item) + 1); });
    }
    connect(graph_, &ValueGraph::moveChosen, this, &AnalysisWindow::moveChosen);
    auto onKey = [this](QKeySequence keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    onKey(QKeySequence(Qt::Key_Escape), [this] { emit escapePressed(); });
    onKey(QKeySequence(Qt::Key_Left), [this] { emit stepRequested(-1); });
    onKey(QKeySequence(Qt::Key_Right), [this] { emit stepRequested(1); });
    onKey(QKeySequence(Qt::Key_Home), [this] { emit firstRequested(); });
    onKey(QKeySequence(Qt::Key_End), [this] { emit liveRequested(); });
    onKey(QKeySequence::Copy, [this] { emit copyRequested(); });
}

void AnalysisWindow::showBoard(const Board& board, int lastCol) {
    board_->showBoard(board, lastCol);
}

void AnalysisWindow::showColumns(const std::array<Column, Columns>& columns) {
    valueRow_->show();
    for (int col = 1; col <= Columns; ++col) {
        const Column& c = columns[col - 1];
        QLabel* cell = cells_[col - 1];
        // The number large, the word small beneath it.
        cell->setText(c.word.isEmpty()
                          ? c.shortForm.toHtmlEscaped()
                          : QStringLiteral("%1<br><span style=\"font-size: 10px\">%2</span>")
                                .arg(c.shortForm.toHtmlEscaped(), c.word.toHtmlEscaped()));
        const QString style = cellStyle(c.tone, c.best);
        if (cell->styleSheet() != style) {
            cell->setStyleSheet(style);
        }
        QFont font = cell->font();
        font.setBold(c.best);
        cell->setFont(font);
        marks_[col - 1]->setText(c.best ? BestMark : QString());
        const QString name = c.best ? c.name + QStringLiteral(", bester Zug") : c.name;
        cell->setToolTip(name);
        updateAccessibleName(cell, name);
    }
}

void AnalysisWindow::hideColumns() {
    valueRow_->hide();
}

bool AnalysisWindow::columnsShown() const {
    return !valueRow_->isHidden();
}

void AnalysisWindow::showHeadline(const QString& text) {
    headline_->setText(text);
}

void AnalysisWindow::showDetail(const QString& text) {
    detail_->setText(text);
    detail_->setVisible(!text.isEmpty());
}

void AnalysisWindow::showElapsed(const QString& text) {
    elapsed_->setText(text);
}

void AnalysisWindow::showNotice(const QString& text) {
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

void AnalysisWindow::showSummary(const QString& text) {
    summary_->setText(text);
    summary_->setVisible(!text.isEmpty());
    updateAccessibleName(summary_, text);
}

void AnalysisWindow::showMoves(const QStringList& entries, int current) {
    const QSignalBlocker blocker(moves_);
    while (moves_->count() > entries.size()) {
        delete moves_->takeItem(moves_->count() - 1);
    }
    for (int i = 0; i < entries.size(); ++i) {
        if (i == moves_->count()) {
            moves_->addItem(entries[i]);
        }
        QListWidgetItem* item = moves_->item(i);
        if (item->text() != entries[i]) {
            item->setText(entries[i]);
        }
        item->setData(Qt::AccessibleTextRole, entries[i]);
    }
    if (current > 0) {
        moves_->setCurrentRow(current - 1);
        moves_->scrollToItem(moves_->item(current - 1));
    } else {
        moves_->setCurrentRow(-1);
        if (moves_->count() > 0) {
            moves_->scrollToBottom();
        }
    }
}

void AnalysisWindow::showGraph(std::vector<ValueGraph::Point> points, int current,
                               const QString& text) {
    graph_->showPoints(std::move(points), current, text);
}

void AnalysisWindow::announceValue() {
    // The label's name carries the value, and a screen reader is told once.
    updateAccessibleName(headline_, headline_->text());
    QAccessibleEvent alert(headline_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString AnalysisWindow::headline() const {
    return headline_->text();
}

QString AnalysisWindow::detail() const {
    return detail_->text();
}

QString AnalysisWindow::elapsed() const {
    return elapsed_->text();
}

QString AnalysisWindow::notice() const {
    return notice_->text();
}

QString AnalysisWindow::summary() const {
    return summary_->text();
}

void AnalysisWindow::closeEvent(QCloseEvent* event) {
    const bool hadFocus = isActiveWindow();
    QWidget::closeEvent(event);
    emit closed(hadFocus);
}

} // namespace stapelino
