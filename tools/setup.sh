#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, and then starts the game or runs every test.
#
#   tools/setup.sh play [ARGS...]   release build, then start the game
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

packages=(cmake ninja-build g++ qt6-base-dev qt6-base-private-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation2 clang-format
          # the strength arena's heatmap as SVG
          qt6-svg-dev
          # the installed game on a virtual X server, its desktop files, its man pages
          pkg-config libxcb1-dev xvfb xauth desktop-file-utils appstream man-db
          # the Debian package (cpack -G DEB), its checker, and the README's screenshot
          dpkg-dev file lintian xdotool imagemagick
          # every file's copyright and licence
          reuse
          # the opening database's maker split into shards, over ssh too (rsync sends the
          # tool and the database and fetches the results)
          parallel rsync)

install_missing() {
    local missing=() p
    for p in "${packages[@]}"; do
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

# build DIR [TARGET] -- configures once, then builds what changed.
build() {
    local dir="$1" target="${2:-all}"
    shift 2 || shift $#
    if [[ ! -f "$dir/CMakeCache.txt" ]]; then
        cmake -S "$root" -B "$dir" -G Ninja "$@"
    fi
    cmake --build "$dir" --target "$target"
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
    install_missing
    build "$release" stapelino -DCMAKE_BUILD_TYPE=Release
    exec "$release/app/stapelino" "$@"
    ;;
test)
    install_missing
    check_format
    check_licences
    build "$release" all -DCMAKE_BUILD_TYPE=Release
    run_tests "$release"
    bash "$root/tests/package_test.sh" "$release"
    build "$sanitize" all -DCMAKE_BUILD_TYPE=Debug -DSTAPELINO_SANITIZE=ON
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
