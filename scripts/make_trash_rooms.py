#!/usr/bin/env python3
"""Writes the trash levels: content/scenes/Garbage.json (six messy rooms, one
trash controller, the first-person rig and the in-level UI), the aim's two
sprites and the end-to-end runs tests/scripts/trash_level_N.roomy.

Each room is described below (shell colours, furniture, trash, bags, loose
items). Shells and furniture are drawn from models (scripts/art builds them from
TIDY_MODELS); their colliders, the trash, bags and loose items come from the
engine's primitives. Run from anywhere:
    python3 scripts/make_trash_rooms.py
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_rooms  # noqa: E402  (the shared part and UI helpers)
from make_rooms import part, box, cyl, ball, rgb, shade, rect, image, text, ui, call, button  # noqa: E402
from make_rooms import no_shadows, sun_light, lamp_light  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "content", "scenes")
SPRITES = os.path.join(ROOT, "content", "sprites")
SCRIPTS = os.path.join(ROOT, "tests", "scripts")

INK = make_rooms.INK
CORAL = make_rooms.CORAL
SAGE = make_rooms.SAGE
CREAM = make_rooms.CREAM
WHITE = make_rooms.WHITE

CROSSHAIR = "sprites/aim_crosshair.png"
HAND = "sprites/aim_hand.png"
COINS_PER_LEVEL = 200
PAR_SECONDS_A_PICK = 8.0  # a tidy-up's three stars: every pick within this, on average
SWEEP_SECONDS = 2.5      # the tidy room shown before the completion card
HUNT_QUIET_SECONDS = 12  # without a pick, with two or fewer left, before the hint says where they are
START = (0.0, 0.0, 3.2)  # where the rig stands when a room opens, looking into it (-z)
HALF = 4.0               # the rooms' inner half width; the ceiling is at 3


# ---------------------------------------------------------------- sprites

def write_png(path, size, shade_at):
    """An RGBA PNG; shade_at(x, y) gives (r, g, b, a) in 0..255 for pixel centres."""
    rows = b""
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row.extend(shade_at(x + 0.5, y + 0.5))
        rows += bytes(row)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def outlined(inside_distance, fill=(255, 255, 255), edge=(40, 44, 60), width=2.5):
    """Colour from a signed distance (negative inside): a filled shape with a dark rim."""
    def at(x, y):
        d = inside_distance(x, y)
        if d <= 0:
            return fill + (255,)
        if d <= width:
            return edge + (int(220 * min(1.0, width - d + 0.5)),)
        return (0, 0, 0, 0)
    return at


def crosshair_distance(x, y):
    c = 32
    r = math.hypot(x - c, y - c)
    ring = abs(r - 17) - 2.2
    dot = r - 3.2
    ticks = min(max(abs(x - c) - 1.6, abs(abs(y - c) - 24) - 5),
                max(abs(y - c) - 1.6, abs(abs(x - c) - 24) - 5))
    return min(ring, dot, ticks)


def capsule(x, y, ax, ay, bx, by, r):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t) - r


def hand_distance(x, y):
    palm = max(abs(x - 33) - 12, abs(y - 41) - 11) - 4
    fingers = min(capsule(x, y, 22, 34, 22, 14, 4.2), capsule(x, y, 30, 32, 30, 9, 4.4),
                  capsule(x, y, 38, 32, 38, 11, 4.2), capsule(x, y, 45.5, 35, 45.5, 18, 3.8))
    thumb = capsule(x, y, 21, 47, 11, 33, 4.4)
    return min(palm, fingers, thumb)


def write_sprites():
    os.makedirs(SPRITES, exist_ok=True)
    write_png(os.path.join(ROOT, "content", CROSSHAIR), 64, outlined(crosshair_distance))
    write_png(os.path.join(ROOT, "content", HAND), 64, outlined(hand_distance, fill=(255, 236, 160)))


# ---------------------------------------------------------------- bounds and colliders

def part_bounds(p):
    """The part's box in its parent's space (rotations of 90 degrees swap axes; others are ignored)."""
    x, y, z = p["position"]
    sx, sy, sz = p["scale"]
    mesh = p["components"][0]["mesh"]
    hx, hy, hz = sx / 2, (sy if mesh == "cylinder" else sy / 2), sz / 2
    rot = p.get("rotation") or [0, 0, 0]
    if abs(abs(rot[0]) - 90) < 1:
        hy, hz = hz, hy
    if abs(abs(rot[2]) - 90) < 1:
        hx, hy = hy, hx
    if abs(abs(rot[1]) - 90) < 1:
        hx, hz = hz, hx
    return [x - hx, y - hy, z - hz], [x + hx, y + hy, z + hz]


def bounds(parts, grow=0.0, least=0.0):
    lo, hi = [1e9] * 3, [-1e9] * 3
    for p in parts:
        if "scale" not in p:  # a light, nothing to bump into
            continue
        a, b = part_bounds(p)
        lo = [min(u, v) for u, v in zip(lo, a)]
        hi = [max(u, v) for u, v in zip(hi, b)]
    centre = [round((u + v) / 2, 3) for u, v in zip(lo, hi)]
    size = [round(max(least, v - u + 2 * grow), 3) for u, v in zip(lo, hi)]
    return centre, size


def collider(parts, grow=0.0, least=0.0):
    centre, size = bounds(parts, grow, least)
    return {"type": "BoxCollider", "center": centre, "size": size}


def furniture(name, pos, yaw, parts, solid=True):
    """A piece of furniture: its parts, and one box collider round them all so the rig walks round it."""
    o = {"name": name, "position": list(pos), "children": parts}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if solid:
        o["components"] = [collider(parts)]
    return o


def solid(p):
    p["components"].append({"type": "BoxCollider"})
    return p


# ---------------------------------------------------------------- surfaces

def textured(p, texture, tint=WHITE):
    """The part's colour becomes `tint` over one of the shipped textures (stretched once over each face)."""
    p["components"][1]["material"] = {"color": list(tint), "texture": "textures/%s.png" % texture}
    return p


def wood(p, texture="planks_oak", tint=WHITE):
    return textured(p, texture, tint)


def cloth(p):
    """Upholstery: the part's colour over the woven fabric, with the padded mesh's rounded edges."""
    p["components"][0]["mesh"] = "meshes/padded.obj"
    return textured(p, "fabric_weave", p["components"][1]["material"]["color"])


def sheen(p, specular=0.5):
    p["components"][1]["material"]["specular"] = specular
    return p


def flat(o):
    """Small or flat on a surface: its shadow would be a dark smudge on and under it."""
    return no_shadows(o)


# ---------------------------------------------------------------- furniture

def couch(main, w=2.2):
    # The seat and back stop inside the arms and short of their faces: shared planes flicker.
    inner = w - 0.3
    return [box("Plinth", (0, 0.05, 0), (w + 0.1, 0.1, 0.84), [0.22, 0.18, 0.16, 1]),
            cloth(box("Seat", (0, 0.26, 0.02), (inner, 0.28, 0.82), main)),
            cloth(box("Back", (0, 0.62, -0.34), (inner, 0.58, 0.22), shade(main, 0.9))),
            cloth(box("Arm L", (-w / 2 + 0.04, 0.4, 0), (0.26, 0.52, 0.92), shade(main, 0.85))),
            cloth(box("Arm R", (w / 2 - 0.04, 0.4, 0), (0.26, 0.52, 0.92), shade(main, 0.85))),
            cloth(box("Cushion", (-w / 4, 0.47, 0.05), (w / 2.5, 0.13, 0.62), shade(main, 1.12), [0, 8, 4]))]


def low_table(main, w=1.2, d=0.7, h=0.4, texture="planks_walnut"):
    out = [wood(box("Top", (0, h, 0), (w, 0.06, d), main), texture, shade(main, 2.2))]
    for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        out.append(box("Leg %d" % i, (x * (w / 2 - 0.06), h / 2, z * (d / 2 - 0.06)), (0.06, h, 0.06), shade(main, 0.7)))
    return out


def tv_stand(main):
    return [wood(box("Stand", (0, 0.25, 0), (1.6, 0.5, 0.45), main), "planks_walnut", [0.8, 0.8, 0.8, 1]),
            box("Screen", (0, 0.95, -0.05), (1.4, 0.8, 0.06), [0.08, 0.08, 0.1, 1]),
            part("Picture", "cube", (0, 0.95, -0.015), (1.3, 0.7, 0.01), [0.35, 0.6, 0.85, 1], unlit=True),
            box("Console", (0.45, 0.54, 0.05), (0.35, 0.08, 0.25), [0.9, 0.9, 0.92, 1])]


def bookshelf(main, accent, w=1.0, h=1.9, d=0.35):
    out = [wood(box("Frame", (0, h / 2, 0), (w, h, d), main), "planks_pale", main)]
    colours = [accent, [0.42, 0.55, 0.68, 1], [0.85, 0.74, 0.45, 1], [0.72, 0.42, 0.4, 1], [0.5, 0.64, 0.5, 1]]
    for i in range(3):
        y = 0.3 + i * 0.55
        for j in range(4):
            out.append(box("Book %d%d" % (i, j), (-w / 2 + 0.17 + j * 0.2, y + 0.15, 0.04),
                           (0.12, 0.28 - 0.03 * ((i + j) % 3), d - 0.1), colours[(i * 2 + j) % 5]))
    return out


