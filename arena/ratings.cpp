// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/ratings.h"

#include <cmath>

namespace stapelino::arena {

namespace {
// Fits a strength to each player from the pair scores by repeated steps, then turns the strengths
// into ratings on a logarithmic scale. Games and points are summed up first; each round then
// computes new strengths from those of the round before, until the largest change is tiny or the
// rounds run out.
constexpr double PriorDraws = 1.0;
constexpr int MaxRounds = 100000;
constexpr double Tolerance = 1e-12;
constexpr double EloScale = 400.0;
} // namespace

std::vector<double> fitRatings(int players, const std::vector<PairScore>& scores) {
    const auto n = static_cast<size_t>(players);
    std::vector<std::vector<double>> games(n, std::vector<double>(n, 0.0));
    std::vector<double> points(n, 0.0);
    for (const PairScore& s : scores) {
        const auto a = static_cast<size_t>(s.a);
        const auto b = static_cast<size_t>(s.b);
        games[a][b] += static_cast<double>(s.games) + PriorDraws;
        games[b][a] += static_cast<double>(s.games) + PriorDraws;
        // The extra draw gives half a point to each side: 10 wins in 10 games count as 10.5 points
        // of 11, and the loser's 0.5 keeps its strength above zero, where the logarithm is finite.
        points[a] += s.scoreOfA + PriorDraws / 2;
        points[b] += static_cast<double>(s.games) - s.scoreOfA + PriorDraws / 2;
    }

    // Hunter's minorise-maximise steps: each strength becomes the points it
    // scored over the points the others' strengths predict for it.
    std::vector<double> strength(n, 1.0);
    for (int round = 0; round < MaxRounds; ++round) {
        double change = 0;
        std::vector<double> next(strength);
        for (size_t i = 0; i < n; ++i) {
            double expected = 0;
            for (size_t j = 0; j < n; ++j) {
                // Passes over pairs that never met.
                if (games[i][j] > 0) {
                    expected += games[i][j] / (strength[i] + strength[j]);
                }
            }
            if (expected > 0) {
                next[i] = points[i] / expected;
            }
        }
        const double anchor = next[0] > 0 ? next[0] : 1.0;
        for (size_t i = 0; i < n; ++i) {
            // The model depends only on ratios of strengths, so dividing all by one factor changes
            // no prediction; it holds player 0 at 1.
            next[i] /= anchor;
            change = std::max(change, std::abs(std::log(next[i] / strength[i])));
        }
        strength = next;
        if (change < Tolerance) {
            break;
        }
    }

    std::vector<double> ratings(n);
    for (size_t i = 0; i < n; ++i) {
        // Ten times the strength of player 0 gives 400, and equal strength gives 0.
        ratings[i] = EloScale * std::log10(strength[i] / strength[0]);
    }
    return ratings;
}

} // namespace stapelino::arena
