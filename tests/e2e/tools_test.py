#!/usr/bin/env python3
"""Tests of the scenario tools that need no display: parity_compare.py's PNG reading (every
filter of the format, RGB and RGBA) and its comparison of two runs, and the steps files'
check in scenario.sh (the shipped scenarios pass, each kind of mistake is refused with its
line; the player's options are refused or taken before it starts)."""

import argparse
import io
import itertools
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from contextlib import redirect_stdout

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import parity_compare as pc  # noqa: E402


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc_ = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc_ else b if pb <= pc_ else c


def filtered_png(width, height, pixels, channels, kinds):
    """A PNG whose row y uses filter kinds[y % len(kinds)], encoded here from the format's
    definitions, independently of the reader."""
    stride = channels * width
    rows, previous = [], bytes(stride)
    for y in range(height):
        line = pixels[y * stride:(y + 1) * stride]
        kind = kinds[y % len(kinds)]
        out = bytearray()
        for i, value in enumerate(line):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            predictor = [0, left, up, (left + up) // 2, paeth(left, up, corner)][kind]
            out.append((value - predictor) & 0xFF)
        rows.append(bytes([kind]) + bytes(out))
        previous = line

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    color = 2 if channels == 3 else 6
    header = struct.pack(">IIBBBBB", width, height, 8, color, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def sample_pixels(width, height, channels, seed, levels=256):
    """Seeded values; with few levels, as in the game's flat colours, Paeth's ties are common."""
    state, data = seed, bytearray()
    for _ in range(width * height * channels):
        state = (state * 214013 + 2531011) & 0xFFFFFFFF
        data.append((state >> 16) % levels * (255 // (levels - 1)))
    return bytes(data)


class PngReading(unittest.TestCase):
    def test_every_filter_in_rgb_and_rgba(self):
        seed = 17
        print(f"pixels seeded with {seed}")
        for channels, levels, kinds in itertools.product(
                (3, 4), (256, 3), ([0], [1], [2], [3], [4], [4, 0, 3, 1, 2])):
            with self.subTest(channels=channels, levels=levels, kinds=kinds):
                pixels = sample_pixels(7, 5, channels, seed, levels)
                with tempfile.TemporaryDirectory() as tmp:
                    path = os.path.join(tmp, "p.png")
                    with open(path, "wb") as f:
                        f.write(filtered_png(7, 5, pixels, channels, kinds))
                    picture = pc.read_png(path)
                rgb = pixels if channels == 3 else b"".join(
                    pixels[i:i + 3] for i in range(0, len(pixels), 4))
                self.assertEqual((picture.width, picture.height), (7, 5))
                self.assertEqual(picture.data, rgb)

    def test_written_png_reads_back(self):
        pixels = sample_pixels(9, 4, 3, 5)
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "w.png")
            pc.write_png(path, pc.Picture(9, 4, pixels))
            self.assertEqual(pc.read_png(path).data, pixels)


class RunComparison(unittest.TestCase):
    """Two runs of 640 x 40 white shots; one pixel changed at a time."""

    def make_run(self, root, name, shots, changed=None, height=40):
        run = os.path.join(root, name)
        os.makedirs(os.path.join(run, "shots"))
        with open(os.path.join(run, "shots.txt"), "w") as f:
            f.write("".join(f"{shot}\n" for shot in shots))
        for shot in shots:
            data = bytearray(b"\xff" * (640 * height * 3))
            if changed and changed[0] == shot:
                x, y = changed[1]
                data[3 * (y * 640 + x)] = 0
            pc.write_png(os.path.join(run, "shots", f"{shot}.png"),
                         pc.Picture(640, height, bytes(data)))
        return run

    def compare(self, first_shots, second_shots, changed, named=(), area=None, heights=(40, 40)):
        with tempfile.TemporaryDirectory() as tmp:
            a = self.make_run(tmp, "windows", first_shots, height=heights[0])
            b = self.make_run(tmp, "linux", second_shots, changed, heights[1])
            out = os.path.join(tmp, "out")
            args = argparse.Namespace(first=a, second=b, out=out, shown=3, shots=list(named),
                                      area=area)
            with redirect_stdout(io.StringIO()) as text:
                status = pc.cmd_compare(args)
            written = sorted(os.listdir(out)) if os.path.isdir(out) else []
            return status, written, text.getvalue()

    def test_cases(self):
        cases = [
            # first shots, second shots, changed pixel, named, status, pictures written
            (["a", "b"], ["a", "b"], None, (), 0, []),
            (["a", "b"], ["a", "b"], ("b", (600, 20)), (), 0, []),  # the button's face
            (["a", "b"], ["a", "b"], ("b", (554, 20)), (), 1,
             ["b-diff.png", "b-linux.png", "b-windows.png"]),
            (["a", "b"], ["a", "b"], ("a", (625, 0)), (), 1,
             ["a-diff.png", "a-linux.png", "a-windows.png"]),
            (["a", "b"], ["a"], None, (), 1, []),
            (["a", "b"], ["b", "a"], None, (), 1, []),
            (["a", "b"], ["a"], None, ("a",), 0, []),
            (["a", "b"], ["a"], None, ("b",), 1, []),
        ]
        for first, second, changed, named, status, written in cases:
            with self.subTest(first=first, second=second, changed=changed, named=named):
                got_status, got_written, text = self.compare(first, second, changed, named)
                self.assertEqual(got_status, status, text)
                self.assertEqual(got_written, written, text)

    def test_a_run_showing_less_than_the_client_area_fails(self):
        cases = [
            # heights of the two runs' shots, the client area asked for, status
            ((40, 40), [627, 40], 0),
            ((40, 38), [627, 40], 1),  # the second run cut its bottom rows off
            ((38, 40), [627, 40], 1),
            ((40, 40), [641, 40], 1),
            ((40, 38), None, 0),  # without --area, over the part both show
        ]
        for heights, area, status in cases:
            with self.subTest(heights=heights, area=area):
                got, _, text = self.compare(["a"], ["a"], None, area=area, heights=heights)
                self.assertEqual(got, status, text)


class WhiteExtent(unittest.TestCase):
    """The client area's size on a compositor's screen, from its white margins."""

    def test_cases(self):
        cases = [
            # client width and height on the screen, the size measured (cut to the layout)
            ((633, 450), (633, 450)),
            ((333, 477), (333, 477)),
            ((700, 560), (640, 500)),
        ]
        for (width, height), expected in cases:
            with self.subTest(width=width, height=height):
                screen_w, screen_h, left, top = 760, 620, 30, 40
                data = bytearray(bytes((90, 90, 90)) * (screen_w * screen_h))
                for y in range(top, top + height):
                    start = 3 * (y * screen_w + left)
                    data[start:start + 3 * width] = b"\xff" * (3 * width)
                picture = pc.Picture(screen_w, screen_h, bytes(data))
                self.assertEqual(pc.white_extent(picture, left, top), expected)


class StepsCheck(unittest.TestCase):
    script = os.path.join(HERE, "scenario.sh")

    def check(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".steps", delete=False) as f:
            f.write(text)
        try:
            run = subprocess.run(["bash", self.script, "--check", f.name],
                                 capture_output=True, text=True, timeout=30)
        finally:
            os.unlink(f.name)
        return run.returncode, run.stderr

    def test_shipped_scenarios_pass(self):
        files = []
        for folder in (os.path.join(HERE, "scenarios"), os.path.join(HERE, "languages"),
                       os.path.join(HERE, "..", "ui", "e2e")):
            files += sorted(os.path.join(folder, n) for n in os.listdir(folder)
                            if n.endswith(".steps"))
        self.assertTrue(files)
        run = subprocess.run(["bash", self.script, "--check", *files],
                             capture_output=True, text=True, timeout=30)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_every_step_kind_with_comments_and_blanks(self):
        status, err = self.check("# a comment\n\npress 1 2\nmove 3 4  # trailing\nrelease 3 4\n"
                                 "drag 1 2 3 4\nclick -5 6\nkey alt+o\nbox ok\ndialog ok\n"
                                 "dialog cancel\nshot name\ntitle 595\n")
        self.assertEqual(status, 0, err)

    def test_mistakes_are_refused_with_their_line(self):
        for bad in ["press 1", "move 1 2 3", "drag 1 2 3", "click a b", "key", "key a b",
                    "box cancel", "dialog", "dialog close", "shot", "shot a b", "wait 3", "Press 1 2",
                    "title", "title a", "title 1 2"]:
            with self.subTest(bad=bad):
                status, err = self.check(f"shot first\n{bad}\n")
                self.assertEqual(status, 1)
                self.assertIn(":2: ", err)

    def test_player_options_are_checked_before_anything_runs(self):
        # Each case: the options before a steps file, an output folder and a program that
        # must not be started. A known layout gets as far as the missing display.
        for options, status, says in [(["--layout"], 2, "usage"),
                                      (["--layout", "xx"], 2, "usage"),
                                      (["--layout", "fr", "--window-shots"], 1, "DISPLAY")]:
            with self.subTest(options=options), tempfile.TemporaryDirectory() as out:
                env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
                run = subprocess.run(["bash", self.script, *options, "x.steps", out, "false"],
                                     capture_output=True, text=True, timeout=30, env=env)
                self.assertEqual(run.returncode, status, run.stderr)
                self.assertIn(says, run.stderr)

    def test_a_file_without_steps_is_refused(self):
        status, err = self.check("# nothing\n\n")
        self.assertEqual(status, 1)
        self.assertIn("has no steps", err)


if __name__ == "__main__":
    unittest.main(verbosity=2)
