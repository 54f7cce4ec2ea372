#!/usr/bin/env python3
"""Writes the challenge levels: the level selection content/scenes/LevelSelect1.json
(40 level buttons on two pages), the level scene content/scenes/Challenge.json
(its 40 level settings, table, bottle and HUD) and their pictures under
content/sprites/challenge/ (backgrounds, bottles, the done tick).

Standard library only; the output is deterministic. Run from anywhere:
    python3 scripts/make_challenges.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_rooms  # noqa: E402  (UI helpers and the palette)
from make_sprites import write_png  # noqa: E402
from make_rooms import button, call, image, rect, text, ui, rgb, shade, INK, CORAL, SAGE, CREAM, WHITE  # noqa: E402

ROOT = make_rooms.ROOT
SCENES = os.path.join(ROOT, "content", "scenes")
SPRITES = os.path.join(ROOT, "content", "sprites", "challenge")

LEVELS = 40
PER_PAGE = 20
COLUMNS = 5
GOLD = rgb("#f4b942")

# ---------------------------------------------------------------- level settings


def level_settings(n):
    """Level n (1-based): one challenge at first, then two, then three; less time
    per challenge as the levels go on; continuous levels from level 10."""
    challenges = 1 if n <= 4 else 2 if n <= 14 else 3
    per_challenge = round(30 - (n - 1) * (30 - 8) / (LEVELS - 1))
    continuous = n >= 10 and (n >= 25 or n % 2 == 0)
    return {"levelNum": n - 1, "isContinous": continuous, "noOfChallenges": challenges,
            "levelTime": challenges * per_challenge, "levelBG": ((n - 1) // 5) % len(BACKGROUNDS),
            "levelBottle": kind_of(n)}


# ---------------------------------------------------------------- what each level asks of the player

GRAVITY = 9.81
CHARGE_SECONDS = 2.0          # hold time for full power
MIN_SPEED, MAX_SPEED = 4.5, 10.5  # a full bottle's launch speed at power 0 and 1
START_X = -4.6                # the bottle's stand, left on the screen
DEFAULT_AIM = 70.0

# name, picture, mass, width, height, launch speed factor, angular drag (the half-empty
# bottle's water damps its turn; the heavy ketchup bottle flies slower for the same hold).
KINDS = [
    ("full", 1.0, 0.5, 1.4, 1.0, 0.1),
    ("half", 0.6, 0.5, 1.4, 1.12, 0.35),
    ("can", 0.8, 0.56, 0.8, 1.15, 0.1),
    ("ketchup", 1.3, 0.56, 1.15, 0.86, 0.15),
]

# The hold each level is built around, in seconds. Neighbours sit far apart, so a hold
# that suits one level overshoots or falls short on the next: the player judges each.
HOLDS = [0.9, 1.45, 1.1, 1.7, 0.8, 1.3, 1.6, 0.95, 1.5, 1.15,
         1.8, 1.2, 1.35, 1.65, 1.0, 1.55, 1.2, 0.75, 1.4, 1.75,
         1.05, 1.6, 0.9, 1.3, 1.85, 1.0, 1.45, 0.8, 1.25, 1.7,
         1.1, 1.55, 0.85, 1.35, 1.8, 1.05, 1.5, 0.95, 1.65, 1.2]
HEIGHTS = [0.0, 0.0, 0.4, -0.6, -0.5, 0.0, -0.8, 0.5, 1.0, -0.4]
MATS = {8, 11, 13, 15, 18, 19, 23, 26, 28, 31, 33, 35, 37, 38, 40}
SHELVES = {14, 24, 32, 36}
MOVING = {12, 17, 22, 27, 30, 34, 39}
TWO_TURNS = {16, 21, 25, 29, 33, 38}
AIMED = {20: 80.0, 23: 80.0, 28: 63.0, 31: 80.0, 35: 60.0, 40: 78.0}  # the aim that lands


# The middle of the widest run of landing holds at each level's hint aim, as the game's own
# physics plays them: each level opened as HoldSweepTest does, tossed at every 0.02 s of hold from
# 0.5 to 2.0 s. HoldSweepTest's HintTest fails when a level or the flip changed under them.
MEASURED_HINTS = {1: 0.94, 2: 1.5, 3: 1.16, 4: 1.82, 5: 0.84, 6: 1.32, 7: 1.7, 8: 1.04, 9: 1.54, 10: 1.2,
                  11: 1.86, 12: 1.26, 13: 1.42, 14: 1.7, 15: 0.84, 16: 1.64, 17: 1.34, 18: 0.84, 19: 1.28,
                  20: 1.86, 21: 1.08, 22: 1.74, 23: 1.0, 24: 1.34, 25: 1.92, 26: 1.06, 27: 1.58, 28: 0.82,
                  29: 1.32, 30: 1.8, 31: 1.1, 32: 1.6, 33: 0.94, 34: 1.48, 35: 1.78, 36: 1.1, 37: 1.56,
                  38: 1.02, 39: 1.76, 40: 1.26}


def kind_of(n):
    # Full, full and a can to start; then the four by turns, each group of five starting one on.
    return [0, 0, 2][n - 1] if n <= 3 else [0, 1, 2, 3, 0][((n - 1) + (n - 1) // 5) % 5]


def flight(hold, kind, aim, height):
    """Where a toss with this hold comes down at `height`: (distance, seconds)."""
    speed = (MIN_SPEED + (MAX_SPEED - MIN_SPEED) * hold / CHARGE_SECONDS) * KINDS[kind][4]
    a = math.radians(aim)
    vx, vy = speed * math.cos(a), speed * math.sin(a)
    disc = vy * vy - 2 * GRAVITY * height
    if disc < 0:
        raise ValueError("a hold of %.2f s never reaches %.1f up" % (hold, height))
    t = (vy + math.sqrt(disc)) / GRAVITY
    return vx * t, t


def spin_for(turns, seconds, drag):
    """The turn rate that makes `turns` whole turns in `seconds` under the body's angular drag."""
    k = -math.log(1 - drag)
    return 2 * math.pi * turns * k / (1 - math.exp(-k * seconds))


