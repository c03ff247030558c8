#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package in a release build folder, checks it with lintian
# (every error and warning is shown; an error fails), and checks its files as
# install_test.sh checks a plain install, with the programs in /usr/games.
#
#   package_test.sh BUILD_DIR
set -euo pipefail

build="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

rm -f "$build"/stapelino_*.deb
(cd "$build" && cpack -G DEB)
packages=("$build"/stapelino_*.deb)
package="${packages[0]}"

echo "lintian $package"
lintian --fail-on error "$package"

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
"$here/install_test.sh" "$unpacked/usr" games
