// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"
#include "game/game_result.h"
#include "game/move_rules.h"
#include "game/random.h"
#include "game/side.h"

#include <cstdint>
#include <vector>

namespace stapelino {

// Who made a move: a person by a click or a key, or the computer.
enum class Mover : uint8_t { Person, Computer };

// A move of the running game: where the piece came to rest, whose it is,
// who made it.
struct PlayedMove {
    int col = 0;
    int row = 0;
    Side side = Side::Red;
    Mover mover = Mover::Person;
    bool operator==(const PlayedMove&) const = default;
};

// One match as the window plays it, without the window: the board and its
// win marks, the moves of the game, the result of the last game, whose turn
// it is, who began, the score, and the column drawn last, which the computer
// player's log carries from one decision to the next.
//
// Whether a game runs is the window's to say (its Start button); the match
// only refuses moves once a game is over.
class Match {
  public:
    // A fresh, empty board without moves. Emptying redraws every cell,
    // column 7 last.
    void clearBoard();

    // Start: a fresh board, and the side that begins chosen from the result
    // of the previous game.
    void start(RandomSource& rng);

    // The move of the side to move into `col`. A placed move passes the turn,
    // or ends the game: the winner scores and the board is dimmed but for the
    // winning lines, redrawn up to column 7. Nothing happens when the column
    // is full or the game is over.
    MoveOutcome play(int col, Mover mover = Mover::Person);

    // Takes back the last move a person made in the running game, and the
    // computer's moves that followed it, so that the person is to move again
    // as before that move. Nothing is taken back once the game is over, nor
    // while no person has moved in it, so the score never changes. Returns
    // the moves taken back, the latest first; the cells they leave empty are
    // redrawn in that order, the person's last.
    std::vector<PlayedMove> takeBack();

    // A proposal was drawn in `col`.
    void noteProposal(int col) { lastDrawnCol_ = static_cast<uint8_t>(col); }

    const Board& board() const { return board_; }
    // The moves of the game on the board, in the order they were played.
    const std::vector<PlayedMove>& moves() const { return moves_; }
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
    std::vector<PlayedMove> moves_;
    GameResult result_ = GameResult::Running;
    Side toMove_ = Side::Red;
    Side startingSide_ = Side::Red;
    int redWins_ = 0;
    int blueWins_ = 0;
    uint8_t lastDrawnCol_ = 0;
};

} // namespace stapelino
