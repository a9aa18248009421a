"""Prints the tables of scripts/bench.sh from Google Benchmark's JSON output (one file or more).

Naming in bench/: a comparison is a pair BM_<Work>_Ours and BM_<Work>_Peer with the same
arguments, the peer naming itself with state.SetLabel; a scaling benchmark is BM_<Work>_Scale
run at 1x, 10x and 100x of its input (the argument is the input's size).
"""
import json
import re
import sys

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def medians(paths):
    runs = []
    for path in paths:
        with open(path) as f:
            runs += json.load(f)["benchmarks"]
    # With repetitions only the aggregates are reported; a single run stands for itself.
    chosen = {}
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        chosen[run["run_name"]] = run
    return chosen


def seconds(run):
    return run["real_time"] * UNIT_SECONDS[run["time_unit"]]


def shown(value):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if value >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value / 1e-9:.3g} ns"


def comparisons(runs):
    print("| work | ours | peer | ratio |")
    print("|---|---|---|---|")
    for name, ours in sorted(runs.items()):
        if "_Ours" not in name:
            continue
        peer = runs.get(name.replace("_Ours", "_Peer"))
        if peer is None:
            continue
        work = name.replace("BM_", "", 1).replace("_Ours", "")
        label = peer.get("label", "peer")
        failed = [run for run in (ours, peer) if run.get("error_occurred")]
        if failed:
            print(f"| {work} | failed: {failed[0].get('error_message', '')} | {label} | - |")
            continue
        ratio = seconds(ours) / seconds(peer)
        print(f"| {work} | {shown(seconds(ours))} | {label}: {shown(seconds(peer))} | {ratio:.2f}x |")


def scaling(runs):
    groups = {}
    for name, run in runs.items():
        match = re.fullmatch(r"BM_(\w+)_Scale/(\d+)", name)
        if match:
            groups.setdefault(match.group(1), []).append((int(match.group(2)), seconds(run)))
    print()
    print("| work | sizes | cost per unit of input, relative to the smallest |")
    print("|---|---|---|")
    for work, points in sorted(groups.items()):
        points.sort()
        base = points[0][1] / points[0][0]
        growth = ", ".join(f"{(t / n) / base:.2f}" for n, t in points)
        sizes = ", ".join(str(n) for n, _ in points)
        print(f"| {work} | {sizes} | {growth} |")


def main():
    runs = medians(sys.argv[1:])
    comparisons(runs)
    scaling(runs)


if __name__ == "__main__":
    main()
