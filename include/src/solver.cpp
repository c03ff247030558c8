// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stapelino/solver.h"

#include "solver/best_line.h"
#include "solver/deadline.h"
#include "solver/opening_database.h"
#include "solver/oracle.h"
#include "solver/position.h"
#include "solver/transposition_table.h"
#include "solver/usable_cores.h"
#include "solver/value.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace stapelino::perfect {

namespace {

// Turns positions given as text, columns or moves into checked cells, and answers questions about
// them by asking the search's oracle. A position is checked while it is built, so the questions
// use its cells without checking again. A question takes the solver's lock, starts its time limit,
// converts the cells with searchPosition and maps the oracle's answer to the public types. The
// table behind the oracle stays between questions. Whose turn it is is stored nowhere: it follows
// from the number of pieces, even for red and odd for blue.
constexpr std::string_view Blanks = " \t\r\n\v\f";
constexpr std::string_view RowsCharacters = "/.xo";
constexpr uint8_t RedCell = 1;
constexpr uint8_t BlueCell = 2;

// Takes the number of pieces before the move, not the number of the move: the seventh move is made
// on 6 pieces, so 6 gives red.
const char* playerName(int piecesBefore) {
    return piecesBefore % 2 == 0 ? "red" : "blue";
}

// The solver's position of a grid whose side to move the piece counts tell;
// assumes the counts fit.
solver::Position searchPosition(const std::array<uint8_t, Width * Height>& cells, int pieces) {
    // The search knows no colours, only the side to move and the occupied cells, so the parity of
    // the count has to pick whose pieces go into the first mask.
    const uint8_t own = pieces % 2 == 0 ? RedCell : BlueCell;
    solver::Bitboard sideToMove = 0;
    solver::Bitboard occupied = 0;
    for (int col = 0; col < Width; ++col) {
        for (int row = 0; row < Height; ++row) {
            const uint8_t cell = cells[col * Height + row];
            if (cell != 0) {
                occupied |= solver::Position::cellBit(col, row);
                if (cell == own) {
                    sideToMove |= solver::Position::cellBit(col, row);
                }
            }
        }
    }
    return solver::Position(sideToMove, occupied);
}

Outcome publicOutcome(solver::Outcome outcome) {
    return outcome == solver::Outcome::Win    ? Outcome::Win
           : outcome == solver::Outcome::Loss ? Outcome::Loss
                                              : Outcome::Draw;
}

// Every call of perfect play's oracle is in the functions below.

// The exact value of every column; the columns left unsettled by `stop` are
// nothing, as full ones.
solver::ColumnValues columnValues(solver::Oracle& oracle, const solver::Position& pos,
                                  std::stop_token stop) {
    return oracle.values(pos, std::move(stop));
}

solver::ColumnOutcomes columnOutcomes(solver::Oracle& oracle, const solver::Position& pos,
                                      std::stop_token stop) {
    return oracle.outcomes(pos, std::move(stop));
}

std::optional<solver::Score> positionScore(solver::Oracle& oracle, const solver::Position& pos,
                                           std::stop_token stop) {
    return oracle.score(pos, std::move(stop));
}

// The position must be the one the values were found for, as its piece count enters the score: on
// 8 pieces a win with the second piece from now scores 22 - 4 - 2 = 16. Columns without a value
// stay without a score.
ColumnScores scoresOf(const solver::ColumnValues& values, const solver::Position& pos) {
    ColumnScores scores;
    for (int col = 0; col < Width; ++col) {
        if (values[col]) {
            scores[col] = solver::scoreOfColumnValue(*values[col], pos.moveCount());
        }
    }
    return scores;
}

uint64_t tableSlotsOf(std::size_t mebibytes) {
    // The size is widened to 64 bits before the shift, so that it cannot overflow where size_t is
    // narrower. A size too small for the search, 0 included, is raised to the least number of
    // slots.
    return std::max(solver::TranspositionTable::MinSlots,
                    (uint64_t{mebibytes} << 20) / solver::TranspositionTable::SlotBytes);
}

// 0: every core the process may run on.
int threadsOf(int threads) {
    return threads > 0 ? threads : solver::usableCores();
}

} // namespace

// ---- Position

