// Asking the computer player for a move and showing its reasoning.
#include "app/tform1.h"

#include "ai/choose_move.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QTextCursor>

using namespace stapelino;

void TForm1::ChooseMove() {
    // The strength is read at every decision, so a change counts at once.
    const int level = (CurrentPlayer == Red ? TrackBar1 : TrackBar2)->value();
    const Decision decision = chooseMove(Board, CurrentPlayer, level, DrawCol, rng_);
    for (const std::string& line : decision.log) {
        AppendLogLine(line);
    }
    DrawCol = decision.col;
    DrawRow = decision.row;
}

void TForm1::AppendLogLine(const std::string& line) {
    // Each line goes on its own line after whatever the text holds, typed
    // text included. It is added at the end rather than by rewriting the
    // whole text, so the cost stays flat as the log grows, and the view and
    // the caret stay where the reader has them.
    QScrollBar* vertical = Memo1->verticalScrollBar();
    QScrollBar* horizontal = Memo1->horizontalScrollBar();
    const int top = vertical->value();
    const int left = horizontal->value();
    const QTextCursor caret = Memo1->textCursor();
    const int anchor = caret.anchor();
    const int position = caret.position();

    QTextCursor end(Memo1->document());
    end.movePosition(QTextCursor::End);
    end.insertBlock();
    end.insertText(QString::fromStdString(line));

    if (Memo1->textCursor().position() != position || Memo1->textCursor().anchor() != anchor) {
        QTextCursor restored(Memo1->document());
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        Memo1->setTextCursor(restored);
    }
    vertical->setValue(top);
    horizontal->setValue(left);
}
