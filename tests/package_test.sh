#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian packages in a release build folder, checks each with
# lintian (every error and warning is shown; an error fails), checks that each
# holds its part (the library, its development files, the Python module, the
# game depending on the library), and checks the game's files as
# install_test.sh checks a plain install, with the programs in /usr/games.
#
#   package_test.sh BUILD_DIR
set -euo pipefail

build="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

names=(stapelino libstapelino-solver1 libstapelino-solver-dev python3-stapelino)
for name in "${names[@]}"; do
    rm -f "$build/${name}"_*.deb
done
(cd "$build" && cpack -G DEB)

# contents NAME PATTERN -- whether the package NAME holds a path matching PATTERN.
declare -A deb
contents() {
    dpkg-deb -c "${deb[$1]}" | awk '{print $6}' | grep -qE "$2"
}
for name in "${names[@]}"; do
    packages=("$build/${name}"_*.deb)
    deb[$name]="${packages[0]}"
    echo "lintian ${deb[$name]}"
    lintian --fail-on error "${deb[$name]}"
done
failed=0
check() {
    "$@" || { echo "FAIL: $*"; failed=1; }
}
check contents libstapelino-solver1 '/libstapelino-solver\.so\.1$'
check contents libstapelino-solver-dev '/libstapelino-solver\.so$'
check contents libstapelino-solver-dev '/include/stapelino/solver\.h$'
check contents libstapelino-solver-dev '/pkgconfig/stapelino-solver\.pc$'
check contents libstapelino-solver-dev '/cmake/StapelinoSolver/StapelinoSolverConfig\.cmake$'
check contents python3-stapelino '/dist-packages/stapelino\..*\.so$'
check contents python3-stapelino '/dist-packages/stapelino\.pyi$'
check contents stapelino '/games/stapelino$'
! contents stapelino '\.so|/include/' || { echo "FAIL: the game's package holds library files"; failed=1; }
dpkg-deb -f "${deb[stapelino]}" Depends | grep -q 'libstapelino-solver1 (= ' ||
    { echo "FAIL: the game's package does not depend on the library's"; failed=1; }
((failed == 0))

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "${deb[stapelino]}" "$unpacked"
"$here/install_test.sh" "$unpacked/usr" games
