#!/usr/bin/env python3
"""Writes the benchmark's large illustration: a fixed-seed landscape of PATHS filled curves."""
import random
import sys

PATHS = 3000


def main(out):
    rnd = random.Random(7)
    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024" viewBox="0 0 1024 1024">',
             '<rect width="1024" height="1024" fill="#e3f2fd"/>']
    for i in range(PATHS):
        x, y = rnd.uniform(0, 1000), rnd.uniform(0, 1000)
        d = [f"M{x:.1f} {y:.1f}"]
        for _ in range(3):
            d.append("c" + " ".join(f"{rnd.uniform(-30, 30):.1f}" for _ in range(6)))
        d.append("z")
        fill = f"#{rnd.randrange(0x1000000):06x}"
        stroke = f' stroke="#{rnd.randrange(0x1000000):06x}" stroke-width="{rnd.uniform(0.5, 2):.1f}"' if i % 4 == 0 else ""
        tag = f'<path d="{" ".join(d)}" fill="{fill}"{stroke}/>'
        if i % 50 == 0:
            tag = f'<g transform="rotate({rnd.uniform(-20, 20):.1f} {x:.0f} {y:.0f})">{tag}</g>'
        lines.append(tag)
    lines.append("</svg>")
    out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.stdout)
