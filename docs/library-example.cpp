// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A program on libstapelino-solver: every column's score, the best columns
// and a perfect game from a position given as the analysis command takes it.
//
//   c++ -std=c++20 library-example.cpp $(pkg-config --cflags --libs stapelino-solver)
//   ./a.out 4453

#include <stapelino/solver.h>

#include <iostream>

namespace perfect = stapelino::perfect;

int main(int argc, char** argv) {
    try {
        const perfect::Position pos = perfect::Position::parse(argc > 1 ? argv[1] : "");
        perfect::Solver solver({.threads = 2});
        const perfect::ColumnScores scores = solver.scores(pos);
        for (int col = 0; col < perfect::Width; ++col) {
            std::cout << "column " << col + 1 << ": ";
            if (scores[col]) {
                std::cout << *scores[col] << "\n";
            } else {
                std::cout << "full\n";
            }
        }
        std::cout << "value: " << solver.value(pos) << "\nbest:";
        for (const int col : solver.bestMoves(pos)) {
            std::cout << ' ' << col + 1; // as the command counts columns
        }
        std::cout << "\nline: ";
        for (const int col : solver.bestLine(pos)) {
            std::cout << col + 1;
        }
        std::cout << '\n';
    } catch (const perfect::PositionError& error) {
        std::cerr << "library-example: " << error.what() << '\n';
        return 2;
    }
}
