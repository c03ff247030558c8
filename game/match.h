// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"
#include "game/game_result.h"
#include "game/move_rules.h"
#include "game/random.h"
#include "game/side.h"

#include <cstdint>

namespace stapelino {

// One match as the window plays it, without the window: the board and its
// win marks, the result of the last game, whose turn it is, who began, the
// score, and the column drawn last, which the computer player's log carries
// from one decision to the next.
//
// Whether a game runs is the window's to say (its Start button); the match
// only refuses moves once a game is over.
class Match {
  public:
    // A fresh, empty board. Emptying redraws every cell, column 7 last.
    void clearBoard();

    // Start: a fresh board, and the side that begins chosen from the result
    // of the previous game.
    void start(RandomSource& rng);

    // The move of the side to move into `col`. A placed move passes the turn,
    // or ends the game: the winner scores and the board is dimmed but for the
    // winning lines, redrawn up to column 7. Nothing happens when the column
    // is full or the game is over.
    MoveOutcome play(int col);

    // A proposal was drawn in `col`.
    void noteProposal(int col) { lastDrawnCol_ = static_cast<uint8_t>(col); }

    const Board& board() const { return board_; }
    const Board& winMask() const { return winMask_; }
    GameResult result() const { return result_; }
    // The side to move; after a game, the side that moved last. Red before
    // the first game.
    Side toMove() const { return toMove_; }
    Side startingSide() const { return startingSide_; }
    int redWins() const { return redWins_; }
    int blueWins() const { return blueWins_; }
    uint8_t lastDrawnCol() const { return lastDrawnCol_; }

  private:
    Board board_;
    Board winMask_;
    GameResult result_ = GameResult::Running;
    Side toMove_ = Side::Red;
    Side startingSide_ = Side::Red;
    int redWins_ = 0;
    int blueWins_ = 0;
    uint8_t lastDrawnCol_ = 0;
};

} // namespace stapelino
