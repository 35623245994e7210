#!/usr/bin/env bash
# Builds and runs every test: unit tests, host-side tests against the built
# Corvalen.vst3 (GUI tests under a virtual X display), the unit tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded
# libFuzzer run of the state reader against the framework's reader.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=${CORVALEN_JOBS:-$(nproc)}

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
(cd build && xvfb-run -a ctest --output-on-failure -j "$jobs")

echo "== Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCORVALEN_SANITIZE=ON -DCORVALEN_UNIT_TESTS_ONLY=ON
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    xvfb-run -a ctest --output-on-failure -j "$jobs")

echo "== State reader fuzzing (${CORVALEN_FUZZ_SECONDS:=60} s)"
CC=clang CXX=clang++ cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-fuzz -j "$jobs"
# New inputs go to a scratch folder; the seeds in tests/fuzz/corpus stay as they are.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! build-fuzz/StateReaderFuzzer -seed=1 -max_total_time="$CORVALEN_FUZZ_SECONDS" -max_len=4096 \
        -timeout=10 -rss_limit_mb=2048 -dict=tests/fuzz/state.dict -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ "$scratch" tests/fuzz/corpus > build-fuzz/fuzz.log 2>&1; then
    tail -n 60 build-fuzz/fuzz.log
    echo "State reader fuzzing failed: the input is kept in build-fuzz/, the log in build-fuzz/fuzz.log"
    exit 1
fi
grep -E '^(Done|state reader fuzz|stat::number_of_executed_units)' build-fuzz/fuzz.log

echo "== Windows x64: cross build, checks and tests under Wine"
scripts/test-windows.sh
