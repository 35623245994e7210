"""Medians and Corvalen/plain ratios from corvalen_bench's JSON output and the
instruction counts bench/run.sh gathers (lines: impl config stages instructions)."""
import json
import statistics
import sys

names = {0: "every stage on", 1: "EQ alone", 2: "every stage off"}
blockSize = 512

times = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    impl = "corvalen" if b["name"].startswith("corvalen") else "plain"
    parts = dict(p.split(":") for p in b["name"].split("/")[1:3])
    key = (int(parts["config"]), int(parts["os"]))
    times.setdefault((impl, key), []).append(b["per_host_sample"] * 1e9)

instructions = {}
if len(sys.argv) > 2:
    for line in open(sys.argv[2]):
        impl, config, stages, count = line.split()
        instructions[(impl, (int(config), int(stages)))] = int(count)

print("| configuration | os | Corvalen ns/frame | plain ns/frame | ratio | Corvalen instr/frame | plain instr/frame | ratio |")
print("|---|---|---|---|---|---|---|---|")
for key in sorted({k for _, k in times}, key=lambda k: (k[0], k[1])):
    c = statistics.median(times[("corvalen", key)])
    p = statistics.median(times[("plain", key)])
    row = f"| {names[key[0]]} | {['off', '2x', '4x', '8x'][key[1]]} | {c:.1f} | {p:.1f} | {c / p:.2f} |"
    if ("corvalen", key) in instructions:
        ci = instructions[("corvalen", key)] / blockSize
        pi = instructions[("plain", key)] / blockSize
        row += f" {ci:.0f} | {pi:.0f} | {ci / pi:.2f} |"
    else:
        row += " | | |"
    print(row)
print(f"({len(times[('corvalen', (0, 0))])} repetitions each; medians; ns and instructions per stereo frame at 48 kHz)")
