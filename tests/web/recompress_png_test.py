#!/usr/bin/env python3
"""Tests of the site's picture shrinker (platform/web/recompress_png.py): whatever it writes
has the pixels of what it read, as ImageMagick decodes both; pictures of few colours become
palette pictures at the smallest depth that holds them, others stay RGBA; and the game's own
icons all come out smaller."""

import glob
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "platform", "web", "recompress_png.py")


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def rgba_png(width, height, pixel, filters=(0,)):
    """An 8-bit RGBA PNG of pixel(x, y) with stored blocks, as res/ keeps its pictures; row y
    uses filter filters[y % len(filters)] (0 none, 1 sub, 2 up)."""
    rows, previous = bytearray(), bytes(4 * width)
    for y in range(height):
        line = bytes(b for x in range(width) for b in pixel(x, y))
        kind = filters[y % len(filters)]
        if kind == 1:
            coded = bytes((v - (line[i - 4] if i >= 4 else 0)) & 0xFF for i, v in enumerate(line))
        elif kind == 2:
            coded = bytes((v - previous[i]) & 0xFF for i, v in enumerate(line))
        else:
            coded = line
        rows += bytes([kind]) + coded
        previous = line
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"tEXt", b"Title\x00test") +
            chunk(b"IDAT", zlib.compress(bytes(rows), 0)) + chunk(b"IEND", b""))


def header_of(path):
    with open(path, "rb") as f:
        data = f.read()
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    return depth, colour


def pixels_of(path):
    """The picture's RGBA pixels as ImageMagick reads them."""
    return subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True).stdout


class Recompress(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def shrink(self, source):
        target = os.path.join(self.dir.name, "out.png")
        result = subprocess.run([sys.executable, SCRIPT, source, target], capture_output=True,
                                text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(pixels_of(target), pixels_of(source))
        self.assertLess(os.path.getsize(target), os.path.getsize(source))
        return target

    def write(self, data):
        path = os.path.join(self.dir.name, "in.png")
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_pictures_keep_their_pixels_in_the_smallest_format(self):
        # (colours, filters of the source's rows, the depth and colour type written)
        translucent = [(255, 0, 0, 255), (0, 0, 255, 128), (0, 0, 0, 0)]
        cases = [
            ("2 colours", lambda x, y: translucent[(x + y) % 2], (0,), (1, 3)),
            ("opaque black, translucent white", lambda x, y: ((0, 0, 0, 255), (255, 255, 255, 90))
             [x % 2], (0,), (1, 3)),
            ("3 colours, one translucent", lambda x, y: translucent[(x * y) % 3], (1, 2), (2, 3)),
            ("16 colours", lambda x, y: (16 * ((x + y) % 16), 7, 9, 255), (2,), (4, 3)),
            ("200 colours", lambda x, y: ((x * 13 + y) % 200, 50, 60, 255), (0,), (8, 3)),
            ("many colours", lambda x, y: (x * 8, y * 8, (x * y) % 256, 255 - x), (0, 1, 2),
             (8, 6)),
        ]
        for name, pixel, filters, written in cases:
            with self.subTest(name):
                target = self.shrink(self.write(rgba_png(31, 29, pixel, filters)))
                self.assertEqual(header_of(target), written)

    def test_the_games_icons_all_come_out_palette_and_smaller(self):
        icons = glob.glob(os.path.join(ROOT, "res", "icons", "web", "*.png")) + glob.glob(
            os.path.join(ROOT, "res", "icons", "hicolor", "*", "apps", "*.png"))
        self.assertGreater(len(icons), 5)
        for icon in icons:
            with self.subTest(os.path.relpath(icon, ROOT)):
                self.assertEqual(header_of(self.shrink(icon))[1], 3)

    def test_what_is_not_a_png_is_refused(self):
        target = os.path.join(self.dir.name, "out.png")
        result = subprocess.run([sys.executable, SCRIPT, self.write(b"GIF89a"), target],
                                capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("not a PNG", result.stderr)
        self.assertFalse(os.path.exists(target))


if __name__ == "__main__":
    unittest.main()
