#include "ai/window_scoring.h"

#include "ai/line_windows.h"

namespace stapelino {

void ScoreWindow(const std::array<uint8_t, 3>& others, int col, DecisionState& state) {
    int own = 0;
    int opp = 0;
    for (const uint8_t code : others) {
        own += code == state.CurrentPlayer;
        opp += code == state.Opp;
    }
    if (own >= 1 && opp >= 1) {
        return;
    }
    int points = 1;
    if (opp >= 1) {
        points += 1;
    }
    if (opp >= 2) {
        points += 3;
    }
    if (own >= 1) {
        points += 4;
    }
    if (own >= 2) {
        points += 6;
    }
    state.Vorwahl2[col] += points;
}

void runWindowScoringPass(const Board& board, DecisionState& state) {
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            if (!board.isLandingCell(col, row)) {
                continue;
            }
            const FittingWindows& windows = fittingWindows(col, row);
            for (int n = 0; n < windows.count; ++n) {
                const auto& [a, b, c] = windows.others[n];
                ScoreWindow(
                    {board.at(a.col, a.row), board.at(b.col, b.row), board.at(c.col, c.row)}, col,
                    state);
            }
        }
    }
}

} // namespace stapelino
