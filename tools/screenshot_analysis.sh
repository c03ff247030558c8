#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the pictures of the game window with the analysis window beside it,
# on a virtual X server (Xvfb), from the scripted game of tools/shoot_analysis:
# in the middle of the game, right after red's mistake, and after the end.
#
#   tools/screenshot_analysis.sh [PROGRAM] [FOLDER]
#
# PROGRAM defaults to build/release/tools/shoot_analysis, FOLDER to docs/;
# the pictures are analysis.png (the README's), analysis-mistake.png and
# analysis-end.png. Needs Xvfb (xvfb-run).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$root/build/release/tools/shoot_analysis}")"
output="$(realpath -m "${2:-$root/docs}")"

# shellcheck source=tools/on_xvfb.sh
source "$root/tools/on_xvfb.sh"

mkdir -p "$output"
"$program" "$output"
