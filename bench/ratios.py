"""Medians and ratios from the benchmarks' JSON output, and the instruction
counts bench/run.sh gathers (lines: impl config stages instructions-per-block).
Usage: ratios.py processor.json instructions.txt [hosted.json]"""
import json
import statistics
import sys

names = {0: "every stage on", 1: "EQ alone", 2: "every stage off"}
factors = ["off", "2x", "4x", "8x"]
blockSize = 512


def medians(path):
    times = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") != "iteration" or "error_occurred" in b:
            continue
        parts = b["name"].split("/")
        args = dict(p.split(":") for p in parts[1:3])
        key = (int(args["config"]), int(args["os"]))
        times.setdefault(parts[0], {}).setdefault(key, []).append(b["per_host_sample"] * 1e9)
    return {impl: {k: statistics.median(v) for k, v in t.items()} for impl, t in times.items()}, \
        min(len(v) for t in times.values() for v in t.values())


def order(keys):
    return sorted(keys, key=lambda k: (k[0], k[1]))


processor, reps = medians(sys.argv[1])
instructions = {}
if len(sys.argv) > 2:
    for line in open(sys.argv[2]):
        impl, config, stages, count = line.split()
        instructions[(impl, (int(config), int(stages)))] = int(count) / blockSize

print("processBlock called directly (corvalen_bench):")
print("| configuration | os | Corvalen ns/frame | plain ns/frame | ratio | Corvalen instr/frame | plain instr/frame | ratio |")
print("|---|---|---|---|---|---|---|---|")
for key in order(processor["corvalenProcessBlock"]):
    c, p = processor["corvalenProcessBlock"][key], processor["plainProcessBlock"][key]
    row = f"| {names[key[0]]} | {factors[key[1]]} | {c:.1f} | {p:.1f} | {c / p:.2f} |"
    if ("corvalen", key) in instructions:
        ci, pi = instructions[("corvalen", key)], instructions[("plain", key)]
        row += f" {ci:.0f} | {pi:.0f} | {ci / pi:.2f} |"
    else:
        row += " | | |"
    print(row)
print(f"({reps} repetitions; medians; per stereo frame at 48 kHz)")

if len(sys.argv) > 3:
    hosted, reps = medians(sys.argv[3])
    baseline = "hostedBaseline" in hosted
    print("\nThrough the VST3 (corvalen_host_bench):")
    print("| configuration | os | Corvalen ns/frame | plain ns/frame | ratio |" + (" before ns/frame | before / plain | now / before |" if baseline else ""))
    print("|---|---|---|---|---|" + ("---|---|---|" if baseline else ""))
    for key in order(hosted["hostedCorvalen"]):
        c, p = hosted["hostedCorvalen"][key], hosted["hostedPlain"][key]
        row = f"| {names[key[0]]} | {factors[key[1]]} | {c:.1f} | {p:.1f} | {c / p:.2f} |"
        if baseline:
            b = hosted["hostedBaseline"][key]
            row += f" {b:.1f} | {b / p:.2f} | {c / b:.2f} |"
        print(row)
    print(f"({reps} repetitions; medians; per stereo frame at 48 kHz)")
