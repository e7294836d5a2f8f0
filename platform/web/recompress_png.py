#!/usr/bin/python3
"""Writes a PNG again with its image data deflated at zlib's best level: the pictures under
res/ hold stored (uncompressed) blocks so that their bytes never depend on a zlib version,
which is fine for a package but not for what a page sends over the network.
    recompress_png.py IN OUT"""

import struct
import sys
import zlib


def chunks(data):
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{source}: not a PNG")
    image = b"".join(body for kind, body in chunks(data) if kind == b"IDAT")
    out = [data[:8]]
    for kind, body in chunks(data):
        if kind == b"IDAT":
            if image is not None:
                out.append(chunk(b"IDAT", zlib.compress(zlib.decompress(image), 9)))
                image = None
        else:
            out.append(chunk(kind, body))
    with open(target, "wb") as f:
        f.write(b"".join(out))


if __name__ == "__main__":
    main()