def flip_setup(n):
    kind = kind_of(n)
    hold = HOLDS[n - 1]
    height = 1.2 if n in SHELVES else HEIGHTS[(n - 1) % len(HEIGHTS)]
    solve_aim = AIMED.get(n, DEFAULT_AIM)
    distance, seconds = flight(hold, kind, solve_aim, height)
    turns = 2 if n in TWO_TURNS else 1
    width = 1.0 if n in SHELVES else round(max(1.3, 3.0 - (n - 1) * 0.045), 2)
    if turns == 2:
        width = max(width, 2.0)
    setup = {"tableDistance": round(distance, 3), "tableHeight": height, "tableWidth": width,
             "targetWidth": 0.0, "targetOffset": 0.0, "platformTravel": 0.0, "platformCycleSeconds": 3.0,
             "turns": turns, "spin": round(spin_for(turns, seconds, KINDS[kind][5]), 3),
             "aim": DEFAULT_AIM, "hintHold": MEASURED_HINTS.get(n, hold), "hintAim": solve_aim, "showHint": n <= 3}
    if n in MATS:
        setup["targetWidth"] = round(max(0.7, 1.1 - (n - 8) * 0.012), 2)
    if n in MOVING:
        # One swing per toss made at once: the table is back in the middle as the bottle comes down.
        setup["platformTravel"] = 0.8 if n < 30 else 1.2
        setup["platformCycleSeconds"] = round(hold + seconds, 3)
    return setup


def check_levels():
    for n in range(1, LEVELS + 1):
        s = flip_setup(n)
        far = START_X + s["tableDistance"] + s["tableWidth"] / 2 + s["platformTravel"]
        near = START_X + s["tableDistance"] - s["tableWidth"] / 2 - s["platformTravel"]
        if far > 6.3 or near < START_X + 0.9:
            raise SystemExit("level %d: the table (%.2f to %.2f) is off the screen or on the stand" % (n, near, far))


# Bottle looks the coins buy on the level list, worn over the bottle's picture in every level.
LOOKS = [("Classic", 0, [1, 1, 1, 1]), ("Gold", 150, [1, 0.82, 0.35, 1]), ("Rose", 250, [1, 0.62, 0.72, 1]),
         ("Night", 400, [0.55, 0.58, 0.95, 1])]


# ---------------------------------------------------------------- pictures

def paint(width, height, colour_at, ss=2):
    """colour_at(u, v) -> (r, g, b, a) in 0..1, u across, v down, both 0..1; supersampled."""
    px = bytearray(width * height * 4)
    for y in range(height):
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    r, g, b, a = colour_at((x + (sx + 0.5) / ss) / width, (y + (sy + 0.5) / ss) / height)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = ss * ss
            i = (y * width + x) * 4
            if acc[3] > 0:
                px[i:i + 4] = bytes([round(255 * acc[0] / acc[3]), round(255 * acc[1] / acc[3]),
                                     round(255 * acc[2] / acc[3]), round(255 * acc[3] / n)])
    return px


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def hexc(h, a=1.0):
    c = rgb(h)
    return (c[0], c[1], c[2], a)


