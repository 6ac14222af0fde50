#!/usr/bin/env python3
"""Writes the stars' dissolve noise, assets/Textures/Dissolve/DissolveNoise.png.

A 64 x 64 grey picture of smooth value noise that tiles, the same bytes on every run:
the dissolve shader hides a star's pixels where the noise lies below the threshold, so
the star crumbles in soft blotches rather than all at once. Run it again only to change
the picture:

    python3 tools/dissolve_noise/make_dissolve_noise.py
"""

import pathlib
import struct
import zlib

SIZE = 64
# Lattice cells per side for each octave, and how much each octave weighs.
OCTAVES = ((4, 0.6), (8, 0.3), (16, 0.1))


def lattice(x, y, cells, octave):
    """A fixed pseudo-random value in 0..1 for a lattice point; wraps so the picture tiles."""
    x %= cells
    y %= cells
    h = (x * 374761393 + y * 668265263 + octave * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 0xFFFF


def smooth(t):
    return t * t * (3.0 - 2.0 * t)


def value_noise(px, py, cells, octave):
    fx = px * cells / SIZE
    fy = py * cells / SIZE
    x0, y0 = int(fx), int(fy)
    tx, ty = smooth(fx - x0), smooth(fy - y0)
    top = lattice(x0, y0, cells, octave) * (1 - tx) + lattice(x0 + 1, y0, cells, octave) * tx
    bottom = (lattice(x0, y0 + 1, cells, octave) * (1 - tx)
              + lattice(x0 + 1, y0 + 1, cells, octave) * tx)
    return top * (1 - ty) + bottom * ty


def pixels():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # PNG filter type: none
        for px in range(SIZE):
            value = sum(weight * value_noise(px + 0.5, py + 0.5, cells, octave)
                        for octave, (cells, weight) in enumerate(OCTAVES))
            row.append(max(0, min(255, round(value * 255))))
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(raw):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 0, 0, 0, 0)  # 8-bit grey
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    out = root / "assets" / "Textures" / "Dissolve" / "DissolveNoise.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(png(pixels()))
    print(out)


if __name__ == "__main__":
    main()
