#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the README's picture of the window: the game runs on a virtual X
# server (Xvfb), tall (started with an argument, so the diagnostic box
# shows), and plays a few moves against the computer before the window is
# captured.
#
#   tools/screenshot.sh [PROGRAM] [PNG]
#
# PROGRAM defaults to build/release/app/stapelino (bash tools/setup.sh test
# builds it), PNG to docs/screenshot.png. Needs xvfb, xauth, xdotool and
# imagemagick (tools/setup.sh installs them). Red is played here by clicks;
# blue is the computer, as the window starts. Who begins and the computer's
# choices are random, so each run shows another game.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$root/build/release/app/stapelino}")"
output="$(realpath -m "${2:-$root/docs/screenshot.png}")"

# shellcheck source=tools/on_xvfb.sh
source "$root/tools/on_xvfb.sh"

"$program" -v &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT

window="$(timeout 20 xdotool search --sync --onlyvisible --class stapelino | head -n 1)"

# Points in the window: the column buttons run along y = 200 below the board,
# 32 pixels apart; Start is below the score.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}
column() {
    click $((32 * ($1 - 1) + 16)) 200
    # The computer answers after a pause of 800 ms; a click during the pause
    # is not a move.
    sleep 1.5
}

click 112 256 # Start
sleep 1.5     # the computer's first move, if it begins
for k in 4 3 5 4; do
    column "$k"
done

mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "wrote $output"