def inside_round_rect(u, v, x0, y0, x1, y1, r):
    cx, cy = min(max(u, x0 + r), x1 - r), min(max(v, y0 + r), y1 - r)
    return x0 <= u <= x1 and y0 <= v <= y1 and (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def kitchen(u, v):
    # A warm kitchen wall with tiles, a window with sky and a shelf.
    if 0.58 < u < 0.9 and 0.1 < v < 0.5:
        if abs(u - 0.74) < 0.006 or abs(v - 0.3) < 0.008:
            return hexc("#f7efe2")
        return mix(hexc("#8fd3f4"), hexc("#d9f1fb"), (v - 0.1) / 0.4)
    if 0.55 < u < 0.93 and 0.08 < v < 0.52:
        return hexc("#f7efe2")
    if 0.08 < u < 0.42 and 0.28 < v < 0.3:
        return hexc("#a8744f")
    for k, (cu, h) in enumerate(((0.13, "#e07a5f"), (0.21, "#81b29a"), (0.3, "#f2cc8f"))):
        if abs(u - cu) < 0.028 and 0.2 < v < 0.28:
            return hexc(h)
    tile = (int(u * 24) + int(v * 14)) % 2
    return hexc("#f3e3cf") if tile else hexc("#eed9c1")


def sunset(u, v):
    # A balcony at sunset: a sky gradient, a low sun and hills.
    sky = mix(hexc("#ffb56b"), hexc("#7b5ea7"), 1 - v / 0.75)
    if (u - 0.7) ** 2 + ((v - 0.55) * 0.5625) ** 2 < 0.006:
        return hexc("#ffe29a")
    hill1 = 0.62 + 0.05 * math.sin(u * 7.0)
    hill2 = 0.7 + 0.04 * math.sin(u * 11.0 + 1.0)
    if v > hill2:
        return hexc("#3d405b")
    if v > hill1:
        return hexc("#5f5a86")
    return sky


def night(u, v):
    # A cosy room at night: dark wall, a window with stars and the moon, a lamp glow.
    glow = math.exp(-(((u - 0.18) * 2.2) ** 2 + ((v - 0.45) * 2.4) ** 2) * 3)
    wall = mix(hexc("#2b2d42"), hexc("#f2cc8f"), glow * 0.55)
    if 0.5 < u < 0.88 and 0.08 < v < 0.5:
        if abs(u - 0.69) < 0.006:
            return hexc("#4a4e69")
        if (u - 0.8) ** 2 + ((v - 0.2) * 0.56) ** 2 < 0.0016:
            return hexc("#fdf6e3")
        cell = (int(u * 160) * 7919 + int(v * 90) * 104729) % 61
        if cell == 0 and (u * 160 % 1 - 0.5) ** 2 + (v * 90 % 1 - 0.5) ** 2 < 0.05:
            return hexc("#ffffff")
        return mix(hexc("#1b2a49"), hexc("#34495e"), (v - 0.08) / 0.42)
    if 0.48 < u < 0.9 and 0.06 < v < 0.52:
        return hexc("#4a4e69")
    return wall


def park(u, v):
    # A park: blue sky with clouds, trees and grass.
    def cloud(cu, cv, s):
        return ((u - cu) / s) ** 2 + ((v - cv) / (s * 0.9)) ** 2 < 1 or \
            ((u - cu - s * 0.8) / (s * 0.8)) ** 2 + ((v - cv + s * 0.2) / (s * 0.8)) ** 2 < 1
    if cloud(0.2, 0.18, 0.05) or cloud(0.62, 0.12, 0.04):
        return hexc("#ffffff")
    for cu, cv, r in ((0.12, 0.5, 0.055), (0.86, 0.47, 0.065), (0.72, 0.53, 0.045)):
        if (u - cu) ** 2 + ((v - cv) * 0.56) ** 2 < r * r:
            return hexc("#4f9d69")
        if abs(u - cu) < 0.012 and cv < v < 0.7:
            return hexc("#8d6346")
    if v > 0.66:
        return mix(hexc("#8bc34a"), hexc("#5a9a3a"), (v - 0.66) / 0.34)
    return mix(hexc("#bfe6ff"), hexc("#6ec1f0"), 1 - v / 0.66)


BACKGROUNDS = [("kitchen", kitchen), ("sunset", sunset), ("night", night), ("park", park)]


def bottle_shape(body, cap, label, glass=False):
    def colour_at(u, v):
        x = abs(u - 0.5)
        if 0.0 <= v < 0.09 and x < 0.16:
            return cap
        if 0.09 <= v < 0.2 and x < 0.13:
            return body
        if 0.2 <= v < 0.3:
            half = 0.13 + (0.46 - 0.13) * (v - 0.2) / 0.1
            if x < half:
                return body
        if 0.3 <= v <= 1.0 and inside_round_rect(u, v, 0.04, 0.3, 0.96, 1.0, 0.08):
            if 0.5 < v < 0.78:
                return label
            shine = 0.28 < u < 0.36
            return mix(body, (1, 1, 1, body[3]), 0.45) if shine else body
        return (0, 0, 0, 0)
    return colour_at


def half_bottle(u, v):
    # A water bottle with the water only up to its middle: the top half is clear plastic.
    c = bottle_shape(hexc("#7cc6f2", 0.95), hexc("#1f6fb2"), hexc("#ffffff"))(u, v)
    if c[3] > 0 and v < 0.62 and c != hexc("#1f6fb2") and c != hexc("#ffffff"):
        return (0.86, 0.94, 0.98, 0.55)
    return c


def can(u, v):
    # A soda can: a red body with a silver top and bottom and a white wave.
    x = abs(u - 0.5)
    if x > 0.48:
        return (0, 0, 0, 0)
    if v < 0.08 or v > 0.93:
        return hexc("#c9ced6") if x < 0.44 or 0.02 < v < 0.98 else (0, 0, 0, 0)
    if abs(v - (0.5 + 0.08 * math.sin(u * 9.0))) < 0.05:
        return hexc("#ffffff")
    shine = 0.18 < u < 0.26
    return mix(hexc("#e63946"), (1, 1, 1, 1), 0.35) if shine else hexc("#e63946")


def ketchup(u, v):
    # A squeeze bottle of ketchup: a white cap, a red rounded body and a label.
    x = abs(u - 0.5)
    if v < 0.14 and x < 0.14 + v * 0.8:
        return hexc("#f7f7f2")
    if 0.14 <= v and inside_round_rect(u, v, 0.05, 0.14, 0.95, 1.0, 0.2):
        if 0.48 < v < 0.72 and 0.14 < u < 0.86:
            return hexc("#fff1d0") if not (0.56 < v < 0.64 and 0.3 < u < 0.7) else hexc("#2a9d8f")
        return mix(hexc("#c1121f"), (1, 1, 1, 1), 0.3) if 0.2 < u < 0.3 else hexc("#c1121f")
    return (0, 0, 0, 0)


BOTTLES = [
    ("full", bottle_shape(hexc("#7cc6f2", 0.95), hexc("#1f6fb2"), hexc("#ffffff"))),
    ("half", half_bottle),
    ("can", can),
    ("ketchup", ketchup),
]

BOTTLE_W, BOTTLE_H = 72, 200  # the body is 0.5 by 1.4 units


def tick(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    if d > 0.48:
        return (0, 0, 0, 0)
    # A check mark: two strokes.
    def seg(ax, ay, bx, by, w):
        dx, dy = bx - ax, by - ay
        t = max(0, min(1, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(u - ax - t * dx, v - ay - t * dy) < w
    if seg(0.27, 0.52, 0.44, 0.68, 0.06) or seg(0.44, 0.68, 0.74, 0.33, 0.06):
        return (1, 1, 1, 1)
    return hexc("#4caf7a")


def write_sprites():
    os.makedirs(SPRITES, exist_ok=True)
    # The 16:9 picture in the middle and more of it on every side: a little wider than 21:9,
    # the widest screen the game lays out for, and as tall as 4:3, the tallest. A screen
    # of other proportions leaves the rest outside the view.
    for name, fn in BACKGROUNDS:
        wide = (lambda f: lambda u, v: f((u * 880 - 120) / 640, (v * 480 - 60) / 360))(fn)
        write_png(os.path.join(SPRITES, "bg_%s.png" % name), 880, 480, paint(880, 480, wide, 2))
    for (name, fn), kind in zip(BOTTLES, KINDS):
        # Drawn in the kind's own shape, as tall as BOTTLE_H.
        w = max(8, round(BOTTLE_H * kind[2] / kind[3]))
        write_png(os.path.join(SPRITES, "bottle_%s.png" % name), w, BOTTLE_H, paint(w, BOTTLE_H, fn))
    write_png(os.path.join(SPRITES, "tick.png"), 96, 96, paint(96, 96, tick, 3))


def sprite_path(kind, name):
    return "sprites/challenge/%s_%s.png" % (kind, name)


# ---------------------------------------------------------------- shared scene parts

def camera(pos, fov, colour):
    return {"name": "Main Camera", "tag": "MainCamera", "position": pos,
            "components": [{"type": "Camera", "fieldOfView": fov, "backgroundColor": colour},
                           {"type": "KeepWidthInView"}]}


def light():
    return {"name": "Sun", "rotation": [-40, -20, 0],
            "components": [{"type": "Light", "color": [1, 0.97, 0.9, 1], "intensity": 0.85,
                            "ambientColor": [0.5, 0.5, 0.55, 1]}]}


def ui_sound():
    return {"id": "uisound", "name": "UiSound",
            "components": [{"type": "AudioSource", "playOnAwake": False}, {"type": "AudioSourceGeneralSettings"}]}


def box(name, pos, scale, colour, collider=False, oid=None):
    o = make_rooms.box(name, pos, scale, colour)
    if collider:
        o["components"].append({"type": "BoxCollider"})
    if oid:
        o["id"] = oid
    return o


def world_sprite(name, sprite, pos, scale, colour=WHITE, oid=None):
    o = {"name": name, "position": pos, "scale": [scale, scale, scale],
         "components": [{"type": "SpriteRenderer", "sprite": sprite, "color": colour}]}
    if oid:
        o["id"] = oid
    return o


# ---------------------------------------------------------------- level selection

SELECT_CAMERA_Z = 24.0
SELECT_FOV = 17.25  # far and narrow: the tiles face the player almost flat
# Reference pixels per world unit on the plane z = 0 (the canvas is 1280 x 720).
PX_PER_UNIT = 360.0 / (SELECT_CAMERA_Z * math.tan(math.radians(SELECT_FOV / 2)))
TILE = 1.1
COLUMN_STEP = 1.7
ROW_STEP = 1.3
TILE_COLOURS = [rgb("#81b29a"), rgb("#e07a5f"), rgb("#f2cc8f"), rgb("#7aa6d6"), rgb("#b48ead")]


def tile_position(slot):
    column, row = slot % COLUMNS, slot // COLUMNS
    return [round((column - (COLUMNS - 1) / 2) * COLUMN_STEP, 3), round((1.5 - row) * ROW_STEP - 0.3, 3), 0]


def level_tile(i):
    x, y, _ = tile_position(i % PER_PAGE)
    oid = "level%d" % i
    colour = TILE_COLOURS[(i // COLUMNS) % len(TILE_COLOURS)]
    # The tile is scaled flat; its children undo that so the stars and the lock keep their shape.
    undo = [round(1 / TILE, 4), round(1 / TILE, 4), round(1 / 0.3, 4)]

    def on_tile(o, pos):
        o["position"] = [round(pos[k] * undo[k], 4) for k in range(3)]
        o["scale"] = [round(o.get("scale", [1, 1, 1])[k] * undo[k], 4) for k in range(3)]
        return o

    stars = [on_tile(world_sprite("Star %d" % (s + 1), "sprites/star.png", [0, 0, 0], 0.3, oid="%s_star%d" % (oid, s)),
                     [(s - 1) * 0.3, -0.27, 0.18]) for s in range(3)]
    # Child 0, in front of the tile, with a collider of its own: it takes the pointer while shown.
    # The cover wraps the whole block, sides too, in a paler shade of the row's colour, so a
    # locked level still reads as part of its row.
    pale = [round(colour[k] + (1 - colour[k]) * 0.3, 3) for k in range(3)] + [1]
    # It reaches in front of the stars too: a locked level has none to show.
    lock = on_tile({"name": "Lock", "components": [{"type": "BoxCollider", "size": [1.14, 1.14, 0.46]},
                                                   {"type": "LockedLevelHint"}],
                    "children": [make_rooms.box("Cover", [0, 0, 0], [1.14, 1.14, 0.44], pale),
                                 world_sprite("Icon", "sprites/lock.png", [0, -0.2, 0.23], 0.4, INK)]},
                   [0, 0, 0])
    # The level's own setup as the game draws it (scripts/make_challenge_tiles.sh), on the tile's
    # face above the stars; the lock's cover stands in front of it.
    picture = on_tile(world_sprite("Picture", "sprites/challenge/tiles/level%d.png" % (i + 1), [0, 0, 0], 0.64),
                      [0, 0.2, 0.156])
    return {"id": oid, "name": "Challenge %d" % (i + 1), "position": [x, y, 0], "scale": [TILE, TILE, 0.3],
            "components": [{"type": "MeshFilter", "mesh": "cube"},
                           {"type": "MeshRenderer", "material": {"color": colour}},
                           {"type": "BoxCollider"},
                           {"type": "LevelButton", "index": i, "stars": [st["id"] for st in stars],
                            "earnedStarColor": WHITE, "emptyStarColor": [1, 1, 1, 0.35]}],
            "children": [lock] + stars + [picture]}


def level_label(i):
    x, y, _ = tile_position(i % PER_PAGE)
    # In the tile's top left corner, so the level's picture shows its stand and table whole.
    return ui("Label %d" % (i + 1), [rect((0.5, 0.5), None, (round((x - 0.3) * PX_PER_UNIT),
                                                             round((y + 0.33) * PX_PER_UNIT)), (64, 44)),
                                     make_rooms.ui_kit.title(str(i + 1), 32)])


def level_select_scene():
    pages, labels = [], []
    for p in range(LEVELS // PER_PAGE):
        levels = range(p * PER_PAGE, (p + 1) * PER_PAGE)
        pages.append({"id": "page%d" % p, "name": "Page %d" % (p + 1), "children": [level_tile(i) for i in levels]})
        labels.append(ui("Labels %d" % (p + 1), [rect((0, 0), (1, 1), (0, 0), (0, 0))],
                         [level_label(i) for i in levels], oid="labels%d" % p))
    pager = {"id": "pager", "name": "Pages",
             "components": [{"type": "LevelSelectPages", "pages": [pg["id"] for pg in pages],
                             "labels": [lb["id"] for lb in labels], "pageText": "pagetext",
                             "levelsPerPage": PER_PAGE}]}
    shop_buttons = []
    for k, (name, price, colour) in enumerate(LOOKS):
        b = button("Look %d" % (k + 1), name, rect((0.5, 1), (0.5, 1), (0, -112 - k * 66), (200, 56)), colour,
                   [call("shop", "BottleLookShop", "Buy", k)], 20, label_color=INK)
        b["children"][0]["id"] = "look%d" % k
        shop_buttons.append(b)
    shop = ui("BottleLooks", [rect((1, 0.5), (1, 0.5), (-118, 10), (220, 390)), image(CREAM, "sprites/panel.png"),
                              {"type": "BottleLookShop", "labels": ["look%d" % k for k in range(len(LOOKS))],
                               "coinsText": "shopcoins",
                               "looks": [{"name": n, "price": p, "color": c} for n, p, c in LOOKS]}],
              [ui("Title", [rect((0.5, 1), (0.5, 1), (0, -28), (200, 36)), text("Bottle looks", 24, INK)]),
               ui("Coins", [rect((0.5, 1), (0.5, 1), (0, -62), (200, 30)), image(WHITE, raycast=False)],
                  [ui("CoinIcon", [rect((0, 0.5), (0, 0.5), (20, 0), (26, 26)), image(WHITE, "sprites/coin.png", False)]),
                   ui("ShopCoinsText", [rect((0, 0), (1, 1), (16, 0), (-40, 0)), text("0", 22, INK)], oid="shopcoins")])]
              + shop_buttons, oid="shop")
    hud = [
        shop,
        ui("Title", [rect((0, 1), (1, 1), (0, -28), (0, 64), (0.5, 1)), dict(text("Challenges", 50, INK), font="display")]),
        ui("Hint", [rect((0, 1), (1, 1), (0, -88), (0, 34), (0.5, 1)),
                    text("Flip the bottle so it lands standing up", 24, INK, False)]),
        button("BackButton", "Back", rect((0, 0), (0, 0), (100, 44), (160, 56)), INK,
               [call("menu", "LoadSceneOnClick", "LoadScene")], 26),
        button("PreviousPage", "<", rect((1, 0), (1, 0), (-250, 44), (70, 56)), CORAL,
               [call("pager", "LevelSelectPages", "PreviousPage")], 30),
        ui("PageText", [rect((1, 0), (1, 0), (-160, 44), (100, 56)), text("1 / 2", 28, INK)], oid="pagetext"),
        button("NextPage", ">", rect((1, 0), (1, 0), (-70, 44), (70, 56)), CORAL,
               [call("pager", "LevelSelectPages", "NextPage")], 30),
    ]
    objects = [
        camera([0, 0, SELECT_CAMERA_Z], SELECT_FOV, rgb("#f4e9dc")),
        light(),
        # Wide and tall enough to fill a 21:9 view and a 4:3 one (whose view widens upwards too).
        box("Back Wall", [0, 0, -0.6], [24, 14, 0.2], rgb("#efe3d3")),
    ] + pages + [
        pager,
        {"id": "menu", "name": "BackToMenu", "components": [{"type": "LoadSceneOnClick", "sceneName": "MainMenu"},
                                                           {"type": "LoadSceneAtEscapeKey", "sceneName": "MainMenu"}]},
        ui_sound(),
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": labels + hud},
    ]
    return {"objects": objects}


# ---------------------------------------------------------------- the level

FLOOR_Y = -2.3
STAND_WIDTH = 1.0


def table():
    """The table the bottle must land on. ChallengeStage moves it, sizes its top and
    legs and places its mat for each level; the values here are level 1's."""
    wood, dark = rgb("#b07d56"), rgb("#8a5a3b")
    legs = [make_rooms.box("Leg %d" % k, [x, -1.2, 0.55 * z], [0.16, 2.2, 0.16], dark)
            for k, (x, z) in enumerate(((-1, 1), (-1, -1), (1, 1), (1, -1)))]
    for k, leg in enumerate(legs):
        leg["id"] = "leg%d" % k
    top = make_rooms.box("Top", [0, 0, 0], [3, 0.2, 1.6], wood)
    top["id"] = "tabletop"
    # The mat's collider lies inside the top: it marks where to land and is no bump.
    mat = {"id": "target", "name": "Target", "position": [0, 0.09, 0],
           "components": [{"type": "BoxCollider", "size": [1, 0.01, 1.2]}],
           "children": [make_rooms.box("Mat", [0, 0.012, 0], [1, 0.03, 1.2], rgb("#e07a5f"))]}
    return {"id": "table", "name": "Table", "position": [0, -0.1, 0],
            "components": [{"type": "BoxCollider", "size": [3, 0.2, 1.6]},
                           {"type": "MovingPlatform", "bottle": "bottle"}],
            "children": [top, mat] + legs}


def stand():
    # The bottle's start: a little stand at the left whose top is at y = 0.
    h = -FLOOR_Y
    return {"id": "stand", "name": "Stand", "position": [START_X, -h / 2, 0],
            "components": [{"type": "BoxCollider", "size": [STAND_WIDTH, h, 1.2]}],
            "children": [make_rooms.box("Block", [0, 0, 0], [STAND_WIDTH, h, 1.2], rgb("#7aa6d6")),
                         make_rooms.box("Rim", [0, h / 2 - 0.04, 0], [STAND_WIDTH + 0.08, 0.08, 1.28],
                                        rgb("#5b86b8"))]}


def aim_arrow():
    # Points along its +Y from the bottle's middle; BottleFlip turns it to the aim.
    dots = [world_sprite("Dot %d" % k, "sprites/round.png", [0, 0.9 + 0.32 * k, 0], 0.16 - 0.02 * k,
                         [1, 1, 1, 0.9]) for k in range(4)]
    return {"id": "aim", "name": "Aim", "position": [0, 0, 0.45], "children": dots}


def bottle():
    return {"id": "bottle", "name": "Bottle", "position": [START_X, 0.7, 0],
            "components": [{"type": "BoxCollider", "size": [0.5, 1.4, 0.5]},
                           {"type": "Rigidbody", "friction": 0.8, "angularDrag": 0.1, "freezePositionZ": True,
                            "freezeRotationX": True, "freezeRotationY": True},
                           {"type": "AudioSource", "playOnAwake": False}, {"type": "AudioSourceGeneralSettings"},
                           {"type": "BottleFlip", "table": "table", "stand": "stand", "manager": "manager",
                            "powerBar": "powerbar", "powerFill": "powerfill", "landSound": "sounds/tick.wav",
                            "chargeSeconds": CHARGE_SECONDS, "minSpeed": MIN_SPEED, "maxSpeed": MAX_SPEED,
                            "launchAngle": DEFAULT_AIM, "minAim": 50, "maxAim": 85,
                            "assistDegrees": 22, "assistSpin": 16, "aimArrow": "aim", "missText": "misstext", "missPanel": "missbox"}],
            "children": [{"id": "bottlepicture", "name": "Picture", "position": [0, 0, 0.3], "scale": [1.4, 1.4, 1.4],
                          "components": [{"type": "SpriteRenderer", "sprite": sprite_path("bottle", BOTTLES[0][0])}]},
                         aim_arrow()]}


def stage():
    kinds = [{"mass": k[1], "width": k[2], "height": k[3], "speed": k[4], "spin": 1.0, "angularDrag": k[5]}
             for k in KINDS]
    return {"id": "stage", "name": "Stage",
            "components": [{"type": "ChallengeStage", "levels": [flip_setup(n) for n in range(1, LEVELS + 1)],
                            "bottleKinds": kinds, "manager": "manager", "bottle": "bottle",
                            "bottlePicture": "bottlepicture", "stand": "stand", "table": "table",
                            "tableTop": "tabletop", "legs": ["leg0", "leg1", "leg2", "leg3"], "target": "target",
                            "platform": "table", "hintBand": "sweetspot", "floorY": FLOOR_Y,
                            "lookColors": [c for _, _, c in LOOKS]}]}


def hud_box(name, x_anchor, pos, size, colour, children):
    return ui(name, [rect((x_anchor, 1), (x_anchor, 1), pos, size), make_rooms.ui_kit.card_image(colour, False)], children)


def rating_row(oid):
    # Empty until the rating is read after the win's frame: the stars then light up.
    empty = [0.25, 0.25, 0.3, 0.3]
    stars = [ui("Star %d" % (k + 1), [rect((0.5, 0.5), None, ((k - 1) * 64, 0), (56, 56)),
                                      image(empty, "sprites/star.png", False)], oid="%s%d" % (oid, k)) for k in range(3)]
    return ui("Rating", [rect((0.5, 1), (0.5, 1), (0, -236), (220, 60)),
                         {"type": "StarRow", "stars": ["%s%d" % (oid, k) for k in range(3)], "emptyColor": empty},
                         {"type": "RatingStars", "row": oid}],
              stars, oid=oid)


def card_button(name, label, x, colour, method, width=230, y=62):
    return button(name, label, rect((0.5, 0), (0.5, 0), (x, y), (width, 70)), colour,
                  [call("manager", "ChallengeGameManager", method)], 30)


def end_panel(name, oid, title, colour, num_id, body, buttons, extra=()):
    card = ui("Card", [rect((0.5, 0.5), None, (0, 0), (600, 420)), make_rooms.ui_kit.card_image()], [
        ui("Title", [rect((0.5, 1), (0.5, 1), (0, -64), (560, 64)), text(title, 46, colour)]),
        ui("LevelCaption", [rect((0.5, 1), (0.5, 1), (-30, -128), (200, 44)), text("Level", 30, INK, False)]),
        ui("LevelNumText", [rect((0.5, 1), (0.5, 1), (60, -128), (100, 44)), text("1", 34, INK)], oid=num_id),
        body,
    ] + buttons + list(extra))
    return ui(name, [rect((0, 0), (1, 1), (0, 0), (0, 0)), image([0.1, 0.1, 0.14, 0.55])], [card], oid=oid)


def celebration():
    # Behind the level-completed card (child 0 of its panel) when the last level is won.
    confetti = []
    colours = [rgb("#e07a5f"), rgb("#81b29a"), rgb("#f2cc8f"), rgb("#7aa6d6"), rgb("#b48ead")]
    for k in range(28):
        x = -600 + (k * 97) % 1200
        y = 300 - (k * 53) % 560
        confetti.append(ui("Confetti %d" % k, [rect((0.5, 0.5), None, (x, y), (18 + k % 3 * 6, 10 + k % 2 * 8)),
                                               image(colours[k % len(colours)], raycast=False)]))
    # One line between the HUD's top row (down to 92 px) and the card (from 150 px at 720 high),
    # so it covers neither.
    banner = ui("Banner", [rect((0.5, 1), (0.5, 1), (0, -121), (820, 50)), image(GOLD, "sprites/panel.png", False)], [
        ui("Title", [rect((0, 0), (0.5, 1), (14, 0), (0, 0)), text("All 40 challenges cleared!", 28, INK)]),
        ui("Body", [rect((0.5, 0), (1, 1), (0, 0), (-14, 0)), text("You are a bottle flip master", 22, INK, False)])])
    return ui("Celebration", [rect((0, 0), (1, 1), (0, 0), (0, 0))], confetti + [banner], active=False,
              oid="celebration")


def pause_panel():
    card = ui("Card", [rect((0.5, 0.5), None, (0, 0), (420, 400)), make_rooms.ui_kit.card_image()], [
        ui("Title", [rect((0.5, 1), (0.5, 1), (0, -60), (380, 60)), text("Paused", 44, INK)]),
        button("ResumeButton", "Resume", rect((0.5, 0.5), None, (0, 50), (320, 70)), SAGE,
               [call("manager", "ChallengeGameManager", "Resume")]),
        button("PauseRestartButton", "Restart", rect((0.5, 0.5), None, (0, -35), (320, 70)), CORAL,
               [call("manager", "ChallengeGameManager", "RestartLevel")]),
        button("PauseLevelsButton", "Levels", rect((0.5, 0.5), None, (0, -120), (320, 70)), INK,
               [call("manager", "ChallengeGameManager", "LevelSelect")]),
    ])
    return ui("PausePanel", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image([0.1, 0.1, 0.14, 0.55])], [card],
              active=False, oid="pause")


def challenge_canvas():
    ticks = []
    for k in range(3):
        # Between the countdown box (to 85 px right of the centre) and the balance box (from 285 px);
        # a dark disc under each place keeps it readable on a bright sky.
        ticks.append(ui("Tick %d" % (k + 1), [rect((0.5, 1), (0.5, 1), (118 + k * 60, -54), (52, 52)),
                                              image(INK, "sprites/round.png", False)],
                        [ui("Done", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(WHITE, "sprites/challenge/tick.png", False)],
                            active=False),
                         ui("Ring", [rect((0, 0), (1, 1), (0, 0), (-14, -14)), image([1, 1, 1, 0.25], "sprites/round.png",
                                                                                     False)])],
                        oid="tick%d" % k))
    hud = [
        make_rooms.ui_kit.icon_button("BackButton", "back", rect((0, 1), (0, 1), (56, -52), (72, 72)), INK,
                                      [call("manager", "ChallengeGameManager", "LevelSelect")]),
        make_rooms.ui_kit.icon_button("PauseButton", "pause", rect((0, 1), (0, 1), (144, -52), (72, 72)), INK,
                                      [call("manager", "ChallengeGameManager", "Pause")]),
        hud_box("TimerBox", 0.5, (0, -54), (170, 76), INK, [
            ui("TimerText", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("0", 44, WHITE)], oid="timer")]),
        make_rooms.coins_box(components=[make_rooms.ui_kit.card_image(INK, False)]),
        ui("Ticks", [rect((0, 0), (1, 1), (0, 0), (0, 0))], ticks),
        ui("StreakBox", [rect((0.5, 1), (0.5, 1), (178, -112), (230, 40)), image(CORAL, "sprites/panel.png", False)],
           [ui("StreakText", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("In a row: 0 / 3", 24, WHITE)],
               oid="streak")], oid="streakbox"),
        ui("MissBox", [rect((0.5, 0.5), None, (0, 150), (420, 90)), image(CORAL, "sprites/panel.png", False)],
           [ui("MissText", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("Too strong", 48, WHITE)], oid="misstext")],
           active=False, oid="missbox"),
        ui("Hint", [rect((0.5, 0), (0.5, 0), (0, 28), (820, 40)), image([0.1, 0.1, 0.14, 0.75], raycast=False)],
           [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                         text("Hold the mouse or Space to charge, release to flip; Up and Down aim", 22, WHITE,
                              False)])]),
        ui("PowerBar", [rect((0.5, 0), (0.5, 0), (0, 84), (420, 34)), image([0.1, 0.1, 0.14, 0.7])], [
            ui("Fill", [rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), image(CORAL, raycast=False)], oid="powerfill"),
            # Over the fill and a little taller than the bar, so it reads as a marker once the fill passes.
            ui("SweetSpot", [rect((0.42, 0), (0.47, 1), (0, 0), (0, 12)),
                             image([0.4, 0.9, 0.5, 0.7], raycast=False)], oid="sweetspot"),
        ], active=False, oid="powerbar"),
    ]
    over = end_panel("GameOverCanvas", "over", "Time's up!", CORAL, "overnum",
                     ui("FlipsText", [rect((0.5, 1), (0.5, 1), (0, -182), (560, 44)), text("Flips landed: 0 of 1", 28,
                                                                                            INK)], oid="flips",
                        children=[ui("Advice", [rect((0.5, 0), (0.5, 0), (0, -30), (560, 36)),
                                                text("Try again, or pick another level", 24, INK, False)])]),
                     # Raised a little, so the price under "+15 s" stays on the card.
                     [card_button("RestartButton", "Restart", -190, CORAL, "RestartLevel", 170, 80),
                      card_button("LevelSelectButton", "Levels", 0, SAGE, "LevelSelect", 170, 80),
                      ui("MoreTimeSlot", [rect((0.5, 0), (0.5, 0), (190, 80), (170, 70))],
                         [button("MoreTimeButton", "+15 s", rect((0, 0), (1, 1), (0, 0), (0, 0)), GOLD,
                                 [call("manager", "ChallengeGameManager", "BuyMoreTime")], 30, label_color=INK),
                          ui("Price", [rect((0, 0), (1, 0), (0, -18), (0, 26)), text("50 coins", 20, INK, False)])])])
    done = end_panel("GameCompletedCanvas", "completed", "Level complete!", make_rooms.SAGE, "donenum",
                     ui("BonusText", [rect((0.5, 1), (0.5, 1), (0, -178), (560, 40)), text("Well flipped!", 26, INK,
                                                                                           False)], oid="bonus"),
                     [card_button("RestartButton", "Again", -190, CORAL, "RestartLevel", 170),
                      card_button("LevelSelectButton", "Levels", 0, SAGE, "LevelSelect", 170),
                      ui("NextSlot", [rect((0.5, 0), (0.5, 0), (190, 62), (170, 70))],
                         [button("NextButton", "Next", rect((0, 0), (1, 1), (0, 0), (0, 0)), make_rooms.SAGE,
                                 [call("manager", "ChallengeGameManager", "Next")], 30, oid="next")])],
                     [rating_row("completedstar")])
    done["children"].insert(0, celebration())
    done["children"].insert(1, make_rooms.ui_kit.confetti())  # every win's burst, thrown out from behind the card
    return {"name": "Canvas", "components": [{"type": "Canvas"}], "children": hud + [pause_panel(), over, done]}


