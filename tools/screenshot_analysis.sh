#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes pictures of the game window with the analysis window beside it, on a
# virtual X server (Xvfb): F3 opens the analysis, red plays columns by clicks
# against the computer, and both windows are captured together three times:
# in the middle of a game, right after red's piece in the corner column 1
# (most often a mistake, which the review names), and after the game's end.
#
#   tools/screenshot_analysis.sh [PROGRAM] [FOLDER]
#
# PROGRAM defaults to build/release/app/stapelino, FOLDER to docs/; the
# pictures are analysis.png, analysis-mistake.png and analysis-end.png.
# Needs what tools/screenshot.sh needs.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$root/build/release/app/stapelino}")"
output="$(realpath -m "${2:-$root/docs}")"

# shellcheck source=tools/on_xvfb.sh
source "$root/tools/on_xvfb.sh"

"$program" &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT

window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Stapelino$' | head -n 1)"
xdotool windowmove "$window" 20 20
# Without a window manager the game window must be given the keys itself.
xdotool windowfocus --sync "$window" key F3
analysis="$(timeout 20 xdotool search --sync --onlyvisible --name 'Analyse' | head -n 1)"

click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}
play() {
    for k in "$@"; do
        click $((32 * (k - 1) + 16)) 200
        sleep 1.5 # the computer's pause of 800 ms, and the analysis
    done
}
# Both windows, from the game's top left corner to the analysis's bottom right.
shoot() {
    eval "$(xdotool getwindowgeometry --shell "$analysis" | sed 's/^/A_/')"
    eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/G_/')"
    local right=$((A_X + A_WIDTH + 8))
    local bottom=$(((A_Y + A_HEIGHT > G_Y + G_HEIGHT ? A_Y + A_HEIGHT : G_Y + G_HEIGHT) + 8))
    import -window root -crop "$((right - G_X + 8))x$((bottom - G_Y + 8))+$((G_X - 8))+$((G_Y - 8))" \
        "$output/$1"
    echo "wrote $output/$1"
}
mkdir -p "$output"

click 112 256 # Start
sleep 1.5     # the computer's first move, if it begins
play 4 4 3
sleep 10 # the exact values of the last position
shoot analysis.png
play 1
sleep 2 # the review's verdict of that move
shoot analysis-mistake.png
# On until the game is over: a click into a full column or after the end does nothing.
play 1 2 3 5 6 7 1 2 3 5 6 7 1 2 3 5 6 7 4 4 1 2 3 5 6 7 4
sleep 3 # the review of the last moves
shoot analysis-end.png
