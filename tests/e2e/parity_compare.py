#!/usr/bin/env python3
"""Screenshot tools for the Wine run: finds the game's client area in a screenshot of the
whole screen, and compares the client areas of the Windows and the Linux build pixel for
pixel, step by step, writing the cut pictures and a difference picture for every step.
Reads binary PPM (what `import ... ppm:` writes) and writes PNG; standard library only."""

import argparse
import os
import struct
import sys
import zlib

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)

# The push button paints its own face with the platform's look; it is left out.
BUTTON = (555, 0, 625, 40)
# The layout that the back buffer holds; a client area may show less of it.
LAYOUT_W, LAYOUT_H = 640, 500
# A player's board row in client coordinates, as the first frame draws it.
ROW_LEFT, ROW_TOP = 60, 50


class Picture:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def cut(self, left, top, width, height):
        rows = []
        for y in range(top, top + height):
            i = 3 * (y * self.width + left)
            rows.append(self.data[i:i + 3 * width])
        return Picture(width, height, b"".join(rows))


def read_ppm(path):
    with open(path, "rb") as f:
        raw = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while raw[pos:pos + 1].isspace():
            pos += 1
        if raw[pos:pos + 1] == b"#":
            pos = raw.index(b"\n", pos) + 1
            continue
        end = pos
        while not raw[end:end + 1].isspace():
            end += 1
        fields.append(raw[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    data = raw[pos + 1:pos + 1 + 3 * width * height]
    if len(data) != 3 * width * height:
        sys.exit(f"{path}: truncated")
    return Picture(width, height, data)


def write_png(path, picture):
    rows = b"".join(
        b"\x00" + picture.data[3 * y * picture.width:3 * (y + 1) * picture.width]
        for y in range(picture.height))

    def chunk(kind, body):
        crc = zlib.crc32(kind + body) & 0xFFFFFFFF
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)

    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def row_matches(pic, left, top):
    """True if an empty board row's left end, as the first frame draws it, starts at
    (left, top): white left edge one pixel longer than the row, white top edge up to the
    black-and-white divider 200 pixels on, and grey body before the first hole."""
    if left + 262 > pic.width or top + 41 > pic.height:
        return False
    if any(pic.at(left, top + j) != WHITE for j in range(41)):
        return False
    if any(pic.at(left + i, top) != WHITE for i in range(200)):
        return False
    if any(pic.at(left + 200, top + j) != BLACK or pic.at(left + 201, top + j) != WHITE
           for j in range(40)):
        return False
    return all(pic.at(left + i, top + j) == GREY for i in range(1, 14) for j in range(1, 39))


def locate(pic, wx, wy, ww, wh):
    """The client origin on the screen: where player's rows 0 and 1 stand at (60, 50) and
    (60, 90) of the client area. The topmost, then leftmost, match inside the window wins."""
    run = bytes(WHITE) * 200 + bytes(BLACK) + bytes(WHITE)
    x_end = min(wx + ww, pic.width)
    for y in range(max(wy, 0), min(wy + wh, pic.height)):
        base = 3 * y * pic.width
        start = base + 3 * max(wx, 0)
        line_end = base + 3 * x_end
        while True:
            i = pic.data.find(run, start, line_end)
            if i < 0:
                break
            if (i - base) % 3 == 0:
                x = (i - base) // 3
                if row_matches(pic, x, y) and row_matches(pic, x, y + 40):
                    return x - ROW_LEFT, y - ROW_TOP
            start = i + 1
    return None


def cmd_locate(args):
    pic = read_ppm(args.shot)
    found = locate(pic, args.x, args.y, args.width, args.height)
    if found is None:
        sys.exit(f"{args.shot}: no board row found inside the window "
                 f"{args.width}x{args.height}+{args.x}+{args.y}")
    ox, oy = found
    # The frame is as wide at the bottom and on the right as on the left.
    border = ox - args.x
    width = args.x + args.width - border - ox
    height = args.y + args.height - border - oy
    print(ox, oy, width, height)


def read_client(side_dir):
    with open(os.path.join(side_dir, "client.txt")) as f:
        return [int(v) for v in f.read().split()]


def in_button(x, y):
    return BUTTON[0] <= x < BUTTON[2] and BUTTON[1] <= y < BUTTON[3]


def difference_picture(a, b):
    """Differing pixels red, the button's face light blue, equal pixels a pale copy of a."""
    out = bytearray(len(a.data))
    for y in range(a.height):
        for x in range(a.width):
            i = 3 * (y * a.width + x)
            if in_button(x, y):
                out[i:i + 3] = b"\xc0\xd8\xff"
            elif a.data[i:i + 3] != b.data[i:i + 3]:
                out[i:i + 3] = b"\xff\x00\x00"
            else:
                out[i:i + 3] = bytes(191 + p // 4 for p in a.data[i:i + 3])
    return Picture(a.width, a.height, bytes(out))


def compare_step(step, cut_a, cut_b, names, out_dir, shown):
    """Counts the differing pixels outside the button, prints the first ones and writes the
    difference picture when there are any."""
    diffs = []
    for y in range(cut_a.height):
        i = 3 * y * cut_a.width
        line_a = cut_a.data[i:i + 3 * cut_a.width]
        line_b = cut_b.data[i:i + 3 * cut_a.width]
        if line_a == line_b:
            continue
        for x in range(cut_a.width):
            if line_a[3 * x:3 * x + 3] != line_b[3 * x:3 * x + 3] and not in_button(x, y):
                diffs.append((x, y))
    if not diffs:
        print(f"{step}: identical ({cut_a.width} x {cut_a.height}, button face left out)")
        return 0
    xs = [x for x, _ in diffs]
    ys = [y for _, y in diffs]
    print(f"{step}: {len(diffs)} differing pixels in x {min(xs)}..{max(xs)}, "
          f"y {min(ys)}..{max(ys)}; first ones (client x, y):")
    for x, y in diffs[:shown]:
        print(f"  ({x}, {y}) {names[0]} RGB{cut_a.at(x, y)} {names[1]} RGB{cut_b.at(x, y)}")
    path = os.path.join(out_dir, f"{step}-diff.png")
    write_png(path, difference_picture(cut_a, cut_b))
    print(f"  difference picture: {path}")
    return len(diffs)


def read_client_or_none(side_dir):
    path = os.path.join(side_dir, "client.txt")
    return read_client(side_dir) if os.path.exists(path) else None


def compare_sides(sides, steps, out_dir, shown=10):
    """Compares two sides' shots step by step, over the part of the layout both show, and
    returns the number of differing pixels outside the button. A side's client.txt says where
    the client area stands in its screenshots; a side without one has shots that are the
    client area itself (the browser's canvas, the headless player's frames). Two such shots of
    different sizes are a difference in themselves (one window narrower than the other)."""
    names = [os.path.basename(os.path.normpath(d)) for d in sides]
    clients = [read_client_or_none(d) for d in sides]
    total = 0
    for step in steps:
        pics = [read_ppm(os.path.join(side, "shots", f"{step}.ppm")) for side in sides]
        sizes = [(c[2], c[3]) if c else (p.width, p.height) for c, p in zip(clients, pics)]
        if clients[0] is None and clients[1] is None and sizes[0] != sizes[1]:
            print(f"{step}: client areas differ in size: {names[0]} {sizes[0][0]} x "
                  f"{sizes[0][1]}, {names[1]} {sizes[1][0]} x {sizes[1][1]}")
            total += 1
        width = min(LAYOUT_W, sizes[0][0], sizes[1][0])
        height = min(LAYOUT_H, sizes[0][1], sizes[1][1])
        cuts = []
        for pic, name, client in zip(pics, names, clients):
            ox, oy = (client[0], client[1]) if client else (0, 0)
            cut = pic.cut(ox, oy, width, height)
            write_png(os.path.join(out_dir, f"{step}-{name}.png"), cut)
            cuts.append(cut)
        total += compare_step(step, cuts[0], cuts[1], names, out_dir, shown)
    return total


def cmd_compare(args):
    sides = [args.first, args.second]
    names = [os.path.basename(os.path.normpath(d)) for d in sides]
    print(f"comparing {names[0]} and {names[1]}")
    total = compare_sides(sides, args.steps, args.out, args.shown)
    print(f"parity: {total} differing pixels outside the button in {len(args.steps)} steps")
    return 1 if total else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    sub = parser.add_subparsers(dest="command", required=True)
    loc = sub.add_parser("locate", help="print the client area: left top width height")
    loc.add_argument("shot")
    for field in ("x", "y", "width", "height"):
        loc.add_argument(field, type=int, help=f"window {field} on the screen")
    cmp = sub.add_parser("compare", help="compare two sides' client areas at each step")
    cmp.add_argument("--out", required=True, help="directory for the cut and difference pictures")
    cmp.add_argument("--shown", type=int, default=12, help="differing pixels to print per step")
    cmp.add_argument("first", help="side directory with client.txt and shots/")
    cmp.add_argument("second")
    cmp.add_argument("steps", nargs="+")
    args = parser.parse_args()
    if args.command == "locate":
        cmd_locate(args)
        return 0
    return cmd_compare(args)


if __name__ == "__main__":
    sys.exit(main())
