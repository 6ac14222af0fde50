#!/usr/bin/env python3
"""A person's session: the game's real window on an Xvfb display of its own, played with
real X pointer events (xdotool) the way a person plays level 1 - tap its photograph on the
level select screen, tap the two tiles that join its road, watch the car drive to the
level-complete panel - with a screenshot of the window (xwd) after each step, checked on
regions and colours for what it should show. At the end Escape goes back to the level
list and Escape again quits, and the stored progress must hold level 1 finished.

    person_session_test.py QUARTERTURN SCREEN_POINTS [--keep DIR]

QUARTERTURN is the game, SCREEN_POINTS the helper that tells where level 1's photograph
and tiles are on a window of this size. --keep DIR keeps the screenshots (as PNG) there;
on a failure they are kept anyway and the folder is named.

Exit 0 when the session went as it should, 1 when it did not, 77 (skipped) when the
level select screen has no photograph to tap."""

import json
import os
import secrets
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402

WIDTH, HEIGHT = 360, 640
SKIP = 77


class Failed(Exception):
    pass


class Display:
    """Xvfb on a display number it picks itself, with an xauth cookie."""

    def __init__(self, work):
        self.auth = os.path.join(work, "xauth")
        cookie = secrets.token_hex(16)
        open(self.auth, "wb").close()
        subprocess.run(["xauth", "-f", self.auth, "add", ":0", ".", cookie], check=True)
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "720x1280x24",
             "-auth", self.auth, "-nolisten", "tcp"],
            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise Failed("Xvfb did not start")
        self.name = ":" + number
        subprocess.run(["xauth", "-f", self.auth, "add", self.name, ".", cookie], check=True)

    def env(self):
        env = dict(os.environ)
        env.update(DISPLAY=self.name, XAUTHORITY=self.auth, ALSOFT_DRIVERS="null",
                   LP_NUM_THREADS="2")
        return env

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)


class Session:
    def __init__(self, game, points_tool, work, keep):
        self.work = work
        self.keep = keep
        self.display = Display(work)
        self.env = self.display.env()
        self.shots = 0
        points = subprocess.run([points_tool, str(WIDTH), str(HEIGHT)], env=self.env,
                                capture_output=True, text=True, timeout=60)
        if points.returncode != 0:
            raise Failed("the screen points could not be found: " + points.stderr)
        self.points = json.loads(points.stdout)
        self.data = os.path.join(work, "data")
        self.log = open(os.path.join(work, "game.log"), "w")
        self.game = subprocess.Popen(
            [game, "--window", f"{WIDTH}x{HEIGHT}", "--data-dir", self.data],
            env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        self.window = self.find_window()

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=10)

    def find_window(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self.game.poll() is not None:
                raise Failed(f"the game quit with {self.game.returncode} before its window")
            found = self.xdotool("search", "--onlyvisible", "--name", "^Quarter Turn$")
            if found.returncode == 0 and found.stdout.split():
                return found.stdout.split()[0]
            time.sleep(0.1)
        raise Failed("no window named Quarter Turn appeared")

    def screenshot(self, step):
        """The window's pixels now, as (width, height, rows of RGB bytes); kept as PNG."""
        self.shots += 1
        dump = os.path.join(self.work, "shot.xwd")
        subprocess.run(["xwd", "-silent", "-id", self.window, "-out", dump], env=self.env,
                       check=True, timeout=10)
        width, height, rows = pictures.read_xwd(dump)
        pictures.write_png(os.path.join(self.keep, f"{self.shots:02d}-{step}.png"), width,
                           height, rows)
        return width, height, rows

    def wait_for(self, step, check, seconds):
        """Screenshots until `check` passes on one; the last reason otherwise."""
        deadline = time.monotonic() + seconds
        why = "no screenshot"
        while time.monotonic() < deadline:
            if self.game.poll() is not None:
                raise Failed(f"{step}: the game quit with {self.game.returncode}")
            picture = self.screenshot(step)
            why = check(picture)
            if why is None:
                return picture
            time.sleep(0.25)
        raise Failed(f"{step}: {why}")

    def tap(self, point):
        x, y = round(point[0]), round(point[1])
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))
        time.sleep(0.1)
        self.xdotool("mousedown", "1")
        time.sleep(0.15)
        self.xdotool("mouseup", "1")

    def key(self, name):
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("key", name)

    def close(self):
        if self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        self.log.close()
        self.display.close()


