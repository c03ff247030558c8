#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Times Solver.scores_many on seeded random positions, once per thread count:

    python3 python/tests/bench_scores_many.py [--count N] [--pieces LOW-HIGH] [--seed S] [--threads 1,2]

A position is a random game of LOW to HIGH pieces in which no move ended the
game. Prints the seconds and positions per second of each thread count, and
fails when two counts answer differently."""

import argparse
import random
import time

import stapelino


def random_game(rng, pieces):
    while True:
        moves = []
        heights = [0] * stapelino.WIDTH
        while len(moves) < pieces:
            col = rng.choice([c for c in range(stapelino.WIDTH) if heights[c] < stapelino.HEIGHT])
            try:
                stapelino.rows(moves + [col])
            except ValueError:
                break
            moves.append(col)
            heights[col] += 1
        if len(moves) == pieces:
            return moves


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=2000)
    parser.add_argument("--pieces", default="12-30")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--threads", default="1,2")
    parser.add_argument("--table-mib", type=int, default=16)
    args = parser.parse_args()
    low, high = (int(n) for n in args.pieces.split("-"))
    rng = random.Random(args.seed)
    positions = [random_game(rng, rng.randint(low, high)) for _ in range(args.count)]
    answers = None
    for threads in (int(t) for t in args.threads.split(",")):
        solver = stapelino.Solver(threads=threads, table_mib=args.table_mib)
        start = time.perf_counter()
        scores = solver.scores_many(positions)
        seconds = time.perf_counter() - start
        print(f"threads {threads}: {len(positions)} positions of {low}-{high} pieces in "
              f"{seconds:.2f} s, {len(positions) / seconds:.1f} positions/s")
        if answers is not None and scores != answers:
            raise SystemExit("the thread counts answer differently")
        answers = scores


if __name__ == "__main__":
    main()
