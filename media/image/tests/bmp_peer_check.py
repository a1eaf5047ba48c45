#!/usr/bin/env python3
"""Checks the BMP files bmp_peer_writer made with Pillow: each <name>.bmp must
read as the pixels of <name>.rgba, the alpha of 32-bit files complemented
(the library stores 255 - alpha).  Exits 77 (skipped) without Pillow."""
import os
import struct
import sys

try:
    from PIL import Image
except ImportError:
    print("python3-pil is not installed: skipped")
    sys.exit(77)

NAMES = ["pal1", "pal4", "pal8", "gray8", "rgb24", "rgba32"]


def main(directory):
    failures = 0
    for name in NAMES:
        with open(os.path.join(directory, name + ".rgba"), "rb") as f:
            data = f.read()
        width, height = struct.unpack("<II", data[:8])
        expected = data[8:]
        with Image.open(os.path.join(directory, name + ".bmp")) as image:
            image.load()
            if image.size != (width, height):
                print(f"{name}: size {image.size}, expected {(width, height)}")
                failures += 1
                continue
            has_alpha = image.mode == "RGBA"
            actual = image.convert("RGBA").tobytes()
        bad = 0
        for i in range(width * height):
            e = expected[4 * i:4 * i + 4]
            a = actual[4 * i:4 * i + 4]
            if a[:3] != e[:3] or (name == "rgba32" and (not has_alpha or a[3] != 255 - e[3])):
                if bad < 3:
                    print(f"{name}: pixel {i % width},{i // width}: {tuple(a)} vs {tuple(e)}")
                bad += 1
        if bad:
            failures += 1
        print(f"{name}: {'ok' if not bad else str(bad) + ' pixels differ'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