# What the screenshots should show. Colours are mean RGB over a region given in shares of
# the window (left, top, right, bottom), so a pixel or two of drift does not matter.

def mean(picture, box):
    width, height, rows = picture
    left, top = int(box[0] * width), int(box[1] * height)
    right, bottom = max(left + 1, int(box[2] * width)), max(top + 1, int(box[3] * height))
    total = [0, 0, 0]
    count = 0
    for y in range(top, bottom, 2):
        row = rows[y]
        for x in range(left, right, 2):
            total[0] += row[x * 3]
            total[1] += row[x * 3 + 1]
            total[2] += row[x * 3 + 2]
            count += 1
    return [value / count for value in total]


def spread(picture, box):
    """How far the region's pixels lie from its mean: a flat fill has none."""
    width, height, rows = picture
    centre = mean(picture, box)
    left, top = int(box[0] * width), int(box[1] * height)
    right, bottom = int(box[2] * width), int(box[3] * height)
    total, count = 0.0, 0
    for y in range(top, bottom, 3):
        row = rows[y]
        for x in range(left, right, 3):
            total += sum(abs(row[x * 3 + i] - centre[i]) for i in range(3))
            count += 1
    return total / count


def distance(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    game, points_tool = argv[0], argv[1]
    keep = argv[argv.index("--keep") + 1] if "--keep" in argv else None
    work = tempfile.mkdtemp(prefix="person-session-")
    shots = keep or os.path.join(work, "shots")
    os.makedirs(shots, exist_ok=True)
    session = None
    started = time.monotonic()
    try:
        session = Session(game, points_tool, work, shots)
        result = play(session)
        print(f"person session: {result} in {time.monotonic() - started:.1f} s")
        return SKIP if result.startswith("skipped") else 0
    except (Failed, subprocess.SubprocessError, OSError) as failure:
        print(f"person session: FAILED: {failure}")
        if session is not None:
            session.log.flush()
            print("the game's output:\n" + open(os.path.join(work, "game.log")).read())
        kept = shots if keep else shutil.copytree(
            shots, tempfile.mkdtemp(prefix="person-session-shots-"), dirs_exist_ok=True)
        print(f"the screenshots are in {kept}")
        return 1
    finally:
        if session is not None:
            session.close()
        shutil.rmtree(work, ignore_errors=True)


# The level select screen's own colours: its background below the pages, near the
# first page's low colour (#F7A072 towards #FDE2B5).
SELECT_BACKGROUND = (245, 172, 129)
BOTTOM = (0.3, 0.86, 0.95, 0.97)
MIDDLE = (0.3, 0.4, 0.7, 0.6)
# The panel's card above its stars, left of the level's number.
CARD = (0.2, 0.25, 0.38, 0.37)


def level_select_shown(picture):
    """The level select screen: its background at the bottom, and a photograph
    (frame, picture, lock or stars) where level 1's should be."""
    bottom = mean(picture, BOTTOM)
    if distance(bottom, SELECT_BACKGROUND) > 45 or spread(picture, BOTTOM) > 45:
        return f"the bottom of the screen is {rounded(bottom)}, not the level select's background"
    photo = session_points["photo"]
    box = (photo[0] / WIDTH - 0.08, photo[1] / HEIGHT - 0.05,
           photo[0] / WIDTH + 0.08, photo[1] / HEIGHT + 0.05)
    if spread(picture, box) < 20:
        return f"no photograph at {photo}: the region there is one flat colour"
    return None


def back_at_level_select(first):
    """The level select screen again, looking as it did at the start but for what level
    1's result changed on its photographs."""
    def check(picture):
        why = level_select_shown(picture)
        if why is not None:
            return why
        changed = next(pictures_differ(picture, first, BOTTOM))
        if changed > 0.1:
            return f"{changed:.2f} of the bottom differs from the level select at the start"
        return None
    return check


def board_shown(select):
    """Level 1's board: the screen no longer looks like the level select screen; roads,
    tiles and sky fill the middle and the bottom, and the tiles to tap are not flat."""
    def check(picture):
        moved = distance(mean(picture, (0, 0, 1, 1)), mean(select, (0, 0, 1, 1)))
        if moved < 20:
            return f"the screen still looks like the level select screen (moved {moved:.0f})"
        for name, box in (("middle", MIDDLE), ("bottom", BOTTOM)):
            if spread(picture, box) < 80:
                return f"the {name} of the screen is too even for the board"
        for point in session_points["taps"]:
            if spread(picture, tile_box(point)) < 10:
                return f"the tile at {point} is one flat colour"
        return None
    return check


def rounded(colour):
    return [round(value) for value in colour]


def yellow_share(picture, box):
    """The share of the region's pixels in a lit star's yellow."""
    width, height, rows = picture
    left, top = int(box[0] * width), int(box[1] * height)
    right, bottom = int(box[2] * width), int(box[3] * height)
    lit = count = 0
    for y in range(top, bottom):
        row = rows[y]
        for x in range(left * 3, right * 3, 3):
            count += 1
            if row[x] > 200 and row[x + 1] > 190 and row[x + 2] < 90:
                lit += 1
    return lit / max(count, 1)


def tile_box(point):
    return (point[0] / WIDTH - 0.06, point[1] / HEIGHT - 0.03,
            point[0] / WIDTH + 0.06, point[1] / HEIGHT + 0.03)


def tile_turned(point, before):
    def check(picture):
        changed = distance(mean(picture, tile_box(point)), mean(before, tile_box(point)))
        moved = next(pictures_differ(picture, before, tile_box(point)))
        if moved < 0.2:
            return f"the tile at {point} did not turn ({moved:.2f} of it changed, {changed:.0f})"
        return None
    return check


def pictures_differ(a, b, box, channel=40):
    """The share of the region's pixels that differ by more than `channel` in a channel."""
    width, height, rows_a = a
    rows_b = b[2]
    left, top = int(box[0] * width), int(box[1] * height)
    right, bottom = int(box[2] * width), int(box[3] * height)
    off = count = 0
    for y in range(top, bottom):
        ra, rb = rows_a[y], rows_b[y]
        for x in range(left * 3, right * 3, 3):
            count += 1
            if (abs(ra[x] - rb[x]) > channel or abs(ra[x + 1] - rb[x + 1]) > channel or
                    abs(ra[x + 2] - rb[x + 2]) > channel):
                off += 1
    yield off / max(count, 1)


def panel_shown(board):
    """The level-complete panel: a light card in the middle over the board, darkened and
    blurred behind it, with at least one lit star."""
    def check(picture):
        card = mean(picture, CARD)
        if min(card) < 190 or spread(picture, CARD) > 40:
            return f"no light panel in the middle (it is {rounded(card)})"
        dimmed = sum(mean(picture, BOTTOM)) / max(sum(mean(board, BOTTOM)), 1)
        if dimmed > 0.75:
            return f"the board behind is not darkened ({dimmed:.2f} of its brightness)"
        if yellow_share(picture, (0.1, 0.3, 0.9, 0.6)) < 0.01:
            return "no lit star on the panel"
        return None
    return check


session_points = {}


def play(session):
    session_points.update(session.points)
    if session.points["photo"] is None:
        return "skipped: the level select screen shows no photograph to tap"
    select = session.wait_for("level-select", level_select_shown, 15)
    # The start-up fade: until it is over the photograph does not take a tap.
    time.sleep(1.0)
    select = session.screenshot("level-select")
    session.tap(session.points["photo"])
    board = session.wait_for("level-1", board_shown(select), 20)
    # The camera glides in as the level starts: tap where it comes to rest.
    time.sleep(session.points["settle_frames"] / 30.0)
    for number, point in enumerate(session.points["taps"], 1):
        before = session.screenshot(f"before-tap-{number}")
        session.tap(point)
        session.wait_for(f"tap-{number}", tile_turned(point, before), 5)
    session.wait_for("level-panel", panel_shown(board), 30)
    session.key("Escape")
    session.wait_for("back-to-list", back_at_level_select(select), 15)
    session.key("Escape")
    try:
        code = session.game.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise Failed("the game did not quit on Escape from the level list")
    if code != 0:
        raise Failed(f"the game quit with {code}")
    check_progress(session.data)
    return "level 1 played to its panel"


def check_progress(data):
    """What the game stored on the way out: level 1 with stars, level 2 open."""
    path = os.path.join(data, "prefs.json")
    try:
        stored = json.load(open(path))
    except (OSError, ValueError) as error:
        raise Failed(f"no readable progress in {path}: {error}")
    values = stored.get("values", stored) if isinstance(stored, dict) else {}
    if not values.get("l0_start"):
        raise Failed(f"level 1 is stored without stars: {stored}")
    if values.get("l1_lock", 1) != 0:
        raise Failed(f"level 2 is stored locked: {stored}")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
