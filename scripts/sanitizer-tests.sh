#!/usr/bin/env bash
# The unit tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/: a
# memory error, a leak or undefined behaviour fails the test that ran into it, with its stack. Leaks inside
# system libraries are suppressed by tests/sanitizers/lsan.supp. Only the unit tests' programs are built,
# with less optimisation and debug information than the program, to keep the build short.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# shellcheck source=scripts/compiler-cache.sh
source scripts/compiler-cache.sh
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache[@]}" "-DCMAKE_CXX_FLAGS=$sanitize" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
    >/dev/null

# Also for the build: the pictures are painted by a program of this build.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:print_stacktrace=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
cmake --build build-asan -j"$(nproc)" --target unit_tests

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 300 -LE 'e2e|package'
