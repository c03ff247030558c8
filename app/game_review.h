// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/analysis_words.h"
#include "game/side.h"
#include "solver/move_judgement.h"
#include "solver/position.h"

#include <optional>
#include <string>
#include <vector>

namespace stapelino {

// The review of the game on the board: the exact score of every position
// of it, as far as known, and from those each move's verdict. Plain data;
// the controller asks the worker for what is missing.
class GameReview {
  public:
    // The game of `moves` (columns '1' to '7'), begun by `first`. What is
    // known of the moves both games share stays; returns whether anything
    // known was dropped (another game, or moves taken back).
    bool follow(const std::string& moves, Side first);

    const std::string& moves() const { return moves_; }
    int moveCount() const { return static_cast<int>(moves_.size()); }
    Side first() const { return first_; }
    // The side that places the piece number `number` (1-based).
    Side sideOf(int number) const { return number % 2 == 1 ? first_ : opponentOf(first_); }
    // The side to move after `pieces` pieces.
    Side toMove(int pieces) const { return sideOf(pieces + 1); }
    // Whether the last move won or filled the board.
    bool over() const { return over_; }
    // The winner once over: nothing for a draw.
    std::optional<Side> winner() const;

    solver::Position position(int pieces) const;

    // The next question for the worker: the position of this many pieces
    // wants its score, or the move of this number its better columns. The
    // position of `skipped` pieces is passed over: its values, searched
    // anyway, will tell its score.
    struct Want {
        enum Kind { Score, Better } kind;
        int at;
    };
    std::optional<Want> nextWant(int skipped = -1) const;
    void setScore(int pieces, solver::Score score);
    void setBetter(int number, std::vector<int> cols);
    std::optional<solver::Score> score(int pieces) const { return scores_[pieces]; }

    MoveVerdict verdict(int number) const; // 1..moveCount()
    // Every move judged, and every erring move's better columns known.
    bool complete() const { return !nextWant(); }

    // The last move that changed the outcome: it decided the game. Nothing
    // while a move is unjudged, or when none erred.
    std::optional<int> decidingMove() const;
    // The arena's measure of one side's moves, and its Fehler and schwere Fehler.
    solver::AccuracyRow accuracy(Side side) const;
    int mistakes(Side side) const;

    // The value after move `number` from red's side, -1 (blue wins at once)
    // to 1 (red wins at once), 0 for a draw, every win at least 0.3 from it;
    // nothing until known.
    std::optional<double> redLean(int number) const;

  private:
    std::string moves_;
    Side first_ = Side::Red;
    bool over_ = false;
    std::vector<std::optional<solver::Score>> scores_{std::nullopt};    // by pieces
    std::vector<std::optional<std::vector<int>>> better_{std::nullopt}; // by move number
};

} // namespace stapelino
