#!/usr/bin/env bash
# Fails when a C++ file of the project is not laid out as .clang-format says; `--fix` rewrites them instead.
# One clang-format version for everyone: another one lays out the same code a little differently.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/install-missing.sh
source scripts/install-missing.sh
install_missing clang-format-19
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == --fix ]]; then
    clang-format-19 -i "${files[@]}"
else
    clang-format-19 --dry-run -Werror "${files[@]}"
fi