Position Position::fromMoves(std::string_view moves) {
    using Problem = solver::Position::MoveListProblem;
    Problem problem{};
    const std::optional<solver::Position> pos = solver::Position::fromMoves(moves, &problem);
    if (!pos) {
        const std::string where = "move list: move " + std::to_string(problem.move);
        // The problem counts moves from 1, the text from 0.
        const char move = moves[static_cast<size_t>(problem.move - 1)];
        switch (problem.kind) {
        case Problem::Kind::NotAColumn:
            throw PositionError(where + ": '" + std::string(1, move) + "' is not a column 1 to 7");
        case Problem::Kind::ColumnFull:
            throw PositionError(where + ": column " + std::string(1, move) + " is full");
        case Problem::Kind::AfterFour:
            // The four was made by the move before this one, which was played on two pieces fewer
            // than this move's number. If move 8 is the one too many, move 7 made the four on 6
            // pieces: red.
            throw PositionError(where + " comes after a line of four of " +
                                playerName(problem.move - 2));
        case Problem::Kind::EndsInFour:
            // Here the move named is itself the one that made the four, so only one is taken off.
            throw PositionError(std::string("position already holds a line of four of ") +
                                playerName(problem.move - 1));
        }
    }
    // A drawn game of 42 moves is a valid list with no four, so the full board needs its own
    // check.
    if (pos->moveCount() == Width * Height) {
        throw PositionError("position has no open column");
    }
    Position result;
    for (size_t i = 0; i < moves.size(); ++i) {
        const int col = moves[i] - '1';
        int row = 0;
        // Finds the lowest empty cell. The list has passed the checks above, so the column has one
        // and the loop ends inside it. "44" fills cells 18 (3 * 6 + 0) with red and 19 with blue.
        while (result.cells_[col * Height + row] != 0) {
            ++row;
        }
        result.cells_[col * Height + row] = i % 2 == 0 ? RedCell : BlueCell;
    }
    return result;
}

Position Position::fromColumns(std::span<const int> columns) {
    std::string moves;
    for (size_t i = 0; i < columns.size(); ++i) {
        // Checked before the conversion to a digit, which would turn other numbers into unrelated
        // characters. Full columns and fours are left to fromMoves, whose messages count columns
        // from 1.
        if (columns[i] < 0 || columns[i] >= Width) {
            throw PositionError("column list: move " + std::to_string(i + 1) + ": " +
                                std::to_string(columns[i]) + " is not a column 0 to 6");
        }
        moves.push_back(static_cast<char>('1' + columns[i]));
    }
    return fromMoves(moves);
}

Position Position::fromRows(std::string_view rows) {
    Position result;
    // Does not return: the code after each call relies on the condition having been ruled out.
    const auto fail = [](const std::string& why) { throw PositionError("rows: " + why); };
    // The text starts with the top row while cells count rows from the bottom, so row runs from 5
    // down to 0, and Height - row is the row's number as the reader sees it, 1 for the top.
    int row = Height - 1;
    int col = 0;
    for (const char c : rows) {
        if (c == '/') {
            if (col != Width) {
                fail("row " + std::to_string(Height - row) + " has " + std::to_string(col) +
                     " cells, not 7");
            }
            if (--row < 0) {
                fail("more than 6 rows");
            }
            col = 0;
            continue;
        }
        if (c != '.' && c != 'x' && c != 'o') {
            fail("unknown character '" + std::string(1, c) + "' in row " +
                 std::to_string(Height - row) + " (use '.', 'x' or 'o')");
        }
        // Must come before the write below: an eighth cell would have column 7 and an index of 42
        // or more, past the end of the array.
        if (col == Width) {
            fail("row " + std::to_string(Height - row) + " has more than 7 cells");
        }
        result.cells_[col * Height + row] = c == 'x' ? RedCell : c == 'o' ? BlueCell : 0;
        ++col;
    }
    // The last row has no '/' after it to trigger the length check, so it is checked here,
    // together with the number of rows.
    if (row != 0 || col != Width) {
        fail("not 6 rows of 7 cells");
    }
    int red = 0;
    int blue = 0;
    for (col = 0; col < Width; ++col) {
        for (row = 0; row < Height; ++row) {
            const uint8_t cell = result.cells_[col * Height + row];
            red += cell == RedCell;
            blue += cell == BlueCell;
            // Looking one cell down is enough: wherever a column has a gap, some piece lies
            // directly on an empty cell.
            if (cell != 0 && row > 0 && result.cells_[col * Height + row - 1] == 0) {
                fail("the piece in column " + std::to_string(col + 1) + " floats");
            }
        }
    }
    if (red != blue && red != blue + 1) {
        fail(std::to_string(red) + " red and " + std::to_string(blue) +
             " blue pieces: red moves first, so red has as many as blue or one more");
    }
    const solver::Position pos = searchPosition(result.cells_, red + blue);
    // opponentHasFour sees only the pieces of the side that is not to move. Taking the exclusive
    // or with the occupied cells leaves the other side's pieces, so this second position lets both
    // sides be tested.
    const solver::Position other(pos.sideToMoveMask() ^ pos.occupiedMask(), pos.occupiedMask());
    if (pos.opponentHasFour() || other.opponentHasFour()) {
        throw PositionError(std::string("position already holds a line of four of ") +
                            playerName(red + blue - (pos.opponentHasFour() ? 1 : 0)));
    }
    // Comes after the test for fours, so a full board with a four is reported as won, not as full.
    if (red + blue == Width * Height) {
        throw PositionError("position has no open column");
    }
    return result;
}

