# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The module's answers: consistent with each other, the same for every form of
a position, and the same as the analysis command's, converted."""

import os
import random
import subprocess

import pytest

import stapelino

WIDTH, HEIGHT = 7, 6


def random_game(rng, pieces):
    """Columns 0 to 6 of a game of `pieces` pieces in which nobody has won:
    each move a random one that neither wins nor fills the board."""
    while True:
        heights = [0] * WIDTH
        moves = []
        while len(moves) < pieces:
            open_columns = [c for c in range(WIDTH) if heights[c] < HEIGHT]
            col = rng.choice(open_columns)
            try:
                stapelino.rows(moves + [col])
            except ValueError:
                break  # that move completed a four: begin again
            moves.append(col)
            heights[col] += 1
        if len(moves) == pieces:
            return moves


def rows_of(columns):
    """The rows form built here, cell by cell, from a list of 0-based columns."""
    grid = [["."] * WIDTH for _ in range(HEIGHT)]
    heights = [0] * WIDTH
    for i, col in enumerate(columns):
        grid[HEIGHT - 1 - heights[col]][col] = "x" if i % 2 == 0 else "o"
        heights[col] += 1
    return ["".join(row) for row in grid]


def moves_of(columns):
    return "".join(str(c + 1) for c in columns)


RNG = random.Random(29)
# The last two by hand are drawn.
POSITIONS = [[], [3], [3, 3, 4, 2], [0, 0, 0, 0, 0, 0, 1], [int(c) - 1 for c in "43771717211115"],
             [int(c) - 1 for c in "4763243445523733143452711"]] + [
    random_game(RNG, pieces) for pieces in (12, 14, 16, 20, 26, 33)
]
IDS = [moves_of(p) or "empty" for p in POSITIONS]


@pytest.fixture(scope="module")
def solver():
    return stapelino.Solver(threads=2, table_mib=16)


@pytest.mark.parametrize("columns", POSITIONS, ids=IDS)
def test_every_form_of_a_position_gets_the_same_answers(columns, solver):
    rows = rows_of(columns)
    forms = [moves_of(columns), columns, tuple(columns), "/".join(rows), rows,
             "  " + moves_of(columns) + "\n"]
    expected = solver.scores(columns)
    for form in forms:
        assert stapelino.rows(form) == "/".join(rows)
        assert solver.scores(form) == expected
        assert stapelino.scores(form) == expected


@pytest.mark.parametrize("columns", POSITIONS, ids=IDS)
def test_scores_outcomes_best_moves_and_value_agree(columns, solver):
    scores = solver.scores(columns)
    assert len(scores) == WIDTH
    full = [columns.count(c) == HEIGHT for c in range(WIDTH)]
    assert [s is None for s in scores] == full
    signs = [None if s is None else (s > 0) - (s < 0) for s in scores]
    assert solver.outcomes(columns) == signs
    assert stapelino.outcomes(columns) == signs
    best = max(s for s in scores if s is not None)
    assert solver.value(columns) == best
    assert solver.best_moves(columns) == [c for c, s in enumerate(scores) if s == best]


@pytest.mark.parametrize("columns", POSITIONS, ids=IDS)
def test_the_best_line_plays_best_moves_to_the_end_the_score_promised(columns, solver):
    line = solver.best_line(columns)
    value = solver.value(columns)
    pieces = len(columns)
    n = stapelino.distance(value, pieces)
    expected_length = 2 * n - 1 if value > 0 else 2 * n if value < 0 else WIDTH * HEIGHT - pieces
    assert len(line) == expected_length
    played = list(columns)
    for i, col in enumerate(line):
        assert col in solver.best_moves(played)
        if i + 1 < len(line):
            played.append(col)
    with pytest.raises(ValueError):  # the last move ends the game
        stapelino.rows(played + [line[-1]])
    if value == 0:
        assert len(played) + 1 == WIDTH * HEIGHT


def test_scores_convert_to_the_commands_win_and_loss(solver):
    analyse = os.environ.get("STAPELINO_ANALYSE")
    if not analyse:
        pytest.skip("STAPELINO_ANALYSE names no command")
    lines = [moves_of(p) for p in POSITIONS if p]
    output = subprocess.run([analyse, "--solve", "-", "--threads", "2"],
                            input="\n".join(lines) + "\n", capture_output=True, text=True,
                            check=True).stdout.splitlines()
    assert len(output) == len(lines)
    for line, answer in zip(lines, output):
        fields = answer.split()
        assert fields[0] == line
        pieces = len(line)
        for score, field in zip(solver.scores(line), fields[1:]):
            if field == "x":
                assert score is None
            elif field == "0":
                assert score == 0
            else:
                n = int(field[1:])
                assert stapelino.distance(score, pieces) == n
                if field[0] == "+":
                    assert score == 22 - pieces // 2 - n
                else:
                    assert score == -(22 - (pieces + 1) // 2 - n)


def test_scores_many_equals_scores_one_by_one(solver):
    rng = random.Random(7)
    positions = [random_game(rng, rng.randrange(12, 31)) for _ in range(40)]
    positions += [moves_of(p) for p in positions[:5]]
    many = solver.scores_many(positions)
    assert many == [solver.scores(p) for p in positions]
    assert solver.scores_many([]) == []


def test_a_time_limit_leaves_columns_unknown_but_never_wrong(solver):
    limited = stapelino.Solver(threads=1, time_limit_ms=1)
    for columns in POSITIONS:
        exact = solver.scores(columns)
        for got, want in zip(limited.scores(columns), exact):
            assert got is None or got == want
        try:
            assert limited.value(columns) == solver.value(columns)
        except stapelino.Stopped:
            pass


BAD_POSITIONS = [
    "48", "4a", [7], [-1], [3, 3, 3, 3, 3, 3, 3], "4444444", [True],
    ["3"], [3.0], "1212121", [0, 1, 0, 1, 0, 1, 0], "......./......./......./......./......./...x..",
    "......./......./......./......./......x/.......", "......./......./......./......./......./xx.....",
    "......./......./......./......./......./...y...", "......./......./......./......./......./...x.../.......",
    "123456712345671234567123456712345671234567", 42, None,
]


@pytest.mark.parametrize("position", BAD_POSITIONS, ids=[repr(p) for p in BAD_POSITIONS])
def test_a_bad_position_raises_value_error_that_names_it(position, solver):
    for question in (stapelino.scores, stapelino.outcomes, stapelino.best_moves,
                     stapelino.value, stapelino.best_line, solver.scores, solver.scores_many):
        with pytest.raises(ValueError) as error:
            question([position] if question == solver.scores_many else position)
        assert str(error.value)


def test_bad_solver_settings_raise_value_error():
    for settings in ({"threads": 0}, {"time_limit_ms": 0}):
        with pytest.raises(ValueError):
            stapelino.Solver(**settings)


def test_a_blank_move_string_is_the_empty_board(solver):
    assert solver.scores("") == solver.scores([]) == solver.scores(" ")


def test_help_tells_the_conventions():
    text = stapelino.__doc__
    for words in ("win N", "0 to 6", "4453", "ValueError"):
        assert words in text
    for name in ("scores", "outcomes", "best_moves", "value", "best_line", "distance"):
        assert getattr(stapelino, name).__doc__
        assert getattr(stapelino.Solver, name if name != "distance" else "scores_many").__doc__
