#!/usr/bin/env python3
"""Writes the four-channel JPEG samples into fuzz/corpus/images/.

Run once after changing a sample; the files it writes are kept in the tree, as seeds of the
images fuzz target and as the test pictures of the JPEG decoder. Each is 16 x 8 pixels: two
flat 8 x 8 blocks of the inks below, stored inverted (255 is no ink) as Adobe's programs
write them, in three forms:

- cmyk-16x8.jpg: CMYK without the Adobe marker, as some other programs write it;
- cmyk-adobe-16x8.jpg: CMYK, Adobe marker with transform 0;
- ycck-adobe-16x8.jpg: the CMY as YCbCr, and K, Adobe marker with transform 2.

Every coefficient but DC is zero and the quantizers are 1, so a decoder gives the stored
samples back exactly; the YCbCr samples are picked so that libjpeg's integer conversion gives
the inks back exactly too.
"""
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "fuzz" / "corpus" / "images"

# (C, M, Y, K), 255 is full ink; as RGB (200, 99, 50) and (14, 209, 239).
INKS = [(0, 128, 191, 55), (240, 32, 0, 16)]


def ycc_to_rgb(y, cb, cr):
    """libjpeg's integer YCbCr to RGB conversion (16 fraction bits)."""
    fix = lambda x: int(x * 65536 + 0.5)
    half = 1 << 15
    r = y + ((fix(1.402) * (cr - 128) + half) >> 16)
    g = y + ((-fix(0.34414) * (cb - 128) + half - fix(0.71414) * (cr - 128)) >> 16)
    b = y + ((fix(1.772) * (cb - 128) + half) >> 16)
    return tuple(min(255, max(0, v)) for v in (r, g, b))


def rgb_to_ycc(rgb):
    """The YCbCr samples that libjpeg converts back to exactly rgb."""
    r, g, b = rgb
    guess = (0.299 * r + 0.587 * g + 0.114 * b, -0.168736 * r - 0.331264 * g + 0.5 * b + 128,
             0.5 * r - 0.418688 * g - 0.081312 * b + 128)
    near = [round(v) for v in guess]
    for dy in range(-2, 3):
        for dcb in range(-2, 3):
            for dcr in range(-2, 3):
                ycc = (near[0] + dy, near[1] + dcb, near[2] + dcr)
                if all(0 <= v <= 255 for v in ycc) and ycc_to_rgb(*ycc) == rgb:
                    return ycc
    raise SystemExit(f"no YCbCr samples give {rgb} back")


def samples(form, ink):
    """The four stored samples of one block."""
    inverted = tuple(255 - v for v in ink)
    if form != "ycck-adobe":
        return inverted
    # libjpeg makes YCCK into CMYK as 255 - R, 255 - G, 255 - B, K.
    return rgb_to_ycc(tuple(255 - v for v in inverted[:3])) + (inverted[3],)


class Bits:
    def __init__(self):
        self.data, self.byte, self.count = bytearray(), 0, 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.byte = self.byte << 1 | (value >> i) & 1
            self.count += 1
            if self.count == 8:
                self.data.append(self.byte)
                if self.byte == 0xFF:
                    self.data.append(0)  # stuffed
                self.byte, self.count = 0, 0

    def flush(self):
        while self.count:
            self.put(1, 1)
        return bytes(self.data)


def segment(marker, body):
    return bytes([0xFF, marker]) + (len(body) + 2).to_bytes(2, "big") + body


def jpeg(form):
    blocks = [samples(form, ink) for ink in INKS]
    out = b"\xFF\xD8"
    if form != "cmyk":  # the Adobe marker
        transform = 0 if form == "cmyk-adobe" else 2
        out += segment(0xEE, b"Adobe" + bytes([0, 100, 0, 0, 0, 0, transform]))
    out += segment(0xDB, bytes([0]) + bytes([1] * 64))
    out += segment(0xC0, bytes([8, 0, 8, 0, 16, 4]) + b"".join(bytes([i, 0x11, 0]) for i in range(1, 5)))
    # DC: categories 0 to 11, four bits each. AC: only the end of block, as one bit 0.
    out += segment(0xC4, bytes([0x00, 0, 0, 0, 12] + [0] * 12 + list(range(12))) +
                   bytes([0x10, 1] + [0] * 15 + [0]))
    out += segment(0xDA, bytes([4, 1, 0, 2, 0, 3, 0, 4, 0, 0, 63, 0]))
    bits, previous = Bits(), [0] * 4
    for block in blocks:
        for component, sample in enumerate(block):
            dc = 8 * (sample - 128)  # the DCT of a flat block
            diff, previous[component] = dc - previous[component], dc
            category = abs(diff).bit_length()
            bits.put(category, 4)
            bits.put(diff if diff >= 0 else diff - 1 + (1 << category), category)
            bits.put(0, 1)
    return out + bits.flush() + b"\xFF\xD9"


for form in ("cmyk", "cmyk-adobe", "ycck-adobe"):
    (OUT / f"{form}-16x8.jpg").write_bytes(jpeg(form))
