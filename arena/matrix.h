// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arena/series.h"
#include "arena/tournament.h"

#include <optional>
#include <string>
#include <vector>

namespace stapelino::arena {

// Every pair of different players among `players`; the lower-numbered one
// takes red. Colours do not matter to the rules but through who begins, and
// that the results decide.
std::vector<Pairing> matrixPairings(const std::vector<PlayerId>& players, int games);

// The outcome of a matrix run. Scores and ratings are indexed by player
// number, for every player there is.
struct MatrixResult {
    std::vector<PlayerId> players; // those who played, ascending
    int games = 0;                 // per pair
    // score[row][col]: the row player's score against the column player,
    // win 1 and draw ½, as a share of their games; empty on the diagonal.
    std::vector<std::vector<std::optional<double>>> score;
    std::vector<double> rating;
};

MatrixResult summarizeMatrix(const std::vector<Pairing>& pairings,
                             const std::vector<Tally>& tallies);

// The players of the result from the highest rating down.
std::vector<PlayerId> byRating(const MatrixResult& result);

std::string formatMatrix(const MatrixResult& result);

} // namespace stapelino::arena
