// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Perfect play of four in a row on the board of seven columns and six rows,
// for other programs: libstapelino-solver. C++20; link with
// `pkg-config --cflags --libs stapelino-solver` (and -std=c++20 where that is
// not the compiler's default), or in CMake `find_package(StapelinoSolver)`
// and `StapelinoSolver::stapelino-solver`. Every function may throw
// std::bad_alloc besides what it names.
//
// Columns count from 0 (left) to 6 (right) everywhere in this header, except
// in a move list, which writes them as the digits 1 to 7 as game records do.
//
// Scores follow the convention of the field's benchmarks and solvers: 0 for a
// draw; when the side to move wins, 22 minus the pieces it has on the board
// once it has won; the negative of that when the other side wins. A faster
// win scores higher, a slower loss higher than a faster one, so the best
// columns are those of the highest score. A column's score is the score of
// the side to move if it plays there. On a board of p pieces, the column
// values that `stapelino-analyse --solve` prints convert as
//   "win N"  (its N-th piece from now wins)        score =   22 - p/2 - N
//   "loss N" (the other side's N-th piece wins)    score = -(22 - (p+1)/2 - N)
//   "draw"                                         score = 0
// with integer division; distance() turns a score back into N.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace stapelino::perfect {

inline constexpr int Width = 7;
inline constexpr int Height = 6;

// Thrown for a text or list that is no position still to be played, and for a
// move that cannot be played; what() says which move or row and why.
class PositionError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Thrown by the questions whose answer needs every column (value, bestMoves,
// bestLine) when a stop request or the time limit came first.
class Stopped : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class Player : std::uint8_t { Red, Blue };

// Win, draw or loss for the side to move, as +1, 0 and -1.
enum class Outcome : std::int8_t { Loss = -1, Draw = 0, Win = 1 };

// A position still to be played: nobody has four in a row and at least one
// column is open. Red moves first; the side to move is red when both sides
// have as many pieces, blue when red has one more.
class Position {
  public:
    // The empty board.
    Position() = default;

    // The columns played in order as the digits 1 to 7, red first ("4453").
    // Throws PositionError for another character, a move into a full column,
    // a move after a four, and a list whose last move completes a four or
    // fills the board.
    static Position fromMoves(std::string_view moves);

    // The same with the columns 0 to 6: {3, 3, 4, 2} is "4453".
    static Position fromColumns(std::span<const int> columns);

    // Six rows from top to bottom joined by '/', seven cells each: '.' empty,
    // 'x' red, 'o' blue, as `stapelino-analyse` reads them:
    // "......./......./......./......./......./...x...". Throws PositionError
    // for a malformed text, a floating piece, piece counts that no game
    // reaches, a four or a full board.
    static Position fromRows(std::string_view rows);

    // Either form, as `stapelino-analyse` reads its position argument: rows
    // when the text holds '/', '.', 'x' or 'o', else a move list; blanks
    // around it are ignored, and a blank text is the empty board.
    static Position parse(std::string_view text);

    int pieces() const;
    Player toMove() const { return pieces() % 2 == 0 ? Player::Red : Player::Blue; }

    // The column (0 to 6) has an empty cell; false for any other number.
    bool canPlay(int column) const;

    // The side to move completes a four by playing column; assumes canPlay.
    bool winsAt(int column) const;

    // The position after the side to move plays column. Throws PositionError
    // when the column is no open column or the move ends the game (a four, or
    // the last cell): there is no position left to play then.
    Position after(int column) const;

    // The rows form of fromRows.
    std::string rows() const;

    bool operator==(const Position&) const = default;

  private:
    friend class Solver;

    // Cell (column, row from the bottom) at column * Height + row: 0 empty,
    // 1 red, 2 blue.
    std::array<std::uint8_t, Width * Height> cells_{};
};

// Per column, index 0 = the leftmost; nothing for a full column, and for a
// column that a stop request or the time limit left unsettled (tell the two
// apart with Position::canPlay). Every value given is exact.
using ColumnScores = std::array<std::optional<int>, Width>;
using ColumnOutcomes = std::array<std::optional<Outcome>, Width>;

// N of the command's "win N" or "loss N" for a column's score on a board of
// `pieces` pieces (before the move); 0 for a draw.
int distance(int score, int pieces);

struct SolverOptions {
    int threads = 0;          // searching threads; 0: one per core the process may run on
    std::size_t tableMiB = 8; // the search's table, 2 MiB at least
    std::chrono::milliseconds timeLimit{0}; // per question; 0: none
};

// The solver: a search with its table and threads, which answers from the
// built-in opening database where it holds the position. It keeps its table
// between questions, so positions of one game profit from each other. Every
// answer is exact and the same for any number of threads. One question at a
// time: a question asked from another thread meanwhile waits for the one
// running. Memory: the table, plus for scoresMany a table of tableMiB divided
// by the threads for each thread.
class Solver {
  public:
    explicit Solver(const SolverOptions& options = {});
    ~Solver();
    Solver(Solver&&) noexcept;
    Solver& operator=(Solver&&) noexcept;

    int threads() const;

    // The time limit of every later question; 0: none. A question cut short
    // by it answers as one cut short by its stop request.
    void setTimeLimit(std::chrono::milliseconds limit);

    // Every question takes a stop request: once it is requested the search
    // gives up, and what it settled stays exact.

    // The score of every column.
    ColumnScores scores(const Position& pos, std::stop_token stop = {});

    // Win, draw or loss of every column: cheaper than scores.
    ColumnOutcomes outcomes(const Position& pos, std::stop_token stop = {});

    // The columns of the highest score, ascending. Throws Stopped.
    std::vector<int> bestMoves(const Position& pos, std::stop_token stop = {});

    // The score of the position for the side to move: the highest of its
    // columns' scores. Throws Stopped.
    int value(const Position& pos, std::stop_token stop = {});

    // One perfect game from pos: each move the leftmost best column of its
    // position, until a four or the last cell ends the game. Its length tells
    // the score: a win with the N-th piece takes 2N - 1 moves, a loss 2N, a
    // draw fills the board. Throws Stopped.
    std::vector<int> bestLine(const Position& pos, std::stop_token stop = {});

    // scores of each position, side by side on every thread; the time limit
    // holds for each position.
    std::vector<ColumnScores> scoresMany(std::span<const Position> positions,
                                         std::stop_token stop = {});

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace stapelino::perfect