Position Position::parse(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return Position();
    }
    // A character that is no blank was found above, so the search from the end finds one too and
    // the length is at least 1.
    text = text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    // One character of the rows form decides, as a move list has only digits: "44x" is read as
    // rows and fails with a message about rows.
    return text.find_first_of(RowsCharacters) == std::string_view::npos ? fromMoves(text)
                                                                        : fromRows(text);
}

int Position::pieces() const {
    return static_cast<int>(
        std::count_if(cells_.begin(), cells_.end(), [](uint8_t cell) { return cell != 0; }));
}

bool Position::canPlay(int column) const {
    // The top cell alone tells, since pieces never float. The range is tested first, as it keeps
    // the index inside the array.
    return column >= 0 && column < Width && cells_[column * Height + Height - 1] == 0;
}

bool Position::winsAt(int column) const {
    // A full column or a number off the board gives false here without asking the search.
    return canPlay(column) && searchPosition(cells_, pieces()).isWinningMove(column);
}

Position Position::after(int column) const {
    if (!canPlay(column)) {
        throw PositionError("column " + std::to_string(column) + " is no open column 0 to 6");
    }
    // Tested before the full board, so a last piece that makes a four is reported as a four.
    // Together the checks ensure that the result is again a position still to be played.
    if (winsAt(column)) {
        throw PositionError("column " + std::to_string(column) + " completes a four");
    }
    const int mover = pieces();
    if (mover + 1 == Width * Height) {
        throw PositionError("column " + std::to_string(column) + " fills the board");
    }
    Position result(*this);
    int row = 0;
    while (result.cells_[column * Height + row] != 0) {
        ++row;
    }
    result.cells_[column * Height + row] = mover % 2 == 0 ? RedCell : BlueCell;
    return result;
}

std::string Position::rows() const {
    std::string text;
    for (int row = Height - 1; row >= 0; --row) {
        for (int col = 0; col < Width; ++col) {
            const uint8_t cell = cells_[col * Height + row];
            text.push_back(cell == RedCell ? 'x' : cell == BlueCell ? 'o' : '.');
        }
        // Goes between rows only, so that fromRows reads the text back into the same position.
        if (row > 0) {
            text.push_back('/');
        }
    }
    return text;
}

int distance(int score, int pieces) {
    // The piece count is the one before the move: a score of 16 on 8 pieces gives 2.
    return solver::columnValueOfScore(score, pieces).n;
}

// ---- Solver

struct Solver::Impl {
    // The oracle is given the member threads, already resolved from 0 to a real count. Members are
    // initialised in the order of their declaration, so threads must stay declared before oracle.
    Impl(const SolverOptions& options)
        : threads(threadsOf(options.threads)), tableMiB(options.tableMiB),
          timeLimit(options.timeLimit),
          oracle(solver::OpeningDatabase::builtIn(), tableSlotsOf(options.tableMiB), threads) {}

    // One oracle per thread for scoresMany, made at its first call.
    std::vector<std::unique_ptr<solver::Oracle>>& workers() {
        // Call only with the mutex held, as the list is filled here without a lock of its own.
        if (workerOracles.empty()) {
            // At least 2 MiB each, so many threads can use more than tableMiB in total: 8 MiB on 2
            // threads gives 4 each, on 16 threads 2 each.
            const std::size_t share = std::max<std::size_t>(2, tableMiB / threads);
            for (int i = 0; i < threads; ++i) {
                workerOracles.push_back(std::make_unique<solver::Oracle>(
                    solver::OpeningDatabase::builtIn(), tableSlotsOf(share), 1));
            }
        }
        return workerOracles;
    }

    // Guards timeLimit, both kinds of oracle and their tables. The two const members can be read
    // without it.
    std::mutex mutex; // one question at a time
    const int threads;
    const std::size_t tableMiB;
    std::chrono::milliseconds timeLimit;
    solver::Oracle oracle;
    std::vector<std::unique_ptr<solver::Oracle>> workerOracles;
};

Solver::Solver(const SolverOptions& options) : impl_(std::make_unique<Impl>(options)) {}
// Defined here, where Impl is complete, because unique_ptr needs the whole type to delete it.
Solver::~Solver() = default;
// The solver moved from is left without an Impl: it may be destroyed or assigned to, but not
// asked.
Solver::Solver(Solver&&) noexcept = default;
Solver& Solver::operator=(Solver&&) noexcept = default;

