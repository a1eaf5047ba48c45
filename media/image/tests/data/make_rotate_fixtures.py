#!/usr/bin/env python3
# Writes the rotation and flipping fixtures beside this script: a random
# 13 x 5 1-bit source (PBM) and a random 7 x 3 8-bit source (PGM), each with
# Pillow's seven transposes of it.  Run once with Debian's python3-pil; the
# files are checked in so that the tests need neither Python nor Pillow.
import os
import random

from PIL import Image

TRANSPOSES = {
    "flip_left_right": Image.Transpose.FLIP_LEFT_RIGHT,
    "flip_top_bottom": Image.Transpose.FLIP_TOP_BOTTOM,
    "rotate_90": Image.Transpose.ROTATE_90,
    "rotate_180": Image.Transpose.ROTATE_180,
    "rotate_270": Image.Transpose.ROTATE_270,
    "transpose": Image.Transpose.TRANSPOSE,
    "transverse": Image.Transpose.TRANSVERSE,
}


def write_set(folder, stem, mode, size, values, extension):
    source = Image.new(mode, size)
    source.putdata(values)
    source.save(os.path.join(folder, f"{stem}_source.{extension}"))
    for name, method in TRANSPOSES.items():
        source.transpose(method).save(os.path.join(folder, f"{stem}_{name}.{extension}"))


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    rng = random.Random(20260614)
    write_set(folder, "bits", "1", (13, 5), [rng.choice((0, 255)) for _ in range(13 * 5)], "pbm")
    write_set(folder, "gray", "L", (7, 3), [rng.randrange(256) for _ in range(7 * 3)], "pgm")


if __name__ == "__main__":
    main()
