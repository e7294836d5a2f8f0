#!/usr/bin/python3
"""Prints the characters the page's font must draw, for fontTools' --unicodes: every printable
ASCII character, and of the other characters the font may keep (ALLOWED, in the same form)
each one that a text of the given files holds: the resource scripts (UTF-8), the C++ sources
whose strings the program shows (code page 1252 escapes such as \\xE9), the page's scripts
(\\u2713) and its HTML (&hellip;). A character that no text holds gets no glyph.
    font_characters.py ALLOWED FILE..."""

import html
import re
import sys


def ranges(text):
    """The code points of a --unicodes list such as U+0020-007E,U+2713."""
    points = set()
    for part in text.split(","):
        first, _, last = part.strip().removeprefix("U+").partition("-")
        points.update(range(int(first, 16), int(last or first, 16) + 1))
    return points


def characters(path):
    with open(path, encoding="utf-8") as source:
        text = source.read()
    found = set(text)
    for escape in re.findall(r"\\x([0-9A-Fa-f]{2})", text):
        found.update(bytes([int(escape, 16)]).decode("cp1252", errors="ignore"))
    for escape in re.findall(r"\\u([0-9A-Fa-f]{4})", text):
        found.add(chr(int(escape, 16)))
    for entity in re.findall(r"&#?\w+;", text):
        found.update(html.unescape(entity))
    return {ord(c) for c in found}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    allowed = ranges(sys.argv[1])
    wanted = set(range(0x20, 0x7F))
    for path in sys.argv[2:]:
        wanted |= characters(path) & allowed
    print(",".join(f"U+{point:04X}" for point in sorted(wanted)))


if __name__ == "__main__":
    main()
