// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"
#include "ui/value_graph.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QListWidget;

namespace stapelino {

class PositionBoard;

// The analysis beside the game: a headline with the move to play, a small
// board of the position it speaks of with each column's value right under
// that column, the game's moves with their verdicts, a graph of the value
// over the game and, after it, the review. It shows what it is told and
// knows no search; the keys for looking back it passes on.
class AnalysisWindow : public QWidget {
    Q_OBJECT

  public:
    // A column's value, for the side to move, in a colour that also reads
    // for the colour-blind; the text always carries a sign or a word too.
    enum class Tone { Unknown, Win, Draw, Loss, Full };
    struct Column {
        QString shortForm; // "+15", "0", "−17", "voll"
        QString word;      // "Sieg", "Remis", "Verlust", "voll"
        QString name;      // for the screen reader: "Spalte 3: Rot gewinnt in 8 Zügen"
        Tone tone = Tone::Unknown;
        bool best = false;
    };

    explicit AnalysisWindow(QWidget* parent);

    void showBoard(const Board& board, int lastCol);
    // Without columns (a game's end) the row of values is hidden.
    void showColumns(const std::array<Column, Columns>& columns);
    void hideColumns();
    void showHeadline(const QString& text);
    void showDetail(const QString& text);  // the last move's verdict, or how to go back
    void showElapsed(const QString& text); // empty: nothing under way
    void showNotice(const QString& text);  // one line about the database; empty: none
    void showSummary(const QString& text); // the review after the game; empty: none
    // One entry per move; `current` the move shown (1-based; 0: the live position).
    void showMoves(const QStringList& entries, int current);
    void showGraph(std::vector<ValueGraph::Point> points, int current, const QString& text);
    // Tells a screen reader the headline once.
    void announceValue();

    // What the window shows, for tests and tools.
    QString headline() const;
    QString detail() const;
    QString elapsed() const;
    QString notice() const;
    QString summary() const;
    QLabel* cell(int col) const { return cells_[col - 1]; } // col 1..7
    bool columnsShown() const;
    QListWidget* moveList() const { return moves_; }
    ValueGraph* graph() const { return graph_; }
    PositionBoard* board() const { return board_; }

  signals:
    // `hadFocus`: the window was the active one as it closed.
    void closed(bool hadFocus);
    void stepRequested(int delta); // ←, →
    void firstRequested();         // Home: before the first move
    void liveRequested();          // End, Esc while looking back
    void moveChosen(int number);   // a click on a move of the list or the graph
    void copyRequested();          // Ctrl+C
    void escapePressed();          // Esc

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* headline_ = nullptr;
    QLabel* detail_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* summary_ = nullptr;
    PositionBoard* board_ = nullptr;
    QWidget* valueRow_ = nullptr;
    std::array<QLabel*, Columns> cells_{};
    std::array<QLabel*, Columns> marks_{};
    QListWidget* moves_ = nullptr;
    ValueGraph* graph_ = nullptr;
};

} // namespace stapelino
