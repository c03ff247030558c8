// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/matrix.h"

#include "arena/ratings.h"

#include <algorithm>
#include <cstdio>

namespace stapelino::arena {

// Lists the pairings of a matrix run, turns their tallies into a score table with ratings, and
// prints both as text. `matrixPairings` names each pair once, the earlier player as red, and none
// against itself, so 6 players make 15 pairings. The caller plays them and gives `summarizeMatrix`
// the same list with the tallies in the same order. Scores and ratings are indexed by player id,
// while `players` lists the ids that took part. `byRating` sets the order of the ratings in the
// text and in the heatmap.
std::vector<Pairing> matrixPairings(const std::vector<PlayerId>& players, int games) {
    std::vector<Pairing> pairings;
    for (size_t a = 0; a < players.size(); ++a) {
        for (size_t b = a + 1; b < players.size(); ++b) {
            pairings.push_back({players[a], players[b], games});
        }
    }
    return pairings;
}

MatrixResult summarizeMatrix(const std::vector<Pairing>& pairings,
                             const std::vector<Tally>& tallies) {
    const size_t playerCount = players::playerTypes().size();
    MatrixResult result;
    // Sized for every player type, so any id is a valid index even when only some took part.
    // Entries stay empty until a pair has a result.
    result.score.assign(playerCount, std::vector<std::optional<double>>(playerCount));
    std::vector<PairScore> scores;
    for (size_t i = 0; i < pairings.size(); ++i) {
        const Tally& t = tallies[i];
        const PlayerId red = pairings[i].red;
        const PlayerId blue = pairings[i].blue;
        // One number stands for the whole table, taken from the last pairing; `matrixPairings`
        // gives them all the same.
        result.games = pairings[i].games;
        // Done before the test for zero games, so a player without results still gets a row and a
        // column.
        for (const PlayerId player : {red, blue}) {
            if (std::find(result.players.begin(), result.players.end(), player) ==
                result.players.end()) {
                result.players.push_back(player);
            }
        }
        // Without games there is no share to work out: the cells stay empty and the pair has no
        // part in the ratings.
        if (t.games == 0) {
            continue;
        }
        // A draw is half a point. With 90 red wins and 40 draws in 200 games red has 110 points,
        // so the cells get 0.55 and 0.45.
        const double redScore = static_cast<double>(t.redWins) + static_cast<double>(t.draws) / 2;
        const double games = static_cast<double>(t.games);
        result.score[red][blue] = redScore / games;
        result.score[blue][red] = 1.0 - redScore / games;
        scores.push_back({red, blue, redScore, t.games});
    }
    // The loop found the players in order of appearance; the tables show them by id.
    std::sort(result.players.begin(), result.players.end());
    result.rating = fitRatings(static_cast<int>(playerCount), scores);
    return result;
}

std::vector<PlayerId> byRating(const MatrixResult& result) {
    std::vector<PlayerId> order = result.players;
    // The stable sort keeps players of equal rating in the order of their ids, so the output does
    // not vary.
    std::stable_sort(order.begin(), order.end(),
                     [&](PlayerId a, PlayerId b) { return result.rating[a] > result.rating[b]; });
    return order;
}

std::string formatMatrix(const MatrixResult& result) {
    std::string out;
    char cell[32];
    out += "Score of the row player against the column player (win 1, draw 1/2), " +
           std::to_string(result.games) + (result.games == 1 ? " game" : " games") + " a pair\n\n";
    // As wide as the name column of the rows below, so that the headings stand over their scores.
    out += "        ";
    for (const PlayerId col : result.players) {
        std::snprintf(cell, sizeof cell, "%8s", players::playerName(col).c_str());
        out += cell;
    }
    out += '\n';
    for (const PlayerId row : result.players) {
        std::snprintf(cell, sizeof cell, "%-8s", players::playerName(row).c_str());
        out += cell;
        for (const PlayerId col : result.players) {
            if (const auto& score = result.score[row][col]) {
                std::snprintf(cell, sizeof cell, "%8.3f", *score);
            } else {
                std::snprintf(cell, sizeof cell, "%8s", "-");
            }
            out += cell;
        }
        out += '\n';
    }
    out += "\nRating (Bradley-Terry on the Elo scale, strength 0 at 0)\n\n";
    for (const PlayerId player : byRating(result)) {
        std::snprintf(cell, sizeof cell, "%-8s%8.0f\n", players::playerName(player).c_str(),
                      result.rating[player]);
        out += cell;
    }
    return out;
}

} // namespace stapelino::arena
