#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Compares the start-up of programs that quit at their window's first expose.

    python3 tools/compare_startup.py ROUNDS COMMAND... YARDSTICK

Each argument after ROUNDS is one command line (quoted). Every round runs
each command once, the order turning by one from round to round, so that a
machine busy with other work weighs on all of them alike. For each command
it prints the median wall time of the whole process (start to exit) and its
CPU time (user and system), each against the last command: the ratio of
the medians and the median of the ratios within a round, with their
quartiles. The platform is taken from QT_QPA_PLATFORM (xcb when unset), the
display from DISPLAY, for example under Xvfb:

    Xvfb :57 -screen 0 1280x1024x24 -nolisten tcp &
    DISPLAY=:57 python3 tools/compare_startup.py 60 \\
        "build/release/tools/measure_window --startup" \\
        "build/release/tools/measure_window --bare"
"""

import os
import shlex
import statistics
import subprocess
import sys
import time


def run(command, env):
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit(f"failed: {shlex.join(command)}")
    return time.perf_counter() - start, usage.ru_utime + usage.ru_stime


def report(what, commands, samples):
    yardstick = samples[-1]
    for command, times in zip(commands, samples):
        ratios = [a / b for a, b in zip(times, yardstick)]
        low, _, high = statistics.quantiles(ratios, n=4)
        print(f"{what} {shlex.join(command)}\n"
              f"     median {statistics.median(times) * 1000:.1f} ms, ratio of medians "
              f"{statistics.median(times) / statistics.median(yardstick):.3f}, "
              f"median ratio in a round {statistics.median(ratios):.3f} "
              f"(quartiles {low:.3f} to {high:.3f})")


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    rounds = int(sys.argv[1])
    commands = [shlex.split(c) for c in sys.argv[2:]]
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "xcb")
    wall = [[] for _ in commands]
    cpu = [[] for _ in commands]
    for r in range(rounds):
        order = list(range(len(commands)))
        order = order[r % len(order):] + order[:r % len(order)]
        for i in order:
            elapsed, used = run(commands[i], env)
            wall[i].append(elapsed)
            cpu[i].append(used)
    print(f"{rounds} rounds, platform {env['QT_QPA_PLATFORM']}")
    report("wall", commands, wall)
    report("CPU ", commands, cpu)


if __name__ == "__main__":
    main()
