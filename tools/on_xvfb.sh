# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the screenshot scripts once $program and $output are set: runs
# the calling script again, with them, on a virtual X server (Xvfb).
if [[ -z "${STAPELINO_SCREENSHOT_INSIDE:-}" ]]; then
    export STAPELINO_SCREENSHOT_INSIDE=1
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" \
        "$0" "$program" "$output"
fi
