// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tests of the core and of the window share: positions written in
// the notation, the cells and columns a grid marks, readable names for table
// cases, and a random source that draws the numbers a test scripts.

#include "game/board.h"
#include "game/game_result.h"
#include "game/notation.h"
#include "game/random.h"
#include "game/side.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stapelino {

// Failures name sides and results instead of printing their bytes.
inline void PrintTo(Side side, std::ostream* os) {
    *os << (side == Side::Red ? "Red" : "Blue");
}

inline void PrintTo(GameResult result, std::ostream* os) {
    switch (result) {
    case GameResult::Running:
        *os << "Running";
        return;
    case GameResult::RedWon:
        *os << "RedWon";
        return;
    case GameResult::BlueWon:
        *os << "BlueWon";
        return;
    case GameResult::Draw:
        *os << "Draw";
        return;
    }
    *os << "GameResult(" << static_cast<int>(result) << ")";
}

namespace test {

inline Board position(std::string_view text) {
    const ParsedPosition parsed = parsePosition(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error << " in " << text;
    return parsed.board;
}

// The columns whose entry is set in a per-column array (slot 0 unused), for
// readable expectations such as {2, 5}.
template <typename PerColumnValues> std::vector<int> setColumns(const PerColumnValues& values) {
    std::vector<int> cols;
    for (int col = 1; col <= Columns; ++col) {
        if (values[col] != 0) {
            cols.push_back(col);
        }
    }
    return cols;
}

using Cell = std::pair<int, int>; // (column, row)

// The cells of a grid that hold anything, column by column from the top.
inline std::vector<Cell> markedCells(const Board& grid) {
    std::vector<Cell> cells;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            if (grid.at(col, row) != Empty) {
                cells.emplace_back(col, row);
            }
        }
    }
    return cells;
}

// A case of a parameterized table starts with its name, which then names the
// test in listings and in failures instead of a dump of the case's bytes.
struct NamedCase {
    const char* name;

    friend std::ostream& operator<<(std::ostream& os, const NamedCase& c) { return os << c.name; }
};

// The name generator for INSTANTIATE_TEST_SUITE_P over NamedCase tables.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// A random source that hands out the numbers a test lists, in order. Each
// must lie in the range the rule asks for. Drawing more than listed fails the
// test and ends the rule's call (a rule that draws until it likes a number
// would otherwise spin); numbers left undrawn fail it when the source goes.
class ScriptedRandom final : public RandomSource {
  public:
    ScriptedRandom(std::initializer_list<int> numbers) : numbers_(numbers) {}
    explicit ScriptedRandom(std::vector<int> numbers) : numbers_(std::move(numbers)) {}

    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    ~ScriptedRandom() override {
        EXPECT_EQ(next_, numbers_.size())
            << "only " << next_ << " of the " << numbers_.size() << " scripted numbers were drawn";
    }

    int below(int n) override {
        if (next_ == numbers_.size()) {
            ADD_FAILURE() << "a number below " << n << " was drawn after all " << numbers_.size()
                          << " scripted ones";
            throw std::out_of_range("scripted numbers ran out");
        }
        const int number = numbers_[next_++];
        EXPECT_TRUE(number >= 0 && number < n)
            << "scripted number " << number << " is not below " << n;
        return number;
    }

  private:
    std::vector<int> numbers_;
    size_t next_ = 0;
};

} // namespace test
} // namespace stapelino
