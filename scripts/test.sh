#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests headless on the offscreen platform,
# end-to-end tests on X servers of their own (Xvfb); then the unit tests once more with the sanitizers; then
# the Windows build, its tests and its end-to-end case under wine. The layout of the code is checked first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/check-format.sh
# A warning fails the build here: what the tests pass must also build cleanly.
bash scripts/setup.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
bash scripts/sanitizer-tests.sh
bash scripts/windows.sh --test
