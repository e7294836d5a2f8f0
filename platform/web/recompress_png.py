#!/usr/bin/python3
"""Writes a PNG again for the network: the pictures under res/ hold stored (uncompressed)
blocks so that their bytes never depend on a zlib version, which is fine for a package but not
for what a page sends. An 8-bit RGB or RGBA picture of at most 256 colours (every icon of the
game) becomes a palette picture with the same pixels, deflated at zlib's best level; any other
keeps its pixels' format and has them deflated again. The written picture is read back and
compared with the first, pixel for pixel, before it is kept.
    recompress_png.py IN OUT"""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def unfilter(kind, line, previous, bpp):
    """Undoes one row's filter in place (the five filters of the format)."""
    for i in range(len(line)):
        left = line[i - bpp] if i >= bpp else 0
        up = previous[i]
        if kind == 1:
            line[i] = (line[i] + left) & 0xFF
        elif kind == 2:
            line[i] = (line[i] + up) & 0xFF
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            corner = previous[i - bpp] if i >= bpp else 0
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            predicted = left if pa <= pb and pa <= pc else up if pb <= pc else corner
            line[i] = (line[i] + predicted) & 0xFF
        else:
            raise ValueError(f"unknown row filter {kind}")


def decode(data):
    """(width, height, RGBA pixels as a list of 4-byte tuples) of an 8-bit RGB, RGBA or
    palette PNG (palette also at 1, 2 or 4 bits) that is not interlaced; None for others."""
    header = palette = None
    alphas = b""
    image = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alphas = body
        elif kind == b"IDAT":
            image += body
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4, 3: 1}.get(colour)
    if interlace or channels is None or (colour != 3 and depth != 8):
        return None
    bits = depth * channels
    stride = (width * bits + 7) // 8
    raw = zlib.decompress(image)
    previous = bytearray(stride)
    pixels = []
    for y in range(height):
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if raw[y * (stride + 1)]:
            unfilter(raw[y * (stride + 1)], line, previous, max(1, bits // 8))
        previous = line
        if colour == 3:
            for x in range(width):
                bit = x * depth
                index = (line[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
                alpha = alphas[index] if index < len(alphas) else 255
                pixels.append(tuple(palette[3 * index:3 * index + 3]) + (alpha,))
        elif colour == 2:
            pixels.extend(tuple(line[i:i + 3]) + (255,) for i in range(0, stride, 3))
        else:
            pixels.extend(tuple(line[i:i + 4]) for i in range(0, stride, 4))
    return width, height, pixels


def palette_chunks(width, height, pixels):
    """The IHDR chunk and the PLTE, tRNS and IDAT chunks of the pixels as a palette picture,
    or None for more than 256 colours. The colours that are not opaque come first, so that
    tRNS ends at the last of them; each row is left unfiltered, which suits indices best."""
    colours = sorted(set(pixels), key=lambda c: (c[3] == 255, c))
    if len(colours) > 256:
        return None
    depth = next(d for d in (1, 2, 4, 8) if len(colours) <= 1 << d)
    index = {c: i for i, c in enumerate(colours)}
    per_byte = 8 // depth
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        row = [index[c] for c in pixels[y * width:(y + 1) * width]]
        for x in range(0, width, per_byte):
            byte = 0
            for k, value in enumerate(row[x:x + per_byte]):
                byte |= value << (8 - depth * (k + 1))
            rows.append(byte)
    alphas = bytes(c[3] for c in colours if c[3] != 255)
    header = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, 3, 0, 0, 0))
    pixel_chunks = chunk(b"PLTE", b"".join(bytes(c[:3]) for c in colours))
    if alphas:
        pixel_chunks += chunk(b"tRNS", alphas)
    return header, pixel_chunks + chunk(b"IDAT", zlib.compress(bytes(rows), 9))


# Chunks whose content depends on the colour type, which a palette picture leaves out.
COLOUR_TYPE_CHUNKS = (b"PLTE", b"tRNS", b"bKGD", b"hIST", b"sBIT")


def recompressed(data, picture):
    """The picture written again, `picture` its decoded pixels (None when decode reads no such
    picture): as a palette picture where it has few enough colours, else with its image data
    deflated again. Its other chunks are kept, in order; in a palette picture those before the
    image data come before the palette, where the format wants those that describe colour."""
    palette = palette_chunks(*picture) if picture else None
    if palette is None:
        image = zlib.decompress(b"".join(body for kind, body in chunks(data) if kind == b"IDAT"))
        header, pixel_chunks, dropped = None, chunk(b"IDAT", zlib.compress(image, 9)), ()
    else:
        header, pixel_chunks = palette
        dropped = COLOUR_TYPE_CHUNKS
    out = [SIGNATURE]
    for kind, body in chunks(data):
        if kind == b"IHDR" and header is not None:
            out.append(header)
        elif kind == b"IDAT":
            if pixel_chunks is not None:
                out.append(pixel_chunks)
                pixel_chunks = None
        elif kind not in dropped:
            out.append(chunk(kind, body))
    return b"".join(out)


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, "rb") as f:
        data = f.read()
    if data[:8] != SIGNATURE:
        sys.exit(f"{source}: not a PNG")
    picture = decode(data)
    result = recompressed(data, picture)
    if decode(result) != picture:
        sys.exit(f"{source}: the written picture's pixels differ from the picture's")
    with open(target, "wb") as f:
        f.write(result)


if __name__ == "__main__":
    main()
