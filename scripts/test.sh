#!/usr/bin/env bash
# Builds and runs every test: unit tests, host-side tests against the built
# Corvalen.vst3 (GUI tests under a virtual X display), unit and host tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, the preset box's
# cross-thread cases under ThreadSanitizer, then bounded libFuzzer runs of the
# state reader: against the framework's reader, and on large expanded states
# against the bounds on what one read may hold.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=${CORVALEN_JOBS:-$(nproc)}

# The window tests use the editor's all-users settings file, which every user of
# this machine shares: they must leave it as they found it. A copy taken here is
# put back whatever happens; settings_unchanged checks that the tests kept it.
settings=/var/.Corvalen/Corvalen.settings
settings_copy=$(mktemp)
settings_found=$([ -e "$settings" ] && echo yes || echo no)
settings_folder_found=$([ -e "${settings%/*}" ] && echo yes || echo no)
[ "$settings_found" = no ] || cp -p "$settings" "$settings_copy"
restore_settings() {
    if [ "$settings_found" = yes ]; then
        mkdir -p "${settings%/*}" && cp -p "$settings_copy" "$settings"
    else
        rm -f "$settings"
        [ "$settings_folder_found" = yes ] || rmdir "${settings%/*}" 2>/dev/null || true
    fi
    rm -f "$settings_copy"
}
settings_unchanged() {
    if [ "$settings_found" = yes ]; then
        cmp -s "$settings_copy" "$settings" || { echo "The tests changed or removed $settings"; exit 1; }
    elif [ -e "$settings" ]; then
        echo "The tests left $settings behind"; exit 1
    fi
}
trap restore_settings EXIT
trap 'exit 1' INT TERM HUP

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
(cd build && xvfb-run -a ctest --output-on-failure -j "$jobs")
settings_unchanged

echo "== Unit and host tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# The bundle is built with the sanitizers too, so overreads in the framework's
# plug-in client show up even where they do not crash.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCORVALEN_SANITIZE=ON -DCORVALEN_UNIT_TESTS_ONLY=ON -DCORVALEN_HOST_TESTS=ON
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    xvfb-run -a ctest --output-on-failure -j "$jobs")
settings_unchanged

echo "== Preset box across threads under ThreadSanitizer"
# Hosts save from worker threads while the window is open; any report fails the run.
CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCORVALEN_SANITIZE_THREAD=ON -DCORVALEN_UNIT_TESTS_ONLY=ON
cmake --build build-tsan -j "$jobs" --target PresetBoxThreadTests
TSAN_OPTIONS="halt_on_error=1 exitcode=66" \
    xvfb-run -a build-tsan/tests/editor/PresetBoxThreadTests --gtest_filter='PresetBoxInWindow.*'
settings_unchanged

echo "== State reader fuzzing (${CORVALEN_FUZZ_SECONDS:=60} s)"
CC=clang CXX=clang++ cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-fuzz -j "$jobs"
# Two thirds of the time on inputs read as states, one third on large expanded ones.
large_seconds=$((CORVALEN_FUZZ_SECONDS / 3))
# New inputs go to scratch folders; the seeds in tests/fuzz/corpus stay as they are.
scratch=$(mktemp -d)
large_scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$large_scratch"; restore_settings' EXIT
if ! build-fuzz/StateReaderFuzzer -seed=1 -max_total_time=$((CORVALEN_FUZZ_SECONDS - large_seconds)) -max_len=4096 \
        -timeout=10 -rss_limit_mb=2048 -dict=tests/fuzz/state.dict -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ "$scratch" tests/fuzz/corpus > build-fuzz/fuzz.log 2>&1; then
    tail -n 60 build-fuzz/fuzz.log
    echo "State reader fuzzing failed: the input is kept in build-fuzz/, the log in build-fuzz/fuzz.log"
    exit 1
fi
grep -E '^(Done|state reader fuzz|stat::number_of_executed_units)' build-fuzz/fuzz.log
if ! build-fuzz/LargeStateFuzzer -seed=1 -max_total_time="$large_seconds" -max_len=1024 \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ "$large_scratch" > build-fuzz/fuzz-large.log 2>&1; then
    tail -n 60 build-fuzz/fuzz-large.log
    echo "Large state fuzzing failed: the input is kept in build-fuzz/, the log in build-fuzz/fuzz-large.log"
    exit 1
fi
grep -E '^(Done|large state fuzz|stat::number_of_executed_units)' build-fuzz/fuzz-large.log

echo "== Windows x64: cross build, checks and tests under Wine"
scripts/test-windows.sh
