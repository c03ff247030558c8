#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The book tool's work split into two shards that GNU parallel runs, merged,
# gives the same database byte for byte as one shard; and the merge refuses
# results that are missing. A quick step: the outcomes of 4 pieces, which
# the built-in database's exact scores answer.
#
#   book_shards_test.sh MAKE_OPENING_BOOK DATABASE
set -euo pipefail
tool="$1"
database="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

parallel --will-cite --halt now,fail=1 -j 2 \
    "$tool" solve --outcomes 4 --shard {}/2 --database "$database" --cache "$work/two" ::: 1 2
"$tool" merge --outcomes 4 --cache "$work/two" "$work/two.bin"
"$tool" solve --outcomes 4 --database "$database" --cache "$work/one"
"$tool" merge --outcomes 4 --cache "$work/one" "$work/one.bin"
cmp "$work/two.bin" "$work/one.bin"

# A shard's results missing: the merge says so and writes nothing.
rm "$work/two/outcomes-4.shard-2-of-2.txt"
if "$tool" merge --outcomes 4 --cache "$work/two" "$work/missing.bin" 2>"$work/err"; then
    echo "merge went on without shard 2" >&2
    exit 1
fi
grep -q "have no result yet" "$work/err"
test ! -e "$work/missing.bin"
# Options that are no part of a step, bounds of a step, an empty database:
# refused in one line, exit status 2, nothing written.
refused=(
    "merge --outcomes 4 --shard 1/2 --cache $work/one $work/x.bin"
    "merge --outcomes 4 --threads 9 --cache $work/one $work/x.bin"
    "merge --outcomes 4 --database missing --cache $work/one $work/x.bin"
    "merge --cache $work/one $work/x.bin"
    "check $work/one.bin --shard 0/0"
    "check $work/one.bin --exact 99"
    "solve --exact 41 --cache $work/x"
    "solve --outcomes 4 --sample 3 --cache $work/x"
)
for command in "${refused[@]}"; do
    status=0
    # shellcheck disable=SC2086 # the words of the command
    "$tool" $command 2>"$work/err" || status=$?
    if [[ $status -ne 2 || $(wc -l <"$work/err") -ne 1 ]]; then
        echo "not refused in one line (exit $status): $command" >&2
        cat "$work/err" >&2
        exit 1
    fi
done
test ! -e "$work/x.bin" && test ! -e "$work/x"

echo "two shards merge into the same $(stat -c %s "$work/one.bin") bytes as one"