def bed(main, sheet, accent):
    return [wood(box("Frame", (0, 0.2, 0), (1.5, 0.3, 2.1), main), "planks_oak", shade(main, 1.6)),
            cloth(box("Mattress", (0, 0.42, 0.02), (1.4, 0.16, 2.0), sheet)),
            cloth(box("Duvet", (0.05, 0.52, 0.35), (1.46, 0.08, 1.3), accent, [0, 4, 0])),
            wood(box("Headboard", (0, 0.65, -1.02), (1.6, 1.0, 0.1), main), "planks_oak", shade(main, 1.4)),
            cloth(box("Pillow", (0, 0.56, -0.72), (0.8, 0.12, 0.35), sheet))]


def desk(main, accent):
    return [wood(box("Top", (0, 0.74, 0), (1.4, 0.05, 0.65), main), "planks_pale", main),
            wood(box("Side L", (-0.66, 0.36, 0), (0.06, 0.72, 0.6), main), "planks_pale", shade(main, 0.9)),
            wood(box("Drawers", (0.45, 0.36, 0), (0.45, 0.72, 0.6), main), "planks_pale", shade(main, 0.95)),
            box("Monitor", (0, 1.02, -0.18), (0.6, 0.38, 0.04), [0.1, 0.1, 0.12, 1]),
            part("Glow", "cube", (0, 1.02, -0.155), (0.54, 0.32, 0.01), accent, unlit=True),
            box("Keyboard", (0, 0.78, 0.08), (0.45, 0.02, 0.15), [0.85, 0.85, 0.88, 1])]


def office_chair(main):
    return [cyl("Base", (0, 0.04, 0), (0.55, 0.04, 0.55), [0.15, 0.15, 0.17, 1]),
            cyl("Post", (0, 0.25, 0), (0.06, 0.2, 0.06), [0.3, 0.3, 0.32, 1]),
            cloth(box("Seat", (0, 0.48, 0), (0.5, 0.08, 0.48), main)),
            cloth(box("Back", (0, 0.8, -0.22), (0.46, 0.55, 0.06), main))]


def wardrobe(main, accent):
    return [wood(box("Body", (0, 1.05, 0), (1.2, 2.1, 0.6), main), "planks_oak", shade(main, 1.5)),
            wood(box("Door L", (-0.3, 1.05, 0.305), (0.56, 1.95, 0.02), main), "planks_oak", shade(main, 1.65)),
            wood(box("Door R", (0.3, 1.05, 0.305), (0.56, 1.95, 0.02), main), "planks_oak", shade(main, 1.65)),
            box("Handle L", (-0.05, 1.05, 0.33), (0.03, 0.25, 0.03), accent),
            box("Handle R", (0.05, 1.05, 0.33), (0.03, 0.25, 0.03), accent)]


def workbench(main):
    steel = [0.55, 0.57, 0.6, 1]
    out = [wood(box("Top", (0, 0.9, 0), (2.4, 0.08, 0.75), main), "planks_honey", shade(main, 1.6)),
           wood(box("Shelf", (0, 0.25, 0), (2.3, 0.04, 0.65), main), "planks_honey", shade(main, 1.4)),
           textured(box("Pegboard", (0, 1.55, -0.33), (2.3, 1.1, 0.04), [0.82, 0.7, 0.52, 1]), "fabric_weave",
                    [0.86, 0.76, 0.6, 1]),
           cyl("Vice", (-0.9, 1.0, 0.2), (0.16, 0.08, 0.16), [0.2, 0.35, 0.6, 1]),
           box("Toolbox", (0.6, 1.04, 0), (0.5, 0.2, 0.25), [0.8, 0.15, 0.15, 1])]
    for i, (x, z) in enumerate([(-1.1, -0.3), (1.1, -0.3), (-1.1, 0.3), (1.1, 0.3)]):
        out.append(box("Leg %d" % i, (x, 0.45, z), (0.08, 0.9, 0.08), steel))
    for i in range(5):
        out.append(box("Tool %d" % i, (-0.8 + i * 0.4, 1.55, -0.29), (0.06, 0.35, 0.03),
                       [[0.9, 0.6, 0.1, 1], steel, [0.2, 0.5, 0.3, 1]][i % 3]))
    return out


def metal_shelf(cans):
    steel = [0.6, 0.62, 0.66, 1]
    out = []
    for i, (x, z) in enumerate([(-0.7, -0.22), (0.7, -0.22), (-0.7, 0.22), (0.7, 0.22)]):
        out.append(box("Post %d" % i, (x, 1.0, z), (0.05, 2.0, 0.05), steel))
    for i in range(4):
        y = 0.15 + i * 0.55
        out.append(box("Shelf %d" % i, (0, y, 0), (1.45, 0.03, 0.5), steel))
        for j in range(3):
            out.append(cyl("Can %d%d" % (i, j), (-0.45 + j * 0.45, y + 0.13, 0), (0.22, 0.11, 0.22),
                           cans[(i + j) % len(cans)]))
    return out


def tyres(n=3):
    return [cyl("Tyre %d" % i, (0.03 * (i % 2), 0.12 + i * 0.24, 0), (0.7, 0.11, 0.7), [0.12, 0.12, 0.13, 1])
            for i in range(n)] + [cyl("Rim", (0, 0.12 + n * 0.24 - 0.12, 0), (0.36, 0.115, 0.36), [0.7, 0.7, 0.72, 1])]


def drum(colour):
    return [cyl("Drum", (0, 0.45, 0), (0.6, 0.45, 0.6), colour),
            cyl("Band", (0, 0.6, 0), (0.62, 0.03, 0.62), shade(colour, 0.7)),
            cyl("Lid", (0, 0.91, 0), (0.56, 0.01, 0.56), shade(colour, 1.2))]


def trunk(main):
    brass = [0.8, 0.65, 0.3, 1]
    return [wood(box("Chest", (0, 0.3, 0), (1.0, 0.6, 0.6), main), "planks_walnut", shade(main, 1.8)),
            wood(box("Lid", (0, 0.64, 0), (1.04, 0.1, 0.64), main), "planks_walnut", shade(main, 1.6)),
            box("Strap L", (-0.3, 0.35, 0.305), (0.06, 0.6, 0.01), brass),
            box("Strap R", (0.3, 0.35, 0.305), (0.06, 0.6, 0.01), brass),
            box("Lock", (0, 0.58, 0.31), (0.1, 0.1, 0.02), brass)]


def armchair(main):
    # Seat and back inside the arms and short of their faces, as on the couch.
    return [cloth(box("Seat", (0, 0.28, 0.02), (0.76, 0.3, 0.78), main)),
            cloth(box("Back", (0, 0.7, -0.33), (0.76, 0.7, 0.18), shade(main, 0.9))),
            cloth(box("Arm L", (-0.42, 0.45, 0), (0.18, 0.45, 0.86), shade(main, 0.85))),
            cloth(box("Arm R", (0.42, 0.45, 0), (0.18, 0.45, 0.86), shade(main, 0.85)))]


def crates(colour):
    return [wood(box("Crate A", (0, 0.25, 0), (0.6, 0.5, 0.6), colour), "planks_pale", colour),
            wood(box("Crate B", (0.05, 0.72, 0.02), (0.5, 0.44, 0.5), colour), "planks_pale", shade(colour, 1.1)),
            wood(box("Crate C", (0.66, 0.22, 0.05), (0.5, 0.44, 0.5), colour), "planks_pale", shade(colour, 0.92))]


def appliance(main, door):
    return [box("Body", (0, 0.45, 0), (0.65, 0.9, 0.62), main),
            cyl("Door", (0, 0.45, 0.31), (0.42, 0.02, 0.42), door, [90, 0, 0]),
            part("Glass", "cylinder", (0, 0.45, 0.325), (0.3, 0.01, 0.3), [0.45, 0.6, 0.75, 1], [90, 0, 0], True),
            box("Panel", (0, 0.84, 0.3), (0.6, 0.08, 0.02), shade(main, 0.9))]


def boiler():
    return [cyl("Tank", (0, 0.9, 0), (0.6, 0.9, 0.6), [0.85, 0.86, 0.88, 1]),
            cyl("Pipe", (0.15, 2.2, 0), (0.06, 0.4, 0.06), [0.72, 0.45, 0.25, 1]),
            box("Dial", (0, 1.2, 0.3), (0.14, 0.14, 0.02), [0.2, 0.2, 0.22, 1])]


def recliner(main):
    # The arms stand proud of the base's front, so no two faces share a plane.
    return [cloth(box("Base", (0, 0.25, 0), (0.85, 0.5, 0.82), main)),
            cloth(box("Back", (0, 0.75, -0.34), (0.8, 0.75, 0.2), shade(main, 0.88))),
            cloth(box("Arm L", (-0.41, 0.58, 0.05), (0.17, 0.2, 0.8), shade(main, 0.8))),
            cloth(box("Arm R", (0.41, 0.58, 0.05), (0.17, 0.2, 0.8), shade(main, 0.8))),
            cyl("Cup Holder", (0.4, 0.69, 0.3), (0.1, 0.02, 0.1), [0.1, 0.1, 0.1, 1])]


def speaker():
    return [wood(box("Cabinet", (0, 0.55, 0), (0.4, 1.1, 0.35), [0.4, 0.3, 0.24, 1]), "planks_walnut",
                 [0.85, 0.8, 0.78, 1]),
            textured(box("Grille", (0, 0.55, 0.177), (0.34, 1.0, 0.01), [0.2, 0.2, 0.22, 1]), "fabric_weave",
                     [0.24, 0.24, 0.27, 1]),
            sheen(cyl("Woofer", (0, 0.35, 0.185), (0.28, 0.01, 0.28), [0.16, 0.16, 0.18, 1], [90, 0, 0])),
            sheen(cyl("Tweeter", (0, 0.85, 0.185), (0.12, 0.01, 0.12), [0.3, 0.3, 0.33, 1], [90, 0, 0]))]


