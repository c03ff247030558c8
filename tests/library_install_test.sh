#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds docs/library-example.cpp against the libstapelino-solver that
# `cmake --install` put below PREFIX, once through pkg-config and once through
# find_package(StapelinoSolver), runs both on a position, and checks their
# best columns against the analysis command's and a refused position's exit
# status 2.
#
#   library_install_test.sh PREFIX EXAMPLE ANALYSE CMAKE [FLAGS]
#
# FLAGS are compiler flags the library was built with that its users need
# too, such as a sanitizer's.
set -euo pipefail

prefix="$1" example="$2" analyse="$3" cmake="$4" extra="${5:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
position=4453

libdir="$(dirname "$(find "$prefix" -name libstapelino-solver.so -print -quit)")"
[[ -n "$libdir" && -L "$libdir/libstapelino-solver.so" ]] || { echo "FAIL: no libstapelino-solver.so below $prefix"; exit 1; }
export LD_LIBRARY_PATH="$libdir"

# No header of the solver's insides is installed.
headers="$(cd "$prefix/include" && find . -type f | sort)"
[[ "$headers" == "./stapelino/solver.h" ]] || { echo "FAIL: installed headers: $headers"; exit 1; }

flags="$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs stapelino-solver)"
# shellcheck disable=SC2086 # the flags are words
c++ -std=c++20 -Wall -Wextra -Werror $extra "$example" $flags -o "$work/by-pkg-config"

mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.22)
project(LibraryExample LANGUAGES CXX)
find_package(StapelinoSolver 1 REQUIRED)
add_executable(by-cmake "$example")
target_link_libraries(by-cmake PRIVATE StapelinoSolver::stapelino-solver)
CMAKE
"$cmake" -S "$work/project" -B "$work/project/build" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_FLAGS="$extra" -DCMAKE_EXE_LINKER_FLAGS="$extra" >/dev/null
"$cmake" --build "$work/project/build" >/dev/null

expected="$("$analyse" --solve "$position" | grep '^best:')"
for program in "$work/by-pkg-config" "$work/project/build/by-cmake"; do
    output="$("$program" "$position")"
    echo "$output"
    [[ "$(grep '^best:' <<<"$output")" == "$expected" ]] ||
        { echo "FAIL: $program gives other best columns than the command's $expected"; exit 1; }
    status=0
    "$program" 48 2>/dev/null || status=$?
    [[ $status -eq 2 ]] || { echo "FAIL: $program took the move list 48 (status $status)"; exit 1; }
done
echo "the installed library builds and answers as the command"
