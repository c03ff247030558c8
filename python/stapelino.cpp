// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Python module stapelino: a thin layer over <stapelino/solver.h>. The
// questions release the GIL while they search.

#include <stapelino/solver.h>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;
using namespace stapelino::perfect;

namespace {

// Makes the C++ solver callable from Python, as methods of a Solver class and as module functions
// on one shared solver. Both ways use the same callables: positionOf turns the Python argument
// into a Position while the GIL is held, the GIL is released for the question, and the answer is
// converted once it is held again. This order matters, since Python objects may be touched only
// with the GIL. Bad positions leave as PositionError, which pybind11 turns into ValueError because
// it derives from std::invalid_argument.
constexpr const char* ModuleDoc =
    R"(Perfect play of four in a row on the board of seven columns and six rows.

Every answer is exact: from the built-in opening database where it holds the
position, else from a search.

A position is one of
  - a move string as stapelino-analyse reads it, the columns 1 to 7 in the
    order played, red first: "4453" ("" is the empty board);
  - a list (or tuple) of columns 0 to 6 in the order played: [3, 3, 4, 2];
  - rows as stapelino-analyse reads them: six rows from top to bottom joined
    by '/', '.' empty, 'x' red, 'o' blue, such as
    "......./......./......./......./......./...x...", or a list of the six
    row strings.
It must still be open to play: no four in a row, not full. Anything else
raises ValueError.

Columns are 0 to 6 in every answer (best_moves, best_line and the index of
scores and outcomes).

Scores follow the convention of the field's benchmarks and solvers: 0 for a
draw; when the side to move wins, 22 minus the pieces it has on the board
once it has won; the negative of that when it loses. The best columns have
the highest score. A column's score is the side to move's if it plays there.
On a board of p pieces the command's words convert as
  "win N"   score =   22 - p // 2 - N
  "loss N"  score = -(22 - (p + 1) // 2 - N)
and distance(score, p) gives N back.

The functions of the module ask one shared Solver on every core; make a
Solver of your own for other threads, another table size or a time limit.
)";

// Needs the GIL. The type of the argument picks the reader, and the rules of the game are checked
// by the Position function it ends in.
Position positionOf(const py::handle& position) {
    if (py::isinstance<py::str>(position)) {
        return Position::parse(position.cast<std::string>());
    }
    if (py::isinstance<py::list>(position) || py::isinstance<py::tuple>(position)) {
        const py::sequence items = position.cast<py::sequence>();
        // The first item decides between rows and columns. An empty list has none, goes on as a
        // list of no columns and gives the empty board.
        if (items.size() > 0 && py::isinstance<py::str>(items[0])) {
            std::string rows;
            for (const py::handle row : items) {
                if (!py::isinstance<py::str>(row)) {
                    throw PositionError("rows: every row is a string");
                }
                // Joins the strings into the text fromRows expects, which then checks the number
                // of rows and their lengths.
                rows += (rows.empty() ? "" : "/") + row.cast<std::string>();
            }
            return Position::fromRows(rows);
        }
        std::vector<int> columns;
        for (const py::handle column : items) {
            const bool integer =
                py::isinstance<py::int_>(column) && !py::isinstance<py::bool_>(column);
            // Compared as Python integers, before the cast: a number too large for a C++ int gets
            // the same message as 7 instead of failing in the cast.
            if (!integer || column < py::int_(0) || column >= py::int_(Width)) {
                throw PositionError("column list: move " + std::to_string(columns.size() + 1) +
                                    ": " + py::repr(column).cast<std::string>() +
                                    " is not a column 0 to 6");
            }
            columns.push_back(column.cast<int>());
        }
        return Position::fromColumns(columns);
    }
    throw PositionError("a position is a str, or a list of columns or of rows, not " +
                        py::repr(py::type::of(position)).cast<std::string>());
}

py::object outcomeObject(const std::optional<Outcome>& outcome) {
    // Both branches are wrapped in py::object because the conditional operator needs one common
    // type.
    return outcome ? py::object(py::int_(static_cast<int>(*outcome))) : py::object(py::none());
}

// Builds Python objects, so it needs the GIL. Outcome is not registered with pybind11, which
// therefore could not convert the array by itself; Python sees the numbers +1, 0 and -1.
py::list outcomesObject(const ColumnOutcomes& outcomes) {
    py::list list;
    for (const std::optional<Outcome>& outcome : outcomes) {
        list.append(outcomeObject(outcome));
    }
    return list;
}

Solver& sharedSolver() {
    // Made at the first call, not at import, so a program that uses only its own Solver does not
    // pay for this one's table. It lasts until the process ends, and its table serves all later
    // calls.
    static Solver solver;
    return solver;
}

// The questions, each on a solver: the position read with the GIL, the search
// without.
template <typename Answer>
auto asking(Answer (Solver::*question)(const Position&, std::stop_token)) {
    return [question](Solver& solver, const py::handle& position) {
        // Copied out of the Python object first, since nothing after the next line may touch
        // Python.
        const Position pos = positionOf(position);
        // Other Python threads run on while this one searches or waits for the solver's lock. The
        // destructor takes the GIL back on return and on an exception alike, before pybind11
        // converts either.
        const py::gil_scoped_release release;
        // The empty stop token can never be triggered, so only the solver's time limit can cut the
        // question short.
        return (solver.*question)(pos, {});
    };
}

const auto scores = asking(&Solver::scores);
const auto bestMoves = asking(&Solver::bestMoves);
const auto value = asking(&Solver::value);
const auto bestLine = asking(&Solver::bestLine);

// Written out instead of made by asking, because the answer has to be turned into a list by hand,
// with the GIL held again.
py::list outcomes(Solver& solver, const py::handle& position) {
    const Position pos = positionOf(position);
    ColumnOutcomes found;
    {
        // The inner block ends the release before outcomesObject runs; found is declared outside
        // it to outlive it.
        const py::gil_scoped_release release;
        found = solver.outcomes(pos, {});
    }
    return outcomesObject(found);
}

std::vector<ColumnScores> scoresMany(Solver& solver, const py::iterable& positions) {
    std::vector<Position> read;
    // Going through the iterable can run Python code, a generator for example, so all positions
    // are read before the GIL is released. One bad position raises before any search starts.
    for (const py::handle position : positions) {
        read.push_back(positionOf(position));
    }
    const py::gil_scoped_release release;
    return solver.scoresMany(read);
}

// The texts are constants because each serves twice, for the method of Solver and for the module
// function of the same name.
constexpr const char* ScoresDoc =
    "scores(position) -> list[int | None]\n\n"
    "The exact score of each of the seven columns 0 to 6, None for a full column\n"
    "(and, with a time limit, for a column not settled in time).";
constexpr const char* OutcomesDoc =
    "outcomes(position) -> list[int | None]\n\n"
    "Win, draw or loss of each column for the side to move as +1, 0 or -1, None\n"
    "for a full column; cheaper than scores.";
constexpr const char* BestMovesDoc = "best_moves(position) -> list[int]\n\n"
                                     "The columns 0 to 6 of the highest score, ascending.";
constexpr const char* ValueDoc = "value(position) -> int\n\n"
                                 "The position's score for the side to move: the highest of its "
                                 "columns' scores.";
constexpr const char* BestLineDoc =
    "best_line(position) -> list[int]\n\n"
    "One perfect game from the position, columns 0 to 6: each move the leftmost\n"
    "best column, until a four or the last cell ends the game. A win with the\n"
    "N-th piece takes 2N - 1 moves, a loss 2N, a draw fills the board.";

} // namespace

