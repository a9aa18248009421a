#!/usr/bin/env python3
"""Draws the images embedded in the graphics library into graphics/drawing/resources/.

Run once after changing a picture; the files it writes are kept in the tree. Every picture
is a set of shapes in a unit square: PNG files are rendered with 8 x 8 samples per pixel,
SVG files hold the same polygons as one path in their view box.
"""
import math
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "graphics" / "drawing" / "resources"
SAMPLES = 8

DARK_GREY = (0x40, 0x40, 0x40)
LIGHT_GREY = (0xD3, 0xD3, 0xD3)
GREY = (0x80, 0x80, 0x80)
BLACK = (0, 0, 0)
WHITE = (0xFF, 0xFF, 0xFF)


def triangle():
    return [[(0.0, 0.2), (1.0, 0.2), (0.5, 0.8)]]


def chevron_down():
    # A bent bar of vertical thickness 0.2, apex at the bottom.
    return [[(0.15, 0.3), (0.5, 0.6), (0.85, 0.3), (0.85, 0.5), (0.5, 0.8), (0.15, 0.5)]]


def flip_vertical(shape):
    return [[(x, 1.0 - y) for x, y in polygon][::-1] for polygon in shape]


def transpose(shape):
    return [[(y, x) for x, y in polygon][::-1] for polygon in shape]


def bar(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def cross():
    return [bar(0.15, 0.15, 0.85, 0.85, 0.14), bar(0.85, 0.15, 0.15, 0.85, 0.14)]


def circle(cx, cy, r, steps=32):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def pin():
    # Round head, a waisted body with a collar, and the needle.
    head = circle(0.5, 0.22, 0.17)
    body = [(0.38, 0.3), (0.62, 0.3), (0.58, 0.52), (0.7, 0.62), (0.3, 0.62), (0.42, 0.52)]
    needle = [(0.46, 0.62), (0.54, 0.62), (0.5, 0.98)]
    return [head, body, needle]


def inside(polygon, x, y):
    crossings = False
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            crossings = not crossings
    return crossings


def write_png(path, shape, colour, width, height):
    rows = bytearray()
    for py in range(height):
        rows.append(0)
        for px in range(width):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / width
                    y = (py + (sy + 0.5) / SAMPLES) / height
                    hits += any(inside(polygon, x, y) for polygon in shape)
            alpha = round(255 * hits / SAMPLES**2)
            rows += bytes(colour if alpha else (0, 0, 0)) + bytes([alpha])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                     chunk(b"IEND", b""))


def write_svg(path, shape, size):
    def number(value):
        return f"{value * size:.3f}".rstrip("0").rstrip(".")

    data = " ".join("M" + " L".join(f"{number(x)} {number(y)}" for x, y in polygon) + " Z" for polygon in shape)
    path.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {number(1)} {number(1)}">'
                    f'<path d="{data}"/></svg>\n')


def main():
    down = chevron_down()
    up = flip_vertical(down)
    right = transpose(down)
    left = transpose(up)
    pngs = {
        "expand": (triangle(), DARK_GREY, 7, 7),
        "expandlarge": (triangle(), DARK_GREY, 11, 9),
        "expand2": (triangle(), LIGHT_GREY, 7, 7),
        "expand2large": (triangle(), LIGHT_GREY, 11, 9),
        "close": (cross(), BLACK, 16, 16),
        "closelarge": (cross(), BLACK, 48, 48),
        "down": (down, BLACK, 16, 16),
        "downlarge": (down, BLACK, 48, 48),
        "down2": (down, WHITE, 16, 16),
        "down2large": (down, WHITE, 48, 48),
        "up": (up, BLACK, 16, 16),
        "uplarge": (up, BLACK, 48, 48),
        "up2": (up, WHITE, 16, 16),
        "up2large": (up, WHITE, 48, 48),
        "left": (left, BLACK, 16, 16),
        "leftlarge": (left, BLACK, 48, 48),
        "right": (right, BLACK, 16, 16),
        "rightlarge": (right, BLACK, 48, 48),
        "pin": (pin(), GREY, 14, 14),
        "pinlarge": (pin(), GREY, 40, 40),
        "pin2": (pin(), WHITE, 14, 14),
        "pin2large": (pin(), WHITE, 40, 40),
    }
    svgs = {
        "expandsvg": (down, 330),
        "closesvg": (cross(), 47.971),
        "downsvg": (down, 330),
        "upsvg": (up, 330),
        "leftsvg": (left, 330),
        "rightsvg": (right, 330),
    }
    OUT.mkdir(exist_ok=True)
    for name, (shape, colour, width, height) in pngs.items():
        write_png(OUT / f"vkozrlgraphics{name}.png", shape, colour, width, height)
    for name, (shape, size) in svgs.items():
        write_svg(OUT / f"vkozrlgraphics{name}.svg", shape, size)


if __name__ == "__main__":
    main()
