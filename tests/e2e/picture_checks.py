#!/usr/bin/env python3
"""What a player must see in the golden pictures, said in numbers: checks by region of
the pictures golden_test.sh draws at 270 x 480 (a 9:16 screen), with nothing but the
standard library.

    picture_checks.py DIR

reads DIR/look_board.png, look_low.png, star_turning.png, car_braking.png and
car_hazard.png and fails (exit 1, one line a fault) unless:

- stars read as stars: at least three blobs whose lit faces show the display's star
  colour (#FFEB04), each at least 7 % of the screen wide (a tile is about 18 %), at high and low quality and
  while a star turns with its tile;
- a braking car's brake lights glow bright red (#FF2A2A), apart from its red body, and
  a car standing with its hazard lights on shows them (four lamps of a few pixels);
- no sky shows through the board where tiles stand side by side: across a line of five
  tiles, along a straight road over joined tiles and through a joined S-bend;
- low quality keeps the palette of high: the plain tile, the car's body and the star
  within a few steps of 255 of the same colours at high.

The board's places come from the level camera at rest on level 1 of
tests/e2e/look_levels/ (a tile 48 pixels wide, line 0 at the top)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402

STAR = (0xFF, 0xEB, 0x04)


class Picture:
    def __init__(self, path):
        self.path = path
        self.width, self.height, self.rows = pictures.read_png(path)
        self.channels = len(self.rows[0]) // self.width

    def at(self, x, y):
        row = self.rows[y]
        i = x * self.channels
        return row[i], row[i + 1], row[i + 2]

    def pixels(self, box=None):
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        for y in range(top, bottom):
            for x in range(left, right):
                yield x, y, self.at(x, y)


# Where the level camera at rest shows a point of the ground on a 270 x 480 screen: it
# looks along -z pitched 60 degrees down at (2.5, 0, 4.5), half the height 5 units high.
def screen_x(world_x):
    return 135.0 + (2.5 - world_x) * 48.0


def screen_y(world_z):
    return 240.0 + 48.0 * 0.8660254 * (world_z - 4.5)


def cells(first_column, last_column, first_line, last_line, inset=3):
    """The screen box over cells (column, line) from first to last, `inset` pixels in."""
    left = screen_x(last_column + 1.0)
    right = screen_x(first_column)
    top = screen_y(first_line)
    bottom = screen_y(last_line + 1.0)
    return (int(left) + inset, int(top) + inset, int(right) - inset, int(bottom) - inset)


def star_coloured(rgb):
    r, g, b = rgb
    return r >= 225 and g >= 185 and b <= 90


def brake_lit(rgb):
    r, g, b = rgb
    return r >= 235 and g <= 60 and b <= 70


def sky(rgb):
    r, g, b = rgb
    return b >= 190 and b > r + 20


def median(colours):
    colours = sorted(colours, key=sum)
    return colours[len(colours) // 2] if colours else None


def blobs(picture, keep):
    """The 8-connected groups of pixels that `keep` accepts, as lists of (x, y)."""
    seen = set()
    groups = []
    for x, y, rgb in picture.pixels():
        if (x, y) in seen or not keep(rgb):
            continue
        group, todo = [], [(x, y)]
        seen.add((x, y))
        while todo:
            px, py = todo.pop()
            group.append((px, py))
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    qx, qy = px + dx, py + dy
                    if (0 <= qx < picture.width and 0 <= qy < picture.height and
                            (qx, qy) not in seen and keep(picture.at(qx, qy))):
                        seen.add((qx, qy))
                        todo.append((qx, qy))
        groups.append(group)
    return groups


def check_stars(picture, faults):
    stars = [g for g in blobs(picture, star_coloured) if len(g) >= 20]
    wide = [g for g in stars if max(x for x, _ in g) - min(x for x, _ in g) + 1 >=
            0.07 * picture.width]
    if len(wide) < 3:
        widths = sorted(max(x for x, _ in g) - min(x for x, _ in g) + 1 for g in stars)
        faults.append(f"{picture.path}: {len(wide)} stars at least 7 % of the screen wide in "
                      f"the star colour, 3 wanted (widths {widths})")
        return
    # Flat shaded, half its faces turn from the sun: the colour is that of its lit half.
    lit = sorted((picture.at(x, y) for g in wide for x, y in g), key=sum)
    colour = lit[len(lit) * 3 // 4]
    if any(abs(c - s) > limit for c, s, limit in zip(colour, STAR, (12, 20, 40))):
        faults.append(f"{picture.path}: the stars' colour is #{bytes(colour).hex().upper()}, "
                      f"not the display's #FFEB04")


def check_brake_lights(picture, faults):
    lit = sum(1 for _, _, rgb in picture.pixels() if brake_lit(rgb))
    if lit < 6:
        faults.append(f"{picture.path}: {lit} pixels of glowing brake light, at least 6 wanted")


def check_hazard_lights(picture, faults):
    # The car stands alone on the board, its star long knocked away: what shows in the
    # hazard lights' yellow is its four lamps.
    lit = sum(1 for _, _, rgb in picture.pixels() if star_coloured(rgb))
    if lit < 16:
        faults.append(f"{picture.path}: {lit} pixels of lit hazard lights, at least 16 wanted")


def check_no_sky_in_board(picture, faults):
    regions = {
        "across line 1's five tiles": cells(0, 4, 1, 1),
        "along the straight road of lines 0 and 1": cells(2, 2, 0, 1, inset=6),
        "through the S-bend of lines 2 and 3": cells(2, 3, 2, 3),
    }
    for name, box in regions.items():
        seen = [(x, y) for x, y, rgb in picture.pixels(box) if sky(rgb)]
        if seen:
            faults.append(f"{picture.path}: {len(seen)} sky pixels {name} (box {box}), "
                          f"the first at {seen[0]}")


def check_palette_kept(low, high, faults):
    def reddest(picture):
        box = cells(2, 2, 0, 0, inset=0)
        return median([rgb for _, _, rgb in picture.pixels(box)
                       if rgb[0] > 150 and rgb[0] > rgb[1] + 90 and not brake_lit(rgb)])

    def inside(picture, box):
        return median([rgb for _, _, rgb in picture.pixels(box)])

    def stars(picture):
        return median([rgb for _, _, rgb in picture.pixels() if star_coloured(rgb)])

    things = {
        "the plain tile": lambda p: inside(p, cells(0, 0, 1, 1, inset=8)),
        "the car's body": reddest,
        "the stars": stars,
    }
    for name, colour_of in things.items():
        want, got = colour_of(high), colour_of(low)
        if want is None or got is None:
            faults.append(f"{low.path}: {name} is not found at both qualities")
        elif any(abs(a - b) > 14 for a, b in zip(want, got)):
            faults.append(f"{low.path}: {name} is #{bytes(got).hex().upper()} at low quality, "
                          f"#{bytes(want).hex().upper()} at high")


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = argv[1]
    shots = {name: Picture(os.path.join(folder, name + ".png"))
             for name in ("look_board", "look_low", "star_turning", "car_braking",
                          "car_hazard")}
    faults = []
    for name in ("look_board", "look_low", "star_turning"):
        check_stars(shots[name], faults)
    for name in ("look_board", "car_braking"):
        check_brake_lights(shots[name], faults)
    check_hazard_lights(shots["car_hazard"], faults)
    for name in ("look_board", "look_low"):
        check_no_sky_in_board(shots[name], faults)
    check_palette_kept(shots["look_low"], shots["look_board"], faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
