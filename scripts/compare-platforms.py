#!/usr/bin/env python3
"""Compares two corvalen_describe outputs (the Linux and the Windows bundle).

The descriptions (parameters, IDs, defaults, value texts, latencies, fresh
state bytes) and the case lines (settings as the plug-in shows them, latency)
must be identical; every rendered sample must agree within the tolerance.
usage: compare-platforms.py LINUX_FOLDER WINDOWS_FOLDER [TOLERANCE [TOLERANCES_FILE]]
A tolerances file names cases (shell patterns) with a wider tolerance of their
own: "pattern tolerance reason" per line.
"""
import difflib
import fnmatch
import struct
import sys
from pathlib import Path


def samples(path):
    data = path.read_bytes()
    return struct.unpack("<%df" % (len(data) // 4), data)


def main():
    if len(sys.argv) not in (3, 4, 5):
        print(__doc__)
        return 2

    linux, windows = Path(sys.argv[1]), Path(sys.argv[2])
    tolerance = float(sys.argv[3]) if len(sys.argv) >= 4 else 1e-5
    wider = []
    if len(sys.argv) == 5:
        for line in Path(sys.argv[4]).read_text().splitlines():
            if line.strip() and not line.startswith("#"):
                pattern, value = line.split()[:2]
                wider.append((pattern, float(value)))
    failed = False

    for name in ("description.txt", "cases.txt"):
        a = (linux / name).read_text().splitlines()
        b = (windows / name).read_text().splitlines()
        if a != b:
            failed = True
            print(f"{name} differs (- Linux, + Windows):")
            sys.stdout.writelines(line + "\n" for line in
                                  list(difflib.unified_diff(a, b, "linux", "windows", lineterm=""))[:60])
        else:
            print(f"{name}: identical ({len(a)} lines)")

    renders = sorted(p.name for p in linux.glob("*.f32"))
    if not renders or renders != sorted(p.name for p in windows.glob("*.f32")):
        print("the two folders hold different renders")
        return 1

    worst = widened = (0.0, "")
    per_factor = {}
    for name in renders:
        a, b = samples(linux / name), samples(windows / name)
        if len(a) != len(b):
            failed = True
            print(f"{name}: {len(a)} samples on Linux, {len(b)} on Windows")
            continue
        difference = max((abs(x - y) for x, y in zip(a, b)), default=0.0)
        allowed = next((t for p, t in wider if fnmatch.fnmatch(name[:-4], p)), tolerance)
        if not difference <= allowed:  # also catches NaN
            failed = True
            print(f"{name}: max difference {difference:.3g} above {allowed:g}")
        if allowed != tolerance:
            widened = max(widened, (difference, name))
            continue
        factor = name[:-4].rsplit("_", 1)[-1]
        per_factor[factor] = max(per_factor.get(factor, 0.0), difference)
        worst = max(worst, (difference, name))

    print("renders: %d cases; max |Linux - Windows| per factor: %s; overall %.3g (%s), tolerance %g"
          % (len(renders), ", ".join(f"{k} {v:.3g}" for k, v in per_factor.items()),
             worst[0], worst[1][:-4], tolerance))
    if wider:
        print("cases with a wider tolerance: max %.3g (%s)" % (widened[0], widened[1][:-4]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
