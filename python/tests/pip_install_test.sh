#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the module with pip from a copy of the source tree into a fresh
# virtual environment, as python/README.md tells Debian's users, and checks
# that it answers as the module the project builds (MODULE_DIR) and brings
# its type hints.
#
#   pip_install_test.sh SOURCE_DIR PYTHON MODULE_DIR
set -euo pipefail

source="$1" python="$2" module_dir="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A copy, so that pip's build leaves nothing in the source tree.
mkdir "$work/tree"
for folder in python solver include game; do
    cp -r "$source/$folder" "$work/tree/"
done
rm -rf "$work/tree/python/build" "$work/tree/python"/*.egg-info

"$python" -m venv --system-site-packages "$work/env"
"$work/env/bin/pip" install --quiet --no-index --no-build-isolation "$work/tree/python"

ask='import stapelino, sys
for p in ("4453", [3], "1111112", "......./......./......./......./......./...x..."):
    print(stapelino.scores(p), stapelino.best_moves(p), stapelino.value(p))
print(stapelino.__file__.startswith(sys.prefix))'
from_pip="$(cd "$work" && "$work/env/bin/python" -c "$ask")"
built="$(cd "$work" && PYTHONPATH="$module_dir" "$python" -c "$ask" | sed '$d')"
[[ "$(tail -n1 <<<"$from_pip")" == True ]] || { echo "FAIL: the module does not come from the environment"; exit 1; }
[[ "$(sed '$d' <<<"$from_pip")" == "$built" ]] ||
    { echo "FAIL: pip's module answers otherwise:"; echo "$from_pip"; echo "built:"; echo "$built"; exit 1; }
[[ -n "$(find "$work/env/lib" -name stapelino.pyi)" ]] || { echo "FAIL: no stapelino.pyi installed"; exit 1; }
echo "pip installs a module that answers as the built one"
