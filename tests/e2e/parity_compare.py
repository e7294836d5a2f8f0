#!/usr/bin/env python3
"""Screenshot tools for the scenario runs: finds the game's client area in a screenshot of the
game's window, and compares the shots that two runs of a scenario wrote (client areas, one
PNG per shot) pixel for pixel, writing a difference picture for every shot that differs.
Reads binary PPM (what `import ... ppm:` writes) and 8-bit RGB or RGBA PNG, writes PNG;
standard library only."""

import argparse
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "platform", "web"))
from recompress_png import unfilter  # noqa: E402  (the site's PNG tool: one row filter decoder)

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


def read_png(path):
    """An 8-bit, non-interlaced RGB or RGBA PNG (alpha dropped), as ImageMagick's PNG24 and
    browsers' screenshots write them."""
    with open(path, "rb") as f:
        raw = f.read()
    if raw[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, header, idat = 8, None, []
    while pos < len(raw):
        length, kind = struct.unpack(">I4s", raw[pos:pos + 8])
        body = raw[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit non-interlaced RGB or RGBA PNG is read")
    channels = 3 if color == 2 else 4
    stride = channels * width
    data = zlib.decompress(b"".join(idat))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = data[y * (stride + 1)]
        line = data[y * (stride + 1) + 1:(y + 1) * (stride + 1)]
        if kind:
            line = bytearray(line)
            try:
                unfilter(kind, line, previous, channels)
            except ValueError as error:
                sys.exit(f"{path}: {error}")
        rows.append(line)
        previous = line
    pixels = b"".join(rows)
    if channels == 4:
        pixels = b"".join(pixels[i:i + 3] for i in range(0, len(pixels), 4))
    return Picture(width, height, pixels)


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
    if args.screen:
        width, height = white_extent(pic, ox, oy)
    else:
        # The frame is as wide at the bottom and on the right as on the left.
        border = ox - args.x
        width = args.x + args.width - border - ox
        height = args.y + args.height - border - oy
    print(ox, oy, width, height)


def white_extent(pic, ox, oy):
    """The client area's size in a first frame seen on a compositor's screen, where no frame
    of known width surrounds it: the white gap above the player's rows runs to its right
    edge, the white margin left of the palette to its bottom (both cut to the layout)."""
    width = 0
    while width < LAYOUT_W and ox + width < pic.width and \
            pic.at(ox + width, oy + ROW_TOP - 5) == WHITE:
        width += 1
    height = ROW_TOP
    while height < LAYOUT_H and oy + height < pic.height and pic.at(ox + 5, oy + height) == WHITE:
        height += 1
    return width, height


def read_shots(side_dir):
    with open(os.path.join(side_dir, "shots.txt")) as f:
        return [line.strip() for line in f if line.strip()]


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


def compare_shot(name, cut_a, cut_b, names, out_dir, shown):
    """Counts the differing pixels outside the button, prints the first ones and writes both
    pictures and the difference picture when there are any."""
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
        return 0
    xs = [x for x, _ in diffs]
    ys = [y for _, y in diffs]
    print(f"{name}: {len(diffs)} differing pixels in x {min(xs)}..{max(xs)}, "
          f"y {min(ys)}..{max(ys)}; first ones (client x, y):")
    for x, y in diffs[:shown]:
        print(f"  ({x}, {y}) {names[0]} RGB{cut_a.at(x, y)} {names[1]} RGB{cut_b.at(x, y)}")
    for side, cut in zip(names, (cut_a, cut_b)):
        write_png(os.path.join(out_dir, f"{name}-{side}.png"), cut)
    path = os.path.join(out_dir, f"{name}-diff.png")
    write_png(path, difference_picture(cut_a, cut_b))
    print(f"  pictures: {name}-{names[0]}.png, {name}-{names[1]}.png, {name}-diff.png in {out_dir}")
    return len(diffs)


def cmd_compare(args):
    """Both runs must have taken the same shots in the same order, or at least the ones
    named; each pair is compared over the part of the layout that both show, which with
    --area must be at least that whole client area in both (a window that shows less of its
    client area than the program was given fails)."""
    sides = [args.first, args.second]
    names = [os.path.basename(os.path.normpath(d)) for d in sides]
    if names[0] == names[1]:
        names = ["first", "second"]
    shots = [read_shots(d) for d in sides]
    wanted = args.shots or shots[0]
    if not args.shots and shots[0] != shots[1]:
        k = next(i for i, pair in enumerate(zip(shots[0] + [None], shots[1] + [None]))
                 if pair[0] != pair[1])
        at = [taken[k] if k < len(taken) else "none" for taken in shots]
        print(f"the runs took different shots: {names[0]} {len(shots[0])}, {names[1]} "
              f"{len(shots[1])}; shot {k + 1} is {at[0]} in {names[0]}, {at[1]} in {names[1]}")
        return 1
    for name, taken in zip(names, shots):
        missing = [shot for shot in wanted if shot not in taken]
        if missing:
            print(f"{name} took no shot {', '.join(missing)}")
            return 1
    os.makedirs(args.out, exist_ok=True)
    total, differing, sizes = 0, 0, set()
    for name in wanted:
        pics = [read_png(os.path.join(d, "shots", f"{name}.png")) for d in sides]
        if args.area:
            small = [f"{side} {p.width} x {p.height}" for side, p in zip(names, pics)
                     if p.width < args.area[0] or p.height < args.area[1]]
            if small:
                print(f"{name}: less than the client area {args.area[0]} x {args.area[1]} "
                      f"shown: {', '.join(small)}")
                return 1
        width = min(LAYOUT_W, pics[0].width, pics[1].width)
        height = min(LAYOUT_H, pics[0].height, pics[1].height)
        sizes.add((width, height))
        cuts = [p.cut(0, 0, width, height) for p in pics]
        count = compare_shot(name, cuts[0], cuts[1], names, args.out, args.shown)
        total += count
        differing += 1 if count else 0
    shown = ", ".join(f"{w} x {h}" for w, h in sorted(sizes))
    print(f"parity: {len(wanted)} shots compared ({shown} pixels, the button's face left "
          f"out), {differing} differ, {total} differing pixels in all")
    return 1 if total else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    sub = parser.add_subparsers(dest="command", required=True)
    loc = sub.add_parser("locate", help="print the client area: left top width height")
    loc.add_argument("shot")
    for field in ("x", "y", "width", "height"):
        loc.add_argument(field, type=int, help=f"window {field} on the screen")
    loc.add_argument("--screen", action="store_true",
                     help="the window is a nested compositor's screen, not the game's frame")
    cmp = sub.add_parser("compare", help="compare the shots of two scenario runs")
    cmp.add_argument("--out", required=True, help="directory for the pictures of differing shots")
    cmp.add_argument("--shown", type=int, default=12, help="differing pixels to print per shot")
    cmp.add_argument("--area", type=int, nargs=2, metavar=("WIDTH", "HEIGHT"),
                     help="the client area every shot of both runs must show whole")
    cmp.add_argument("first", help="a run's directory, with shots.txt and shots/")
    cmp.add_argument("second")
    cmp.add_argument("shots", nargs="*", help="the shots to compare (all unless given)")
    args = parser.parse_args()
    if args.command == "locate":
        cmd_locate(args)
        return 0
    return cmd_compare(args)


if __name__ == "__main__":
    sys.exit(main())
