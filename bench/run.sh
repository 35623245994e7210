#!/usr/bin/env bash
# Times processBlock on one core (medians of interleaved repetitions) and prints
# the ratio of Corvalen to the plain chain per configuration, called directly and
# through the built VST3; with valgrind installed, also the instructions per block
# of each under callgrind, which unlike timings on a shared machine are
# deterministic. CORVALEN_BASELINE_BUNDLE=path/Corvalen.vst3 adds an earlier
# build's bundle to the VST3 run.
# Usage: bench/run.sh [build dir] [core] [repetitions]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
core=${2:-3}
repetitions=${3:-9}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

taskset -c "$core" "$build/bench/corvalen_bench" --benchmark_filter=ProcessBlock \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.2 --benchmark_out="$out/times.json" --benchmark_out_format=json > /dev/null

: > "$out/instructions.txt"
if command -v valgrind > /dev/null; then
    blocks=20
    for impl in corvalen plain; do
        [ $impl = corvalen ] && function='GuipluginAudioProcessor::processBlock(*' || function='*PlainChain::process(*'
        for args in "0 0" "0 1" "0 2" "0 3" "1 0" "2 0" "1 3" "2 3"; do
            set -- $args
            (cd "$out" && valgrind --tool=callgrind --callgrind-out-file="$out/cg.out" \
                --toggle-collect="$function" "$build/bench/corvalen_bench" --blocks $impl "$1" "$2" $blocks > /dev/null 2>&1)
            total=$(grep -m1 '^summary:' "$out/cg.out" | awk '{print $2}')
            echo "$impl $1 $2 $((total / blocks))" >> "$out/instructions.txt"
        done
    done
fi

hosted=""
if [ -x "$build/bench/corvalen_host_bench" ]; then
    taskset -c "$core" "$build/bench/corvalen_host_bench" \
        --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.2 --benchmark_out="$out/hosted.json" --benchmark_out_format=json > /dev/null
    hosted="$out/hosted.json"
fi

python3 bench/ratios.py "$out/times.json" "$out/instructions.txt" $hosted