PYBIND11_MODULE(stapelino, m) {
    m.doc() = ModuleDoc;
    m.attr("WIDTH") = Width;
    m.attr("HEIGHT") = Height;
    // Makes stapelino.Stopped a subclass of RuntimeError, so callers can catch a question cut
    // short apart from other errors.
    py::register_exception<Stopped>(m, "Stopped", PyExc_RuntimeError);

    py::class_<Solver>(m, "Solver", R"(A search with its own table and threads.

Solver(threads=None, table_mib=8, time_limit_ms=None)

threads: the searching threads, None for one per core; table_mib: the
search's table in MiB (2 at least); time_limit_ms: a time limit for each
question, after which scores and outcomes answer None for the columns not
settled and value, best_moves and best_line raise stapelino.Stopped.
A solver keeps its table between questions, so the positions of one game
profit from each other. Questions from several threads wait for each other.)")
        .def(py::init([](std::optional<int> threads, std::size_t tableMiB,
                         std::optional<long long> timeLimitMs) {
                 // In SolverOptions 0 stands for the default. Python says None for that, so 0 and
                 // negative numbers are refused here instead of quietly meaning every core.
                 if (threads && *threads < 1) {
                     throw py::value_error("threads must be 1 or more, or None");
                 }
                 // Likewise 0 would mean no limit at all, the opposite of what a caller asking for
                 // a very short one expects.
                 if (timeLimitMs && *timeLimitMs < 1) {
                     throw py::value_error("time_limit_ms must be 1 or more, or None");
                 }
                 SolverOptions options;
                 // None becomes the 0 that selects one thread per core; the time limit below does
                 // the same for no limit.
                 options.threads = threads.value_or(0);
                 options.tableMiB = tableMiB;
                 options.timeLimit = std::chrono::milliseconds(timeLimitMs.value_or(0));
                 // The Python object takes over ownership, so the solver and its table are freed
                 // with it.
                 return std::make_unique<Solver>(options);
             }),
             py::arg("threads") = py::none(), py::arg("table_mib") = 8,
             py::arg("time_limit_ms") = py::none())
        .def_property_readonly("threads", &Solver::threads, "The searching threads.")
        .def("scores", scores, py::arg("position"), ScoresDoc)
        .def("outcomes", outcomes, py::arg("position"), OutcomesDoc)
        .def("best_moves", bestMoves, py::arg("position"), BestMovesDoc)
        .def("value", value, py::arg("position"), ValueDoc)
        .def("best_line", bestLine, py::arg("position"), BestLineDoc)
        .def("scores_many", scoresMany, py::arg("positions"),
             "scores_many(positions) -> list[list[int | None]]\n\n"
             "scores of each position, the positions side by side on every thread of\n"
             "the solver; the GIL is released meanwhile.");

    // Turns a callable of solver and position into one of the position alone. sharedSolver is
    // called inside the inner function, at each question, so registering the functions does not
    // create the solver. stapelino.scores("4453") thus runs the same code as the method, on the
    // shared solver.
    const auto shared = [](auto question) {
        return
            [question](const py::handle& position) { return question(sharedSolver(), position); };
    };
    m.def("scores", shared(scores), py::arg("position"), ScoresDoc);
    m.def("outcomes", shared(outcomes), py::arg("position"), OutcomesDoc);
    m.def("best_moves", shared(bestMoves), py::arg("position"), BestMovesDoc);
    m.def("value", shared(value), py::arg("position"), ValueDoc);
    m.def("best_line", shared(bestLine), py::arg("position"), BestLineDoc);
    // Plain arithmetic on two numbers, so it is bound directly and uses no solver: distance(16, 8)
    // is 2.
    m.def("distance", &distance, py::arg("score"), py::arg("pieces"),
          "distance(score, pieces) -> int\n\n"
          "N of the command's \"win N\" or \"loss N\" for a column's score on a board of\n"
          "`pieces` pieces before the move; 0 for a draw.");
    m.def(
        "rows", [](const py::handle& position) { return positionOf(position).rows(); },
        py::arg("position"),
        "rows(position) -> str\n\nThe position in the rows form, to show or to paste into\n"
        "stapelino-analyse.");
}
