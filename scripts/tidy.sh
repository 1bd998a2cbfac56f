#!/usr/bin/env bash
# Runs clang-tidy's bug-prone and performance checks (.clang-tidy) over every C++ source of the Linux build
# in build/; any finding fails. Takes some minutes: the test command leaves it out.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/install-missing.sh
source scripts/install-missing.sh
install_missing clang-tidy-19
bash scripts/setup.sh -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
# Our own sources only, not the ones the build generates (moc, resources) under build/.
run-clang-tidy-19 -p build -quiet -j"$(nproc)" "^$PWD/(app|base|bench|notes|reminders|resources|sysactions|system|tasks|tests|windowkit)/"
