#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, and then starts the game or runs every test.
#
#   tools/setup.sh play [ARGS...]   release build of the game and the commands,
#                                   then start the game with ARGS
#   tools/setup.sh test             release build and a build with Address- and
#                                   UndefinedBehaviorSanitizer; every test in both,
#                                   the tests without Qt once more in a build with
#                                   ThreadSanitizer, the licence of every file
#                                   checked with reuse, and the Debian package of
#                                   the release build checked with lintian
#
# A repeated run installs nothing that is there and rebuilds only what changed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
release="$root/build/release"
sanitize="$root/build/sanitize"
threads="$root/build/tsan"

# What building the game and the commands and playing need.
play_packages=(cmake ninja-build g++ qt6-base-dev
               # the strength arena's heatmap as SVG
               qt6-svg-dev
               # the fonts the window's captions are measured for
               fonts-liberation2)

# What the tests need besides.
test_packages=(qt6-base-private-dev libgtest-dev libgmock-dev libbenchmark-dev clang-format
               # the installed game on a virtual X server, its desktop files, its man pages
               pkg-config libxcb1-dev xvfb xauth desktop-file-utils appstream man-db
               # the Debian package (cpack -G DEB), its checker, and the README's screenshot
               dpkg-dev file lintian xdotool imagemagick
               # every file's copyright and licence
               reuse
               # the Python module, its tests, and its install with pip into a virtual environment
               pybind11-dev python3-dev python3-pytest python3-venv python3-wheel
               # the opening database's maker split into shards, over ssh too (rsync sends the
               # tool and the database and fetches the results)
               parallel rsync)

# install_missing PACKAGE... -- installs those of them that are not installed.
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build DIR TARGETS [CMAKE-OPTION...] -- configures (at once when nothing
# changed), then builds what changed of the targets, a space-separated list.
build() {
    local dir="$1" targets
    read -ra targets <<<"$2"
    shift 2
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --target "${targets[@]}"
}

# Every C++ file of the tree in the repository's own format.
check_format() {
    git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run --Werror)
}

# Every file says who holds its copyright and under which licence, in an SPDX
# comment or, for pictures and data, in a NAME.license file beside it.
check_licences() {
    reuse --root "$root" lint
}

run_tests() {
    ctest --test-dir "$1" --output-on-failure --parallel 2
}

case "${1:-}" in
play)
    shift
    install_missing "${play_packages[@]}"
    # The game, the two commands and the opening database's maker, whose
    # examples the README gives; no test.
    build "$release" "stapelino stapelino-analyse stapelino-arena make_opening_book" -DCMAKE_BUILD_TYPE=Release
    exec "$release/app/stapelino" "$@"
    ;;
test)
    install_missing "${play_packages[@]}" "${test_packages[@]}"
    check_format
    check_licences
    build "$release" all -DCMAKE_BUILD_TYPE=Release -DSTAPELINO_TESTS=ON
    run_tests "$release"
    bash "$root/tests/package_test.sh" "$release"
    build "$sanitize" all -DCMAKE_BUILD_TYPE=Debug -DSTAPELINO_SANITIZE=ON -DSTAPELINO_TESTS=ON
    # A table too large for the memory fails as it would without the sanitizer.
    ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests "$sanitize"
    # The code without Qt, whose threads ThreadSanitizer watches: about a
    # minute and a half of tests on two cores.
    build "$threads" all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTAPELINO_THREAD_SANITIZE=ON
    TSAN_OPTIONS=halt_on_error=1:allocator_may_return_null=1 \
        run_tests "$threads"
    ;;
*)
    echo "usage: tools/setup.sh play [ARGS...] | test" >&2
    exit 2
    ;;
esac