def beanbag(colour):
    return [textured(ball("Bag", (0, 0.3, 0), (0.9, 0.6, 0.9), colour), "fabric_weave", colour),
            textured(ball("Dent", (0, 0.5, 0.05), (0.55, 0.3, 0.55), colour), "fabric_weave", shade(colour, 1.1))]


def floor_lamp(shade_colour):
    return [cyl("Foot", (0, 0.02, 0), (0.34, 0.02, 0.34), [0.2, 0.2, 0.22, 1]),
            cyl("Pole", (0, 0.8, 0), (0.04, 0.78, 0.04), [0.2, 0.2, 0.22, 1]),
            part("Shade", "cylinder", (0, 1.6, 0), (0.45, 0.18, 0.45), shade_colour, unlit=True),
            lamp_light((0, 1.5, 0), reach=3.5)]


def placed(name, pos=(0, 0, 0), yaw=0):
    """A piece with nothing to bump into (a rug, a picture): where its model goes."""
    o = {"name": name, "position": list(pos)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


# ---------------------------------------------------------------- trash, bags and loose items

CARDBOARD = [0.74, 0.56, 0.36, 1]


def t_bottle(colour, lying=False):
    if lying:
        return [cyl("Body", (0, 0.06, 0), (0.12, 0.13, 0.12), colour, [0, 0, 90]),
                cyl("Neck", (0.19, 0.06, 0), (0.05, 0.06, 0.05), colour, [0, 0, 90]),
                cyl("Cap", (0.26, 0.06, 0), (0.055, 0.015, 0.055), [0.9, 0.9, 0.9, 1], [0, 0, 90])]
    return [cyl("Body", (0, 0.13, 0), (0.12, 0.13, 0.12), colour),
            cyl("Neck", (0, 0.32, 0), (0.05, 0.06, 0.05), colour),
            cyl("Cap", (0, 0.39, 0), (0.055, 0.015, 0.055), [0.9, 0.9, 0.9, 1])]


def t_can(colour, crushed=False):
    silver = [0.78, 0.8, 0.82, 1]
    if crushed:
        return [cyl("Can", (0, 0.045, 0), (0.13, 0.05, 0.13), colour, [0, 0, 90]),
                cyl("Rim", (0.055, 0.045, 0), (0.12, 0.008, 0.12), silver, [0, 0, 90])]
    return [cyl("Can", (0, 0.08, 0), (0.13, 0.08, 0.13), colour), cyl("Top", (0, 0.165, 0), (0.12, 0.006, 0.12), silver)]


def t_paper(colour=(0.95, 0.95, 0.9, 1)):
    colour = list(colour)
    return [ball("Wad", (0, 0.08, 0), (0.17, 0.15, 0.16), colour),
            ball("Fold", (0.05, 0.1, 0.03), (0.1, 0.09, 0.1), shade(colour, 0.92))]


def t_pizza_box():
    return [box("Box", (0, 0.03, 0), (0.45, 0.05, 0.45), CARDBOARD),
            box("Lid", (0, 0.12, -0.18), (0.45, 0.02, 0.3), shade(CARDBOARD, 1.08), [-40, 0, 0]),
            cyl("Crust", (0.05, 0.06, 0.06), (0.16, 0.01, 0.12), [0.93, 0.7, 0.35, 1])]


def t_carton():
    return [box("Carton", (0, 0.16, 0), (0.42, 0.32, 0.34), CARDBOARD),
            box("Tape", (0, 0.321, 0), (0.42, 0.005, 0.07), [0.85, 0.78, 0.6, 1]),
            box("Flap", (0.12, 0.36, 0.1), (0.2, 0.01, 0.16), shade(CARDBOARD, 0.9), [0, 0, 30])]


def t_peel():
    yellow = [0.98, 0.86, 0.25, 1]
    out = [ball("Middle", (0, 0.04, 0), (0.1, 0.07, 0.1), yellow), cyl("Stalk", (0, 0.07, 0), (0.03, 0.03, 0.03), [0.35, 0.25, 0.1, 1])]
    for i, yaw in enumerate((0, 120, 240)):
        a = math.radians(yaw)
        out.append(box("Strip %d" % i, (0.09 * math.sin(a), 0.02, 0.09 * math.cos(a)), (0.07, 0.02, 0.2),
                       shade(yellow, 0.9 + 0.05 * i), [0, yaw, 0]))
    return out


def t_core():
    return [cyl("Core", (0, 0.07, 0), (0.06, 0.05, 0.06), [0.96, 0.92, 0.75, 1]),
            ball("Top", (0, 0.12, 0), (0.1, 0.05, 0.1), [0.75, 0.15, 0.15, 1]),
            ball("Bottom", (0, 0.025, 0), (0.1, 0.05, 0.1), [0.75, 0.15, 0.15, 1]),
            cyl("Stalk", (0, 0.16, 0), (0.01, 0.02, 0.01), [0.35, 0.25, 0.1, 1])]


def t_chips(colour):
    return [box("Bag", (0, 0.03, 0), (0.26, 0.05, 0.34), colour, [0, 25, 0]),
            box("Label", (0, 0.056, 0), (0.16, 0.005, 0.12), [0.98, 0.85, 0.2, 1], [0, 25, 0])]


def t_cup(colour):
    return [cyl("Cup", (0, 0.1, 0), (0.14, 0.1, 0.14), colour),
            cyl("Lid", (0, 0.205, 0), (0.15, 0.01, 0.15), [0.95, 0.95, 0.95, 1]),
            cyl("Straw", (0.02, 0.28, 0), (0.015, 0.08, 0.015), [0.9, 0.3, 0.3, 1])]


def t_popcorn():
    out = [cyl("Bucket", (0, 0.15, 0), (0.22, 0.15, 0.22), [0.92, 0.2, 0.2, 1])]
    for i in range(3):
        a = math.radians(i * 120)
        out.append(box("Stripe %d" % i, (0.105 * math.sin(a), 0.15, 0.105 * math.cos(a)), (0.04, 0.29, 0.01),
                       [0.98, 0.98, 0.98, 1], [0, i * 120, 0]))
    out.append(ball("Corn", (0, 0.3, 0), (0.2, 0.08, 0.2), [0.99, 0.93, 0.7, 1]))
    return out


def t_rag():
    return [box("Rag", (0, 0.015, 0), (0.32, 0.03, 0.26), [0.55, 0.5, 0.75, 1], [0, 20, 0]),
            ball("Lump", (0.05, 0.04, 0.02), (0.14, 0.06, 0.12), [0.5, 0.45, 0.7, 1])]


def t_oil_can():
    return [box("Can", (0, 0.13, 0), (0.2, 0.26, 0.12), [0.2, 0.45, 0.25, 1]),
            cyl("Spout", (0.05, 0.29, 0), (0.04, 0.03, 0.04), [0.85, 0.75, 0.2, 1])]


# Trash kinds by name, so the rooms below read as lists of what lies where.
TRASH = {
    "bottle": lambda: t_bottle([0.3, 0.6, 0.35, 1]), "bottle lying": lambda: t_bottle([0.55, 0.35, 0.2, 1], True),
    "water bottle": lambda: t_bottle([0.6, 0.8, 0.95, 1], True), "can": lambda: t_can([0.85, 0.15, 0.15, 1]),
    "crushed can": lambda: t_can([0.2, 0.4, 0.8, 1], True), "paper": t_paper,
    "newspaper": lambda: t_paper((0.8, 0.8, 0.78, 1)), "pizza box": t_pizza_box, "carton": t_carton,
    "peel": t_peel, "core": t_core, "chips": lambda: t_chips([0.3, 0.25, 0.75, 1]),
    "cup": lambda: t_cup([0.95, 0.55, 0.2, 1]), "popcorn": t_popcorn, "rag": t_rag, "oil can": t_oil_can,
}


def trash_bag(colour):
    """A tied plastic sack: a mid-tone colour with a sheen, so its shape reads (a near-black one
    showed as a silhouette); the knot on top in a brighter tie colour."""
    tie = [0.93, 0.8, 0.35, 1]
    parts = [sheen(ball("Sack", (0, 0.3, 0), (0.56, 0.6, 0.5), colour)),
             sheen(ball("Shoulder", (0, 0.52, 0), (0.36, 0.22, 0.34), shade(colour, 1.12))),
             sheen(cyl("Neck", (0, 0.64, 0), (0.08, 0.05, 0.08), shade(colour, 0.9))),
             ball("Ear L", (-0.07, 0.71, 0), (0.1, 0.06, 0.05), tie),
             ball("Ear R", (0.07, 0.71, 0), (0.1, 0.06, 0.05), tie)]
    for p in parts:
        p["components"][1]["receiveShadows"] = False  # its own shadow turned the sack black
    return parts


def l_sneakers():
    sole = [0.95, 0.95, 0.95, 1]
    out = []
    for i, (x, yaw) in enumerate(((-0.09, 10), (0.1, -25))):
        out += [box("Sole %d" % i, (x, 0.02, 0), (0.11, 0.04, 0.3), sole, [0, yaw, 0]),
                box("Upper %d" % i, (x, 0.08, -0.02), (0.1, 0.09, 0.22), [0.85, 0.25, 0.3, 1], [0, yaw, 0])]
    return out


def l_books():
    return [box("Book A", (0, 0.025, 0), (0.3, 0.05, 0.22), [0.2, 0.45, 0.7, 1], [0, 10, 0]),
            box("Book B", (0.02, 0.075, 0.01), (0.28, 0.05, 0.2), [0.9, 0.6, 0.2, 1], [0, -15, 0]),
            box("Book C", (-0.01, 0.12, 0), (0.26, 0.04, 0.19), [0.4, 0.65, 0.35, 1], [0, 30, 0])]


def l_shirt(colour):
    return [box("Body", (0, 0.015, 0), (0.4, 0.03, 0.5), colour, [0, 15, 0]),
            box("Sleeve L", (-0.25, 0.015, -0.1), (0.18, 0.03, 0.14), colour, [0, 40, 0]),
            box("Sleeve R", (0.24, 0.015, -0.17), (0.18, 0.03, 0.14), colour, [0, -20, 0])]


def l_ball(colour):
    return [ball("Ball", (0, 0.12, 0), (0.24, 0.24, 0.24), colour),
            box("Seam", (0, 0.12, 0), (0.245, 0.01, 0.01), [0.1, 0.1, 0.1, 1])]


def l_mug():
    return [cyl("Mug", (0, 0.06, 0), (0.11, 0.06, 0.11), [0.95, 0.95, 0.9, 1]),
            box("Handle", (0.07, 0.06, 0), (0.03, 0.07, 0.02), [0.95, 0.95, 0.9, 1])]


def l_teddy():
    fur = [0.7, 0.5, 0.3, 1]
    return [ball("Body", (0, 0.12, 0), (0.22, 0.24, 0.2), fur), ball("Head", (0, 0.3, 0), (0.16, 0.16, 0.16), fur),
            ball("Ear L", (-0.06, 0.37, 0), (0.05, 0.05, 0.04), fur), ball("Ear R", (0.06, 0.37, 0), (0.05, 0.05, 0.04), fur)]


def l_basket():
    return [cyl("Basket", (0, 0.15, 0), (0.4, 0.15, 0.4), [0.82, 0.72, 0.5, 1]),
            ball("Laundry", (0, 0.29, 0), (0.36, 0.14, 0.36), [0.55, 0.75, 0.9, 1])]


LOOSE = {"sneakers": l_sneakers, "books": l_books, "shirt": lambda: l_shirt([0.3, 0.7, 0.6, 1]),
         "jumper": lambda: l_shirt([0.85, 0.45, 0.55, 1]), "ball": lambda: l_ball([0.95, 0.5, 0.15, 1]),
         "mug": l_mug, "teddy": l_teddy, "basket": l_basket}


# ---------------------------------------------------------------- models
#
# The rooms draw their shells and furniture from models that scripts/art builds into
# content/models/tidy/ROOM.glb (TIDY_MODELS); each piece keeps the collider of its primitive
# shape above, so the rig walks round it and the aim meets it as before.

def tidy_model(title, name):
    """One file per room (and one for the items they share), a node per piece: a scene
    loads faster from a few files than from many small ones."""
    return "models/tidy/%s.glb#%s" % (make_rooms.slug(title), name)


def modelled(o, title, name=None, extra=(), shadows=True):
    """The piece `o` drawn from its model (node `name`, by default its own name) and `extra`."""
    o["children"] = [make_rooms.model("Model", tidy_model(title, name or o["name"]), cast_shadows=shadows)]
    o["children"] += list(extra)
    return o


def party_den():
    t = "Party Den"
    return [
        modelled(furniture("Couch", (0.2, 0, -3.35), 0, couch(rgb("#c98a62"))), t),
        modelled(furniture("Coffee Table", (0.2, 0, -1.7), 0, low_table(rgb("#6d5444"))), t),
        modelled(furniture("TV", (-3.55, 0, -1.0), 90, tv_stand(rgb("#3a3a3a"))), t, "TV Stand",
                 extra=[make_rooms.model("Screen", tidy_model(t, "Television"), (0, 0.5, 0))]),
        modelled(furniture("Beanbag", (2.9, 0, -2.6), 0, beanbag(rgb("#7fb5b5"))), t),
        modelled(furniture("Speaker L", (-3.5, 0, -3.5), 30, speaker()), t, "Speaker"),
        modelled(furniture("Speaker R", (3.5, 0, 0.6), -90, speaker()), t, "Speaker"),
        modelled(furniture("Lamp", (3.4, 0, -3.5), 0, floor_lamp(rgb("#f3c6b8"))), t,
                 extra=[lamp_light((0, 1.45, 0), reach=3.5)]),
        modelled(placed("Rug"), t, shadows=False),
        modelled(placed("Poster", (1.8, 1.8, -4.0)), t, shadows=False),
        modelled(placed("Neon", (-1.6, 2.0, -4.0)), t, shadows=False)]


def garage():
    t = "Garage"
    return [
        modelled(furniture("Workbench", (-1.2, 0, -3.55), 0, workbench(rgb("#8d6e63"))), t),
        modelled(furniture("Shelf", (3.6, 0, -1.6), -90, metal_shelf([rgb("#c0665a"), rgb("#5f86a8"), rgb("#d8b85a")])),
                 t),
        modelled(furniture("Tyres", (-3.3, 0, -3.3), 0, tyres()), t),
        modelled(furniture("Drum", (3.3, 0, 1.6), 0, drum(rgb("#4f7394"))), t),
        modelled(furniture("Crates", (-3.3, 0, 0.9), 0, crates(rgb("#a1887f"))), t),
        flat({"name": "Oil Stain", "children": [
            cyl("Stain", (0.8, 0.012, -0.6), (1.2, 0.004, 0.8), [0.6, 0.6, 0.6, 1])]}),
        modelled(placed("Roller Door", (1.8, 1.3, -4.0)), t, shadows=False)]


def attic():
    t = "Attic"
    return [
        modelled(furniture("Trunk", (-3.2, 0, -3.35), 15, trunk(rgb("#6d4c41"))), t),
        modelled(furniture("Armchair", (2.8, 0, -3.0), -25, armchair(rgb("#8f9a62"))), t),
        modelled(furniture("Mattress", (-3.0, 0, 0.7), 90, [box("Mattress", (0, 0.2, 0), (1.9, 0.4, 1.3), rgb("#e0d6c8"))]),
                 t),
        modelled(furniture("Boxes", (3.2, 0, 1.2), 0, crates(CARDBOARD)), t),
        modelled(furniture("Dress Form", (0.9, 0, -3.4), 0, [cyl("Stand", (0, 0.5, 0), (0.05, 0.5, 0.05), WHITE),
                                                             ball("Torso", (0, 1.3, 0), (0.42, 0.6, 0.3), WHITE)]), t),
        modelled(placed("Beams", (0, 2.85, 0)), t),
        modelled(placed("Round Window", (0, 1.9, -4.0)), t, shadows=False)]


def teen_loft():
    t = "Teen Loft"
    return [
        modelled(furniture("Bed", (2.8, 0, -2.75), 0, bed(rgb("#6b7c86"), [0.96, 0.95, 0.92, 1], rgb("#8fb8cf"))), t),
        modelled(furniture("Desk", (-2.2, 0, -3.55), 0, desk(rgb("#f1ede6"), rgb("#9fd8b8"))), t),
        modelled(furniture("Chair", (-2.2, 0, -2.7), 180, office_chair(rgb("#b8665c"))), t),
        modelled(furniture("Wardrobe", (-3.6, 0, 0.6), 90, wardrobe(rgb("#a08a7c"), rgb("#d9b65a"))), t),
        modelled(furniture("Bookshelf", (3.75, 0, 0.6), -90, bookshelf(rgb("#f4efe8"), rgb("#c96f66"))), t),
        modelled(placed("Rug"), t, shadows=False),
        modelled(placed("Poster", (0.3, 1.8, -4.0)), t, shadows=False)]


def basement():
    t = "Basement"
    return [
        modelled(furniture("Washer", (-1.2, 0, -3.6), 0, appliance([0.96, 0.96, 0.96, 1], [0.75, 0.75, 0.78, 1])), t),
        modelled(furniture("Dryer", (-0.45, 0, -3.6), 0, appliance([0.9, 0.92, 0.95, 1], [0.55, 0.55, 0.6, 1])), t),
        modelled(furniture("Boiler", (3.4, 0, -3.4), 0, boiler()), t),
        modelled(furniture("Old Sofa", (-3.3, 0, -1.2), 90, couch(rgb("#9a9468"), 1.9)), t),
        modelled(furniture("Shelf", (3.6, 0, 0.3), -90, metal_shelf([rgb("#a48a78"), rgb("#c4c4c4")])), t),
        modelled(furniture("Drum", (1.6, 0, -3.5), 0, drum(rgb("#5f8a62"))), t),
        modelled(placed("Pipes"), t)]


def home_cinema():
    t = "Home Cinema"
    return [
        modelled(placed("Screen", (0, 1.6, -4.0)), t, shadows=False),
        modelled(furniture("Seat 1", (-1.5, 0, -0.9), 0, recliner(rgb("#9e4a4a"))), t, "Seat"),
        modelled(furniture("Seat 2", (0.0, 0, -0.9), 0, recliner(rgb("#9e4a4a"))), t, "Seat"),
        modelled(furniture("Seat 3", (1.5, 0, -0.9), 0, recliner(rgb("#9e4a4a"))), t, "Seat"),
        modelled(furniture("Speaker L", (-3.3, 0, -3.5), 20, speaker()), t, "Speaker"),
        modelled(furniture("Speaker R", (3.3, 0, -3.5), -20, speaker()), t, "Speaker"),
        modelled(furniture("Snack Bar", (3.4, 0, 1.6), -90, low_table(rgb("#4e342e"), 1.4, 0.6, 0.9)), t),
        {"name": "Step Lights", "children": [part("Light %d" % i, "cube", (-3.9, 0.1, -3 + i), (0.05, 0.05, 0.2),
                                                  rgb("#ffd54f"), unlit=True) for i in range(6)]}]


# What the trash, the loose items and the bags are drawn from: (builder kind, args); their
# pick boxes still come from the primitive shapes above.
TRASH_MODELS = {
    "bottle": ("bottle", {"color": "#4d9959"}), "bottle lying": ("bottle", {"color": "#8c5933", "lying": True}),
    "water bottle": ("bottle", {"color": "#99ccf2", "lying": True}), "can": ("can", {"color": "#d92626"}),
    "crushed can": ("can", {"color": "#3366cc", "crushed": True}), "paper": ("paper", {}),
    "newspaper": ("paper", {"color": "#ccccc7"}), "pizza box": ("pizza_box", {}), "carton": ("carton", {}),
    "peel": ("peel", {}), "core": ("core", {}), "chips": ("chips", {"color": "#4d40bf"}),
    "cup": ("cup", {"color": "#f28c33"}), "popcorn": ("popcorn", {}), "rag": ("rag", {}), "oil can": ("oil_can", {}),
}
LOOSE_MODELS = {
    "sneakers": ("sneakers", {}), "books": ("books", {}), "shirt": ("shirt", {"color": "#4db399"}),
    "jumper": ("shirt", {"color": "#d9738c"}), "ball": ("ball", {"color": "#f28026"}), "mug": ("mug", {}),
    "teddy": ("teddy", {}), "basket": ("basket", {}),
}


# ---------------------------------------------------------------- rooms
#
# Trash: (kind, (x, y, z), yaw), y the height of what it lies on. Bags stand by
# the front wall, where the rig starts. Loose items carry a marker that the
# room's FurnitureLevel shows.

ROOMS = [
    {"title": "Party Den", "back": "#b9acc8", "side": "#d3c9dc",
     "front": "#a99bbd", "ceiling": "#f4f1f6", "bg": "#1d1630", "perBag": 3, "bag": "#5f7480",
     "hint": "The party is over! Every 3 pieces of trash fill a bag.",
     "furniture": party_den, "floor_kind": "planks", "floor_color": "#9a6a48",
     "trash": [("pizza box", (0.1, 0.43, -1.7), 20), ("can", (1.3, 0, -0.6), 0), ("bottle lying", (-1.6, 0, -2.2), 40),
               ("chips", (2.3, 0, -0.9), 0), ("crushed can", (-2.2, 0, 0.9), 70), ("cup", (1.6, 0, 1.3), 0)],
     "bags": [(-1.6, 0, 3.45), (1.6, 0, 3.45)]},
    {"title": "Garage", "back": "#bcc6ca", "side": "#d5dadc",
     "front": "#a9b4b9", "ceiling": "#eef0f1", "bg": "#1c2226", "perBag": 4, "bag": "#6a6f73",
     "hint": "Clear out the garage: every 4 pieces of junk fill a bag.",
     "furniture": garage, "floor_kind": "floor_tiles", "floor_color": "#b3afa6",
     "trash": [("oil can", (0.3, 0, -2.4), 15), ("carton", (2.3, 0, -2.9), 10), ("paper", (-1.8, 0, -1.7), 0),
               ("rag", (1.6, 0, -0.4), 0), ("bottle", (-0.9, 0, 0.2), 0), ("newspaper", (2.2, 0, 0.9), 0),
               ("crushed can", (-2.0, 0, 2.2), 30), ("carton", (0.8, 0, 1.6), 35)],
     "bags": [(-1.7, 0, 3.45), (1.7, 0, 3.45)]},
    {"title": "Attic", "back": "#efdfc8", "side": "#e8d6b8",
     "front": "#dfcaa8", "ceiling": "#a08676", "bg": "#2a2018", "perBag": 3, "bag": "#5e8a5a",
     "hint": "Years of rubbish up here! 3 pieces fill each green bag.",
     "furniture": attic, "floor_kind": "planks", "floor_color": "#c29363",
     "trash": [("peel", (-1.5, 0, -2.2), 0), ("core", (1.5, 0, -1.6), 0), ("bottle lying", (-0.4, 0, -0.8), 120),
               ("newspaper", (2.4, 0, -0.2), 0), ("carton", (-1.7, 0, 1.7), 20), ("water bottle", (0.6, 0, 0.9), 60),
               ("paper", (1.9, 0, 2.2), 0), ("peel", (-0.6, 0, 2.0), 45), ("can", (0.2, 0, -2.5), 0)],
     "bags": [(-2.2, 0, 3.45), (0.0, 0, 3.5), (2.2, 0, 3.45)]},
    {"title": "Teen Loft", "back": "#ffffff",
     "side": "#f1e3cf", "front": "#ead9c0", "ceiling": "#fbf8f2", "bg": "#1e2a30",
     "perBag": 0,
     "hint": "Put away everything that is lying around: follow the markers.",
     "furniture": teen_loft, "floor_kind": "planks", "floor_color": "#dcc3a0", "wallpaper": "#e3f2ea",
     "loose": [("sneakers", (-0.8, 0, -1.4), 0), ("books", (0.9, 0, -0.6), 0), ("shirt", (-1.9, 0, 0.3), 0),
               ("ball", (1.9, 0, 1.1), 0), ("mug", (-1.0, 0, 0.9), 0), ("teddy", (0.7, 0, 0.9), 30)]},
    {"title": "Basement", "back": "#b9968a", "side": "#ad9488",
     "front": "#a88a7e", "ceiling": "#d9dee0", "bg": "#1a1f22", "perBag": 3, "bag": "#4f72a0",
     "hint": "Bag the trash (3 fill a bag) and put the laundry and toys away.",
     "furniture": basement, "floor_kind": "checker", "floor_color": "#e2ddd2",
     "trash": [("carton", (0.8, 0, -2.3), 25), ("rag", (-1.3, 0, -2.2), 0), ("bottle", (2.0, 0, -1.2), 0),
               ("newspaper", (-1.5, 0, 0.9), 0), ("can", (0.4, 0, 0.5), 0), ("chips", (2.2, 0, 1.8), 0)],
     "loose": [("basket", (-0.4, 0, -1.4), 0), ("jumper", (1.2, 0, 2.4), 0), ("ball", (-2.0, 0, 2.2), 0)],
     "bags": [(-1.6, 0, 3.45), (1.6, 0, 3.45)]},
    {"title": "Home Cinema", "back": "#3b474e", "side": "#4a575e",
     "front": "#414e55", "ceiling": "#2a3338", "bg": "#0d1013", "perBag": 5, "bag": "#7a7f86",
     "hint": "Movie night left a mess: 5 pieces of trash fill the bag.",
     "furniture": home_cinema, "floor_kind": "carpet", "floor_color": "#7a3a48",
     "trash": [("popcorn", (-0.75, 0, 0.2), 0), ("cup", (0.75, 0, -2.3), 0), ("chips", (2.4, 0, 0.3), 15),
               ("popcorn", (-2.4, 0, -2.2), 0), ("crushed can", (0.6, 0, 1.5), 50)],
     "bags": [(1.8, 0, 3.45)]},
]


# The furniture of the rooms drawn from models: (file name, builder kind, builder args).
TIDY_MODELS = {
    "Garage": [
        ("Workbench", "workbench", {"main": "#a0775a"}),
        ("Shelf", "metal_shelf", {"cans": ["#c0665a", "#5f86a8", "#d8b85a"]}),
        ("Tyres", "tyres", {}),
        ("Drum", "drum", {"color": "#4f7394"}),
        ("Crates", "crates", {"color": "#b8946a"}),
        ("Roller Door", "roller_door", {"color": "#8e9ea6"}),
    ],
    "Attic": [
        ("Trunk", "trunk", {"main": "#6d4c41"}),
        ("Armchair", "armchair", {"style": 3, "main": "#8f9a62", "accent": "#e8d9b0"}),
        ("Mattress", "mattress", {}),
        ("Boxes", "cartons", {"color": "#c49a68"}),
        ("Dress Form", "dress_form", {"color": "#d9a7b4"}),
        ("Beams", "beams", {}),
        ("Round Window", "round_window", {"frame": "#5d4037", "glass": "#ffe0a0"}),
    ],
    "Teen Loft": [
        ("Bed", "bed", {"style": 0, "main": "#6b7c86", "accent": "#8fb8cf"}),
        ("Desk", "desk", {"style": 0, "main": "#f1ede6", "accent": "#9fd8b8"}),
        ("Chair", "office_chair", {"main": "#b8665c"}),
        ("Wardrobe", "cabinet", {"style": 1, "main": "#a08a7c", "accent": "#d9b65a", "w": 1.2, "h": 2.1, "d": 0.6}),
        ("Bookshelf", "cabinet", {"style": 0, "main": "#f4efe8", "accent": "#c96f66", "w": 1.0, "h": 1.9, "d": 0.35}),
        ("Rug", "rug", {"style": 3, "main": "#f2e3bf", "accent": "#d8c494"}),
        ("Poster", "painting", {"style": 3, "main": "#9d8bbf", "accent": "#f2c14e"}),
    ],
    "Basement": [
        ("Washer", "washer", {"main": "#f4f4f4", "door": "#c0c0c7"}),
        ("Dryer", "washer", {"main": "#e6eaf0", "door": "#8c8c99"}),
        ("Boiler", "boiler", {}),
        ("Old Sofa", "sofa", {"style": 1, "main": "#9a9468", "accent": "#c9b27a", "width": 1.7}),
        ("Shelf", "metal_shelf", {"cans": ["#a48a78", "#c4c4c4"]}),
        ("Drum", "drum", {"color": "#5f8a62"}),
        ("Pipes", "pipes", {}),
    ],
    "Home Cinema": [
        ("Screen", "cinema_screen", {"sky": "#90caf9", "sun": "#fff59d"}),
        ("Seat", "recliner", {"main": "#9e4a4a"}),
        ("Speaker", "speaker", {}),
        ("Snack Bar", "table", {"style": 2, "main": "#4e342e", "accent": "#d9a55b", "w": 1.4, "d": 0.6, "h": 0.9}),
    ],
    "Party Den": [
        ("Couch", "sofa", {"style": 0, "main": "#c98a62", "accent": "#f2d9a6", "width": 1.9}),
        ("Coffee Table", "table", {"style": 0, "main": "#6d5444", "accent": "#c98a62", "w": 1.2, "d": 0.7, "h": 0.4}),
        ("TV Stand", "cabinet", {"style": 2, "main": "#3a3a3a", "accent": "#e3b04b", "w": 1.6, "h": 0.5, "d": 0.45,
                                 "ornament": False}),
        ("Television", "television", {}),
        ("Beanbag", "beanbag", {"main": "#7fb5b5"}),
        ("Speaker", "speaker", {}),
        ("Lamp", "lamp", {"style": 0, "main": "#f3c6b8", "accent": "#3b3f47"}),
        ("Rug", "rug", {"style": 0, "main": "#9c8cb4", "accent": "#c4b8d6", "size": 1.3}),
        ("Poster", "painting", {"style": 3, "main": "#e6c98a", "accent": "#c9798f"}),
        ("Neon", "painting", {"style": 0, "main": "#efc1cb", "accent": "#c9798f"}),
    ],
}


def shell(room, l):
    """Walls and ceiling (plain boxes the rig bumps into), and the floor, mouldings, door and
    wallpaper from the room's models, each with the collider its box had."""
    t = room["title"]
    back, side, front, ceil = (rgb(room[k]) for k in ("back", "side", "front", "ceiling"))

    def modelled_slab(name, pos, size, model_name, at=(0, 0, 0)):
        return {"name": name, "position": list(pos), "components": [{"type": "BoxCollider", "size": list(size)}],
                "children": [make_rooms.model("Model", tidy_model(t, model_name), at, cast_shadows=False)]}

    parts = [
        modelled_slab("Floor", (0, -0.05, 0), (8.4, 0.1, 8.4), "Floor", (0, 0.05, 0)),
        no_shadows(box("Ceiling", (0, 3.05, 0), (8.4, 0.1, 8.4), ceil)),
        no_shadows(modelled_slab("Back Wall", (0, 1.5, -4.05), (8.4, 3.1, 0.1), "Back Wall") if "wallpaper" in room
                   else solid(box("Back Wall", (0, 1.5, -4.05), (8.4, 3.1, 0.1), back))),
        no_shadows(solid(box("Front Wall", (0, 1.5, 4.05), (8.4, 3.1, 0.1), front))),
        no_shadows(solid(box("Left Wall", (-4.05, 1.5, 0), (0.1, 3.1, 8.4), side))),
        no_shadows(solid(box("Right Wall", (4.05, 1.5, 0), (0.1, 3.1, 8.4), side))),
        # Flat on its wall: a shadow of it was a dark parallelogram beside every door.
        {"name": "Door", "position": [0, 0, HALF], "rotation": [0, 180, 0],
         "children": [make_rooms.model("Model", tidy_model(SHARED, "Door"), cast_shadows=False)]},
        # It has a collider so that scripts can aim at the room's centre for their views.
        {"name": "Ceiling Light %d" % l, "position": [0, 2.96, 0],
         "components": [{"type": "BoxCollider", "size": [0.7, 0.06, 0.7]}], "children": [
            part("Panel", "cylinder", (0, 0, 0), (0.7, 0.03, 0.7), [1, 0.96, 0.85, 1], unlit=True),
            lamp_light((0, -0.3, 0), intensity=1.0, reach=5.0)]},
    ]
    # Moulded skirting and cornice round all four walls, mitred in the corners.
    for kind, y in (("Skirting", 0.0), ("Cornice", 3.0)):
        for name, pos, yaw in (("Back", (0, y, -HALF), 0), ("Front", (0, y, HALF), 180),
                               ("Left", (-HALF, y, 0), 90), ("Right", (HALF, y, 0), -90)):
            parts.append(make_rooms.model("%s %s" % (kind, name), tidy_model(t, kind), pos, (0, yaw, 0),
                                          cast_shadows=False))
    return parts


# One painted door serves every room: it is the heaviest model of a shell.
SHARED = "Shared"


def tidy_models():
    """What scripts/art builds for the rooms above: {room title: [(file name, builder kind, args)]}."""
    out = {SHARED: [("Door", "door", {"leaf": "#e9e4da", "trim": "#f6f3ec"})]}
    for room in ROOMS:
        trim = make_rooms.hex_shade(room["back"], 1.15)
        out[room["title"]] = [
            ("Floor", "floor", {"kind": room["floor_kind"], "color": room["floor_color"], "width": 8.4, "depth": 8.4}),
            ("Skirting", "skirting", {"color": trim, "length": 8.0, "mitre": [True, True]}),
            ("Cornice", "cornice", {"color": trim, "length": 8.0, "mitre": [True, True]}),
            ] + ([("Back Wall", "papered_wall", {"color": room["wallpaper"]})] if "wallpaper" in room else []) + TIDY_MODELS[room["title"]]
        # Its own copy of each item it has: a file of every room's items was read once a room.
        items = {**TRASH_MODELS, **LOOSE_MODELS}
        used = sorted({kind for kind, _, _ in room.get("trash", []) + room.get("loose", [])})
        out[room["title"]] += [(kind,) + items[kind] for kind in used]
        if room.get("bags"):
            out[room["title"]].append(("Bag", "trash_bag", {"color": room["bag"]}))
    return out


def marker(oid, height):
    return {"id": oid, "name": "Marker", "active": False, "position": [0, height + 0.3, 0], "scale": [0.26, 0.26, 0.26],
            "components": [{"type": "SpriteRenderer", "sprite": "sprites/marker.png"}, {"type": "CameraFacingBillboard"}]}


def level_content(room, l):
    """The room object of level l and its record."""
    # The game keeps only the model file it read last: the room's own pieces (shell, furniture,
    # items) follow one another, the shared door last.
    children = shell(room, l) + room["furniture"]()
    door = next(c for c in children if c["name"] == "Door")
    children.remove(door)
    items, bags, huds = [], [], []
    for i, (kind, pos, yaw) in enumerate(room.get("trash", [])):
        parts = TRASH[kind]()
        name = "Trash %d.%d" % (l, i)
        oid = "trash%d_%d" % (l, i)
        children.append({"id": oid, "name": name, "tag": "PickableItem", "position": list(pos), "rotation": [0, yaw, 0],
                         "components": [collider(parts, 0.04, 0.22),
                                        {"type": "PickableObject", "actualObjs": [oid + "_model"]}],
                         "children": [flat({"id": oid + "_model", "name": "Model",
                                            "children": [make_rooms.model("Shape", tidy_model(room["title"], kind))]})]})
        items.append(oid)
    for b, pos in enumerate(room.get("bags", [])):
        parts = trash_bag(rgb(room["bag"]))
        bag_shape = make_rooms.model("Shape", tidy_model(room["title"], "Bag"))
        bag_shape["components"][1]["receiveShadows"] = False  # its own shadow turned the sack black
        oid = "bag%d_%d" % (l, b)
        # Out of the aim until every bag of the level is out; the controller then enables all of them.
        children.append({"id": oid, "name": "Bag %d.%d" % (l, b), "tag": "PickableBag", "active": False,
                         "position": list(pos), "rotation": [0, 20 * b - 10, 0],
                         "components": [dict(collider(parts, 0.04), enabled=False),
                                        {"type": "PickableBag", "isPickable": False, "actualbag": oid + "_model"}],
                         "children": [{"id": oid + "_model", "name": "Model", "children": [bag_shape]}]})
        bags.append(oid)
    for i, (kind, pos, yaw) in enumerate(room.get("loose", [])):
        parts = LOOSE[kind]()
        oid = "item%d_%d" % (l, i)
        _, size = bounds(parts)
        children.append({"id": oid, "name": "Item %d.%d" % (l, i), "tag": "PickableObject", "position": list(pos),
                         "rotation": [0, yaw, 0],
                         "components": [collider(parts, 0.04, 0.22), {"type": "PickupItems"}],
                         "children": [flat(make_rooms.model("Shape", tidy_model(room["title"], kind))),
                                      marker(oid + "_marker", size[1])]})
        huds.append(oid + "_marker")
    if huds:
        children.append({"name": "Markers", "components": [{"type": "FurnitureLevel", "furnitureHUDs": huds}]})
    children.append(door)
    loose = len(huds)
    # Loose items are not trash: they stay, and count with the bags once those are out.
    record = {"levelNum": l + 1, "noOfObjsInLevel": len(items) + loose,
              "noOfObjectsToComplete": room["perBag"] * len(bags) + loose, "roomPrefab": "room%d" % l,
              "noOfObjectsPerBag": room["perBag"], "levelObjects": items, "trashBags": bags,
              "InsPanel": "ins%d" % l}
    room_object = {"id": "room%d" % l, "name": "Room %d" % l, "active": False, "children": children}
    return room_object, record


# ---------------------------------------------------------------- UI

def banner(name, oid, title, body, colour, close_target, top=True):
    # Instructions sit under the top bar, left of the counter (from 1045 px); the bags-out note low, clear
    # of the view centre and the first banner.
    at = rect((0.5, 1), (0.5, 1), (-10, -150), (800, 96)) if top else rect((0.5, 0), (0.5, 0), (-60, 130), (700, 96))
    return ui(name, [at, make_rooms.ui_kit.card_image(colour, False)], [
        # Centred in the room left of the OK button, so a long line never runs under it.
        ui("Title", [rect((0, 1), (1, 1), (-55, -26), (-130, 40)), text(title, 28, WHITE)]),
        ui("Body", [rect((0, 0), (1, 0), (-55, 28), (-130, 40)), text(body, 19, WHITE, False)]),
        button("OkButton", "OK", rect((1, 0.5), (1, 0.5), (-62, 0), (92, 60)), SAGE,
               [call("controller", "TrashGameStateManager", "DisableCanvas", {"ref": close_target})], 26),
    ], active=False, oid=oid)


def rating():
    """The stars and the time a tidy-up took, between the card's title and its coins."""
    empty = [0.25, 0.25, 0.3, 0.3]
    stars = [ui("Star %d" % (k + 1), [rect((0.5, 0.5), None, ((k - 1) * 64, 0), (56, 56)),
                                      image(empty, "sprites/star.png", False)], oid="tidystar%d" % k) for k in range(3)]
    return [ui("Rating", [rect((0.5, 1), (0.5, 1), (0, -104), (220, 60)),
                          {"type": "StarRow", "stars": ["tidystar%d" % k for k in range(3)], "emptyColor": empty}],
               stars, oid="tidystars"),
            ui("Time", [rect((0.5, 1), (0.5, 1), (0, -162), (600, 32)), text("", 24, INK)], oid="tidytime")]


def card(name, oid, title, body, buttons, low=False, rated=False):
    if low:
        # A rated card has the stars and the time between its title and its coins.
        height, body_at = (340, -204) if rated else (240, -94)
        inner = ui("Card", [rect((0.5, 0), (0.5, 0), (0, 30), (640, height), (0.5, 0)), make_rooms.ui_kit.card_image()],
                   [ui("Title", [rect((0.5, 1), (0.5, 1), (0, -44), (600, 56)), text(title, 40, INK)])]
                   + (rating() if rated else [])
                   + [ui("Body", [rect((0.5, 1), (0.5, 1), (0, body_at), (600, 40)), text(body, 28, CORAL)])] + buttons)
        backdrop = [0.1, 0.1, 0.14, 0.2]
    else:
        inner = ui("Card", [rect((0.5, 0.5), None, (0, 0), (560, 400)), make_rooms.ui_kit.card_image()],
                   [ui("Title", [rect((0.5, 1), (0.5, 1), (0, -70), (520, 70)), text(title, 44, INK)])] + buttons)
        backdrop = [0.1, 0.1, 0.14, 0.55]
    burst = [make_rooms.ui_kit.confetti()] if oid == "complete" else []
    return ui(name, [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(backdrop)], [inner] + burst, active=False, oid=oid)


def canvas():
    gsm = "TrashGameStateManager"
    instructions = [banner("InsPanel %d" % l, "ins%d" % l, "%s  -  Level %d" % (room["title"], l + 1), room["hint"],
                           [0.12, 0.14, 0.2, 0.92], "ins%d" % l) for l, room in enumerate(ROOMS)]
    bags_ins = banner("BagsIns", "bagsins", "All bags are out!", "Now pick up the full bags to finish the room.",
                      [0.8, 0.38, 0.3, 0.92], "bagsins", top=False)
    main = ui("MainPanel", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [
        make_rooms.ui_kit.icon_button("PauseButton", "pause", rect((0, 1), (0, 1), (60, -52), (76, 76)), INK,
                                      [call("controller", gsm, "Pause")]),
        ui("RemainingBox", [rect((1, 1), (1, 1), (-130, -122), (210, 56)), make_rooms.ui_kit.card_image(CORAL, False)], [
            ui("Caption", [rect((0, 0), (1, 1), (-30, 0), (-70, 0)), text("To pick", 22)], oid="caption"),
            ui("RemainingText", [rect((1, 0.5), (1, 0.5), (-34, 0), (50, 50)), dict(text("0", 32), pulse=True)],
               oid="remaining")],
           oid="remainingbox"),
        # Trash fills it towards the next bag; it goes once the last bag is out.
        ui("BagMeter", [rect((1, 1), (1, 1), (-130, -172), (210, 34)), make_rooms.ui_kit.card_image(INK, False)], [
            ui("Caption", [rect((0, 0), (0, 1), (40, 0), (64, 0)), text("Bag", 18)]),
            ui("Track", [rect((0, 0.5), (1, 0.5), (36, 0), (-92, 14)), image([1, 1, 1, 0.25], raycast=False)], [
                ui("Fill", [rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), image(SAGE, raycast=False)],
                   oid="bagfill")])], active=False, oid="bagmeter"),
        # Up in the top bar beside the pause button, where it hides none of the room.
        button("RewardButton", "+200 coins", rect((0, 1), (0, 1), (205, -52), (190, 56)), SAGE,
               [call("controller", gsm, "ShowRewardedAds")], 24),
        ui("Controls", [rect((0.5, 0), (0.5, 0), (0, 30), (820, 34)), image([0.1, 0.1, 0.14, 0.75], raycast=False)],
           [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                         text("Drag, or click for mouse-look (Esc frees it)  -  WASD to walk  -  Space or E picks up",
                              19, WHITE, False)])]),
        # The aim: a dot at the view centre, and the crosshair there or the hand beside it (over
        # a small item it would hide it). None takes the pointer, so a drag that starts on them
        # still turns the view.
        ui("AimDot", [rect((0.5, 0.5), None, (0, 0), (8, 8)), image([1, 1, 1, 0.9], "sprites/round.png", False)]),
        ui("HandIcon", [rect((0.5, 0.5), None, (0, 0), (52, 52)), image(WHITE, CROSSHAIR, False)], oid="handicon"),
        # Where the last things lie, when the player has hunted a while without a pick.
        ui("HuntHint", [rect((0.5, 0.5), None, (0, 120), (560, 44)), image([0.1, 0.1, 0.14, 0.6], raycast=False)],
           [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("", 22, WHITE)], oid="hunthint")],
           active=False, oid="hunt"),
        # The puff where a picked piece was, under the "+1" that springs up from it.
        ui("PopRing", [rect((0.5, 0.5), None, (0, 0), (30, 30)),
                       image([1, 0.93, 0.6, 1], "sprites/kit/pop_ring.png", False)], active=False, oid="popring"),
        ui("PickPopup", [rect((0.5, 0.5), None, (0, 40), (220, 50)), text("+1", 34, [1, 0.93, 0.6, 1])],
           active=False, oid="pickpopup"),
        ui("TooFar", [rect((0.5, 0.5), None, (0, -58), (230, 36)), image([0.1, 0.1, 0.14, 0.6], raycast=False)],
           [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("Too far: step closer", 20, WHITE, False)])],
           active=False, oid="toofar"),
        # Small and in the corner: Space or E do the same, and a big button hid the floor's litter.
        ui("ActionButton", [rect((1, 0), (1, 0), (-92, 92), (136, 136)), image(CORAL, "sprites/round.png"),
                            {"type": "Button", "pressedColor": [0.8, 0.8, 0.8, 1], "onClick": []},
                            {"type": "ButtonClickSound", "source": "uisound"}], [
            ui("Icon", [rect((0.5, 0.5), None, (0, 14), (56, 56)), image(WHITE, HAND, False)]),
            ui("Label", [rect((0.5, 0), (0.5, 0), (0, 26), (130, 30)), text("PICK UP", 20)])], oid="action"),
    ] + instructions + [bags_ins], oid="main")
    pause = card("GamePausePanel", "pause", "Paused", None, [
        button("ResumeButton", "Resume", rect((0.5, 0.5), None, (0, 40), (320, 70)), SAGE,
               [call("controller", gsm, "UnPause")]),
        button("RestartButton", "Restart", rect((0.5, 0.5), None, (0, -45), (320, 70)), CORAL,
               [call("controller", gsm, "Restart")]),
        button("MenuButton", "Main menu", rect((0.5, 0.5), None, (0, -130), (320, 70)), INK,
               [call("controller", gsm, "LoadMainLevel")])])
    complete = card("GameCompletePanel", "complete", "Room tidy!", "+%d coins" % COINS_PER_LEVEL, [
        button("NextButton", "Next", rect((0.5, 0), (0.5, 0), (-150, 56), (260, 72)), CORAL,
               [call("controller", gsm, "Next")], 32),
        button("MenuButton", "Main menu", rect((0.5, 0), (0.5, 0), (150, 56), (260, 72)), INK,
               [call("controller", gsm, "LoadMainLevel")], 28)], low=True, rated=True)
    # Outside the main panel, which completion hides: the balance stays in view beside the card.
    balance = make_rooms.coins_box()
    return {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [main, pause, complete, balance]}


