# Writes the bad-input table's files into a folder: BMPs whose resolution
# says 1 and 100 pixels per metre, a real BMP one pixel wider than the
# host's bound and a header claiming 20000 x 20000 pixels (and a bare JPEG
# 2000 code stream's), a file above the bound for files, the first half of a file of each format, a CMYK JPEG,
# an empty file and a folder named like an image.
#   python3 bad_inputs.py OUT_FOLDER SYNTHETIC_FOLDER NIST_FOLDER
import os
import struct
import sys

out, synthetic, nist = sys.argv[1:4]
os.makedirs(out, exist_ok=True)


def write(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def gray_bmp(width, height, claimed=None):
    """An 8-bit palette BMP of width x height, 500 ppi; claimed sets the
    header's size and leaves the pixel rows of the real one."""
    w, h = claimed or (width, height)
    stride = (width + 3) & ~3
    palette = b"".join(bytes((i, i, i, 0)) for i in range(256))
    pixels = bytes(stride * height)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, stride * h, 19685, 19685, 256, 0)
    return header + info + palette + pixels


def segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, 2 + len(payload)) + payload


def cmyk_jpeg(width, height):
    """The header of a baseline JPEG of four components with the Adobe
    segment that marks them CMYK (transform 0), as print programs write
    it; the library refuses its colour space before any scan is decoded."""
    adobe = b"Adobe" + struct.pack(">HHHB", 100, 0, 0, 0)
    quant = bytes([0]) + bytes([1] * 64)
    frame = struct.pack(">BHHB", 8, height, width, 4) + b"".join(bytes((i, 0x11, 0)) for i in range(1, 5))
    scan = bytes([4]) + b"".join(bytes((i, 0)) for i in range(1, 5)) + bytes((0, 63, 0))
    return (b"\xff\xd8" + segment(0xEE, adobe) + segment(0xDB, quant) + segment(0xC0, frame) +
            segment(0xDA, scan) + bytes(64) + b"\xff\xd9")


def code_stream_header(width, height):
    """The start of a bare JPEG 2000 code stream: its SIZ segment for one
    8-bit component of width x height in one tile, and no tile."""
    siz = struct.pack(">HIIIIIIIIHBBB", 0, width, height, 0, 0, width, height, 0, 0, 1, 7, 1, 1)
    return b"\xff\x4f" + segment(0x51, siz) + b"\xff\xd9"


bmp = read(os.path.join(synthetic, "102_1.bmp"))
for ppm in (1, 100):
    write("ppm%d.bmp" % ppm, bmp[:38] + struct.pack("<ii", ppm, ppm) + bmp[46:])
write("wide.bmp", gray_bmp(4097, 8))
write("huge.bmp", gray_bmp(16, 16, claimed=(20000, 20000)))
write("huge.j2c", code_stream_header(20000, 20000))
# A file one byte above the host's bound for image files (a sparse file).
with open(os.path.join(out, "big.bmp"), "wb") as f:
    f.write(bmp[:64])
    f.truncate(4096 * 4096 * 8 + (1 << 20) + 1)
sources = {
    "bmp": os.path.join(synthetic, "102_1.bmp"),
    "tif": os.path.join(synthetic, "102_1.tif"),
    "wsq": os.path.join(nist, "pairs", "a011p_02.wsq"),
    "png": os.path.join(nist, "imgtools", "data", "finger", "gray", "png", "finger.png"),
    "jpb": os.path.join(nist, "imgtools", "data", "finger", "gray", "jpegb", "finger.jpb"),
    "jpl": os.path.join(nist, "imgtools", "data", "finger", "gray", "jpegl", "finger.jpl"),
    "jp2": os.path.join(nist, "imgtools", "data", "finger", "gray", "jp2", "finger.jp2"),
    "ihead": os.path.join(nist, "generated-ihead", "finger-500x500-uncompressed.ihead"),
}
for kind, path in sources.items():
    data = read(path)
    write("cut." + kind, data[: len(data) // 2])
write("cmyk.jpg", cmyk_jpeg(64, 48))
write("empty.png", b"")
os.makedirs(os.path.join(out, "folder.png"), exist_ok=True)
write("bad_inputs.txt", b"not an image, of no format\n")
