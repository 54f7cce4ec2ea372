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
            "levelBottle": (n - 1) % len(BOTTLES)}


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


BOTTLES = [
    ("water", bottle_shape(hexc("#7cc6f2", 0.95), hexc("#1f6fb2"), hexc("#ffffff"))),
    ("soda", bottle_shape(hexc("#4caf7a"), hexc("#e63946"), hexc("#fff1d0"))),
    ("juice", bottle_shape(hexc("#f4a259"), hexc("#2a9d8f"), hexc("#fef9ef"))),
    ("milk", bottle_shape(hexc("#f8f4ee"), hexc("#e56b6f"), hexc("#7aa6d6"))),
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
    for name, fn in BOTTLES:
        write_png(os.path.join(SPRITES, "bottle_%s.png" % name), BOTTLE_W, BOTTLE_H, paint(BOTTLE_W, BOTTLE_H, fn))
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
    lock = on_tile({"name": "Lock", "components": [{"type": "BoxCollider", "size": [1.12, 1.12, 0.1]}],
                    "children": [make_rooms.box("Cover", [0, 0, 0], [1.12, 1.12, 0.05], [0.18, 0.19, 0.26, 1]),
                                 world_sprite("Icon", "sprites/lock.png", [0, -0.18, 0.06], 0.42)]},
                   [0, 0, 0.25])
    return {"id": oid, "name": "Challenge %d" % (i + 1), "position": [x, y, 0], "scale": [TILE, TILE, 0.3],
            "components": [{"type": "MeshFilter", "mesh": "cube"},
                           {"type": "MeshRenderer", "material": {"color": colour}},
                           {"type": "BoxCollider"},
                           {"type": "LevelButton", "index": i, "stars": [st["id"] for st in stars],
                            "earnedStarColor": WHITE, "emptyStarColor": [1, 1, 1, 0.35]}],
            "children": [lock] + stars}


def level_label(i):
    x, y, _ = tile_position(i % PER_PAGE)
    return ui("Label %d" % (i + 1), [rect((0.5, 0.5), None, (round(x * PX_PER_UNIT), round((y + 0.16) * PX_PER_UNIT)),
                                          (100, 56)), text(str(i + 1), 40, WHITE)])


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
    hud = [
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
        box("Back Wall", [0, 0, -0.6], [16, 10, 0.2], rgb("#efe3d3")),
    ] + pages + [
        pager,
        {"id": "menu", "name": "BackToMenu", "components": [{"type": "LoadSceneOnClick", "sceneName": "MainMenu"},
                                                           {"type": "LoadSceneAtEscapeKey", "sceneName": "MainMenu"}]},
        ui_sound(),
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": labels + hud},
    ]
    return {"objects": objects}


# ---------------------------------------------------------------- the level

TABLE_TOP = 0.0
TABLE_HALF = 4.0
BOTTLE_START = [-2.5, 0.7, 0]
# The powers whose toss lands upright (with BottleFlip's landing assist), found
# by sweeping every hundredth of power through the game: marked on the power bar.
SWEET_SPOT = (0.695, 0.815)


def table():
    wood, dark = rgb("#b07d56"), rgb("#8a5a3b")
    legs = [make_rooms.box("Leg %d" % k, [x, -1.6, 0.45 * z], [0.22, 3.0, 0.22], dark)
            for k, (x, z) in enumerate(((-3.7, 1), (3.7, 1), (-3.7, -1), (3.7, -1)))]
    top = {"id": "table", "name": "Table", "position": [0, TABLE_TOP - 0.1, 0], "scale": [2 * TABLE_HALF, 0.2, 1.6],
           "components": [{"type": "MeshFilter", "mesh": "cube"},
                          {"type": "MeshRenderer", "material": {"color": wood}},
                          {"type": "BoxCollider"}]}
    edge = make_rooms.box("Edge", [0, TABLE_TOP - 0.26, 0.78], [2 * TABLE_HALF, 0.12, 0.06], shade(wood, 0.85))
    return [top, edge] + legs


def bottle():
    return {"name": "Bottle", "position": BOTTLE_START,
            "components": [{"type": "BoxCollider", "size": [0.5, 1.4, 0.5]},
                           {"type": "Rigidbody", "friction": 0.8, "angularDrag": 0.98, "freezePositionZ": True,
                            "freezeRotationX": True, "freezeRotationY": True},
                           {"type": "AudioSource", "playOnAwake": False}, {"type": "AudioSourceGeneralSettings"},
                           {"type": "BottleFlip", "table": "table", "manager": "manager", "powerBar": "powerbar",
                            "powerFill": "powerfill", "landSound": "sounds/tick.wav"}],
            "children": [{"id": "bottlepicture", "name": "Picture", "position": [0, 0, 0.3], "scale": [1.4, 1.4, 1.4],
                          "components": [{"type": "SpriteRenderer", "sprite": sprite_path("bottle", BOTTLES[0][0])}]}]}


def hud_box(name, x_anchor, pos, size, colour, children):
    return ui(name, [rect((x_anchor, 1), (x_anchor, 1), pos, size), make_rooms.ui_kit.card_image(colour, False)], children)


def rating_row(oid):
    # Empty until the rating is read after the win's frame: the stars then light up.
    empty = [0.25, 0.25, 0.3, 0.3]
    stars = [ui("Star %d" % (k + 1), [rect((0.5, 0.5), None, ((k - 1) * 64, 0), (56, 56)),
                                      image(empty, "sprites/star.png", False)], oid="%s%d" % (oid, k)) for k in range(3)]
    return ui("Rating", [rect((0.5, 1), (0.5, 1), (0, -236), (220, 60)),
                         {"type": "RatingStars", "stars": ["%s%d" % (oid, k) for k in range(3)], "emptyColor": empty}],
              stars)


def end_panel(name, oid, title, body, colour, num_id, rating=False):
    card = ui("Card", [rect((0.5, 0.5), None, (0, 0), (560, 400)), make_rooms.ui_kit.card_image()], [
        ui("Title", [rect((0.5, 1), (0.5, 1), (0, -64), (520, 64)), text(title, 46, colour)]),
        ui("LevelCaption", [rect((0.5, 1), (0.5, 1), (-30, -128), (200, 44)), text("Level", 30, INK, False)]),
        ui("LevelNumText", [rect((0.5, 1), (0.5, 1), (60, -128), (100, 44)), text("1", 34, INK)], oid=num_id),
        ui("Body", [rect((0.5, 1), (0.5, 1), (0, -178), (520, 40)), text(body, 24, INK, False)]),
        button("RestartButton", "Restart", rect((0.5, 0), (0.5, 0), (-130, 62), (230, 70)), CORAL,
               [call("manager", "ChallengeGameManager", "RestartLevel")], 30),
        button("LevelSelectButton", "Levels", rect((0.5, 0), (0.5, 0), (130, 62), (230, 70)), SAGE,
               [call("manager", "ChallengeGameManager", "LevelSelect")], 30),
    ] + ([rating_row(oid + "star")] if rating else []))
    burst = [make_rooms.ui_kit.confetti()] if rating else []  # a win's panel
    return ui(name, [rect((0, 0), (1, 1), (0, 0), (0, 0)), image([0.1, 0.1, 0.14, 0.55])], [card] + burst, oid=oid)


def challenge_canvas():
    ticks = []
    for k in range(3):
        # Between the countdown box (to 85 px right of the centre) and the balance box (from 285 px).
        ticks.append(ui("Tick %d" % (k + 1), [rect((0.5, 1), (0.5, 1), (118 + k * 60, -54), (52, 52)),
                                              image([1, 1, 1, 0.85], "sprites/round.png", False)],
                        [ui("Done", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(WHITE, "sprites/challenge/tick.png", False)],
                            active=False)], oid="tick%d" % k))
    hud = [
        make_rooms.ui_kit.icon_button("BackButton", "back", rect((0, 1), (0, 1), (56, -52), (72, 72)), INK,
                                      [call("manager", "ChallengeGameManager", "LevelSelect")]),
        hud_box("TimerBox", 0.5, (0, -54), (170, 76), INK, [
            ui("TimerText", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("0", 44, WHITE)], oid="timer")]),
        make_rooms.coins_box(components=[make_rooms.ui_kit.card_image(INK, False)]),
        ui("Ticks", [rect((0, 0), (1, 1), (0, 0), (0, 0))], ticks),
        ui("Hint", [rect((0.5, 0), (0.5, 0), (0, 28), (700, 40)), image([0.1, 0.1, 0.14, 0.75], raycast=False)],
           [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                         text("Hold the mouse or Space to charge, release to flip", 22, WHITE, False)])]),
        ui("PowerBar", [rect((0.5, 0), (0.5, 0), (0, 84), (420, 34)), image([0.1, 0.1, 0.14, 0.7])], [
            ui("Fill", [rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), image(CORAL, raycast=False)], oid="powerfill"),
            # Over the fill and a little taller than the bar, so it reads as a marker once the fill passes.
            ui("SweetSpot", [rect((SWEET_SPOT[0], 0), (SWEET_SPOT[1], 1), (0, 0), (0, 12)),
                             image([0.4, 0.9, 0.5, 0.7], raycast=False)]),
        ], active=False, oid="powerbar"),
    ]
    over = end_panel("GameOverCanvas", "over", "Time's up!", "Try again, or pick another level", CORAL, "overnum")
    done = end_panel("GameCompletedCanvas", "completed", "Level complete!", "Well flipped!", make_rooms.SAGE,
                     "donenum", rating=True)
    return {"name": "Canvas", "components": [{"type": "Canvas"}], "children": hud + [over, done]}