# ---------------------------------------------------------------- scene

def scene():
    rooms, records = [], []
    for l, room in enumerate(ROOMS):
        room_object, record = level_content(room, l)
        rooms.append(room_object)
        records.append(record)
    objects = [
        sun_light((-55, -35, 0), (1, 0.96, 0.9, 1), 0.7, (0.52, 0.52, 0.56, 1)),
        {"id": "player", "name": "Player", "position": list(START),
         "components": [{"type": "FirstPersonRig", "cameraTransform": "eye", "actionButton": "action"}],
         "children": [{"id": "eye", "name": "Main Camera", "tag": "MainCamera",
                       "components": [{"type": "Camera", "fieldOfView": 66, "nearClipPlane": 0.05,
                                       "backgroundColor": [0.08, 0.08, 0.1, 1]},
                                      {"type": "AudioListener"}]}]},
        {"id": "controller", "name": "TrashGameStateManager", "tag": "TrashGameStateManager",
         "components": [{"type": "AudioSource", "playOnAwake": False}, {"type": "AudioSourceGeneralSettings"},
                        {"type": "TrashGameStateManager", "gameCompletePanel": "complete", "gamePausePanel": "pause",
                         "mainPanel": "main", "objectPickedSound": "sounds/pickup.wav", "remainingItems": "remaining",
                         "coinsAmountText": "coins", "BagsIns": "bagsins", "remainingCaption": "caption", "playerRig": "player", "closingSweepSeconds": SWEEP_SECONDS, "pickFeedback": "feedback", "OnLevelComplete": [],
                         "trashLevels": records}]},
        {"name": "TidyRating", "components": [
            {"type": "TidyRating", "controller": "controller", "row": "tidystars", "timeText": "tidytime",
             "parSeconds": [PAR_SECONDS_A_PICK * (r["noOfObjsInLevel"] + len(r["trashBags"])) for r in records]}]},
        {"name": "LastItemsHint", "components": [
            {"type": "LastItemsHint", "hint": "hunthint", "hintPanel": "hunt", "trashController": "controller",
             "quietSeconds": HUNT_QUIET_SECONDS}]},
        {"id": "feedback", "name": "PickFeedback", "components": [
            {"type": "PickFeedback", "popup": "pickpopup", "popRing": "popring", "bagTarget": "bagmeter", "counterTarget": "remainingbox",
             "bagMeter": "bagmeter", "bagMeterFill": "bagfill"}]},
        {"name": "Aim", "components": [{"type": "PickableRaycast", "handIcon": "handicon", "actionButton": "action",
                                        "crosshair": CROSSHAIR, "hand": HAND, "tooFarHint": "toofar",
                                        "handOffset": [40, -40, 0]}]},
    ] + make_rooms.level_services(music_volume=0.4) + [
        # Coins come from a video watched to its end, never from the button itself.
        {"name": "RewardedVideo", "components": [{"type": "RewardedVideoListener", "OnVideoCompleted": [
            call("controller", "TrashGameStateManager", "RewardCoins")]}]},
        {"name": "Rooms", "children": rooms},
        canvas(),
    ]
    return {"objects": objects}


