#!/usr/bin/env bash
# Fuzzes each stored file kind for a while: scripts/fuzz.sh [seconds-per-target] [target...] (60 seconds,
# targets task, list and colors unless told). Builds the fuzz targets with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/, and fuzzes each from its working corpus build-fuzz/corpus/<target>
# (seeded from tests/fuzz/corpus/<target>). Inputs that crash or fail the round trip are kept in
# build-fuzz/findings/<target>/, the fuzzer's output in build-fuzz/logs/<target>.log. When
# STICKORA_QUIET_FILE names a file, the next target waits while that file exists (so that fuzzing on a
# shared machine stays out of a benchmark's way).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(task list colors)
quiet=${STICKORA_QUIET_FILE:-}

if ! command -v clang++ >/dev/null; then
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends clang
fi

sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTICKORA_FUZZ=ON \
    "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz -j2 --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:print_stacktrace=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
for target in "${targets[@]}"; do
    while [ -n "$quiet" ] && [ -e "$quiet" ]; do
        echo "waiting: $quiet exists"
        sleep 30
    done
    corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target log=build-fuzz/logs/$target.log
    mkdir -p "$corpus" "$findings" build-fuzz/logs
    cp -n tests/fuzz/corpus/"$target"/* "$corpus"/
    echo "fuzzing $target for $seconds s"
    # One process on one core; an input that takes over 10 s or 2 GB counts as a finding.
    build-fuzz/tests/fuzz/fuzz_"$target" "$corpus" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings"/ >"$log" 2>&1 || true
    grep -E "^#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$log" | sed "s/^/  $target: /"
    found=$(find "$findings" -type f | wc -l)
    echo "  $target: $found finding(s) in $findings"
done