def challenge_scene():
    manager = {"type": "ChallengeGameManager",
               "levelSettings": [level_settings(n) for n in range(1, LEVELS + 1)],
               "BgSprites": [sprite_path("bg", name) for name, _ in BACKGROUNDS],
               "bottleSprites": [sprite_path("bottle", name) for name, _ in BOTTLES],
               "bottle": "bottlepicture", "BG": "background", "gameOverCanvas": "over",
               "gameCompletedCanvas": "completed", "ticksUI": ["tick0", "tick1", "tick2"], "timerText": "timer",
               "successSound": "sounds/win.wav", "failSound": "sounds/lose.wav", "gameOverLevelNumText": "overnum",
               "gameCompletedLevelNumText": "donenum", "coinsAmountText": "coins"}
    # The background fills the view behind the table: its 16:9 middle as tall as the view at its
    # depth, the rest reaching out to a 21:9 or a 4:3 view.
    back_z = -6.0
    view_h = 2 * (10 - back_z) * math.tan(math.radians(20)) * 480 / 360
    objects = [
        camera([0, 1.6, 10], 40, rgb("#2b2d42")),
        light(),
        {"id": "background", "name": "Background", "position": [0, 1.6, back_z],
         "scale": [round(view_h, 3)] * 3,
         "components": [{"type": "SpriteRenderer", "sprite": sprite_path("bg", BACKGROUNDS[0][0])}]},
    ] + table() + [
        bottle(),
        {"id": "manager", "name": "GameManager",
         "components": [{"type": "AudioSource", "playOnAwake": False}, {"type": "AudioSourceGeneralSettings"},
                        manager]},
        ui_sound(),
        challenge_canvas(),
    ]
    return {"objects": objects}


def write_scene(name, data):
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write_sprites()
    write_scene("LevelSelect1", level_select_scene())
    write_scene("Challenge", challenge_scene())


if __name__ == "__main__":
    main()