int Solver::threads() const {
    return impl_->threads;
}

void Solver::setTimeLimit(std::chrono::milliseconds limit) {
    // Waits for a running question, which therefore keeps the limit it began with.
    const std::lock_guard lock(impl_->mutex);
    impl_->timeLimit = limit;
}

ColumnScores Solver::scores(const Position& pos, std::stop_token stop) {
    const std::lock_guard lock(impl_->mutex);
    // Made after the lock is held, so time spent waiting for another question does not count
    // against the limit.
    const solver::Deadline question(impl_->timeLimit, stop);
    const solver::Position search = searchPosition(pos.cells_, pos.pieces());
    return scoresOf(columnValues(impl_->oracle, search, question.token()), search);
}

ColumnOutcomes Solver::outcomes(const Position& pos, std::stop_token stop) {
    const std::lock_guard lock(impl_->mutex);
    const solver::Deadline question(impl_->timeLimit, stop);
    const solver::ColumnOutcomes found =
        columnOutcomes(impl_->oracle, searchPosition(pos.cells_, pos.pieces()), question.token());
    ColumnOutcomes outcomes;
    for (int col = 0; col < Width; ++col) {
        if (found[col]) {
            outcomes[col] = publicOutcome(*found[col]);
        }
    }
    return outcomes;
}

std::vector<int> Solver::bestMoves(const Position& pos, std::stop_token stop) {
    // Takes no lock here: scores takes it, and a std::mutex must not be locked twice by one
    // thread.
    const ColumnScores found = scores(pos, stop);
    std::optional<int> best;
    for (int col = 0; col < Width; ++col) {
        // One unsettled column might be the best, so no partial answer is given. A full column has
        // no score either, which is why canPlay is asked.
        if (pos.canPlay(col) && !found[col]) {
            throw Stopped("stopped before every column was settled");
        }
        if (found[col] && (!best || *found[col] > *best)) {
            best = found[col];
        }
    }
    std::vector<int> columns;
    for (int col = 0; col < Width; ++col) {
        // A position has an open column, so best holds a score by now and full columns, which hold
        // none, do not match it.
        if (found[col] == best) {
            columns.push_back(col);
        }
    }
    return columns;
}

int Solver::value(const Position& pos, std::stop_token stop) {
    const std::lock_guard lock(impl_->mutex);
    const solver::Deadline question(impl_->timeLimit, stop);
    const std::optional<solver::Score> score =
        positionScore(impl_->oracle, searchPosition(pos.cells_, pos.pieces()), question.token());
    if (!score) {
        throw Stopped("stopped before the position was settled");
    }
    return *score;
}

std::vector<int> Solver::bestLine(const Position& pos, std::stop_token stop) {
    const std::lock_guard lock(impl_->mutex);
    const solver::Deadline question(impl_->timeLimit, stop);
    const std::optional<std::vector<int>> line =
        solver::bestLine(impl_->oracle, searchPosition(pos.cells_, pos.pieces()), question.token());
    if (!line) {
        throw Stopped("stopped before the line was played out");
    }
    return *line;
}

std::vector<ColumnScores> Solver::scoresMany(std::span<const Position> positions,
                                             std::stop_token stop) {
    const std::lock_guard lock(impl_->mutex);
    std::vector<ColumnScores> results(positions.size());
    std::vector<std::unique_ptr<solver::Oracle>>& workers = impl_->workers();
    // Hands out each index once, so no two threads write the same element of results, which has
    // its full size from the start and needs no lock.
    std::atomic<size_t> next{0};
    const auto work = [&](solver::Oracle& oracle) {
        for (size_t i = next++; i < positions.size(); i = next++) {
            // A new deadline for each position gives each the whole time limit, while the stop
            // request is common to all.
            const solver::Deadline question(impl_->timeLimit, stop);
            const solver::Position search =
                searchPosition(positions[i].cells_, positions[i].pieces());
            results[i] = scoresOf(columnValues(oracle, search, question.token()), search);
        }
    };
    {
        // The threads are joined at the end of this block, before results is returned and before
        // the variables they refer to go away.
        std::vector<std::jthread> helpers;
        // Starts at 1 because the calling thread works with oracle 0. More threads than positions
        // would be idle: 3 positions on 8 workers start 2 helpers, and an empty list starts none.
        for (size_t t = 1; t < workers.size() && t < positions.size(); ++t) {
            try {
                // t is captured by value, as the loop changes it while the thread starts.
                helpers.emplace_back([&, t] { work(*workers[t]); });
            } catch (const std::system_error&) {
                break; // the threads that started share the positions
            }
        }
        work(*workers[0]);
    }
    return results;
}

} // namespace stapelino::perfect
