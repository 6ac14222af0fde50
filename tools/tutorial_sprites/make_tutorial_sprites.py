#!/usr/bin/env python3
"""Writes the tutorial hint's pictures, assets/UI/Tutorial/Circle.png and Finger.png.

Circle: a white ring with soft edges that the hint grows around the tile to tap.
Finger: a dark pointing finger over a rounded hand with a white rim, its tip at the top
centre of the picture (the display places the finger's pivot, its top centre, on the
tile); dark so that it does not wash out on the pale tiles. The circle is white so that
the display tints it; the same bytes on every run. Run it again only to
change the pictures:

    python3 tools/tutorial_sprites/make_tutorial_sprites.py
"""

import math
import pathlib
import struct
import zlib

SIZE = 128


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw.extend((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += chunk(b"IEND", b"")
    path.write_bytes(data)


def coverage(distance):
    """Alpha of a pixel whose centre lies `distance` inside a shape's edge (negative outside)."""
    return max(0.0, min(1.0, distance + 0.5))


def circle_pixels():
    centre = SIZE / 2.0
    outer = SIZE / 2.0 - 2.0
    inner = outer - 10.0
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            d = math.hypot(x + 0.5 - centre, y + 0.5 - centre)
            alpha = min(coverage(outer - d), coverage(d - inner))
            row.append((255, 255, 255, int(round(alpha * 255))))
        rows.append(row)
    return rows


def capsule_distance(px, py, ax, ay, bx, by, radius):
    """How far (px, py) lies inside a capsule from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return radius - math.hypot(px - (ax + t * dx), py - (ay + t * dy))


FINGER_INK = (0x2E, 0x3A, 0x4F)
FINGER_RIM = 4.0


def finger_pixels():
    centre = SIZE / 2.0
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            finger = capsule_distance(px, py, centre, 14.0, centre, 80.0, 12.0)
            hand = capsule_distance(px, py, centre - 14.0, 88.0, centre + 14.0, 88.0, 26.0)
            inside = max(finger, hand)
            alpha = coverage(inside)
            # A dark hand (the cabin glass's navy) with a white rim four pixels wide, so
            # that it stands out on the pale tiles and on the dark road alike.
            ink = coverage(inside - FINGER_RIM)
            row.append(tuple(int(round(rim + (dark - rim) * ink)) for rim, dark in
                             zip((255, 255, 255), FINGER_INK)) + (int(round(alpha * 255)),))
        rows.append(row)
    return rows


def main():
    folder = pathlib.Path(__file__).resolve().parents[2] / "assets" / "UI" / "Tutorial"
    folder.mkdir(parents=True, exist_ok=True)
    write_png(folder / "Circle.png", SIZE, SIZE, circle_pixels())
    write_png(folder / "Finger.png", SIZE, SIZE, finger_pixels())


if __name__ == "__main__":
    main()
