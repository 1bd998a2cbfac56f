#!/usr/bin/env bash
# Kills the program at random moments while notes change and reminders fire, many times over:
# scripts/crash-rounds.sh [rounds] (1000 unless told; STICKORA_CRASH_SEED repeats a run). The end-to-end
# case crash_safety, which the test suite runs with 20 rounds; screenshots and logs go to
# build/e2e-artefacts/crash_safety/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --build build -j2 --target stickora >/dev/null
STICKORA_CRASH_ROUNDS=${1:-1000} exec python3 tests/e2e/run_case.py crash_safety --program build/stickora \
    --artefacts build/e2e-artefacts
