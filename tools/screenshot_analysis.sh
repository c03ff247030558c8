#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the README's picture of the game window with the analysis window
# beside it, on a virtual X server (Xvfb): F3 opens the analysis, red plays
# a few columns by clicks against the computer, and once the analysis has
# finished both windows are captured together.
#
#   tools/screenshot_analysis.sh [PROGRAM] [PNG]
#
# PROGRAM defaults to build/release/app/stapelino, PNG to
# docs/analysis.png. Needs what tools/screenshot.sh needs.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$root/build/release/app/stapelino}")"
output="$(realpath -m "${2:-$root/docs/analysis.png}")"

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
click 112 256 # Start
sleep 1.5     # the computer's first move, if it begins
for k in 4 4 3; do
    click $((32 * (k - 1) + 16)) 200
    sleep 1.5 # the computer's pause of 800 ms, and the analysis
done
sleep 15 # the exact values of the last position

# Both windows, from the game's top left corner to the analysis's bottom right.
eval "$(xdotool getwindowgeometry --shell "$analysis" | sed 's/^/A_/')"
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/G_/')"
right=$((A_X + A_WIDTH + 8))
bottom=$(((A_Y + A_HEIGHT > G_Y + G_HEIGHT ? A_Y + A_HEIGHT : G_Y + G_HEIGHT) + 8))
mkdir -p "$(dirname "$output")"
import -window root -crop "$((right - G_X + 8))x$((bottom - G_Y + 8))+$((G_X - 8))+$((G_Y - 8))" \
    "$output"
echo "wrote $output"