# ---------------------------------------------------------------- end-to-end runs

PARTS = "trash_level_parts/"  # shared blocks of the runs, in tests/scripts


def include(part, **values):
    return " ".join(['include "%s%s.part"' % (PARTS, part)] + ["%s=%s" % kv for kv in values.items()])


def check_script(l):
    room = ROOMS[l]
    n = l + 1
    trash = ["%d.%d" % (l, i) for i in range(len(room.get("trash", [])))]
    bags = ["%d.%d" % (l, b) for b in range(len(room.get("bags", [])))]
    loose = ["%d.%d" % (l, i) for i in range(len(room.get("loose", [])))]
    per_bag = room["perBag"]
    assert not trash or per_bag > 1, "the first pick's popup says \"+1\" only when a bag takes more than one"
    remaining = per_bag * len(bags) + len(loose)
    shot = "trash_level_%d" % n
    hunt = include("hunt", quiet="%g" % (HUNT_QUIET_SECONDS + 0.5), shot=shot)
    lines = ["# %s (trash level %d) from the menu: aim at everything, pick it up with" % (room["title"], n),
             "# the action button, and find the next trash level open."]
    if l > 0:
        lines.append("set prefs Mode1LevelStatus%d 1" % l)
    lines.append(include("menu"))
    if l < 5:
        lines.append('expect active-self "Trash Level %d/[0]" true' % (n + 1))
    lines.append(include("enter", n=n, room=l, left=remaining,
                         meter="true" if bags and per_bag > 0 else "false"))
    lines += ['expect active "Bag %s" false' % b for b in bags]
    lines += [include("look", room=l, shot=shot + "_before"), include("pause")]
    if loose:
        lines.append("# The loose items first, each showing its marker.")
    for n_item, item in enumerate(loose):
        remaining -= 1
        if n_item == len(loose) - 1 and not trash and not bags:
            lines.append(hunt)
        if n_item == 0:
            lines += ['expect active "Item %s/Marker" true' % item, 'aim "Item %s"' % item,
                      'screenshot "%s_aimed.png"' % shot, 'press "ActionButton"',
                      'expect active "Item %s" false' % item, 'expect text "RemainingText" "%d"' % remaining]
        else:
            lines.append(include("item", id=item, left=remaining))
    for picked, item in enumerate(trash, 1):
        remaining -= 1
        last_bag = picked % per_bag == 0 and picked // per_bag == len(bags)
        if last_bag:
            remaining = len(bags)
        if picked == 1:
            lines.append(include("first_trash", id=item, left=remaining, shot=shot))
        else:
            lines.append(include("pick", kind="Trash", id=item, left=remaining))
        if last_bag:
            lines.append(include("bags_out"))
        if picked % per_bag == 0:
            lines.append('expect active "Bag %s" true' % bags[picked // per_bag - 1])
    for b, bag in enumerate(bags):
        remaining -= 1
        if b == len(bags) - 1:
            lines.append(hunt)
        if b == 0:
            lines.append(include("first_bag", id=bag, left=remaining, shot=shot))
        else:
            lines.append(include("pick", kind="Bag", id=bag, left=remaining))
    lines.append(include("finish", n=n, room=l, shot=shot, half="%g" % (SWEEP_SECONDS / 2),
                         rest="%g" % (SWEEP_SECONDS / 2 + 0.1)))
    if l < 5:
        lines += ["expect prefs Mode1LevelStatus%d 1" % n,
                  'expect active-self "Trash Level %d/[0]" false' % (n + 1)]
    else:
        lines += ["# The last room opens none: a flag of its own marks it finished.",
                  "expect prefs Mode1LevelStatus6 absent", "expect prefs Mode1LastLevelFinished 1"]
    lines.append('expect text "Trash Level %d/Name" "%s"' % (n, room["title"]))
    return "\n".join(lines) + "\n"


def bags_first_script(l):
    """A level that mixes loose items with bags, played bags first: one loose item, then
    every piece of trash. The loose items left stay and count with the bags, and the
    level ends only once both are picked."""
    room = ROOMS[l]
    n = l + 1
    trash = ["Trash %d.%d" % (l, i) for i in range(len(room["trash"]))]
    bags = ["Bag %d.%d" % (l, b) for b in range(len(room["bags"]))]
    loose = ["Item %d.%d" % (l, i) for i in range(len(room["loose"]))]
    remaining = room["perBag"] * len(bags) + len(loose) - 1
    lines = ["# %s (trash level %d) with the trash bagged before the laundry and toys are away:" % (room["title"], n),
             "# the loose items still lying there stay and count with the bags, so the counter",
             "# never jumps past them and the room ends only when both are picked.",
             "set prefs _First 0",
             "set prefs _COINS 1000",
             "set global coinsAmount 1000",
             "set prefs CurrentlyActiveLevel %d" % l,
             'scene "Garbage"',
             'expect active "Room %d" true' % l,
             'aim "%s"' % loose[0],
             'press "ActionButton"',
             'expect text "RemainingText" "%d"' % remaining]
    for item in trash:
        remaining -= 1
        lines += ['aim "%s"' % item, 'press "ActionButton"']
        if item != trash[-1]:
            lines.append('expect text "RemainingText" "%d"' % remaining)
    remaining = len(bags) + len(loose) - 1
    lines += ["# The last bag is out: the bags and the loose items left are what is left to pick.",
              'expect active "BagsIns" true',
              'expect text "RemainingText" "%d"' % remaining,
              'expect text "RemainingBox/Caption" "Bags & items"']
    lines += ['expect active "%s" true' % item for item in loose[1:]]
    lines += ['expect active "%s" true' % bag for bag in bags]
    for bag in bags:
        remaining -= 1
        lines += ['aim "%s"' % bag, 'press "ActionButton"', 'expect text "RemainingText" "%d"' % remaining]
    lines += ["# Every bag is out of the room, but loose items are left: not done yet.",
              'expect active "GameCompletePanel" false',
              'expect text "RemainingBox/Caption" "Bags & items"']
    for item in loose[1:]:
        lines += ['expect active "GameCompletePanel" false', 'aim "%s"' % item, 'press "ActionButton"']
        remaining -= 1
        lines.append('expect text "RemainingText" "%d"' % remaining)
    lines += ["# The last loose item ends the level, once.",
              "wait %g" % (SWEEP_SECONDS + 0.1),
              'expect active "GameCompletePanel" true',
              "expect field TidyRating.stars 3",
              'expect text "CoinsText" "1200"',
              "expect prefs _COINS 1200",
              "expect prefs Mode1LevelStatus%d 1" % n if l < 5 else "expect prefs Mode1LevelStatus6 absent"]
    return "\n".join(lines) + "\n"


def main():
    write_sprites()
    with open(os.path.join(SCENES, "Garbage.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    for l in range(len(ROOMS)):
        with open(os.path.join(SCRIPTS, "trash_level_%d.roomy" % (l + 1)), "w") as f:
            f.write(check_script(l))
        if ROOMS[l].get("loose") and ROOMS[l].get("bags"):
            with open(os.path.join(SCRIPTS, "trash_level_%d_bags_first.roomy" % (l + 1)), "w") as f:
                f.write(bags_first_script(l))
    print("wrote the trash scene with %d levels" % len(ROOMS))


if __name__ == "__main__":
    main()