def challenge_scene():
    manager = {"type": "ChallengeGameManager",
               "levelSettings": [level_settings(n) for n in range(1, LEVELS + 1)],
               "BgSprites": [sprite_path("bg", name) for name, _ in BACKGROUNDS],
               "bottleSprites": [sprite_path("bottle", name) for name, _ in BOTTLES],
               "bottle": "bottlepicture", "BG": "background", "gameOverCanvas": "over",
               "gameCompletedCanvas": "completed", "ticksUI": ["tick0", "tick1", "tick2"], "timerText": "timer",
               "successSound": "sounds/win.wav", "failSound": "sounds/lose.wav", "gameOverLevelNumText": "overnum",
               "gameCompletedLevelNumText": "donenum", "coinsAmountText": "coins", "pausePanel": "pause",
               "streakText": "streak", "streakBox": "streakbox", "gameOverFlipsText": "flips", "bonusText": "bonus", "nextButton": "next",
               "celebrationPanel": "celebration"}
    # Far enough back that the highest toss stays in view. The background fills the view
    # behind the table: its 16:9 middle as tall as the view at its depth, the rest reaching
    # out to a 21:9 or a 4:3 view.
    cam = [0, 2.9, 14]
    back_z = -6.0
    view_h = 2 * (cam[2] - back_z) * math.tan(math.radians(20)) * 480 / 360
    objects = [
        camera(cam, 40, rgb("#2b2d42")),
        light(),
        {"id": "background", "name": "Background", "position": [0, cam[1], back_z],
         "scale": [round(view_h, 3)] * 3,
         "components": [{"type": "SpriteRenderer", "sprite": sprite_path("bg", BACKGROUNDS[0][0])}]},
        stand(),
        table(),
        bottle(),
        stage(),
        {"id": "manager", "name": "GameManager",
         "components": [{"type": "AudioSource", "playOnAwake": False}, {"type": "AudioSourceGeneralSettings"},
                        manager]},
        ui_sound(),
        challenge_canvas(),
    ]
    return {"objects": objects}


TILE_SHOT = (320, 240)  # the level tiles' pictures, 4:3 so both ends of the table stay in them


def tile_shots_scene():
    """The level scene as a tool: its screenshot runner takes the camera's view of the level
    that the preferences name (the world alone, without the HUD) for that level's tile.
    scripts/make_challenge_tiles.sh runs it once a level."""
    scene = challenge_scene()
    scene["objects"][0]["id"] = "camera"
    scene["objects"].append({"name": "TileShots", "components": [
        {"type": "AutoSS", "DealyPerSS": 0.1, "jobList": [
            {"scale": 1, "resWidth": TILE_SHOT[0], "resHeight": TILE_SHOT[1], "isTransparent": False,
             "myCamera": "camera", "fileName": "{0}/tile", "_objects": ["stage"]}]}]})
    return scene


def write_scene(name, data):
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    check_levels()
    write_sprites()
    write_scene("LevelSelect1", level_select_scene())
    write_scene("Challenge", challenge_scene())
    write_scene("ChallengeTiles", tile_shots_scene())


if __name__ == "__main__":
    main()
