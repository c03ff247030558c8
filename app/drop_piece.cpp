// Applying a move in the window: the rules come from game/move_rules, the
// window adds the drawing, the turn indicator and the score.
#include "app/tform1.h"

#include "game/move_rules.h"

#include <QLabel>
#include <QPushButton>

using namespace stapelino;

void TForm1::NewBoard() {
    ClearCells();
    Board.clear();
    WinMask.clear();
}

void TForm1::DropPiece() {
    // A shown proposal goes, also when the move is refused.
    HideMarker();
    const MoveOutcome outcome = applyMove(Board, WinMask, GameResult, CurrentPlayer, PlayColumn);
    if (!outcome.placed) {
        return;
    }
    DrawCol = PlayColumn;
    DrawRow = static_cast<uint8_t>(outcome.row);
    DrawPiece();

    GameResult = outcome.result;
    if (GameResult == Running) {
        CurrentPlayer = opponentOf(CurrentPlayer);
        ShowTurn();
        return;
    }

    // The game is over. CurrentPlayer keeps naming the side that moved last.
    if (GameResult == RedWon) {
        Label[1]->setText(QString::number(++RedWins));
    } else if (GameResult == BlueWon) {
        Label[2]->setText(QString::number(++BlueWins));
    }
    Button[8]->setEnabled(true);
    dimFinishedBoard(Board, WinMask);
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            DrawCol = col;
            DrawRow = row;
            DrawPic = Board.at(col, row);
            DrawCell();
        }
    }
}
