#!/usr/bin/env python3
"""Pictures for the end-to-end and golden tests, with nothing but the standard
library: X window dumps (xwd) to PNG, PNG reading and writing, and the
comparison of two pictures within a tolerance.

    pictures.py xwd2png DUMP.xwd OUT.png
    pictures.py compare GOT.png WANT.png [--channel N] [--share S] [--region X,Y,W,H]

compare fails (exit 1) when more than the share S (default 0.01) of the
pixels differ by more than N (default 24 of 255) in some channel, or the
sizes differ. With --region only that rectangle (pixels from the upper left)
is compared: for a picture whose point is a small part of it."""

import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, _, _, depth, width, height = header[:6]
    byte_order = header[7]
    bits_per_pixel = header[11]
    bytes_per_line = header[12]
    red_mask, green_mask, blue_mask = header[14], header[15], header[16]
    colors = header[19]
    if bits_per_pixel != 32:
        raise SystemExit(f"{path}: {bits_per_pixel} bits a pixel, only 32 are read")
    start = header_size + colors * 12
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        values = struct.unpack(f"{order}{width}I", line)
        row = bytearray(width * 3)
        for x, v in enumerate(values):
            row[x * 3] = (v & red_mask) >> rs
            row[x * 3 + 1] = (v & green_mask) >> gs
            row[x * 3 + 2] = (v & blue_mask) >> bs
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, bit_depth, color_type = struct.unpack(">IIBB", body[:10])
            if bit_depth != 8 or color_type not in (2, 6):
                raise SystemExit(f"{path}: only 8-bit RGB or RGBA pictures are read")
            channels = 3 if color_type == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 255
        previous = line
        if channels == 4:
            line = bytearray(b for j, b in enumerate(line) if j % 4 != 3)
        rows.append(bytes(line))
    return width, height, rows


def compare(got_path, want_path, channel=24, share=0.01, region=None):
    gw, gh, got = read_png(got_path)
    ww, wh, want = read_png(want_path)
    if (gw, gh) != (ww, wh):
        return False, f"size {gw}x{gh}, expected {ww}x{wh}"
    if region is not None:
        x, y, w, h = region
        if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > gw or y + h > gh:
            return False, f"region {x},{y},{w},{h} is not inside {gw}x{gh}"
        got = [row[x * 3:(x + w) * 3] for row in got[y:y + h]]
        want = [row[x * 3:(x + w) * 3] for row in want[y:y + h]]
        gw, gh = w, h
    off = 0
    for a, b in zip(got, want):
        for i in range(0, len(a), 3):
            if (abs(a[i] - b[i]) > channel or abs(a[i + 1] - b[i + 1]) > channel or
                    abs(a[i + 2] - b[i + 2]) > channel):
                off += 1
    fraction = off / float(gw * gh)
    return fraction <= share, f"{fraction * 100:.2f} % of the pixels differ by more than {channel}"


def main(argv):
    if len(argv) >= 3 and argv[0] == "xwd2png":
        width, height, rows = read_xwd(argv[1])
        write_png(argv[2], width, height, rows)
        return 0
    if len(argv) >= 3 and argv[0] == "compare":
        channel, share, region = 24, 0.01, None
        rest = argv[3:]
        while rest:
            if rest[0] == "--channel":
                channel = int(rest[1])
            elif rest[0] == "--share":
                share = float(rest[1])
            elif rest[0] == "--region":
                region = tuple(int(v) for v in rest[1].split(","))
                if len(region) != 4:
                    raise SystemExit("--region takes X,Y,W,H")
            rest = rest[2:]
        ok, why = compare(argv[1], argv[2], channel, share, region)
        where = f" (in {','.join(str(v) for v in region)})" if region else ""
        print(f"{argv[1]}{where}: {why}")
        return 0 if ok else 1
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
