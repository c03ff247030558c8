#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks what `cmake --install` put below PREFIX as a desktop would read it:
# the desktop entry and the AppStream metainfo pass their validators and the
# entry starts an installed program, every program has a man page in English
# and in German (the game in section 6, commands in 1) that stapelino(6)
# names, every page renders without a warning, the copyright file and the
# changelog are there, and the icon is there at each size of the theme.
#
#   install_test.sh PREFIX [PROGRAM_DIR]
#
# PROGRAM_DIR is where below PREFIX the programs are: bin (the default) for a
# plain install, games for the Debian package's /usr.
set -uo pipefail

prefix="$1"
programs="$prefix/${2:-bin}"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# page PROGRAM SECTION [LANGUAGE] -- where an installed man page is.
page() {
    echo "$prefix/share/man/${3:+$3/}man$2/$1.$2.gz"
}

# The main page's SEE ALSO, per language; it should name every command.
declare -A see_also=([en]="SEE ALSO" [de]="SIEHE AUCH")
render() {
    MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$1" 2>/dev/null
}

[[ -x "$programs/stapelino" && -x "$programs/stapelino-analyse" ]] || fail "programs missing in $programs"
for program in "$programs"/*; do
    name="$(basename "$program")"
    section=1
    [[ "$name" == stapelino ]] && section=6
    for language in en de; do
        code="$language"
        [[ "$language" == en ]] && code=""
        [[ -f "$(page "$name" "$section" "$code")" ]] || fail "no $language man page $name($section)"
        [[ "$name" == stapelino ]] && continue
        # The section from its heading to the next heading or the end.
        render "$(page stapelino 6 "$code")" |
            sed -n "/^${see_also[$language]}\$/,/^[^ ]/p" | grep -qF "$name($section)" ||
            fail "the $language stapelino(6) does not name $name($section) under ${see_also[$language]}"
    done
done
for page in "$prefix"/share/man/man*/* "$prefix"/share/man/*/man*/*; do
    warnings="$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)"
    [[ -z "$warnings" ]] || fail "man page $page: $warnings"
done
# German words stay whole: no line of a German page ends in a word cut at a
# hyphen, on a narrow terminal or a wide one.
for page in "$prefix"/share/man/de/man*/*; do
    for width in 50 60 80 100; do
        cut="$(MANWIDTH=$width LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null |
            grep -E '[[:alpha:]](-|‐)$' | head -n1)"
        [[ -z "$cut" ]] || fail "man page $page, $width columns wide, cuts a word: $cut"
    done
done

desktop="$prefix/share/applications/stapelino.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
grep -qx 'Icon=stapelino' "$desktop" || fail "desktop entry names another icon"
command="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
[[ -x "$programs/$(basename "$command")" ]] || fail "desktop entry starts $command, which is not in $programs"

metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
if [[ ${#metainfo[@]} -ne 1 || ! -f "${metainfo[0]}" ]]; then
    fail "not exactly one metainfo file: ${metainfo[*]}"
else
    appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli validate ${metainfo[0]}"
fi

doc="$prefix/share/doc/stapelino"
head -n1 "$doc/copyright" 2>/dev/null | grep -q '^Format: .*copyright-format/1.0/' ||
    fail "no machine-readable copyright file in $doc"
gzip -t "$doc/changelog.gz" 2>/dev/null || fail "no changelog.gz in $doc"

for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/stapelino.png"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    [[ "$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | tr -s ' ')" == \
        " 0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))" ]] ||
        fail "icon $icon is not $size x $size"
done

((failures == 0)) && echo "all installed files check out"
exit $((failures > 0))
