/*
 * Parses position text into boards and turns boards and per-column values back into plain vectors,
 * so that tests can compare them with short literals.
 */
#pragma once

#include "ai/decision_state.h"
#include "game/notation.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

namespace stapelino::test {

inline Board position(std::string_view text) {
    const ParsedPosition parsed = parsePosition(text);
    // A parse error is a non-fatal failure here: it shows the message and the text, and the test
    // goes on with whatever board the parser returned.
    EXPECT_TRUE(parsed.ok()) << parsed.error << " in " << text;
    return parsed.board;
}

// The columns whose entry is set, for readable expectations such as {2, 5}.
template <typename T> std::vector<int> setColumns(const PerColumn<T>& values) {
    std::vector<int> cols;
    for (int col = 1; col <= Columns; ++col) {
        if (values[col] != 0) {
            cols.push_back(col);
        }
    }
    return cols;
}

using Cell = std::pair<int, int>; // (column, row)

inline std::vector<Cell> markedCells(const Board& grid) {
    std::vector<Cell> cells;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            if (grid.at(col, row) != 0) {
                cells.emplace_back(col, row);
            }
        }
    }
    return cells;
}

} // namespace stapelino::test
