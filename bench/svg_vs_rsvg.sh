#!/bin/sh
# Renders the same SVG files to 512 x 512 PNG with the converter (the example's svg mode
# linking only the drawing layers) and with rsvg-convert, as whole processes, runs
# interleaved, and prints the median wall time of each per file.
# Usage: bench/svg_vs_rsvg.sh [CONVERTER] [RUNS]
# (CONVERTER defaults to build/default/examples/vkozrl_svg2png, RUNS to 11).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
demo=${1:-$here/../build/default/examples/vkozrl_svg2png}
runs=${2:-11}
[ -x "$demo" ] || { echo "svg_vs_rsvg: no converter at $demo" >&2; exit 2; }
command -v rsvg-convert >/dev/null || { echo "svg_vs_rsvg: rsvg-convert is missing (librsvg2-bin)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/svg/*.svg "$work"/
python3 "$here/svg/make_illustration.py" >"$work/illustration.svg"

python3 - "$demo" "$runs" "$work" <<'PY'
import os, statistics, subprocess, sys, time

demo, runs, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
files = sorted(f for f in os.listdir(work) if f.endswith(".svg"))
tools = {
    "ours": lambda src, out: [demo, src, out, "512", "512"],
    "rsvg-convert": lambda src, out: ["rsvg-convert", "-w", "512", "-h", "512", "--keep-aspect-ratio", "-o", out, src],
}
print(f"{'file':<18}{'bytes':>9}{'ours ms':>10}{'rsvg ms':>10}{'rsvg/ours':>11}")
for name in files:
    src = os.path.join(work, name)
    times = {tool: [] for tool in tools}
    for _ in range(runs):  # interleaved, so load on the machine hits both alike
        for tool, command in tools.items():
            start = time.perf_counter()
            subprocess.run(command(src, os.path.join(work, tool + ".png")), check=True)
            times[tool].append((time.perf_counter() - start) * 1000)
    ours, peer = statistics.median(times["ours"]), statistics.median(times["rsvg-convert"])
    print(f"{name:<18}{os.path.getsize(src):>9}{ours:>10.1f}{peer:>10.1f}{peer / ours:>11.2f}")
PY
