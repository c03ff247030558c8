// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board.h"
#include "game/side.h"

#include <array>
#include <cstdint>

namespace stapelino {

// One value per column, indexed 1..7 like the board's columns; slot 0 stays
// unused so that column numbers read the same everywhere.
template <typename T> using PerColumn = std::array<T, Columns + 1>;

// The working state of one decision, shared by its passes. It starts cleared
// and is thrown away when the decision returns.
struct DecisionState {
    Side CurrentPlayer = Side::Red; // the side the move is chosen for
    Side Opp = Side::Blue;          // the other side
    int32_t Level = 0;              // strength of the side to move

    // The codes of their pieces on the board.
    uint8_t ownPiece() const { return pieceOf(CurrentPlayer); }
    uint8_t oppPiece() const { return pieceOf(Opp); }

    PerColumn<uint8_t> ZufAus{};   // 1: candidate of the final pick
    PerColumn<uint8_t> Sperre{};   // 1: dropping here lets the opponent win above
    PerColumn<uint8_t> Vorwahl{};  // 1: the landing cell is marked in MarkGrid
    PerColumn<int32_t> Vorwahl2{}; // window score of the landing cell, never negative

    Board MarkGrid; // 1 on empty cells next to opponent pairs or between two pieces

    bool Merker1 = false; // the side to move completes a four at once
    bool Merker2 = false; // the opponent would complete a four next move

    // The forced column once a win or block is found; until then the column
    // the window drew last, which the log shows as it is.
    uint8_t DrawCol = 0;
};

// Step 1 of a decision: everything cleared, the sides set.
inline DecisionState clearedState(Side player, uint8_t carriedCol) {
    DecisionState state;
    state.CurrentPlayer = player;
    state.Opp = opponentOf(player);
    state.DrawCol = carriedCol;
    return state;
}

} // namespace stapelino
