#!/usr/bin/env python3
"""Writes the decor rooms: content/scenes/Room N.json, content/timelines/RoomN.json
and their end-to-end runs, tests/scripts/decor_room_N.roomy.

Each room is described below (shell colours, decor spots, variations, viewpoints);
the furniture is built from the engine's primitives and the turned, padded and
cushioned meshes and the floor and wall textures of room_assets.py. Run from anywhere:
    python3 scripts/make_rooms.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import room_assets  # noqa: E402
import room_models  # noqa: E402
import ui_kit  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "content", "scenes")
TIMELINES = os.path.join(ROOT, "content", "timelines")
SCRIPTS = os.path.join(ROOT, "tests", "scripts")

PRICE = 100
INK = ui_kit.INK
CORAL = ui_kit.CORAL
SAGE = ui_kit.GREEN
CREAM = ui_kit.CREAM
WHITE = ui_kit.WHITE
TITLE_PLATE = ui_kit.INK  # behind a room's title and hint


def rgb(hexstr, a=1):
    h = hexstr.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [a]


def shade(c, f):
    return [round(min(1, max(0, c[0] * f)), 3), round(min(1, max(0, c[1] * f)), 3),
            round(min(1, max(0, c[2] * f)), 3), c[3]]


# ---------------------------------------------------------------- 3D parts

def part(name, mesh, pos, scale, color, rot=None, unlit=False):
    o = {"name": name, "position": [round(v, 3) for v in pos], "scale": [round(v, 3) for v in scale],
         "components": [{"type": "MeshFilter", "mesh": mesh},
                        {"type": "MeshRenderer", "material": {"color": color}}]}
    if unlit:
        # Glowing parts (shades, bulbs, glass) are where light comes from: they cast no shadow.
        o["components"][1]["material"]["unlit"] = True
        o["components"][1]["castShadows"] = False
    if rot:
        o["rotation"] = rot
    return o


def soft(name, pos, scale, color, rot=None):
    """An upholstered part: a box with rounded edges."""
    return part(name, "meshes/padded.obj", pos, scale, color, rot)


def cushion(name, pos, scale, color, rot=None):
    return part(name, "meshes/cushion.obj", pos, scale, color, rot)


def box(name, pos, scale, color, rot=None):
    return part(name, "cube", pos, scale, color, rot)


def cyl(name, pos, scale, color, rot=None):
    # The cylinder primitive is two units tall: scale y is the half height.
    return part(name, "cylinder", pos, scale, color, rot)


def ball(name, pos, scale, color):
    return part(name, "sphere", pos, scale, color)


# ---------------------------------------------------------------- light

def no_shadows(o):
    """The object and everything under it cast no shadow: a room's walls and ceiling, so the
    sun reaches in and only the furniture throws shadows on the floor."""
    for c in o.get("components", []):
        if c["type"] == "MeshRenderer":
            c["castShadows"] = False
    for child in o.get("children", []):
        no_shadows(child)
    return o


def sun_light(rotation, color, intensity, ambient, name="Sun"):
    """The room's sun, casting furniture shadows; the sky and ground ambient follow `ambient`."""
    return {"name": name, "rotation": list(rotation),
            "components": [{"type": "Light", "color": list(color), "intensity": intensity,
                            "ambientColor": list(ambient), "shadows": True}]}


def lamp_light(pos, color=(1, 0.85, 0.62, 1), intensity=1.2, reach=4.5):
    """A lamp's glow: a point light at its bulb."""
    return {"name": "Lamp Light", "position": [round(v, 3) for v in pos],
            "components": [{"type": "Light", "lightType": "Point", "color": list(color),
                            "intensity": intensity, "range": reach}]}


def legs(h, dx, dz, color, thick=0.07, round_legs=False):
    out = []
    for i, (x, z) in enumerate([(-dx, -dz), (dx, -dz), (-dx, dz), (dx, dz)]):
        if round_legs:  # turned on a lathe: a bead, a taper and a foot
            out.append(part("Leg %d" % i, "meshes/turned_leg.obj", (x, h / 2, z), (thick * 1.5, h, thick * 1.5), color))
        else:
            out.append(box("Leg %d" % i, (x, h / 2, z), (thick, h, thick), color))
    return out


# Each builder gives the parts of one variation, centred on the spot, front towards +z.

def sofa(style, main, accent, width=2.0):
    w = width
    plinth = box("Plinth", (0, 0.08, 0), (w + 0.22, 0.16, 0.82), shade(main, 0.55))  # what the seat stands on
    if style == 0:  # classic box sofa with arms
        return [plinth, soft("Seat", (0, 0.3, 0), (w, 0.3, 0.85), main),
                soft("Back", (0, 0.65, -0.35), (w, 0.6, 0.18), shade(main, 0.9)),
                soft("Arm L", (-w / 2, 0.45, 0), (0.2, 0.55, 0.85), shade(main, 0.85)),
                soft("Arm R", (w / 2, 0.45, 0), (0.2, 0.55, 0.85), shade(main, 0.85)),
                cushion("Cushion L", (-w / 4, 0.5, -0.18), (w / 2.6, 0.35, 0.12), accent, [-10, 0, 0]),
                cushion("Cushion R", (w / 4, 0.5, -0.18), (w / 2.6, 0.35, 0.12), accent, [-10, 0, 0])]
    if style == 1:  # rounded, with bolster arms
        return [plinth, soft("Seat", (0, 0.32, 0), (w, 0.34, 0.85), main),
                soft("Back", (0, 0.7, -0.36), (w, 0.55, 0.16), main),
                cyl("Arm L", (-w / 2, 0.5, 0.02), (0.2, 0.45, 0.2), shade(main, 0.8), [90, 0, 0]),
                cyl("Arm R", (w / 2, 0.5, 0.02), (0.2, 0.45, 0.2), shade(main, 0.8), [90, 0, 0]),
                cushion("Pillow L", (-w / 4, 0.6, -0.15), (0.34, 0.3, 0.18), accent),
                cushion("Pillow R", (w / 4, 0.6, -0.15), (0.34, 0.3, 0.18), accent)]
    if style == 2:  # low modern on thin legs
        return (legs(0.18, w / 2 - 0.1, 0.3, [0.2, 0.2, 0.22, 1], 0.04) +
                [soft("Seat", (0, 0.28, 0), (w, 0.2, 0.8), main),
                 soft("Back", (0, 0.52, -0.34), (w, 0.35, 0.12), shade(main, 0.9)),
                 soft("Cushion", (0, 0.42, 0.02), (w * 0.92, 0.08, 0.7), accent)])
    # chesterfield-like: tall arms and a round back roll
    return [plinth, soft("Seat", (0, 0.28, 0), (w, 0.3, 0.9), main),
            soft("Back", (0, 0.62, -0.38), (w, 0.5, 0.16), main),
            cyl("Roll", (0, 0.88, -0.38), (0.12, w / 2, 0.12), shade(main, 0.8), [0, 0, 90]),
            soft("Arm L", (-w / 2, 0.5, 0), (0.24, 0.65, 0.9), shade(main, 0.85)),
            soft("Arm R", (w / 2, 0.5, 0), (0.24, 0.65, 0.9), shade(main, 0.85)),
            ball("Button", (0, 0.62, -0.29), (0.08, 0.08, 0.04), accent)]


def table(style, main, accent, w=1.3, d=0.8, h=0.45):
    if style == 0:  # four legs, square top
        return legs(h, w / 2 - 0.08, d / 2 - 0.08, shade(main, 0.8)) + [
            box("Top", (0, h, 0), (w, 0.07, d), main),
            ball("Bowl", (0, h + 0.08, 0), (0.3, 0.12, 0.3), accent)]
    if style == 1:  # round pedestal
        return [cyl("Top", (0, h, 0), (w / 2, 0.035, w / 2), main),
                cyl("Stem", (0, h / 2, 0), (0.07, h / 2, 0.07), shade(main, 0.7)),
                cyl("Foot", (0, 0.03, 0), (0.3, 0.03, 0.3), shade(main, 0.7)),
                cyl("Vase", (0, h + 0.15, 0), (0.07, 0.13, 0.07), accent)]
    if style == 2:  # slab table with solid sides
        return [box("Top", (0, h, 0), (w, 0.08, d), main),
                box("Side L", (-w / 2 + 0.06, h / 2, 0), (0.1, h, d), accent),
                box("Side R", (w / 2 - 0.06, h / 2, 0), (0.1, h, d), accent),
                box("Book", (0.2, h + 0.07, 0), (0.3, 0.06, 0.22), shade(accent, 1.2))]
    # trestle with a shelf underneath
    return legs(h, w / 2 - 0.1, d / 2 - 0.1, accent, 0.05, True) + [
        box("Top", (0, h, 0), (w, 0.05, d), main),
        box("Shelf", (0, h * 0.35, 0), (w * 0.9, 0.04, d * 0.85), shade(main, 0.85)),
        ball("Fruit", (-0.2, h + 0.07, 0.05), (0.12, 0.12, 0.12), [0.9, 0.35, 0.2, 1])]


def armchair(style, main, accent):
    return sofa(style, main, accent, width=0.95)


def plant(style, main, accent):
    green = [0.3, 0.6, 0.32, 1] if style != 2 else [0.45, 0.68, 0.3, 1]
    pot = main
    if style == 0:  # bushy round plant
        return [cyl("Pot", (0, 0.22, 0), (0.22, 0.22, 0.22), pot),
                ball("Leaves", (0, 0.7, 0), (0.62, 0.62, 0.62), green),
                ball("Leaves Top", (0.1, 1.0, 0.05), (0.36, 0.36, 0.36), shade(green, 1.15))]
    if style == 1:  # tall tree
        return [cyl("Pot", (0, 0.2, 0), (0.25, 0.2, 0.25), pot),
                cyl("Trunk", (0, 0.8, 0), (0.04, 0.6, 0.04), [0.45, 0.3, 0.18, 1]),
                ball("Crown", (0, 1.5, 0), (0.7, 0.55, 0.7), green),
                ball("Crown 2", (0.15, 1.8, 0.05), (0.4, 0.35, 0.4), shade(green, 1.15))]
    if style == 2:  # cactus in a square planter
        return [box("Planter", (0, 0.2, 0), (0.42, 0.4, 0.42), pot),
                cyl("Stem", (0, 0.75, 0), (0.12, 0.4, 0.12), green),
                cyl("Arm", (0.16, 0.8, 0), (0.06, 0.16, 0.06), green),
                ball("Flower", (0, 1.16, 0), (0.1, 0.08, 0.1), accent)]
    # flowers in a vase
    return [cyl("Vase", (0, 0.3, 0), (0.14, 0.3, 0.14), pot),
            cyl("Stems", (0, 0.75, 0), (0.03, 0.2, 0.03), green),
            ball("Bloom 1", (-0.1, 0.98, 0), (0.16, 0.16, 0.16), accent),
            ball("Bloom 2", (0.1, 1.02, 0.04), (0.16, 0.16, 0.16), shade(accent, 1.2)),
            ball("Bloom 3", (0, 1.08, -0.06), (0.15, 0.15, 0.15), [0.98, 0.9, 0.45, 1])]


def cabinet(style, main, accent, w=1.2, h=1.6, d=0.45):
    if style == 0:  # bookcase with coloured books
        out = [box("Frame", (0, h / 2, 0), (w, h, d), main)]
        for i in range(3):
            y = 0.35 + i * (h - 0.3) / 3
            out.append(box("Shelf %d" % i, (0, y, 0.05), (w - 0.1, 0.03, d), shade(main, 1.15)))
            for j in range(4):
                col = [accent, [0.3, 0.5, 0.75, 1], [0.9, 0.75, 0.3, 1], [0.75, 0.3, 0.3, 1]][(i + j) % 4]
                out.append(box("Book %d%d" % (i, j), (-w / 2 + 0.2 + j * 0.22, y + 0.16, 0.1),
                               (0.12, 0.3, d - 0.15), col))
        return out
    if style == 1:  # two-door cabinet with knobs
        return [box("Body", (0, h / 2, 0), (w, h, d), main),
                box("Door L", (-w / 4, h / 2, d / 2), (w / 2 - 0.04, h - 0.1, 0.03), shade(main, 1.1)),
                box("Door R", (w / 4, h / 2, d / 2), (w / 2 - 0.04, h - 0.1, 0.03), shade(main, 1.1)),
                ball("Knob L", (-0.06, h / 2, d / 2 + 0.03), (0.06, 0.06, 0.06), accent),
                ball("Knob R", (0.06, h / 2, d / 2 + 0.03), (0.06, 0.06, 0.06), accent)]
    if style == 2:  # low sideboard of drawers on legs
        hh = h * 0.5
        out = legs(0.15, w / 2 - 0.08, d / 2 - 0.08, [0.2, 0.2, 0.22, 1], 0.04)
        out.append(box("Body", (0, 0.15 + hh / 2, 0), (w, hh, d), main))
        for i in range(3):
            out.append(box("Drawer %d" % i, (0, 0.15 + hh * (i + 0.5) / 3, d / 2), (w - 0.1, hh / 3 - 0.04, 0.03),
                           shade(main, 1.12)))
            out.append(box("Handle %d" % i, (0, 0.15 + hh * (i + 0.5) / 3, d / 2 + 0.03), (0.25, 0.03, 0.03), accent))
        out.append(cyl("Lamp", (w / 2 - 0.2, 0.15 + hh + 0.15, 0), (0.08, 0.15, 0.08), accent))
        return out
    # open cube shelving on a plinth
    bottom = 0.55 - h / 4.6
    out = [box("Plinth", (0, bottom / 2, 0), (w, bottom, d), shade(main, 0.8))]
    for i in range(2):
        for j in range(2):
            x, y = (j - 0.5) * w / 2, 0.3 + i * h / 2.2
            out.append(box("Cube %d%d" % (i, j), (x, y + 0.25, 0), (w / 2 - 0.04, h / 2.3, d), main))
            out.append(box("Basket %d%d" % (i, j), (x, y + 0.2, 0.05), (w / 2 - 0.2, h / 4, d - 0.1),
                           accent if (i + j) % 2 == 0 else shade(accent, 0.7)))
    return out


def bed(style, main, accent):
    sheet = [0.96, 0.95, 0.92, 1]
    if style == 0:
        return [box("Base", (0, 0.2, 0), (1.6, 0.4, 2.1), main),
                soft("Mattress", (0, 0.48, 0.02), (1.5, 0.18, 2.0), sheet),
                soft("Blanket", (0, 0.58, 0.35), (1.56, 0.06, 1.3), accent),
                box("Headboard", (0, 0.7, -1.02), (1.7, 1.1, 0.1), shade(main, 0.85)),
                cushion("Pillow L", (-0.38, 0.64, -0.75), (0.55, 0.12, 0.3), sheet),
                cushion("Pillow R", (0.38, 0.64, -0.75), (0.55, 0.12, 0.3), sheet)]
    if style == 1:  # four-poster
        out = [box("Base", (0, 0.28, 0), (1.6, 0.25, 2.1), main),
               soft("Mattress", (0, 0.48, 0), (1.5, 0.18, 2.0), sheet),
               soft("Blanket", (0, 0.58, 0.3), (1.56, 0.06, 1.4), accent),
               cushion("Pillow", (0, 0.64, -0.75), (1.2, 0.12, 0.3), shade(accent, 1.2))]
        for i, (x, z) in enumerate([(-0.78, -1.02), (0.78, -1.02), (-0.78, 1.02), (0.78, 1.02)]):
            out.append(cyl("Post %d" % i, (x, 0.9, z), (0.05, 0.9, 0.05), shade(main, 0.8)))
        out.append(box("Canopy", (0, 1.8, 0), (1.66, 0.06, 2.1), shade(accent, 0.8)))
        return out
    if style == 2:  # low platform bed with rounded headboard
        return [box("Platform", (0, 0.12, 0), (1.9, 0.24, 2.3), main),
                soft("Mattress", (0, 0.32, 0), (1.5, 0.18, 2.0), sheet),
                soft("Blanket", (0, 0.42, 0.4), (1.56, 0.06, 1.2), accent),
                cyl("Headboard", (0, 0.7, -1.05), (0.8, 0.06, 0.6), shade(main, 0.85), [90, 0, 0]),
                cushion("Pillow", (0, 0.48, -0.72), (0.9, 0.14, 0.3), sheet)]
    return legs(0.3, 0.72, 0.98, shade(main, 0.7), 0.06, True) + [
        box("Frame", (0, 0.35, 0), (1.6, 0.12, 2.1), main),
        soft("Mattress", (0, 0.5, 0), (1.5, 0.18, 2.0), sheet),
        box("Quilt", (0, 0.6, 0.25), (1.6, 0.05, 1.5), accent),
        box("Headboard", (0, 0.85, -1.02), (1.6, 0.5, 0.06), shade(main, 0.85)),
        box("Footboard", (0, 0.6, 1.02), (1.6, 0.3, 0.06), shade(main, 0.85))]


def lamp(style, main, accent):
    glow = [1, 0.93, 0.7, 1]
    if style == 0:
        return [part("Base", "meshes/lamp_base.obj", (0, 0.12, 0), (0.4, 0.24, 0.4), accent),
                cyl("Pole", (0, 0.85, 0), (0.03, 0.62, 0.03), accent),
                part("Shade", "meshes/lamp_shade.obj", (0, 1.55, 0), (0.6, 0.36, 0.6), main, unlit=True),
                lamp_light((0, 1.45, 0), reach=3.5)]
    if style == 1:  # arc lamp
        return [cyl("Base", (0, 0.05, 0), (0.25, 0.05, 0.25), accent),
                cyl("Pole", (0, 0.8, 0), (0.03, 0.8, 0.03), accent),
                cyl("Arm", (0.3, 1.6, 0), (0.03, 0.32, 0.03), accent, [0, 0, 70]),
                part("Globe", "sphere", (0.6, 1.55, 0), (0.34, 0.34, 0.34), main, unlit=True),
                lamp_light((0.6, 1.45, 0), reach=3.5)]
    if style == 2:  # tripod
        return [cyl("Leg A", (-0.12, 0.6, 0), (0.025, 0.62, 0.025), accent, [0, 0, -10]),
                cyl("Leg B", (0.12, 0.6, 0), (0.025, 0.62, 0.025), accent, [0, 0, 10]),
                cyl("Leg C", (0, 0.6, -0.12), (0.025, 0.62, 0.025), accent, [10, 0, 0]),
                part("Shade", "meshes/lamp_shade.obj", (0, 1.35, 0), (0.68, 0.44, 0.68), main, unlit=True),
                lamp_light((0, 1.25, 0), reach=3.5)]
    return [box("Base", (0, 0.4, 0), (0.3, 0.8, 0.3), accent),
            part("Cube Light", "cube", (0, 1.0, 0), (0.4, 0.4, 0.4), main, unlit=True),
            ball("Bulb", (0, 1.0, 0.21), (0.08, 0.08, 0.04), glow),
            lamp_light((0, 1.0, 0.3), reach=3.5)]


def rug(style, main, accent):
    if style == 0:
        return [box("Rug", (0, 0.01, 0), (2.4, 0.02, 1.6), main),
                box("Border", (0, 0.015, 0), (2.0, 0.02, 1.2), accent)]
    if style == 1:
        return [cyl("Rug", (0, 0.01, 0), (1.2, 0.01, 1.2), main),
                cyl("Ring", (0, 0.016, 0), (0.8, 0.01, 0.8), accent)]
    if style == 2:
        out = [box("Rug", (0, 0.01, 0), (2.6, 0.02, 1.4), main)]
        for i in range(4):
            out.append(box("Stripe %d" % i, (-0.9 + i * 0.6, 0.016, 0), (0.22, 0.02, 1.4), accent))
        return out
    return [cyl("Rug", (0, 0.01, 0), (1.3, 0.01, 0.9), main),
            cyl("Spot", (0, 0.016, 0), (0.3, 0.01, 0.3), accent)]


def chair(style, main, accent):
    if style == 0:
        return legs(0.45, 0.2, 0.2, shade(main, 0.8), 0.05) + [
            box("Seat", (0, 0.47, 0), (0.5, 0.06, 0.5), main),
            box("Back", (0, 0.8, -0.23), (0.5, 0.6, 0.05), main),
            box("Pad", (0, 0.51, 0), (0.44, 0.04, 0.44), accent)]
    if style == 1:  # tulip chair
        return [cyl("Foot", (0, 0.02, 0), (0.25, 0.02, 0.25), shade(main, 0.8)),
                cyl("Stem", (0, 0.22, 0), (0.04, 0.2, 0.04), shade(main, 0.8)),
                cyl("Seat", (0, 0.45, 0), (0.28, 0.05, 0.28), main),
                ball("Shell", (0, 0.7, -0.12), (0.5, 0.5, 0.2), main),
                cyl("Cushion", (0, 0.51, 0), (0.24, 0.03, 0.24), accent)]
    if style == 2:  # stool
        return legs(0.6, 0.14, 0.14, accent, 0.035, True) + [
            cyl("Seat", (0, 0.62, 0), (0.22, 0.04, 0.22), main)]
    return [box("Base", (0, 0.22, 0), (0.55, 0.44, 0.55), main),
            box("Back", (0, 0.7, -0.24), (0.55, 0.55, 0.08), accent),
            box("Seat", (0, 0.46, 0.02), (0.5, 0.06, 0.5), shade(main, 1.1))]


def desk(style, main, accent):
    if style == 0:
        return legs(0.74, 0.6, 0.27, shade(main, 0.75)) + [
            box("Top", (0, 0.76, 0), (1.4, 0.05, 0.65), main),
            box("Screen", (0, 1.05, -0.15), (0.55, 0.35, 0.03), [0.15, 0.15, 0.18, 1]),
            box("Stand", (0, 0.84, -0.15), (0.06, 0.12, 0.06), accent)]
    if style == 1:
        return [box("Top", (0, 0.76, 0), (1.5, 0.06, 0.7), main),
                box("Drawers", (0.5, 0.38, 0), (0.45, 0.76, 0.62), shade(main, 0.85)),
                box("Side", (-0.7, 0.38, 0), (0.06, 0.76, 0.62), shade(main, 0.85)),
                box("Handle", (0.5, 0.55, 0.32), (0.2, 0.03, 0.02), accent),
                cyl("Lamp", (-0.5, 0.95, -0.1), (0.06, 0.17, 0.06), accent)]
    if style == 2:  # trestle desk, glass-like top
        return [box("Top", (0, 0.76, 0), (1.6, 0.03, 0.75), main),
                box("Trestle L", (-0.6, 0.37, 0), (0.05, 0.74, 0.6), accent, [0, 0, 8]),
                box("Trestle R", (0.6, 0.37, 0), (0.05, 0.74, 0.6), accent, [0, 0, -8]),
                box("Laptop", (0, 0.79, 0.05), (0.4, 0.02, 0.28), [0.7, 0.72, 0.75, 1])]
    return [box("Top", (0, 0.74, 0), (1.3, 0.08, 0.6), main),
            box("Pedestal L", (-0.5, 0.35, 0), (0.3, 0.7, 0.55), accent),
            box("Pedestal R", (0.5, 0.35, 0), (0.3, 0.7, 0.55), accent),
            ball("Globe", (0.4, 0.9, -0.1), (0.18, 0.18, 0.18), [0.3, 0.55, 0.8, 1])]


def bathtub(style, main, accent):
    if style == 0:
        return [box("Tub", (0, 0.3, 0), (1.7, 0.6, 0.8), main),
                box("Water", (0, 0.58, 0), (1.5, 0.03, 0.6), [0.6, 0.82, 0.95, 1]),
                cyl("Tap", (-0.75, 0.72, 0), (0.04, 0.1, 0.04), accent)]
    if style == 1:  # claw-foot oval
        return legs(0.14, 0.6, 0.2, accent, 0.06, True) + [
            cyl("Tub", (0, 0.51, 0), (0.74, 0.8, 0.6), main, [0, 0, 90]),  # from the feet up to the rim
            box("Rim", (0, 0.88, 0), (1.5, 0.05, 0.5), shade(main, 0.95)),
            box("Water", (0, 0.9, 0), (1.35, 0.02, 0.38), [0.6, 0.82, 0.95, 1]),
            cyl("Tap", (-0.72, 1.0, 0), (0.03, 0.1, 0.03), accent)]
    if style == 2:  # round tub
        return [cyl("Tub", (0, 0.3, 0), (0.8, 0.3, 0.8), main),
                cyl("Water", (0, 0.6, 0), (0.68, 0.01, 0.68), [0.6, 0.82, 0.95, 1]),
                ball("Duck", (0.3, 0.66, 0.1), (0.12, 0.1, 0.12), [0.98, 0.85, 0.2, 1])]
    return [box("Tub", (0, 0.28, 0), (1.6, 0.56, 0.75), main),
            box("Panel", (0, 0.28, 0.38), (1.6, 0.5, 0.02), accent),
            box("Water", (0, 0.55, 0), (1.4, 0.03, 0.55), [0.6, 0.82, 0.95, 1]),
            box("Towel", (0.5, 0.6, 0.39), (0.35, 0.2, 0.03), shade(accent, 1.2))]


def crib(style, main, accent):
    out = [box("Base", (0, 0.35, 0), (1.2, 0.1, 0.7), main),
           box("Mattress", (0, 0.43, 0), (1.1, 0.08, 0.6), [0.96, 0.95, 0.92, 1])]
    n = [5, 4, 6, 3][style]
    for side, z in (("F", 0.33), ("B", -0.33)):
        for i in range(n):
            x = -0.5 + i * 1.0 / (n - 1)
            if style == 2:
                out.append(cyl("Bar %s%d" % (side, i), (x, 0.6, z), (0.02, 0.25, 0.02), main))
            else:
                out.append(box("Bar %s%d" % (side, i), (x, 0.6, z), (0.03, 0.5, 0.03), main))
        out.append(box("Rail %s" % side, (0, 0.86, z), (1.2, 0.04, 0.04), shade(main, 0.85)))
    out += legs(0.3, 0.55, 0.3, shade(main, 0.85), 0.05)
    if style == 0:
        out.append(ball("Teddy", (0.25, 0.55, 0), (0.2, 0.2, 0.2), accent))
    elif style == 1:
        out.append(box("Blanket", (0, 0.49, 0.05), (0.7, 0.04, 0.4), accent))
    elif style == 2:
        out.append(cyl("Mobile", (0, 1.3, 0), (0.2, 0.02, 0.2), accent))
        out.append(ball("Star", (0.15, 1.2, 0), (0.08, 0.08, 0.08), [0.98, 0.85, 0.3, 1]))
    else:
        out.append(box("Canopy", (-0.55, 1.05, 0), (0.05, 0.5, 0.7), accent))
    return out


def painting(style, main, accent):
    # Hangs on the wall: z is the wall side (negative), picture faces +z.
    if style == 0:
        return [box("Frame", (0, 0, 0), (1.1, 0.8, 0.04), shade(main, 0.6)),
                box("Canvas", (0, 0, 0.025), (0.95, 0.65, 0.01), main),
                ball("Sun", (0.25, 0.12, 0.035), (0.2, 0.2, 0.02), accent)]
    if style == 1:
        return [cyl("Frame", (0, 0, 0), (0.45, 0.02, 0.45), accent, [90, 0, 0]),
                cyl("Mirror", (0, 0, 0.022), (0.4, 0.01, 0.4), [0.8, 0.88, 0.92, 1], [90, 0, 0])]
    if style == 2:
        return [box("Panel A", (-0.4, 0, 0), (0.35, 0.7, 0.04), main),
                box("Panel B", (0, 0, 0), (0.35, 0.7, 0.04), accent),
                box("Panel C", (0.4, 0, 0), (0.35, 0.7, 0.04), shade(main, 0.7))]
    return [box("Frame", (0, 0, 0), (0.7, 1.0, 0.04), [0.95, 0.94, 0.9, 1]),
            box("Canvas", (0, 0, 0.025), (0.58, 0.88, 0.01), main),
            box("Stripe", (0, -0.1, 0.035), (0.58, 0.2, 0.01), accent)]


def counter(style, main, accent):
    top = [0.92, 0.9, 0.86, 1] if style != 2 else [0.25, 0.25, 0.28, 1]
    out = [box("Body", (0, 0.43, 0), (1.8, 0.86, 0.6), main),
           box("Worktop", (0, 0.89, 0.02), (1.86, 0.05, 0.66), top)]
    for i in range(3):
        out.append(box("Door %d" % i, (-0.6 + i * 0.6, 0.45, 0.31), (0.55, 0.75, 0.02), shade(main, 1.1)))
        if style == 3:
            out.append(ball("Knob %d" % i, (-0.4 + i * 0.6, 0.65, 0.33), (0.05, 0.05, 0.05), accent))
        else:
            out.append(box("Handle %d" % i, (-0.6 + i * 0.6, 0.75, 0.33), (0.2, 0.025, 0.025), accent))
    if style == 1:
        out.append(cyl("Kettle", (0.5, 1.02, 0), (0.1, 0.1, 0.1), accent))
    elif style == 2:
        out.append(box("Hob", (0.2, 0.92, 0), (0.6, 0.02, 0.45), [0.1, 0.1, 0.1, 1]))
    else:
        out.append(ball("Fruit Bowl", (-0.4, 0.95, 0), (0.3, 0.1, 0.3), accent))
    return out


def sink(style, main, accent):
    if style == 0:
        return [box("Cabinet", (0, 0.4, 0), (0.9, 0.8, 0.5), main),
                box("Basin", (0, 0.84, 0), (0.8, 0.08, 0.45), [0.95, 0.95, 0.95, 1]),
                cyl("Tap", (0, 0.96, -0.16), (0.03, 0.08, 0.03), accent),
                box("Mirror", (0, 1.5, -0.23), (0.7, 0.8, 0.03), [0.78, 0.88, 0.93, 1])]
    if style == 1:  # pedestal
        return [cyl("Pedestal", (0, 0.4, 0), (0.12, 0.4, 0.12), main),
                cyl("Basin", (0, 0.85, 0), (0.32, 0.08, 0.26), main),
                cyl("Tap", (0, 0.98, -0.16), (0.03, 0.08, 0.03), accent),
                cyl("Mirror", (0, 1.5, -0.23), (0.35, 0.015, 0.35), [0.78, 0.88, 0.93, 1], [90, 0, 0])]
    if style == 2:  # floating vanity with bowl
        return [box("Vanity", (0, 0.65, 0), (1.0, 0.3, 0.5), main),
                ball("Bowl", (0, 0.86, 0), (0.45, 0.18, 0.35), [0.97, 0.97, 0.97, 1]),
                cyl("Tap", (0, 0.98, -0.18), (0.025, 0.1, 0.025), accent),
                box("Mirror", (0, 1.55, -0.23), (0.9, 0.6, 0.03), shade(accent, 1.1))]
    return [box("Stand", (0, 0.42, 0), (0.8, 0.84, 0.45), accent),
            box("Basin", (0, 0.86, 0), (0.7, 0.06, 0.4), main),
            box("Shelf", (0, 0.2, 0.05), (0.7, 0.03, 0.35), shade(accent, 1.2)),
            box("Towel", (0, 0.5, 0.24), (0.4, 0.35, 0.02), main)]


def bench(style, main, accent):
    if style == 0:
        return legs(0.42, 0.65, 0.15, shade(main, 0.7), 0.05) + [
            box("Seat", (0, 0.44, 0), (1.5, 0.06, 0.42), main)]
    if style == 1:  # slatted garden bench
        out = legs(0.42, 0.65, 0.15, accent, 0.06)
        for i in range(4):
            out.append(box("Slat %d" % i, (0, 0.44, -0.15 + i * 0.1), (1.5, 0.04, 0.08), main))
        out.append(box("Back", (0, 0.75, -0.2), (1.5, 0.35, 0.05), main))
        return out
    if style == 2:  # log bench
        return [cyl("Log", (0, 0.22, 0), (0.44, 0.75, 0.44), main, [0, 0, 90]),
                cushion("Cushion", (0, 0.46, 0), (1.2, 0.07, 0.3), accent)]
    return [box("Base", (0, 0.22, 0), (1.4, 0.44, 0.5), main),
            box("Cushion", (0, 0.48, 0), (1.35, 0.08, 0.48), accent),
            ball("Pillow", (0.5, 0.6, -0.12), (0.3, 0.25, 0.12), shade(accent, 1.2))]


def toybox(style, main, accent):
    if style == 0:
        return [box("Box", (0, 0.25, 0), (0.8, 0.5, 0.5), main),
                box("Lid", (0, 0.52, 0), (0.84, 0.05, 0.54), accent),
                ball("Ball", (0.5, 0.15, 0.3), (0.3, 0.3, 0.3), [0.9, 0.3, 0.3, 1])]
    if style == 1:  # rocking horse
        return [cyl("Rocker", (0, 0.04, 0), (0.08, 0.5, 0.08), accent, [0, 0, 90]),
                box("Body", (0, 0.45, 0), (0.7, 0.25, 0.22), main),
                box("Neck", (0.3, 0.65, 0), (0.14, 0.3, 0.16), main, [0, 0, -20]),
                box("Head", (0.42, 0.8, 0), (0.3, 0.14, 0.16), main),
                cyl("Pole", (0, 0.25, 0), (0.03, 0.2, 0.03), accent)]
    if style == 2:  # block tower
        cols = [main, accent, [0.95, 0.8, 0.3, 1], [0.4, 0.7, 0.9, 1]]
        return [box("Block %d" % i, (0.03 * (i % 2), 0.13 + i * 0.25, 0), (0.5 - i * 0.08, 0.24, 0.5 - i * 0.08),
                    cols[i]) for i in range(4)]
    return [cyl("Drum", (0, 0.22, 0), (0.3, 0.22, 0.3), main),
            cyl("Skin", (0, 0.45, 0), (0.28, 0.01, 0.28), [0.96, 0.94, 0.88, 1]),
            ball("Teddy", (0.5, 0.25, 0.1), (0.3, 0.3, 0.3), accent),
            ball("Teddy Head", (0.5, 0.5, 0.1), (0.2, 0.2, 0.2), accent)]


BUILDERS = {"sofa": sofa, "armchair": armchair, "table": table, "plant": plant, "cabinet": cabinet, "bed": bed,
            "lamp": lamp, "rug": rug, "chair": chair, "desk": desk, "bathtub": bathtub, "crib": crib,
            "painting": painting, "counter": counter, "sink": sink, "bench": bench, "toybox": toybox}

# Per builder: a name per style, shown on the variation buttons.
STYLE_NAMES = {
    "sofa": ["Classic", "Rounded", "Modern", "Chester"],
    "armchair": ["Classic", "Rounded", "Modern", "Chester"],
    "table": ["Square", "Round", "Slab", "Trestle"],
    "plant": ["Bush", "Tree", "Cactus", "Flowers"],
    "cabinet": ["Books", "Cupboard", "Drawers", "Cubes"],
    "bed": ["Simple", "Canopy", "Platform", "Cottage"],
    "lamp": ["Classic", "Arc", "Tripod", "Cube"],
    "rug": ["Framed", "Round", "Striped", "Oval"],
    "chair": ["Dining", "Tulip", "Stool", "Block"],
    "desk": ["Study", "Drawers", "Trestle", "Banker"],
    "bathtub": ["Built-in", "Claw-foot", "Round", "Panelled"],
    "crib": ["Teddy", "Cosy", "Mobile", "Canopy"],
    "painting": ["Sunset", "Mirror", "Triptych", "Poster"],
    "counter": ["Fruit", "Kettle", "Hob", "Country"],
    "sink": ["Vanity", "Pedestal", "Vessel", "Stand"],
    "bench": ["Plain", "Garden", "Log", "Cushioned"],
    "toybox": ["Toy Chest", "Horse", "Blocks", "Drum"],
}

# ---------------------------------------------------------------- rooms

# spot: (label, builder, position, yaw, [(main, accent) per variation], marker height)
ROOMS = [
    {"title": "Living Room", "floor": "#b88a5e", "back": "#efe3cf", "side": "#a9c9bd", "ceiling": "#f7f3ec",
     "trim": "#fbf8f2", "sky": "#a8d8f0", "bg": "#2b2f3a",
     "spots": [
         ("Sofa", "sofa", (0.2, 0, -3.0), 0, [("#6b8fb5", "#f2c14e"), ("#c96b5a", "#f5e6c8"),
                                              ("#7aa37a", "#efe3cf"), ("#8a5a44", "#d9a55b")], 1.6),
         ("Coffee Table", "table", (0.2, 0, -1.4), 0, [("#9c6b43", "#4c8fb0"), ("#e9e4da", "#d05a5a"),
                                                       ("#3b3f47", "#e3b04b")], 0.9),
         ("Armchair", "armchair", (-2.6, 0, -1.6), 50, [("#d9a55b", "#6b8fb5"), ("#5c6e91", "#f0e0c0"),
                                                         ("#b56576", "#f7d6a0"), ("#4f7d6a", "#e7c8a0")], 1.1),
         ("Plant", "plant", (2.9, 0, -2.6), 0, [("#c8734a", "#f06292"), ("#e9e4da", "#ffd54f"),
                                                 ("#5c6bc0", "#ff8a65")], 1.5),
         ("Rug", "rug", (0.2, 0, -0.2), 0, [("#c0504d", "#f3d9a4"), ("#4c8fb0", "#e9e4da"),
                                            ("#d9a55b", "#7a4e2d"), ("#7aa37a", "#2f5d50")], 0.4),
     ]},
    {"title": "Bedroom", "floor": "#b9a7cf", "back": "#e6dcf0", "side": "#f3d6cf", "ceiling": "#faf7f4",
     "trim": "#ffffff", "sky": "#f6c9a8", "bg": "#2a2a38",
     "spots": [
         ("Bed", "bed", (0.0, 0, -2.6), 0, [("#8d6e63", "#7e57c2"), ("#f5f0e6", "#ef9a9a"),
                                            ("#455a64", "#80cbc4"), ("#a1887f", "#ffcc80")], 1.2),
         ("Nightstand", "cabinet", (-1.6, 0, -3.7), 0, [("#a1887f", "#ffd54f"), ("#eceff1", "#8d6e63"),
                                                         ("#5d4037", "#c0ca33")], 1.0),
         ("Lamp", "lamp", (2.8, 0, -3.0), 0, [("#fff3c4", "#6d4c41"), ("#ffe0b2", "#37474f"),
                                               ("#f8bbd0", "#bdbdbd"), ("#e1f5fe", "#8d6e63")], 1.8),
         ("Rug", "rug", (0.0, 0, -0.4), 0, [("#9575cd", "#f3e5f5"), ("#f48fb1", "#fff8e1"),
                                            ("#4db6ac", "#e0f2f1")], 0.4),
         ("Wall Art", "painting", (-2.9, 1.7, -3.995), 0, [("#ffb74d", "#e57373"), ("#90a4ae", "#d7ccc8"),
                                                           ("#7986cb", "#4db6ac")], 0.0),
     ],
     "model_args": {"Nightstand": {"w": 0.54, "h": 0.61, "d": 0.4}}},
    {"title": "Kitchen", "floor": "#d8d2c4", "back": "#f4efe2", "side": "#cfe3d3", "ceiling": "#fbfaf6",
     "trim": "#ffffff", "sky": "#b3e0f2", "bg": "#263238",
     "spots": [
         ("Counter", "counter", (-1.2, 0, -3.66), 0, [("#4f7d6a", "#d4a373"), ("#e9e4da", "#3b3f47"),
                                                       ("#2f4858", "#e0c097"), ("#c96b5a", "#f5e6c8")], 1.3),
         ("Table", "table", (0.8, 0, -1.3), 0, [("#c8a27a", "#e57373"), ("#f5f5f5", "#4db6ac"),
                                                ("#6d4c41", "#ffd54f")], 1.2),
         ("Chair", "chair", (2.3, 0, -1.3), -90, [("#e57373", "#fff3e0"), ("#f5f5f5", "#4fc3f7"),
                                                   ("#ffb74d", "#6d4c41"), ("#81c784", "#f1f8e9")], 0.75),
         ("Plant", "plant", (3.2, 0, -3.4), 0, [("#e9e4da", "#ef5350"), ("#c8734a", "#ffee58"),
                                                 ("#546e7a", "#ffab91"), ("#ffcc80", "#ba68c8")], 1.4),
         ("Wall Art", "painting", (2.05, 1.75, -3.995), 0, [("#ffcc80", "#e57373"), ("#80cbc4", "#fff3e0"),
                                                         ("#ef9a9a", "#4f7d6a")], 0.0),
     ],
     "table_size": (1.4, 0.9, 0.75)},
    {"title": "Bathroom", "floor": "#dde3e6", "back": "#a9cfc9", "side": "#dfece6", "ceiling": "#ffffff",
     "trim": "#ffffff", "sky": "#cfe8f7", "bg": "#24323a",
     "spots": [
         ("Bathtub", "bathtub", (-1.8, 0, -3.5), 0, [("#fafafa", "#b0bec5"), ("#f8bbd0", "#ffd54f"),
                                                      ("#e0f7fa", "#90a4ae"), ("#fafafa", "#4db6ac")], 1.1),
         ("Sink", "sink", (1.45, 0, -3.7), 0, [("#8d6e63", "#b0bec5"), ("#fafafa", "#ffca28"),
                                                ("#37474f", "#e0e0e0")], 1.3),
         ("Cabinet", "cabinet", (3.78, 0, -2.2), -90, [("#eceff1", "#26a69a"), ("#b3e5fc", "#ffffff"),
                                                       ("#a1887f", "#ffe082")], 1.6),
         ("Plant", "plant", (-3.45, 0, -1.6), 0, [("#ffffff", "#f48fb1"), ("#80cbc4", "#ffee58"),
                                                 ("#ffab91", "#ce93d8")], 1.3),
         ("Bath Mat", "rug", (-1.6, 0, -2.35), 0, [("#80deea", "#ffffff"), ("#f48fb1", "#fce4ec"),
                                                   ("#a5d6a7", "#f1f8e9")], 0.4),
     ],
     "model_args": {"Bath Mat": {"size": 0.45}, "Cabinet": {"w": 0.84, "h": 1.28, "d": 0.36}}},
    {"title": "Office", "floor": "#7b6a58", "back": "#dfe4ea", "side": "#b7c4cf", "ceiling": "#f2f4f6",
     "trim": "#f7f7f7", "sky": "#9fd3ee", "bg": "#1f2630",
     "spots": [
         ("Desk", "desk", (0.0, 0, -2.7), 0, [("#a1887f", "#37474f"), ("#eceff1", "#90a4ae"),
                                              ("#5d4037", "#c5a880"), ("#37474f", "#ff8a65")], 1.75),
         ("Chair", "chair", (0.0, 0, -1.8), 180, [("#37474f", "#4fc3f7"), ("#e53935", "#eeeeee"),
                                                   ("#6d4c41", "#ffcc80"), ("#455a64", "#90a4ae")], 0.55),
         ("Storage", "cabinet", (-3.74, 0, -3.2), 90, [("#6d4c41", "#ef5350"), ("#f5f5f5", "#5c6bc0"),
                                                        ("#37474f", "#ffca28"), ("#a1887f", "#66bb6a")], 1.9),
         ("Lamp", "lamp", (2.8, 0, -3.2), 0, [("#fff3c4", "#212121"), ("#ffffff", "#b0bec5"),
                                               ("#ffe0b2", "#795548")], 1.8),
         ("Plant", "plant", (2.9, 0, -0.8), 0, [("#37474f", "#ff7043"), ("#d7ccc8", "#fff176"),
                                                 ("#e0e0e0", "#f06292")], 1.4),
         ("Poster", "painting", (1.7, 1.8, -3.995), 0, [("#4fc3f7", "#ffca28"), ("#b0bec5", "#212121"),
                                                        ("#ff8a65", "#5c6bc0")], 0.0),
     ]},
    {"title": "Nursery", "floor": "#efdcb0", "back": "#fde2e4", "side": "#d8f0e4", "ceiling": "#fffdf8",
     "trim": "#ffffff", "sky": "#bde0fe", "bg": "#2e2a36",
     "spots": [
         ("Crib", "crib", (-0.8, 0, -3.0), 0, [("#ffffff", "#f8bbd0"), ("#d7ccc8", "#90caf9"),
                                               ("#fff59d", "#a5d6a7"), ("#b39ddb", "#fff8e1")], 1.2),
         ("Toys", "toybox", (1.4, 0, -1.6), 0, [("#4fc3f7", "#ffca28"), ("#f48fb1", "#8d6e63"),
                                                 ("#81c784", "#e57373"), ("#ff8a65", "#a1887f")], 0.7),
         ("Armchair", "armchair", (2.6, 0, -3.0), -30, [("#f8bbd0", "#ffffff"), ("#b2dfdb", "#ffe082"),
                                                       ("#ffe0b2", "#90caf9")], 1.1),
         ("Rug", "rug", (-0.4, 0, -0.8), 0, [("#ffe082", "#ffffff"), ("#b3e5fc", "#f8bbd0"),
                                             ("#c5e1a5", "#fff59d"), ("#f8bbd0", "#b39ddb")], 0.4),
         ("Shelf", "cabinet", (-3.78, 0, -3.1), 90, [("#ffffff", "#f48fb1"), ("#fff59d", "#81d4fa"),
                                                     ("#c5e1a5", "#ffab91")], 1.3),
     ],
     "model_args": {"Shelf": {"w": 0.96, "h": 1.12, "d": 0.36}, "Rug": {"size": 0.75}}},
    {"title": "Dining Room", "floor": "#8c6b4f", "back": "#f2e6d6", "side": "#c9b29b", "ceiling": "#f8f4ee",
     "trim": "#fbf6ee", "sky": "#f4c38f", "bg": "#2c2522",
     "spots": [
         ("Table", "table", (0.0, 0, -1.8), 0, [("#6d4c41", "#e57373"), ("#f5f5f5", "#ffca28"),
                                                ("#a1887f", "#4db6ac"), ("#37474f", "#ffab91")], 1.2),
         ("Chair L", "chair", (-1.3, 0, -1.8), 90, [("#8d6e63", "#c62828"), ("#eceff1", "#5c6bc0"),
                                                     ("#ffb74d", "#6d4c41")], 0.6),
         ("Chair R", "chair", (1.3, 0, -1.8), -90, [("#8d6e63", "#c62828"), ("#eceff1", "#5c6bc0"),
                                                     ("#ffb74d", "#6d4c41")], 0.6),
         ("Sideboard", "cabinet", (-1.8, 0, -3.74), 0, [("#5d4037", "#ffd54f"), ("#eceff1", "#8d6e63"),
                                                         ("#4e6e5d", "#e0c097"), ("#a1887f", "#ffffff")], 1.7),
         ("Painting", "painting", (1.6, 1.8, -3.995), 0, [("#f4a261", "#e76f51"), ("#b0bec5", "#8d6e63"),
                                                          ("#2a9d8f", "#e9c46a")], 0.0),
     ],
     "table_size": (1.8, 1.0, 0.75), "model_args": {"Sideboard": {"w": 1.44, "h": 0.96, "d": 0.45}}},
    {"title": "Garden Room", "floor": "#b8735a", "back": "#e8f1dc", "side": "#cfe6f2", "ceiling": "#fbfdf7",
     "trim": "#ffffff", "sky": "#9ad1f5", "bg": "#22302a",
     "spots": [
         ("Bench", "bench", (-0.6, 0, -3.68), 0, [("#a1887f", "#81c784"), ("#eceff1", "#4fc3f7"),
                                                 ("#8d6e63", "#ffb74d"), ("#6d8b74", "#f8bbd0")], 1.0),
         ("Big Plant", "plant", (2.8, 0, -3.0), 0, [("#c8734a", "#f06292"), ("#eceff1", "#ffd54f"),
                                                ("#5c6bc0", "#ff8a65"), ("#8d6e63", "#ba68c8")], 2.0),
         ("Planter", "plant", (-2.8, 0, -1.8), 0, [("#6d4c41", "#ffeb3b"), ("#90a4ae", "#e57373"),
                                                    ("#ffab91", "#7986cb")], 1.4),
         ("Side Table", "table", (0.9, 0, -1.4), 0, [("#ffffff", "#4db6ac"), ("#8d6e63", "#ffca28"),
                                                     ("#455a64", "#ef9a9a")], 0.9),
         ("Armchair", "armchair", (2.3, 0, -1.7), -25, [("#fff3e0", "#26a69a"), ("#4fc3f7", "#ffffff"),
                                                        ("#ffb74d", "#6d4c41")], 0.8),
     ],
     "table_size": (0.8, 0.8, 0.5)},
]

STUDIO = {"title": "Studio Flat", "floor": "#d2b48a", "back": "#e9eef2", "side": "#f0d9b5", "ceiling": "#fbfaf7",
          "trim": "#ffffff", "sky": "#a8d8f0", "bg": "#272b33",
          "spots": [
              ("Sofa", "sofa", (-1.0, 0, -3.0), 0, [("#26a69a", "#ffcc80"), ("#ef9a9a", "#ffffff"),
                                                    ("#5c6bc0", "#ffd54f"), ("#8d6e63", "#a5d6a7")], 1.6),
              ("Desk", "desk", (2.3, 0, -3.3), 0, [("#eceff1", "#546e7a"), ("#a1887f", "#ffb74d"),
                                                   ("#37474f", "#4fc3f7")], 1.7),
              ("Lamp", "lamp", (-3.1, 0, -3.2), 0, [("#fff3c4", "#37474f"), ("#ffe0b2", "#8d6e63"),
                                                    ("#f8bbd0", "#9e9e9e")], 1.9),
              ("Rug", "rug", (-0.6, 0, -1.0), 0, [("#ffb74d", "#fff8e1"), ("#4db6ac", "#e0f2f1"),
                                                  ("#9575cd", "#ede7f6"), ("#e57373", "#ffebee")], 0.4),
              ("Poster", "painting", (0.9, 1.95, -3.995), 0, [("#4fc3f7", "#ffca28"), ("#ff8a65", "#5c6bc0"),
                                                            ("#a5d6a7", "#37474f")], 0.0),
          ]}


def on_wall(wall, offset, y, inset=0.0):
    """A place on a wall's inner face and the turn that makes +z point into the room."""
    if wall == "left":
        return [-4.0 + inset, y, offset], [0, 90, 0]
    if wall == "right":
        return [4.0 - inset, y, offset], [0, -90, 0]
    if wall == "front":  # only a room seen all the way round has one
        return [offset, y, FRONT - inset], [0, 180, 0]
    return [offset, y, -4.0 + inset], [0, 0, 0]


def wall_frame(name, wall, offset, y, w, h, frame_color, picture):
    """A framed picture (or board) flat on a wall. It casts no shadow: the walls cast none, so
    the sun would throw its shadow through the wall onto the floor."""
    pos, rot = on_wall(wall, offset, y, 0.03)
    return no_shadows({"name": name, "position": pos, "rotation": rot, "children": [
        box("Frame", (0, 0, 0), (w, h, 0.04), rgb(frame_color)),
        box("Picture", (0, 0, 0.021), (w - 0.1, h - 0.1, 0.01), rgb(picture[0])),
        ball("Sun", (w * 0.2, h * 0.15, 0.03), (h * 0.22, h * 0.22, 0.01), rgb(picture[1])),
        box("Hill", (-w * 0.12, -h * 0.22, 0.028), (w * 0.6, h * 0.25, 0.01), rgb(picture[2]))]})


def hanging_pot(name, x, z, drop, pot, leaves="#5a9a4a"):
    return {"name": name, "position": [x, 3.0, z], "children": [
        cyl("Cord", (0, -drop / 2, 0), (0.012, drop / 2, 0.012), [0.35, 0.3, 0.25, 1]),
        part("Pot", "meshes/vase.obj", (0, -drop - 0.12, 0), (0.3, 0.24, 0.3), rgb(pot)),
        ball("Leaves", (0, -drop + 0.02, 0), (0.38, 0.26, 0.38), rgb(leaves))]}


def wall_cabinet(name, x, y, w, color, knob="#b0bec5"):
    """A cupboard hung on the back wall."""
    return {"name": name, "position": [x, y, -3.8], "children": [
        box("Body", (0, 0, 0), (w, 0.6, 0.36), rgb(color)),
        box("Door L", (-w / 4, 0, 0.185), (w / 2 - 0.03, 0.55, 0.01), shade(rgb(color), 0.95)),
        box("Door R", (w / 4, 0, 0.185), (w / 2 - 0.03, 0.55, 0.01), shade(rgb(color), 0.95)),
        ball("Knob L", (-0.05, -0.15, 0.2), (0.04, 0.04, 0.03), rgb(knob)),
        ball("Knob R", (0.05, -0.15, 0.2), (0.04, 0.04, 0.03), rgb(knob))]}


def towel_rail(name, x, y, towel):
    return {"name": name, "position": [x, y, -3.93], "children": [
        cyl("Rail", (0, 0, 0.06), (0.03, 0.32, 0.03), [0.8, 0.82, 0.85, 1], [0, 0, 90]),
        box("Towel", (0, -0.22, 0.07), (0.5, 0.46, 0.04), rgb(towel))]}


def candles(name, x, y, z, color="#fff3d6"):
    return {"name": name, "position": [x, y, z], "children": [
        part("Holder", "meshes/lamp_base.obj", (0, 0.06, 0), (0.09, 0.12, 0.09), [0.8, 0.68, 0.4, 1]),
        cyl("Candle", (0, 0.2, 0), (0.04, 0.08, 0.04), rgb(color)),
        part("Flame", "sphere", (0, 0.31, 0), (0.03, 0.05, 0.03), [1, 0.8, 0.35, 1], unlit=True)]}


# How the rooms differ beyond their colours: where the window, door, shelf and clock
# hang, floors and wall finishes, an L-shaped corner, the light, the static furniture
# that makes them lived in, and the closing shot's path (camera keys at 0, 2 and 4 s).
LAYOUTS = {
    "Living Room": {
        "models": "living_room", "floor_kind": "planks", "window": ("left", -1.9), "door": ("right", 0.9),
        "clock": ("back", 2.6), "curtain": "#7d93a8",
        "sun": {"rotation": [-45, -40, 0], "color": [1, 0.95, 0.85, 1], "intensity": 0.8, "ambient": [0.5, 0.48, 0.5, 1]},
        "fixtures": [
            {"name": "Bookcase", "kind": "cabinet", "pos": (-3.3, 0, -3.75),
             "args": {"style": 0, "main": "#8a5a44", "accent": "#d9a55b", "w": 1.0, "h": 1.8, "d": 0.4}},
            {"name": "Side Table", "kind": "table", "pos": (-1.45, 0, -3.4),
             "args": {"style": 1, "main": "#9c6b43", "accent": "#4c8fb0", "w": 0.5, "d": 0.5, "h": 0.5}},
            # Back from the front corner, where the right-hand viewpoint would have it fill the picture.
            {"name": "TV Stand", "kind": "cabinet", "pos": (3.75, 0, -1.3), "rotation": (0, -90, 0),
             "args": {"style": 2, "main": "#3b3f47", "accent": "#e3b04b", "w": 1.5, "h": 0.5, "d": 0.4,
                      "ornament": False}},
            {"name": "Television", "kind": "television", "pos": (3.78, 0.4, -1.3), "rotation": (0, -90, 0),
             "on_floor": False},
            {"name": "Floor Lamp", "kind": "lamp", "pos": (1.85, 0, -3.6),
             "args": {"style": 0, "main": "#fff0c8", "accent": "#3b3f47"}},
            {"name": "Picture", "kind": "painting", "pos": (0.2, 2.05, -4.0), "on_floor": False,
             "args": {"style": 0, "main": "#a8d8f0", "accent": "#f2c14e"}},
        ],
        # The shot ends short of the right-hand corner, where the television would fill it.
        "shot": [((-3.2, 2.3, 2.8), (-15, -32, 0)), ((0, 2.9, 3.4), (-22, 0, 0)), ((1.4, 2.6, 3.2), (-19, 14, 0))],
    },
    "Bedroom": {
        "models": "bedroom", "floor_kind": "carpet", "door_color": "#97795e", "curtain": "#c99aa8",
        "pillar": (3.2, 4.0, -3.2),
        "wallpaper": "#fbe3dc", "window": ("right", -1.9),
        "door": ("left", 0.9), "shelf": ("left", -1.6), "clock": ("back", 2.0), "lampshade": "#ffd8e0",
        "styles": {"Nightstand": [1, 2, 3]},
        "extras": [wall_frame("Picture", "left", -1.1, 1.65, 0.9, 0.6, "#ffffff", ("#f8bbd0", "#ffcc80", "#ce93d8"))],
        "sun": {"rotation": [-35, 40, 0], "color": [1, 0.88, 0.86, 1], "intensity": 0.7, "ambient": [0.55, 0.5, 0.56, 1]},
        "fixtures": [
            {"name": "Nightstand", "kind": "cabinet", "pos": (1.6, 0, -3.7),
             "args": {"style": 1, "main": "#a1887f", "accent": "#ffd54f", "w": 0.54, "h": 0.61, "d": 0.4}},
            {"name": "Dresser", "kind": "cabinet", "pos": (-3.74, 0, -2.5), "rotation": (0, 90, 0),
             "args": {"style": 2, "main": "#f5f0e6", "accent": "#8d6e63", "w": 1.3, "h": 0.9, "d": 0.45}},
        ],
        "shot": [((0, 2.6, 3.3), (-20, 0, 0)), ((-2.4, 2.4, 1.0), (-20, -35, 0)), ((2.6, 2.2, 2.6), (-14, 30, 0))],
    },
    "Kitchen": {
        "models": "kitchen", "floor_kind": "checker", "wainscot_color": "#eef2ee", "window": ("back", -1.2),
        "window_y": 1.95, "door": ("right", 0.6), "shelf": ("left", -2.2), "clock": ("right", -2.4),
        "curtain": "#e8c07a",
        "styles": {"Wall Art": [0, 2, 3]},
        "sun": {"rotation": [-55, 10, 0], "color": [1, 1, 0.95, 1], "intensity": 0.85, "ambient": [0.5, 0.5, 0.5, 1]},
        "fixtures": [
            {"name": "Fridge", "kind": "fridge", "pos": (-3.5, 0, -3.63)},
            {"name": "Fridge Cupboard", "kind": "wall_cupboard", "pos": (-3.5, 2.5, -3.8), "on_floor": False,
             "args": {"main": "#efe9dc", "handle": "#8d8d8d", "w": 0.7, "h": 0.5}},
            {"name": "Hob Counter", "kind": "counter", "pos": (0.62, 0, -3.66),
             "args": {"style": 2, "main": "#efe9dc", "accent": "#8d8d8d", "w": 1.2}},
            {"name": "Hood", "kind": "hood", "pos": (0.87, 1.5, -3.97), "on_floor": False},
            {"name": "Sink Counter", "kind": "counter", "pos": (-3.66, 0, -2.2), "rotation": (0, 90, 0),
             "args": {"style": 0, "main": "#efe9dc", "accent": "#8d8d8d", "w": 1.6, "basin": True}},
            {"name": "Second Chair", "kind": "chair", "pos": (-0.7, 0, -1.3), "rotation": (0, 90, 0),
             "args": {"style": 0, "main": "#e57373", "accent": "#fff3e0"}},
        ],
        "shot": [((2.8, 1.6, 1.8), (-10, 35, 0)), ((0.8, 2.4, 1.6), (-30, 0, 0)), ((-2.8, 2.0, 2.4), (-12, -35, 0))],
    },
    "Bathroom": {
        "models": "bathroom", "floor_kind": "floor_tiles", "wainscot_color": "#d6ebf2", "pillar": (3.2, 4.0, -3.2),
        "door": ("right", 0.8), "shelf": ("left", -3.2), "clock": ("back", 0.0), "lampshade": "#e6f4fa",
        "curtain": "#e8b4b8",
        "styles": {"Cabinet": [1, 2, 3]},
        "sun": {"rotation": [-60, -20, 0], "color": [0.95, 0.97, 1, 1], "intensity": 0.8, "ambient": [0.46, 0.49, 0.52, 1]},
        "fixtures": [
            {"name": "Toilet", "kind": "toilet", "pos": (0.2, 0, -3.6)},
            {"name": "Towel Rail", "kind": "towel_rail", "pos": (-2.25, 1.55, -3.974), "on_floor": False,
             "args": {"towel": "#f48fb1"}},
            {"name": "Bath Shelf", "kind": "bath_shelf", "pos": (-1.15, 1.0, -3.904), "on_floor": False,
             "args": {"color": "#4db6ac"}},
            {"name": "Laundry Basket", "kind": "laundry_basket", "pos": (2.5, 0, -3.55),
             "args": {"wicker": "#c8a97e", "towel": "#80deea"}},
        ],
        "shot": [((-3.0, 2.2, 2.0), (-18, -30, 0)), ((-0.4, 2.6, 0.8), (-28, 0, 0)), ((2.4, 2.2, 2.4), (-16, 28, 0))],
    },
    "Office": {
        "models": "office", "floor_kind": "planks", "window": ("left", 0.6), "door": ("right", 1.2),
        "shelf": ("right", -2.2), "curtain": "#8fa3b3",
        "extras": [wall_frame("Whiteboard", "left", -1.6, 1.6, 1.2, 0.8, "#b0bec5", ("#fafafa", "#4fc3f7", "#eceff1")),
                   wall_frame("Pinboard", "back", -2.0, 1.95, 1.0, 0.7, "#8d6e63", ("#d7b98e", "#ef5350", "#fff59d"))],
        "clock": ("back", -1.6), "lampshade": "#f5f5f5",
        "sun": {"rotation": [-40, -70, 0], "color": [0.95, 0.97, 1, 1], "intensity": 0.75, "ambient": [0.46, 0.48, 0.52, 1]},
        "fixtures": [
            {"name": "Filing Cabinet", "kind": "cabinet", "pos": (-1.4, 0, -3.72),
             "args": {"style": 2, "main": "#90a4ae", "accent": "#37474f", "w": 0.6, "h": 0.8, "d": 0.5}},
            {"name": "Binder Shelf", "kind": "wall_cupboard", "pos": (2.95, 2.35, -3.82), "on_floor": False,
             "args": {"main": "#546e7a", "handle": "#b0bec5", "w": 0.9}},
        ],
        "shot": [((0, 1.6, 0.2), (-8, 0, 0)), ((-2.5, 2.3, 1.5), (-18, -30, 0)), ((2.5, 2.6, 2.6), (-20, 30, 0))],
    },
    "Nursery": {
        "models": "nursery", "floor_kind": "carpet", "door_color": "#ae9f89", "curtain": "#f6c1c9",
        "wallpaper": "#e3f5eb", "window": ("back", 0.5), "attic": (1.9, 1.2),
        "door": ("left", 1.0), "shelf": ("back", -2.8), "clock": ("left", -1.5), "lampshade": "#fff5b0",
        "styles": {"Shelf": [3, 0, 2]},
        "sun": {"rotation": [-50, 20, 0], "color": [1, 0.97, 0.9, 1], "intensity": 0.75, "ambient": [0.58, 0.56, 0.55, 1]},
        "extras": [{"name": "Mobile", "position": [-0.8, 2.95, -3.0], "children": [
            {"name": "String", "position": [0, -0.25, 0], "scale": [0.01, 0.25, 0.01], "components": [
                {"type": "MeshFilter", "mesh": "cylinder"}, {"type": "MeshRenderer", "material": {"color": [0.9, 0.9, 0.9, 1]}}]},
            {"name": "Bar", "position": [0, -0.5, 0], "scale": [0.6, 0.02, 0.02], "components": [
                {"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "material": {"color": [0.85, 0.7, 0.5, 1]}}]},
            {"name": "Star", "position": [-0.28, -0.62, 0], "scale": [0.12, 0.12, 0.12], "components": [
                {"type": "MeshFilter", "mesh": "sphere"}, {"type": "MeshRenderer", "material": {"color": [1, 0.85, 0.3, 1]}}]},
            {"name": "Moon", "position": [0.28, -0.62, 0], "scale": [0.12, 0.12, 0.12], "components": [
                {"type": "MeshFilter", "mesh": "sphere"}, {"type": "MeshRenderer", "material": {"color": [0.6, 0.8, 1, 1]}}]}]}],
        "shot": [((0, 2.8, 3.3), (-24, 0, 0)), ((2.6, 2.0, 1.2), (-14, 40, 0)), ((-2.8, 2.2, 2.0), (-16, -34, 0))],
    },
    "Dining Room": {
        "models": "dining_room", "floor_kind": "planks", "pillar": (3.0, 4.0, -2.9), "window": ("left", -1.2),
        "door": ("right", 1.0), "shelf": ("right", -1.8), "clock": ("left", -3.3), "lampshade": "#ffd9a0",
        "curtain": "#a8574a",
        "styles": {"Sideboard": [2, 1, 3, 0]},
        "extras": [candles("Candle L", 3.25, 1.18, -2.85), candles("Candle R", 3.75, 1.18, -2.85),
                   wall_frame("Mirror", "back", -1.8, 1.75, 1.1, 0.8, "#c9a66b", ("#d7e3ea", "#eef4f7", "#c5d3da"))],
        "sun": {"rotation": [-20, -60, 0], "color": [1, 0.82, 0.62, 1], "intensity": 0.75, "ambient": [0.5, 0.44, 0.4, 1]},
        "fixtures": [
            {"name": "Chair Back", "kind": "chair", "pos": (0.0, 0, -2.75),
             "args": {"style": 0, "main": "#8d6e63", "accent": "#c62828"}},
            {"name": "Chair Front", "kind": "chair", "pos": (0.0, 0, -0.85), "rotation": (0, 180, 0),
             "args": {"style": 0, "main": "#8d6e63", "accent": "#c62828"}},
        ],
        "shot": [((0, 2.0, 1.4), (-14, 0, 0)), ((-2.6, 2.6, 0.6), (-26, -50, 0)), ((2.4, 2.4, 2.8), (-16, 26, 0))],
    },
    "Garden Room": {
        "models": "garden_room", "floor_kind": "floor_tiles", "window": ("back", -0.6), "window_y": 1.95,
        "bay": (-0.6, 2.6, 0.75),
        "door": ("right", -1.7), "shelf": ("left", -3.3), "clock": ("left", 0.6), "lampshade": "#e8f5d0",
        "curtain": "#e9e4c9",
        "extras": [hanging_pot("Hanging Pot L", -2.0, -3.6, 0.9, "#c8734a"),
                   hanging_pot("Hanging Pot R", 0.8, -3.6, 0.7, "#e9e4da", "#7cb86a")],
        "sun": {"rotation": [-65, 30, 0], "color": [1, 1, 0.9, 1], "intensity": 0.9, "ambient": [0.52, 0.56, 0.5, 1]},
        "fixtures": [
            # At the back, clear of the corner viewpoints: a crown near a camera fills its picture.
            {"name": "Pot Plant", "kind": "plant", "pos": (1.9, 0, -3.5),
             "args": {"style": 1, "main": "#c8734a", "accent": "#f06292"}},
        ],
        "shot": [((-3.2, 1.4, 2.6), (-4, -30, 0)), ((0, 2.2, 2.2), (-16, 0, 0)), ((3.2, 2.6, 2.6), (-20, 32, 0))],
    },
    "Studio Flat": {
        "models": "studio", "curtain": "#d9a66b", "floor_kind": "planks",
        "door": ("right", 1.0), "shelf": ("right", -3.0),
        "styles": {"Poster": [3, 0, 2]},
        "sun": {"rotation": [-45, -30, 0], "color": [1, 0.96, 0.9, 1], "intensity": 0.8, "ambient": [0.5, 0.5, 0.53, 1]},
        "shot": [((-3.0, 2.3, 2.8), (-15, -30, 0)), ((0, 2.9, 3.4), (-22, 0, 0)), ((3.0, 2.3, 2.8), (-15, 30, 0))],
    },
}
for _room in ROOMS + [STUDIO]:
    _room.update(LAYOUTS[_room["title"]])

# Viewpoints: the front view first, then the two front corners.
VIEWPOINTS = [((0.0, 1.85, 3.3), (-13, 0, 0)),
              ((-3.1, 2.1, 2.6), (-16, -32, 0)),
              ((3.1, 2.1, 2.6), (-16, 32, 0))]


def spot_style(room, label, v):
    """The builder style of a spot's variation v: the room may pick styles that suit
    the spot's name (a bathroom cabinet offers no bookcase)."""
    return room.get("styles", {}).get(label, range(v + 1))[v]


def slug(label):
    """A spot's or room's name as a file name: "Bath Mat" -> "bath_mat"."""
    return label.lower().replace(" ", "_")


def model(name, mesh, pos=(0, 0, 0), rot=None, cast_shadows=True):
    """A part drawn from a model file (scripts/art builds them) with the model's own materials."""
    o = {"name": name, "position": [round(v, 3) for v in pos],
         "components": [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer"}]}
    if rot:
        o["rotation"] = list(rot)
    if not cast_shadows:
        o["components"][1]["castShadows"] = False
    return o


# One file per variation and per fixture: the game reads a whole file for each model it
# shows, so a file holding every variation would be read once per variation.
def spot_model(room, label, style_name):
    if room.get("one_file"):
        return fixture_model(room, "%s %s" % (label, style_name))
    return "models/%s/%s/%s.glb" % (room["models"], slug(label), slug(style_name))


def hex_shade(h, f):
    c = [min(255, max(0, int(round(int(h.lstrip("#")[i:i + 2], 16) * f)))) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(c)


def fixtures(room):
    """The fixed pieces of a room with models: its window and door, then what its layout
    lists under "fixtures" (name, kind, pos, rotation, args for the builder)."""
    return [{"name": "Window", "kind": "window",
             "args": {"trim": room["trim"], "sky": room["sky"], "curtain": room.get("curtain", hex_shade(room["side"], 0.7))}},
            {"name": "Door", "kind": "door",
             "args": {"leaf": room.get("door_color", hex_shade(room["floor"], 0.75)), "trim": room["trim"]}},
            {"name": "Pendant", "kind": "pendant", "args": {"shade": room.get("lampshade", "#fff0c8")}},
            {"name": "Wall Shelf", "kind": "wall_shelf", "args": {"board": room["trim"], "vase": hex_shade(room["side"], 0.6)}},
            ] + ([{"name": "Floor", "kind": "floor", "args": {"kind": room["floor_kind"], "color": room["floor"],
                                                             "depth": 8.6 if "bay" in room else 8.0}}]
                 if "floor_kind" in room else []) + ([
                {"name": "Bay Window " + name, "kind": "window",
                 "args": {"trim": room["trim"], "sky": room["sky"], "curtain": room.get("curtain", "#ffffff"),
                          "width": round(length - 0.14, 3), "height": 1.5, "curtains": False}}
                for name, _, length, _ in bay_segments(room)] if "bay" in room else []) + ([{"name": "Wall Tiles " + side, "kind": "tiled_strip", "args": {"color": room["wainscot_color"],
                                                                                "length": 7.96 if side == "Back" else 8.0}}
                  for side in ("Back", "Left", "Right")] if "wainscot_color" in room else []) + mouldings(room) + [
                {"name": "Clock", "kind": "clock", "args": {"rim": room.get("clock_rim", "#5d4636")}}] + ([
                {"name": "Back Wall", "kind": "papered_wall", "args": {"color": room["wallpaper"]}}]
                if "wallpaper" in room else []) + room.get("fixtures", [])


FRONT = 3.5  # the open front edge of the floor and the side walls


def mouldings(room):
    """Skirting and cornice runs along the walls (name, kind, wall, centre along it, inset from
    the wall, args), mitred where two meet in a corner: inward in an inner corner, outward
    ("out") round the chimney breast's corner. Skirting stands proud of wall tiles."""
    tiles = 0.03 if "wainscot_color" in room else 0.0
    closed = "front_wall" in room
    runs = []

    def run(name, kind, wall, lo, hi, mitre, inset):
        runs.append((name, kind, wall, (lo + hi) / 2, hi - lo, mitre, inset))

    for kind, half, inset in (("skirting", 4.0 - tiles, tiles), ("cornice", 4.0, 0.0)):
        label = kind.capitalize()
        # The side runs' back ends are mitred (a left wall's +x points to the back, a right
        # wall's -x), and their front ends too where a front wall closes the room.
        front = FRONT + (half - 4.0 if closed else 0.0)
        back_end, back_mitre = half, True
        if "pillar" in room:
            x0, _, z1 = room["pillar"]  # the breast stands against the right-hand wall
            back_end = x0
            run(label + " Breast Side", kind, "right", -half, z1, (True, "out"), 4.0 - x0)
            run(label + " Breast Front", kind, "back", x0, half, ("out", True), z1 + 4.0)
        if kind == "skirting" and "bay" in room:
            # The back run stops either side of the bay and turns into it round the opening's
            # corners; the bay's three walls meet at 135 degrees, cut at half of 45.
            c, w, _ = room["bay"]
            run("Skirting Back", kind, "back", -half, c - w / 2, (True, -BAY_CUT), inset)
            run("Skirting Back Right", kind, "back", c + w / 2, half, (-BAY_CUT, True), inset)
            cuts = {"Left": (-BAY_CUT, BAY_CUT), "Back": (BAY_CUT, BAY_CUT), "Right": (BAY_CUT, -BAY_CUT)}
            for name, (x, z), length, yaw in bay_segments(room):
                runs.append(("Skirting Bay " + name, kind, ("bay", x, z, yaw), 0.0, length, cuts[name], 0.0))
        elif kind == "cornice" and "attic" in room:  # under the slope there is no flat ceiling to meet
            run("Cornice Back", kind, "back", -half, room["attic"][1], (True, False), inset)
        else:
            run(label + " Back", kind, "back", -half, back_end, (True, back_mitre), inset)
        if not (kind == "cornice" and "attic" in room):
            right_from = room["pillar"][2] if "pillar" in room else -half
            run(label + " Right", kind, "right", right_from, front, (True, closed), inset)
        run(label + " Left", kind, "left", -half, front, (closed, True), inset)
        if closed:
            run(label + " Front", kind, "front", -half, half, (True, True), inset)
    return [{"name": name, "kind": kind, "wall": wall, "along": round(along, 3), "inset": round(inset, 3),
             "args": {"color": room["trim"], "length": round(length, 6), "mitre": list(mitre)}}
            for name, kind, wall, along, length, mitre, inset in runs]


BAY_CUT = round(math.tan(math.radians(22.5)), 6)  # a mitre's draw per metre of depth at 135 degrees


def moulding_place(m, y):
    """Where a moulding run stands and its turn: on a wall, or on a bay's wall ("bay", x, z, yaw)."""
    if isinstance(m["wall"], tuple) or isinstance(m["wall"], list):
        _, x, z, yaw = m["wall"]
        return [round(x, 6), y, round(z, 6)], [0, yaw, 0]
    return on_wall(m["wall"], m["along"], y, m["inset"])


def fixture_model(room, name):
    if room.get("one_file"):  # every piece a node of one file
        return "models/%s/fixtures.glb#%s" % (room["models"], name)
    return "models/%s/fixtures/%s.glb" % (room["models"], slug(name))


# The skirting and cornice runs and the clock: small pieces in one file a room, a node each,
# so loading a room reads one file for them instead of a dozen.
TRIM_KINDS = ("skirting", "cornice", "clock")


def trim_model(room, name):
    if room.get("one_file"):
        return fixture_model(room, name)
    return "models/%s/fixtures/trim.glb#%s" % (room["models"], name)


def build_variation(spec, room, v, colors):
    label, kind = spec[0], spec[1]
    style = spot_style(room, label, v)
    if "models" in room:
        parts = [model("Model", spot_model(room, label, STYLE_NAMES[kind][style]))]
        if kind == "lamp":  # the glow of its shade, where each style's bulb is
            parts.append(lamp_light(((0, 1.45, 0), (0.72, 1.35, 0), (0, 1.25, 0), (0, 0.9, 0.3))[style], reach=3.5))
        return parts
    main, accent = rgb(colors[0]), rgb(colors[1])
    if kind == "table" and "table_size" in room:
        w, d, h = room["table_size"]
        return BUILDERS[kind](style, main, accent, w, d, h)
    return BUILDERS[kind](style, main, accent)


# ---------------------------------------------------------------- UI

def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def image(color, sprite=None, raycast=True):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    if not raycast:
        i["raycastTarget"] = False
    return i


def text(s, size=28, color=WHITE, bold=True, align="center"):
    return {"type": "Text", "text": s, "fontSize": size, "bold": bold, "alignment": align, "color": color,
            "raycastTarget": False}


def ui(name, components, children=None, active=True, oid=None):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    if oid:
        o["id"] = oid
    return o


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, label, rect_c, color, calls, font=30, oid=None, label_color=WHITE):
    return ui(name, [rect_c, ui_kit.button_image(color), ui_kit.button(calls),
                     {"type": "ButtonClickSound", "source": "uisound"}],
              [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text(label, font, label_color)])], oid=oid)


def level_services(music_volume=0.45):
    """What every level scene carries besides its room: the music, the UI sound source
    (muted with the game) and the usage-report client."""
    return [
        {"id": "music", "name": "Music", "components": [
            {"type": "AudioSource", "clip": "sounds/music_room.wav", "loop": True, "volume": music_volume,
             "playOnAwake": True},
            {"type": "AudioSourceGeneralSettings"}]},
        {"id": "uisound", "name": "UiSound", "components": [{"type": "AudioSource", "playOnAwake": False},
                                                             {"type": "AudioSourceGeneralSettings"}]},
        {"name": "Analytics", "components": [{"type": "GoogleAnalytics"}]},
    ]


def coins_box(name="CoinsBox", components=None, pos=(-190, -52), size=(330, 60)):
    """The coin balance at the top right, wide enough for any 32-bit balance and its sign."""
    components = components if components is not None else [ui_kit.card_image(INK, False)]
    return ui(name, [rect((1, 1), (1, 1), pos, size)] + components, [
        ui("CoinIcon", [rect((0, 0.5), (0, 0.5), (34, 0), (44, 44)), image(WHITE, "sprites/coin.png", False)]),
        ui("CoinsText", [rect((0, 0), (1, 1), (30, 0), (-70, 0)), dict(text("0", 30), countUp=True)], oid="coins")])


def variation_button(o, v, name, colors, x, manager="GameStateManager", thumbnail=None):
    """thumbnail: the variation's picture in content/thumbnails/, or None for a colour swatch."""
    main, accent = rgb(colors[0]), rgb(colors[1])
    offer = [call("locks", "ListsLockUnlock", "OfferBuy", v)]
    # Only a GameStateManager gets its coin label refreshed by the purchase.
    confirm_calls = [call("locks", "ListsLockUnlock", "ConfirmBuy", v)] + (
        [call("controller", manager, "UpdateUI")] if manager != "GameStateManager" else [])
    # A tap anywhere on a locked piece offers it; only the offer's own button, shown then, buys.
    # The padlock sits on the price strip, which is drawn over the swatch: always in view.
    lock = ui("Lock", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image([0.16, 0.17, 0.24, 0.78]),
                       {"type": "Button", "pressedColor": [0.9, 0.9, 0.9, 1], "onClick": offer}], [
        ui("Buy %d.%d" % (o, v), [rect((0.5, 0), (0.5, 0), (0, 27), (136, 40)), image(SAGE),
                                  {"type": "Button", "pressedColor": [0.8, 0.8, 0.8, 1], "onClick": offer},
                                  {"type": "ButtonClickSound", "source": "uisound"}], [
            ui("Icon", [rect((0, 0.5), (0, 0.5), (20, 0), (30, 30)), image(WHITE, "sprites/lock.png", False)]),
            ui("Price", [rect((0, 0), (1, 1), (4, 0), (-20, 0)), text(str(PRICE), 24)]),
            ui("Coin", [rect((1, 0.5), (1, 0.5), (-20, 0), (24, 24)), image(WHITE, "sprites/coin.png", False)]),
        ]),
    ])
    # The lock and its buy control sit in the lower third, clear of the picture and name drawn after it.
    if thumbnail:
        # Drawn over the lock's shade, so a locked piece still shows what it would buy.
        swatch = ui("Thumbnail", [rect((0.5, 1), (0.5, 1), (0, -46), (92, 92)), image(WHITE, thumbnail, False)])
        label = ui("Name", [rect((0.5, 0), (0.5, 0), (0, 58), (136, 22)), image(CREAM, raycast=False)],
                   [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text(name, 17, INK)])])
    else:
        swatch = ui("Swatch", [rect((0.5, 1), (0.5, 1), (0, -40), (112, 56)), image(main, raycast=False)], [
            ui("Accent", [rect((1, 0), (1, 0), (-16, 16), (26, 26)), image(accent, "sprites/round.png", False)])])
        label = ui("Name", [rect((0.5, 0), (0.5, 0), (0, 64), (136, 28)), image(CREAM, raycast=False)],
                   [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text(name, 19, INK)])])
    # The piece standing at the spot: a coral band along the top and a tick, shown by ListsLockUnlock.
    chosen = ui("Chosen", [rect((0, 1), (1, 1), (0, 0), (0, 8), (0.5, 1)), image(CORAL, raycast=False)], [
        ui("Tick", [rect((1, 1), (1, 1), (-4, -4), (34, 34), (1, 1)), image(CORAL, "sprites/round.png", False)],
           [ui("Mark", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("\u2713", 22)])]),
    ], active=False)
    # The offer, over the lower half of the piece (its name included) until it is bought or dropped.
    confirm = ui("Confirm", [rect((0.5, 0), (0.5, 0), (0, 44), (144, 82)), image(CORAL),
                             {"type": "Button", "pressedColor": [0.8, 0.8, 0.8, 1], "onClick": confirm_calls},
                             {"type": "ButtonClickSound", "source": "uisound"}], [
        ui("Label", [rect((0.5, 1), (0.5, 1), (0, -20), (136, 30)), text("Buy it?", 22)]),
        ui("Price", [rect((0.5, 0), (0.5, 0), (-14, 22), (80, 32)), text(str(PRICE), 26)]),
        ui("Coin", [rect((0.5, 0), (0.5, 0), (34, 22), (26, 26)), image(WHITE, "sprites/coin.png", False)]),
    ], active=False)
    return ui("Variation %d.%d" % (o, v),
              [rect((0, 0.5), (0, 0.5), (x, 0), (150, 150)), image(CREAM),
               {"type": "Button", "pressedColor": [0.85, 0.85, 0.85, 1],
                "onClick": [call("controller", manager, "OnUIListOptionClick", v),
                            call("locks", "ListsLockUnlock", "RefreshChosen")]}],
              [lock, swatch, label, chosen, confirm], oid="btn%d_%d" % (o, v))


def variation_list(o, spec, manager="GameStateManager", room=None, pictures=None):
    """pictures: the thumbnails' name prefix ("room3", "studio"), or None for colour swatches."""
    label, kind, colors = spec[0], spec[1], spec[4]
    names = STYLE_NAMES[kind]
    children = [ui("Title", [rect((0, 0.5), (0, 0.5), (110, 0), (200, 60)), text(label, 30, INK)])]
    for v, c in enumerate(colors):
        thumb = "thumbnails/%s_object%d_variation%d.png" % (pictures, o, v) if pictures else None
        children.append(variation_button(o, v, names[spot_style(room or {}, label, v)], c, 290 + v * 170, manager,
                                         thumb))
    width = 220 + len(colors) * 170 + 10
    children.append(button("CloseButton", "\u00d7", rect((1, 1), (1, 1), (-6, 6), (52, 52), (0.5, 0.5)), INK,
                           [call("controller", manager, "DisableAllUILists")], 34))
    return ui("List %d" % o, [rect((0.5, 0), (0.5, 0), (0, 20), (width, 180), (0.5, 0)),
                              image([1, 1, 1, 0.92])], children, oid="list%d" % o)


def panel_card(name, oid, title, body, buttons, active=False):
    card = ui("Card", [rect((0.5, 0.5), None, (0, 0), (560, 400)), ui_kit.card_image()],
              [ui("Title", [rect((0.5, 1), (0.5, 1), (0, -70), (520, 70)), text(title, 44, INK)])] +
              ([ui("Body", [rect((0.5, 1), (0.5, 1), (0, -135), (520, 50)), text(body, 28, CORAL)])] if body else []) +
              buttons)
    return ui(name, [rect((0, 0), (1, 1), (0, 0), (0, 0)), image([0.1, 0.1, 0.14, 0.55])], [card],
              active=active, oid=oid)


def show(panel):
    return call("panels", "CanvasToggle", "EnableCanvas", {"ref": panel})


def hide(panel):
    return call("panels", "CanvasToggle", "DisableCanvas", {"ref": panel})


def canvas(room, n, studio=False):
    """The room's on-screen controls. The studio's LevelManager leaves pausing, leaving
    and the completion card to bindings on its companion and a CanvasToggle."""
    spots = room["spots"]
    manager = "LevelManager" if studio else "GameStateManager"
    if studio:
        pause_calls = [call("companion", "GameManagerTemp", "PauseTime"), show("pause")]
        resume_calls = [call("companion", "GameManagerTemp", "UnPauseTime"), hide("pause")]
        # A restart or a way home from the pause card must not leave the time scale at 0;
        # the canvas survives scene loads with the companion, so it is put away first.
        restart_calls = [call("controller", manager, "ClearLayout"),
                         call("companion", "GameManagerTemp", "UnPauseTime"),
                         call("companion", "GameManagerTemp", "Restart")]
        ask_restart = [show("restartask")]
        keep_room = [hide("restartask")]
        menu_calls = [call("companion", "GameManagerTemp", "UnPauseTime"), hide("canvas"),
                      call("companion", "GameManagerTemp", "LoadMainMenu")]
        next_button = button("NextButton", "Play again", rect((0.5, 0), (0.5, 0), (-140, 56), (250, 72)), CORAL,
                             restart_calls, 30)
    else:
        pause_calls = [call("controller", manager, "Pause")]
        resume_calls = [call("controller", manager, "UnPause")]
        restart_calls = [call("controller", manager, "ClearLayout"), call("controller", manager, "Restart")]
        ask_restart = [call("controller", manager, "EnableCanvas", {"ref": "restartask"})]
        keep_room = [call("controller", manager, "DisableCanvas", {"ref": "restartask"})]
        menu_calls = [call("controller", manager, "LoadMainLevel")]
        next_button = button("NextButton", "Next", rect((0.5, 0), (0.5, 0), (-140, 56), (250, 72)), CORAL,
                             [call("controller", manager, "Next")], 32)
    remaining = (ui("RemainingBox", [rect((1, 1), (1, 1), (-175, -122), (300, 56)), ui_kit.card_image(CORAL, False)], [
        ui("RemainingText", [rect((0, 0), (1, 1), (0, 0), (0, 0)), dict(text("ITEMS REMAINING : %d" % len(spots), 22), pulse=True)],
           oid="remaining")]) if studio else
        ui("RemainingBox", [rect((1, 1), (1, 1), (-175, -122), (300, 56)), ui_kit.card_image(CORAL, False)], [
            # The studio's counter says the same words.
            ui("Caption", [rect((0, 0), (1, 1), (-25, 0), (-50, 0)), text("ITEMS REMAINING :", 22)]),
            ui("RemainingText", [rect((1, 0.5), (1, 0.5), (-34, 0), (50, 50)), dict(text(str(len(spots)), 32), pulse=True)],
               oid="remaining")]))
    # Rewarded videos are the decor controller's; the studio's LevelManager carries none.
    reward = [] if studio else [
        button("RewardButton", "+200 coins", rect((1, 1), (1, 1), (-130, -186), (210, 56)), SAGE,
               [call("controller", manager, "ShowRewardedAds")], 24)]
    top = [
        ui_kit.icon_button("PauseButton", "pause", rect((0, 1), (0, 1), (60, -52), (76, 76)), INK, pause_calls),
        ui_kit.icon_button("SwitchViewButton", "view", rect((0, 1), (0, 1), (150, -52), (76, 76)), SAGE,
                           [call("switcher", "SwitchCam", "SwitchCameras")]),
        # The title and the hint stand on one plate: a lamp's cord or a bright ceiling behind
        # them never runs through the words.
        ui("TitlePlate", [rect((0.5, 1), (0.5, 1), (0, -70), (520, 116)), ui_kit.card_image(TITLE_PLATE, False)]),
        ui("RoomTitle", [rect((0.5, 1), (0.5, 1), (0, -48), (500, 64)), ui_kit.title(room["title"], 40)]),
        remaining,
    ] + reward + [
        ui("Hint", [rect((0.5, 1), (0.5, 1), (0, -100), (490, 36)), image(TITLE_PLATE, raycast=False)],
           [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                         text("Tap a marker to choose a piece of furniture", 22, WHITE, False)])]),
    ]
    pictures = "studio" if studio else "room%d" % n
    lists = [variation_list(o, s, manager, room, pictures) for o, s in enumerate(spots)]
    main = ui("MainPanel", [rect((0, 0), (1, 1), (0, 0), (0, 0))], top + lists, oid="main")
    # Outside the main panel, which the closing shot hides: the balance stays on screen.
    balance = coins_box()
    pause = panel_card("GamePausePanel", "pause", "Paused", None, [
        button("ResumeButton", "Resume", rect((0.5, 0.5), None, (0, 55), (320, 60)), SAGE, resume_calls),
        button("RestartButton", "Restart", rect((0.5, 0.5), None, (0, -15), (320, 60)), CORAL, ask_restart),
        button("MenuButton", "Main menu", rect((0.5, 0.5), None, (0, -85), (320, 60)), INK, menu_calls),
        button("SettingsButton", "Settings", rect((0.5, 0.5), None, (0, -155), (320, 60)), SAGE,
               [call("settings", "SettingsPanel", "Open")]),
    ])
    # The room keeps what was placed; only a confirmed restart empties it.
    restart_ask = panel_card("RestartAskPanel", "restartask", "Start again?", "Every piece placed here goes", [
        button("KeepRoomButton", "Keep the room", rect((0.5, 0.5), None, (0, -20), (360, 70)), SAGE, keep_room),
        button("EmptyRoomButton", "Empty the room", rect((0.5, 0.5), None, (0, -110), (360, 70)), CORAL,
               restart_calls),
    ])
    # Above the pause card it is opened from (content/prefabs/SettingsPanel.json).
    settings = {"prefab": "SettingsPanel", "id": "settings"}
    # A low card, so the finished room stays in view behind it, with the room's photograph
    # (the one its menu tile keeps) on its left and the words and buttons beside it.
    words = 186  # the middle of the card's right-hand part, from the card's middle
    next_button["components"][0]["anchoredPosition"][0] += words
    photo = ui("Photo", [rect((0, 0.5), (0, 0.5), (24, 0), (352, 206), (0, 0.5)), ui_kit.card_image(WHITE, False),
                         {"type": "RoomSnapshot", "camera": "rendercam", "picture": "snapshot", "frame": "photo"}], [
        ui("Picture", [rect((0, 0), (1, 1), (0, 0), (-16, -16)), dict(image(WHITE, None, False), cropToFill=True)],
           oid="snapshot")], oid="photo")
    complete_card = ui("Card", [rect((0.5, 0), (0.5, 0), (0, 30), (940, 250), (0.5, 0)), ui_kit.card_image()], [
        ui("Title", [rect((0.5, 1), (0.5, 1), (words, -48), (540, 56)), text("Room complete!", 40, INK)]),
        ui("Body", [rect((0.5, 1), (0.5, 1), (words, -98), (540, 40)), text("+%d coins" % (200 * n), 28, CORAL)],
           oid="reward"),
        next_button,
        button("MenuButton", "Main menu", rect((0.5, 0), (0.5, 0), (words + 140, 56), (250, 72)), INK, menu_calls,
               28),
        photo,
    ])
    complete = ui("GameCompletePanel", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image([0.1, 0.1, 0.14, 0.2])],
                  [complete_card, ui_kit.confetti()], active=False, oid="complete")
    return {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [main, balance, pause, restart_ask, complete, settings]}


# ---------------------------------------------------------------- scene

def textured(color, texture):
    return {"color": color, "texture": texture}


def shell(room):
    """Floor, walls, trim, window, door, lamp and wall decoration of one room. The room's
    layout keys place the window, door, shelf and clock on their walls, add a chimney
    breast (an L-shaped corner), wainscot tiles or wallpaper, and its static furniture."""
    floor, back, side, ceil, trim, sky = (rgb(room[k]) for k in ("floor", "back", "side", "ceiling", "trim", "sky"))
    door = shade(rgb(room["floor"]), 0.75)
    skirt_in = 0.03 if ("wainscot" in room or "wainscot_color" in room) else 0.0
    parts = [
        box("Floor", (0, -0.05, -0.5), (8.4, 0.1, 8), floor),
        no_shadows(box("Ceiling", (0, 3.05, -0.5), (8.4, 0.1, 8), ceil)),
        no_shadows(box("Back Wall", (0, 1.5, -4.05), (8.4, 3.1, 0.1), back)),
        no_shadows(box("Left Wall", (-4.05, 1.5, -0.5), (0.1, 3.1, 8), side)),
        no_shadows(box("Right Wall", (4.05, 1.5, -0.5), (0.1, 3.1, 8), side)),
        # Skirting stands proud of the wall's tiles where there are any, never in their plane.
        box("Skirting Back", (0, 0.06, -3.99 + skirt_in), (8.0, 0.12, 0.03), trim),
        box("Skirting Left", (-3.99 + skirt_in, 0.06, -0.5), (0.03, 0.12, 8), trim),
        box("Skirting Right", (3.99 - skirt_in, 0.06, -0.5), (0.03, 0.12, 8), trim),
        box("Cornice", (0, 2.96, -3.99), (8.0, 0.08, 0.04), trim),
    ]
    if "bay" in room:
        bay = bay_shell(room)
        # The back wall and its skirting stop either side of the bay's opening.
        c, w, _ = room["bay"]
        x0, x1 = c - w / 2, c + w / 2
        parts = [p for p in parts if p["name"] not in ("Back Wall", "Skirting Back")] + bay
        parts += [box("Skirting Back", ((-4.0 + x0) / 2, 0.06, -3.99 + skirt_in), (x0 + 4.0, 0.12, 0.03), trim),
                  box("Skirting Back Right", ((x1 + 4.0) / 2, 0.06, -3.99 + skirt_in), (4.0 - x1, 0.12, 0.03), trim)]
    if "attic" in room:
        parts += attic_roof(room)
        # The cornice runs only where the flat ceiling is.
        ridge = room["attic"][1]
        parts[next(i for i, p in enumerate(parts) if p["name"] == "Cornice")] = box(
            "Cornice", ((-4.0 + ridge) / 2, 2.96, -3.99), (ridge + 4.0, 0.08, 0.04), trim)
    if "floor_kind" in room:
        # Under a bay the floor runs on into it.
        parts[0] = model("Floor", fixture_model(room, "Floor"), (0, 0, -0.8 if "bay" in room else -0.5))
    elif "floor_tex" in room:
        parts[0]["components"][1]["material"] = textured(WHITE, "textures/" + room["floor_tex"])
    if "wall_tex" in room:
        parts[2]["components"][1]["material"] = textured(WHITE, "textures/" + room["wall_tex"])
    if "wainscot_color" in room:
        for name, wall, offset in (("Back", "back", 0.0), ("Left", "left", -0.5), ("Right", "right", -0.5)):
            tpos, trot = on_wall(wall, offset, 0)
            parts.append(model("Wall Tiles " + name, fixture_model(room, "Wall Tiles " + name), tpos, trot,
                               cast_shadows=False))
    elif "wainscot" in room:
        tex = textured(WHITE, "textures/" + room["wainscot"])
        for name, pos, scale in (("Back", (0, 0.6, -3.985), (7.96, 1.2, 0.02)),
                                 ("Left", (-3.985, 0.6, -0.5), (0.02, 1.2, 7.96)),
                                 ("Right", (3.985, 0.6, -0.5), (0.02, 1.2, 7.96))):
            tile = box("Wall Tiles " + name, pos, scale, WHITE)
            tile["components"][1]["material"] = tex
            parts.append(tile)
        parts.append(box("Tile Edge", (0, 1.21, -3.97), (7.96, 0.03, 0.04), trim))
    if "pillar" in room:
        x0, x1, z1 = room["pillar"]  # from x0 to x1, from the back wall out to z1
        parts.append(box("Chimney Breast", ((x0 + x1) / 2, 1.5, (-4.0 + z1) / 2), (x1 - x0, 3.0, z1 + 4.0), side))
        parts.append(box("Mantel", ((x0 + x1) / 2, 1.15, z1 + 0.06), (x1 - x0 + 0.1, 0.06, 0.16), trim))
    wall, offset = room.get("window", ("left", -1.6))
    wpos, wrot = on_wall(wall, offset, room.get("window_y", 1.75))
    # What hangs on a tiled wall stands in front of the tiles.
    inset = 0.03 if "wainscot_color" in room else 0.0
    if "models" in room:
        wpos, wrot = on_wall(wall, offset, room.get("window_y", 1.75), inset)
    window = {"name": "Window", "position": wpos, "rotation": wrot, "children": [
        box("Frame", (0, 0, 0), (1.7, 1.3, 0.04), trim),
        part("Glass", "cube", (0, 0, 0.025), (1.5, 1.1, 0.01), sky, unlit=True),
        box("Mullion", (0, 0, 0.035), (0.05, 1.1, 0.01), trim),
        box("Transom", (0, 0.1, 0.035), (1.5, 0.05, 0.01), trim),
        box("Sill", (0, -0.68, 0.06), (1.8, 0.05, 0.14), trim),
        box("Curtain L", (-0.95, 0.05, 0.08), (0.28, 1.55, 0.04), shade(rgb(room["side"]), 0.7)),
        box("Curtain R", (0.95, 0.05, 0.08), (0.28, 1.55, 0.04), shade(rgb(room["side"]), 0.7)),
        box("Rail", (0, 0.86, 0.1), (2.3, 0.03, 0.03), [0.35, 0.3, 0.28, 1]),
    ]}
    if "models" in room:
        # Walls cast no shadow, so neither may the frame: its shadow would fall across the room.
        window["children"] = [model("Model", fixture_model(room, "Window"), cast_shadows=False)]
    if "bay" in room:
        window["active"] = False  # the bay's windows are the room's
    wall, offset = room.get("door", ("right", -1.4))
    dpos, drot = on_wall(wall, offset, 0, inset)
    doorway = {"name": "Door", "position": dpos, "rotation": drot, "children": [
        box("Frame", (0, 1.05, 0), (1.1, 2.15, 0.04), trim),
        box("Leaf", (0, 1.0, 0.025), (0.9, 2.0, 0.03), door),
        box("Panel Top", (0, 1.45, 0.045), (0.65, 0.7, 0.01), shade(door, 1.12)),
        box("Panel Low", (0, 0.5, 0.045), (0.65, 0.7, 0.01), shade(door, 1.12)),
        ball("Handle", (0.33, 1.0, 0.07), (0.07, 0.07, 0.07), [0.85, 0.72, 0.35, 1]),
    ]}
    if "models" in room:
        doorway["children"] = [model("Model", fixture_model(room, "Door"), cast_shadows=False)]
    shade_color = rgb(room.get("lampshade", "#fff0c8"))
    ceiling_lamp = {"name": "Lamp", "position": [0, 3.0, room.get("lamp_z", -1.5)], "children": [
        cyl("Cord", (0, -0.2, 0), (0.015, 0.2, 0.015), [0.2, 0.2, 0.22, 1]),
        part("Shade", "meshes/lamp_shade.obj", (0, -0.5, 0), (0.6, 0.26, 0.6), shade_color, unlit=True),
        part("Bulb", "sphere", (0, -0.64, 0), (0.14, 0.14, 0.14), [1, 0.98, 0.85, 1], unlit=True),
        lamp_light((0, -0.75, 0)),
    ]}
    if "models" in room:
        ceiling_lamp["children"] = [model("Model", fixture_model(room, "Pendant"), cast_shadows=False),
                                    lamp_light((0, -0.75, 0))]
    accent = shade(rgb(room["side"]), 0.6)
    wall, offset = room.get("shelf", ("right", -3.0))
    spos, srot = on_wall(wall, offset, 1.75, 0.15)
    wall_shelf = {"name": "Wall Shelf", "position": spos, "rotation": srot, "children": [
        box("Board", (0, 0, 0), (1.0, 0.04, 0.25), trim),
        part("Vase", "meshes/vase.obj", (-0.25, 0.14, 0), (0.16, 0.24, 0.16), accent),
        box("Book A", (0.15, 0.13, 0), (0.06, 0.22, 0.16), [0.85, 0.45, 0.35, 1]),
        box("Book B", (0.23, 0.12, 0), (0.06, 0.2, 0.16), [0.35, 0.55, 0.75, 1]),
        box("Book C", (0.31, 0.11, 0), (0.06, 0.18, 0.16), [0.95, 0.8, 0.4, 1]),
    ]}
    if "models" in room:
        spos, srot = on_wall(wall, offset, 1.75, inset)
        # Flat on its wall, as the door: the sun threw its shadow as a dark slab down the wall.
        wall_shelf = {"name": "Wall Shelf", "position": spos, "rotation": srot,
                      "children": [model("Model", fixture_model(room, "Wall Shelf"), cast_shadows=False)]}
    wall, offset = room.get("clock", ("left", -3.2))
    cpos, crot = on_wall(wall, offset, 2.5, 0.02)
    clock = {"name": "Clock", "position": cpos, "rotation": crot, "children": [
        cyl("Face", (0, 0, 0), (0.2, 0.02, 0.2), trim, [90, 0, 0]),
        cyl("Rim", (0, 0, -0.005), (0.22, 0.015, 0.22), [0.2, 0.2, 0.22, 1], [90, 0, 0]),
        box("Hand H", (0, 0.05, 0.025), (0.025, 0.1, 0.01), [0.2, 0.2, 0.22, 1]),
        box("Hand M", (0.06, 0, 0.025), (0.13, 0.02, 0.01), [0.2, 0.2, 0.22, 1]),
    ]}
    # Flat on its wall, and its hands move every frame: casting would redraw the sun's shadows each frame.
    no_shadows(clock)
    if "models" in room:
        clock = dict(clock, position=on_wall(wall, offset, 2.5, 0.0)[0],
                     children=[model("Model", trim_model(room, "Clock"), cast_shadows=False)])
        # Moulded runs in place of the boxes: flat on their walls, so they cast nothing.
        parts = [p for p in parts if not p["name"].startswith(("Skirting", "Cornice"))]
        for m in mouldings(room):
            mpos, mrot = moulding_place(m, 0.0 if m["kind"] == "skirting" else 3.0)
            parts.append(model(m["name"], trim_model(room, m["name"]), mpos, mrot, cast_shadows=False))
        if "wallpaper" in room:
            back_wall = next(p for p in parts if p["name"] == "Back Wall")
            parts[parts.index(back_wall)] = model("Back Wall", fixture_model(room, "Back Wall"),
                                                  back_wall["position"], cast_shadows=False)
    statics = []
    for i, st in enumerate(room.get("statics", [])):
        main, acc = rgb(st["colors"][0]), rgb(st["colors"][1])
        o = {"name": "%s %d" % (st["name"], i), "position": list(st["pos"]), "rotation": [0, st.get("yaw", 0), 0],
             "children": BUILDERS[st["kind"]](st.get("style", 0), main, acc, **st.get("args", {}))}
        if "scale" in st:
            o["scale"] = list(st["scale"])
        statics.append(o)
    for f in room.get("fixtures", []):
        statics.append({"name": f["name"], "position": list(f["pos"]), "rotation": list(f.get("rotation", (0, 0, 0))),
                        "children": [model("Model", fixture_model(room, f["name"]), cast_shadows=f.get("shadows", True))]})
    statics += [dict(o) for o in room.get("extras", [])]
    return {"id": "room", "name": "Room", "children": parts + [window, doorway, ceiling_lamp, wall_shelf, clock] + statics}


def bay_segments(room):
    """The bay's three walls: (name, centre of the inner face (x, z), length, yaw); +z of each
    turn points into the bay."""
    c, w, d = room["bay"]
    x0, x1 = c - w / 2, c + w / 2
    side = d * math.sqrt(2)
    return [("Left", (x0 + d / 2, -4.0 - d / 2), side, 45), ("Back", (c, -4.0 - d), w - 2 * d, 0),
            ("Right", (x1 - d / 2, -4.0 - d / 2), side, -45)]


def bay_shell(room):
    """A bay window in the back wall: an opening `w` wide, three walls `d` behind it at
    45 degrees, each with a window, and a lower ceiling over it."""
    c, w, d = room["bay"]
    x0, x1 = c - w / 2, c + w / 2
    back, ceil = rgb(room["back"]), rgb(room["ceiling"])
    parts = [no_shadows(box("Back Wall", ((-4.2 + x0) / 2, 1.5, -4.05), (x0 + 4.2, 3.1, 0.1), back)),
             no_shadows(box("Back Wall Right", ((x1 + 4.2) / 2, 1.5, -4.05), (4.2 - x1, 3.1, 0.1), back)),
             no_shadows(box("Bay Lintel", (c, 2.83, -4.05), (w, 0.45, 0.1), back)),
             no_shadows(box("Bay Ceiling", (c, 2.65, -4.0 - d / 2), (w + 0.2, 0.1, d + 0.2), ceil))]
    for name, (x, z), length, yaw in bay_segments(room):
        nx, nz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        parts.append(no_shadows(box("Bay Wall " + name, (x - nx * 0.05, 1.3, z - nz * 0.05),
                                    (length + 0.12, 2.6, 0.1), back, [0, yaw, 0])))
        parts.append({"name": "Bay Window " + name, "position": [round(x, 3), 1.5, round(z, 3)],
                      "rotation": [0, yaw, 0],
                      "children": [model("Model", fixture_model(room, "Bay Window " + name), cast_shadows=False)]})
    return parts


def attic_roof(room):
    """An attic's sloping ceiling over the right-hand side: from the flat ceiling at x = ridge
    down to a knee wall of height `knee` at the right wall, with a roof window in it."""
    knee, ridge = room["attic"]
    run, rise = 4.0 - ridge, 3.05 - knee
    length = math.hypot(run, rise)
    tilt = -math.degrees(math.atan2(rise, run))
    mid = ((ridge + 4.0) / 2, (3.05 + knee) / 2)
    ceil, trim = rgb(room["ceiling"]), rgb(room["trim"])
    along = (run / length, -rise / length)  # down the slope
    normal = (rise / length, run / length)  # from the slope into the roof
    skylight_at = (mid[0] - along[0] * 0.2 - normal[0] * 0.04, mid[1] - along[1] * 0.2 - normal[1] * 0.04)
    return [
        no_shadows(box("Sloped Ceiling", (mid[0] + normal[0] * 0.05, mid[1] + normal[1] * 0.05, -0.5),
                       (length + 0.3, 0.1, 8.4), ceil, [0, 0, round(tilt, 3)])),
        no_shadows({"name": "Roof Window", "position": [round(skylight_at[0], 3), round(skylight_at[1], 3), -1.6],
                    "rotation": [0, 0, round(tilt, 3)], "children": [
                        box("Frame", (0, 0, 0), (1.0, 0.06, 1.3), trim),
                        part("Glass", "cube", (0, -0.01, 0), (0.84, 0.05, 1.14), rgb(room["sky"]), unlit=True)]}),
    ]


def marker_position(spec):
    x, y, z = spec[2]
    h = spec[5]
    if spec[1] == "painting":
        return (x, y, z + 0.35)
    return (x, y + h, z + 0.15)


def combined_statics(room_obj):
    """The shell's plain parts grouped by material under MeshCombiner roots, one mesh each."""
    groups, rest = {}, []
    for child in room_obj["children"]:
        comps = child.get("components", [])
        # Models keep their own materials, which a merged mesh would lose.
        if (len(comps) == 2 and comps[0]["type"] == "MeshFilter" and "children" not in child and
                "material" in comps[1]):
            # Parts that cast no shadow (walls, ceiling) merge apart from those that do.
            key = json.dumps([comps[1]["material"], comps[1].get("castShadows", True)], sort_keys=True)
            groups.setdefault(key, []).append(child)
        else:
            rest.append(child)
    combiners = []
    for i, (key, parts) in enumerate(groups.items()):
        material, casts = json.loads(key)
        combiners.append({"id": "static%d" % i, "name": "Static %d" % i, "children": parts, "components": [
            {"type": "MeshFilter"}, {"type": "MeshRenderer", "material": material, "castShadows": casts},
            {"type": "MeshCombiner", "material": material}]})
    room_obj["children"] = combiners + rest
    return [call("static%d" % i, "MeshCombiner", "Combine") for i in range(len(combiners))]


def turntable():
    """A record player on a low sideboard; its platter turns."""
    wood, black = rgb("#8d6e63"), [0.12, 0.12, 0.14, 1]
    return {"name": "Sideboard", "position": [3.3, 0, -1.2], "rotation": [0, -90, 0], "children": [
        box("Body", (0, 0.35, 0), (1.2, 0.6, 0.45), wood),
        box("Top", (0, 0.665, 0), (1.26, 0.03, 0.5), shade(wood, 1.15)),
        box("Door L", (-0.3, 0.35, 0.228), (0.56, 0.5, 0.01), shade(wood, 0.9)),
        box("Door R", (0.3, 0.35, 0.228), (0.56, 0.5, 0.01), shade(wood, 0.9)),
    ] + legs(0.05, 0.52, 0.17, shade(wood, 0.7)) + [
        {"name": "Record Player", "position": [0.1, 0.68, 0], "children": [
            box("Plinth", (0, 0.04, 0), (0.5, 0.08, 0.38), [0.93, 0.9, 0.84, 1]),
            box("Arm", (0.19, 0.1, -0.05), (0.03, 0.02, 0.22), [0.7, 0.7, 0.72, 1]),
            {"name": "Platter", "position": [-0.05, 0.09, 0], "components": [{"type": "Rotate"}], "children": [
                cyl("Record", (0, 0, 0), (0.3, 0.01, 0.3), black),
                cyl("Label", (0, 0.006, 0), (0.1, 0.01, 0.1), CORAL),
                box("Groove", (0.08, 0.007, 0), (0.12, 0.002, 0.01), [0.3, 0.3, 0.32, 1])]}]}]}


def footprint(children, origin=(0.0, 0.0, 0.0), yaw=0.0, scale=(1.0, 1.0, 1.0)):
    """The floor rectangle (x0, z0, x1, z1) and height range (y0, y1) of a piece's parts,
    turned by its yaw; the parts' own small turns are left out."""
    xs, ys, zs = [], [], []
    c, s_ = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))

    def walk(objs, offset):
        for o in objs:
            px, py, pz = (o.get("position", [0, 0, 0])[k] + offset[k] for k in range(3))
            mesh = next((m["mesh"] for m in o.get("components", []) if m["type"] == "MeshFilter"), None)
            model = room_models.bounds(mesh) if mesh else None
            if model:  # a model's box, turned with its part only by the piece's yaw
                (lo, hi), (sx, sy, sz) = model, o.get("scale", [1, 1, 1])
                for bx in (lo[0], hi[0]):
                    for bz in (lo[2], hi[2]):
                        lx, lz = (px + bx * sx) * scale[0], (pz + bz * sz) * scale[2]
                        xs.append(origin[0] + c * lx + s_ * lz)
                        zs.append(origin[2] - s_ * lx + c * lz)
                ys.extend([origin[1] + (py + lo[1] * sy) * scale[1], origin[1] + (py + hi[1] * sy) * scale[1]])
            elif mesh:
                sx, sy, sz = o.get("scale", [1, 1, 1])
                hx, hy, hz = sx / 2, (sy if mesh == "cylinder" else sy / 2), sz / 2
                rx, _, rz = o.get("rotation", [0, 0, 0])
                if abs(abs(rx) - 90) < 1:  # lying along z
                    hy, hz = hz, hy
                if abs(abs(rz) - 90) < 1:  # lying along x
                    hx, hy = hy, hx
                for dx in (-hx, hx):
                    for dz in (-hz, hz):
                        lx, lz = (px + dx) * scale[0], (pz + dz) * scale[2]
                        # Turned about y the way the engine turns +z towards +x for a positive yaw.
                        xs.append(origin[0] + c * lx + s_ * lz)
                        zs.append(origin[2] - s_ * lx + c * lz)
                ys.extend([origin[1] + (py - hy) * scale[1], origin[1] + (py + hy) * scale[1]])
            walk(o.get("children", []), (px, py, pz))
    walk(children, (0.0, 0.0, 0.0))
    return (min(xs), min(zs), max(xs), max(zs)), (min(ys), max(ys))


def placement_problems(room):
    """Pieces that stand in one another or in a wall: spots (every variation) and statics."""
    pieces = []
    scales = room.get("scales", {})
    for spec in room["spots"]:
        for v, colors in enumerate(spec[4]):
            pieces.append(("%s %d" % (spec[0], v), footprint(build_variation(spec, room, v, colors), spec[2], spec[3],
                                              scales.get(spec[0], (1, 1, 1)))))
    for st in room.get("statics", []):
        children = BUILDERS[st["kind"]](st.get("style", 0), rgb(st["colors"][0]), rgb(st["colors"][1]),
                                        **st.get("args", {}))
        pieces.append((st["name"], footprint(children, st["pos"], st.get("yaw", 0), st.get("scale", (1, 1, 1)))))
    for f in room.get("fixtures", []):
        if f.get("on_floor", True):
            part_ = model("Model", fixture_model(room, f["name"]))
            pieces.append((f["name"], footprint([part_], f["pos"], f.get("rotation", (0, 0, 0))[1])))
    walls = [(-9, -9, -3.99, 9), (3.99, -9, 9, 9), (-9, -9, 9, -3.99)]
    if "pillar" in room:
        x0, x1, z1 = room["pillar"]
        walls.append((x0, -4.0, x1, z1))
    problems = []
    slack = 0.03

    def overlap(a, b):
        return a[0] + slack < b[2] and b[0] + slack < a[2] and a[1] + slack < b[3] and b[1] + slack < a[3]
    for name, (rect_, (y0, _)) in pieces:
        if y0 < 0.5 and any(overlap(rect_, w) for w in walls):  # what hangs on a wall may touch it
            problems.append("%s stands in a wall" % name)
        if 0.02 < y0 < 0.5:
            problems.append("%s floats %.2f above the floor" % (name, y0))
    for i in range(len(pieces)):
        for j in range(i + 1, len(pieces)):
            (na, (ra, ya)), (nb, (rb, yb)) = pieces[i], pieces[j]
            same_spot = na.rsplit(" ", 1)[0] == nb.rsplit(" ", 1)[0]
            if same_spot or ya[1] < 0.05 or yb[1] < 0.05:  # variations of one spot; rugs lie under things
                continue
            if ya[0] > yb[1] or yb[0] > ya[1]:  # one above the other (a painting over a table)
                continue
            if overlap(ra, rb):
                problems.append("%s and %s stand in each other" % (na, nb))
    return sorted(set(problems))


FURNITURE_LAYER = 8  # ClickToUnhide.kFurnitureLayer: a marker seen behind a piece's box wins the tap


def piece_tap(parts, o, manager=None):
    """A placed piece answers a tap as its marker did: a box round its parts opens its list
    again (manager: the controller the studio's bindings reach, which markers do not)."""
    (x0, z0, x1, z1), (y0, y1) = footprint(parts)
    tap = {"type": "ClickToUnhide", "index": o}
    if manager:
        tap["OnClick"] = [call("controller", manager, "OnSpriteClick", o)]
    return [{"type": "BoxCollider", "center": [round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), round((z0 + z1) / 2, 3)],
             "size": [round(max(x1 - x0, 0.05), 3), round(max(y1 - y0, 0.05), 3), round(max(z1 - z0, 0.05), 3)]},
            tap]


def backdrop(manager):
    """Colliders on the floor, walls and ceiling: a tap on the room itself closes the open list."""
    close = [call("controller", manager, "DisableAllUILists")]
    faces = [("Floor", (0, -0.05, -0.5), (8.4, 0.1, 8)), ("Ceiling", (0, 3.05, -0.5), (8.4, 0.1, 8)),
             ("Back Wall", (0, 1.5, -4.05), (8.4, 3.1, 0.1)), ("Left Wall", (-4.05, 1.5, -0.5), (0.1, 3.1, 8)),
             ("Right Wall", (4.05, 1.5, -0.5), (0.1, 3.1, 8))]
    return {"name": "Backdrop", "children": [
        {"name": name + " Tap", "position": list(pos),
         "components": [{"type": "BoxCollider", "size": list(size)}, {"type": "BackdropTap", "OnTap": close}]}
        for name, pos, size in faces]}


def turned_round(scene_obj, timeline_obj):
    """The room seen from the other side: every placed object and the closing shot's
    camera turned half round about the vertical axis, so that the view's slide along -x
    (the right arrow's) goes to the viewer's right."""
    def turn(o):
        if "position" in o:
            x, y, z = o["position"]
            o["position"] = [-x if x else 0, y, -z if z else 0]
        rx, ry, rz = o.get("rotation", [0, 0, 0])
        o["rotation"] = [rx, (ry + 180 + 180) % 360 - 180, rz]
    spatial = {"Main Camera", "Render Camera", "Sun", "Viewpoints", "Room", "Decor", "Markers", "CutScenes",
               "Backdrop"}
    for o in scene_obj["objects"]:
        if o.get("name") in spatial:
            turn(o)
    for track in timeline_obj["tracks"]:
        if track["target"] == "RenderCamera":
            for key in track["keys"]:
                turn(key)


def scene(room, n, timeline_name=None, studio=False):
    """A decor room. The studio (the menu's play scene) is run by LevelManager and its
    companion: markers, buttons and panels reach them through scene bindings."""
    spots = room["spots"]
    manager = "LevelManager" if studio else "GameStateManager"
    scales = room.get("scales", {})
    decor, markers, level_objects, ui_lists = [], [], [], []
    for o, spec in enumerate(spots):
        label, kind, pos, yaw, colors = spec[:5]
        variations = []
        for v, c in enumerate(colors):
            parts = build_variation(spec, room, v, c)
            obj = {"id": "var%d_%d" % (o, v), "name": "%s %d" % (label, v), "active": False,
                   "position": list(pos), "rotation": [0, yaw, 0], "layer": FURNITURE_LAYER,
                   "components": [{"type": "PopIn"}] + piece_tap(parts, o, manager if studio else None),
                   "children": parts}
            if label in scales:
                obj["scale"] = list(scales[label])
            variations.append(obj)
        decor.append({"name": label, "children": variations})
        mpos = marker_position(spec)
        tap = {"type": "ClickToUnhide", "index": o}
        if studio:
            tap["OnClick"] = [call("controller", manager, "OnSpriteClick", o)]
        markers.append({"id": "marker%d" % o, "name": "Marker %d" % o, "position": [round(a, 3) for a in mpos],
                        "scale": [0.55, 0.55, 0.55],
                        "components": [{"type": "SpriteRenderer", "sprite": "sprites/marker.png"},
                                       {"type": "BoxCollider", "size": [1, 1, 0.1]},
                                       {"type": "CameraFacingBillboard"}, tap]})
        record = {"isPlaced": False, "clickableSprite": "marker%d" % o, "UIList": "list%d" % o,
                  "VariationPrefabs": ["var%d_%d" % (o, v) for v in range(len(colors))]}
        if studio:
            record["fieldMarker"] = "marker%d" % o
        level_objects.append(record)
        ui_lists.append({"parentUIList": "list%d" % o,
                         "VariationPrefabsUIList": ["btn%d_%d" % (o, v) for v in range(len(colors))]})

    (vp0, r0) = VIEWPOINTS[0]
    views = [{"id": "view%d" % i, "name": "View %d" % i, "position": list(p), "rotation": list(r)}
             for i, (p, r) in enumerate(VIEWPOINTS)]
    # Balloons float up into the finished room during the closing shot.
    balloon_colors = ["#ef5350", "#ffca28", "#42a5f5", "#66bb6a", "#ab47bc", "#ff7043"]
    balloons = []
    for i, c in enumerate(balloon_colors):
        x = -3 + i * 1.2
        balloons.append({"name": "Balloon %d" % i, "position": [x, 1.6 + 0.3 * (i % 2), -3.3 + 0.4 * (i % 3)],
                         "children": [ball("Ball", (0, 0.5, 0), (0.32, 0.4, 0.32), rgb(c)),
                                      cyl("String", (0, 0.0, 0), (0.006, 0.3, 0.006), [0.95, 0.95, 0.95, 1])]})
    cut = {"id": "cuts", "name": "CutScenes", "children": [
        {"id": "balloons", "name": "Balloons", "children": balloons}]}

    level = {"levelNum": n, "noOfObjsInLevel": len(spots), "noOfCamerasInLevel": len(VIEWPOINTS),
             "roomPrefab": "room", "cutScenes": "cuts", "playableDirector": "director", "objects": level_objects}
    sounds = {"mainCamera": "maincam", "renderCamera": "rendercam", "remainingItems": "remaining",
              "coinsAmountText": "coins", "mainBGMusicAS": "music", "achivementSound": "sounds/achievement.wav",
              "buttonClickSound": "sounds/click.wav"}
    room_obj = shell(room)
    director_stopped = []
    if studio:
        combine_calls = combined_statics(room_obj)
        room_obj["children"].append(turntable())
        controller = {"id": "controller", "name": "LevelManager",
                      "components": [{"type": "AudioSource", "playOnAwake": False}, {"type": "AudioSourceGeneralSettings"},
                                     dict({"type": "LevelManager", "keepsLayout": True, "rewardText": "reward"},
                                          **sounds, level=level)]}
        helpers = [
            {"id": "companion", "name": "GameManagerTemp", "tag": "GameManagerTemp",
             "components": [{"type": "GameManagerTemp", "mainCanvas": "canvas", "OnNewLevelLoad": combine_calls,
                             "OnLevelComplete": [hide("main"), show("complete")]}]},
            {"id": "panels", "name": "Panels", "components": [{"type": "CanvasToggle"}]}]
        # The closing shot's end is the level's end: the companion raises it for the card.
        director_stopped = [call("companion", "GameManagerTemp", "LevelComplete")]
        # The arrow keys' slide stays inside the room, no further out than the side viewpoints
        # (a hair more: turned round, they stand a rounding error beyond 3.1).
        camera_extra = [{"type": "move_camera", "Speed": 1.5, "DragSpeed": 3.0, "minX": -3.11, "maxX": 3.11}]
    else:
        controller = {"id": "controller", "name": "GameStateManager", "tag": "GameStateManager",
                      "components": [{"type": "AudioSource", "playOnAwake": False}, {"type": "AudioSourceGeneralSettings"},
                                     dict({"type": "GameStateManager", "gameCompletePanel": "complete",
                                           "gamePausePanel": "pause", "mainPanel": "main", "keepsLayout": True,
                                           "rewardText": "reward"}, **sounds, level=level)]}
        helpers = []
        camera_extra = []
    # While a list is open the camera tilts until its spot shows above the list's band.
    framing = {"type": "ListFraming", "lists": ["list%d" % o for o in range(len(spots))],
               "spots": ["var%d_0" % o for o in range(len(spots))], "clearBelow": 0.36, "degreesPerSecond": 40}
    objects = [
        {"id": "maincam", "name": "Main Camera", "tag": "MainCamera", "position": list(vp0), "rotation": list(r0),
         "components": [{"type": "Camera", "fieldOfView": 58, "backgroundColor": rgb(room["bg"])}, framing] +
                       camera_extra},
        {"id": "rendercam", "name": "Render Camera", "position": list(room["shot"][0][0]),
         "rotation": list(room["shot"][0][1]),
         "components": [{"type": "Camera", "fieldOfView": 58, "backgroundColor": rgb(room["bg"])}]},
        sun_light(room["sun"]["rotation"], room["sun"]["color"], room["sun"]["intensity"], room["sun"]["ambient"]),
        controller,
    ] + helpers + [
        {"id": "locks", "name": "Locks", "components": [{"type": "ListsLockUnlock", "list": {"objects": ui_lists}}]},
        {"id": "switcher", "name": "CameraSwitcher",
         "components": [{"type": "SwitchCam", "transforms": {"transformsGO": ["view%d" % i for i in range(len(views))]}}]},
        {"name": "Viewpoints", "children": views},
    ] + level_services() + ([] if studio else [
        {"name": "RewardedVideo", "components": [{"type": "RewardedVideoListener", "OnVideoCompleted": [
            call("controller", "GameStateManager", "RewardCoins")]}]},
    ]) + [
        room_obj,
        {"name": "Decor", "children": decor},
        {"name": "Markers", "children": markers},
        backdrop(manager),
        cut,
        {"id": "director", "name": "Director", "components": [
            {"type": "PlayableDirector", "playableAsset": "timelines/%s.json" % (timeline_name or "Room%d" % n), "playOnAwake": False,
             "wrapMode": "hold", "stopped": director_stopped,
             "bindings": [{"name": "RenderCamera", "target": "rendercam"},
                          {"name": "Balloons", "target": "balloons"}]}]},
        canvas(room, n, studio),
    ]
    return {"objects": objects}


def timeline(room):
    # The room's own closing shot: a slow camera path through its three keys.
    return {"duration": 4.0, "tracks": [
        {"kind": "transform", "target": "RenderCamera", "keys": [
            {"time": 2.0 * i, "position": list(p), "rotation": list(r)} for i, (p, r) in enumerate(room["shot"])]},
        {"kind": "transform", "target": "Balloons", "keys": [
            {"time": 0, "position": [0, -1.2, 0]}, {"time": 4, "position": [0, 0.2, 0]}]},
    ]}


def views_and_pause(shot):
    """Script lines: the viewpoints cycle and come back to the first; pause and resume."""
    return ["# Viewpoints cycle and come back to the first.",
            "expect field SwitchCam.noOfCamerasInScene %d" % len(VIEWPOINTS),
            'press "SwitchViewButton"',
            "expect field SwitchCam.index 1",
            'screenshot "%s_view1.png"' % shot,
            'press "SwitchViewButton"',
            "expect field SwitchCam.index 2",
            'press "SwitchViewButton"',
            "expect field SwitchCam.index 0",
            "# Pause and resume.",
            'press "PauseButton"',
            'expect active "GamePausePanel" true',
            'press "ResumeButton"',
            'expect active "GamePausePanel" false']


def open_spot(o, label):
    """Script lines: one click on a spot's marker opens its list."""
    return ["# %s" % label,
            'click "Marker %d"' % o,
            'expect active "List %d" true' % o,
            "expect global currentSelectedObjectIndex %d" % o]


def buy_first_locked(coins):
    """Script lines: a tap on variation 1's price only offers it; its own button buys it."""
    return ["# A tap on the price offers the piece and spends nothing; a second tap on the offer buys it.",
            'press "Buy 0.1"',
            'expect active "Variation 0.1/Confirm" true',
            'expect text "CoinsText" "%d"' % coins,
            "wait 0.4",
            'press "Variation 0.1/Confirm"']


def check_script(room, n, scene_name=None, level=None):
    """The end-to-end run of one room from the menu, as a player plays it.

    A room scene is opened from its level button; the play scene (scene_name
    given) through the menu's play action, with `level` as the stored level index.
    """
    spots = room["spots"]
    via_play = scene_name is not None
    scene_name = scene_name or "Room %d" % n
    level = n - 1 if level is None else level
    shot = scene_name.lower().replace(" ", "_")
    coins = 1000
    lines = ["# %s from the menu: open it, place every piece of furniture, buy one" % room["title"],
             "# variation, watch the closing shot and go on to the level selection.",
             "set prefs _First 0",
             "set prefs _COINS %d" % coins,
             "set prefs Mode0LevelStatus%d 1" % level]
    if via_play:
        lines += ["set prefs CurrentlyActiveLevel %d" % level,
                  'scene "MainMenu"',
                  "wait 1",
                  "call MainMenuManager.LoadGameplayLevel"]
    else:
        lines += ['scene "MainMenu"',
                  "wait 1",
                  'press "PlayButton"',
                  'press "DecorModeButton"',
                  'expect active "LevelSelectPanel" true',
                  'press "Level %d"' % n]
    lines += ["frames 3",
             'expect scene "%s"' % scene_name,
             'expect prefs CurrentlyActiveLevel %d' % level,
             'expect log "Decor Level : %d"' % n,
             'expect text "CoinsText" "%d"' % coins,
             'expect text "RemainingText" "%d"' % len(spots),
             'expect active "GameCompletePanel" false',
             'expect active "Render Camera" false',
             'expect active "Music" true',
             "# Variation 0 is free from the first visit; the others wait behind their lock.",
             'expect active-self "Variation 0.0/[0]" false',
             'expect active-self "Variation 0.1/[0]" true',
             'expect prefs Level%dObject0VariationPrefab0 1' % level,
             'screenshot "%s_start.png"' % shot] + views_and_pause(shot)
    for o, spec in enumerate(spots):
        label = spec[0]
        lines += open_spot(o, label)
        if o == 0:
            lines += buy_first_locked(coins)
            coins -= PRICE
            lines += ['expect text "CoinsText" "%d"' % coins,
                      "expect prefs _COINS %d" % coins,
                      "expect prefs Level%dObject0VariationPrefab1 1" % level,
                      'expect active-self "Variation 0.1/[0]" false',
                      '# Every variation button shows a picture of its piece, locked or not.',
                      'expect active "Variation 0.2/Thumbnail" true',
                      'screenshot "%s_list.png"' % shot,
                      'press "Variation 0.0"',
                      'expect active-self "%s 0" true' % label,
                      'press "Variation 0.1"',
                      'expect active-self "%s 0" false' % label,
                      'expect active-self "%s 1" true' % label,
                      "# The piece standing at the spot is the one marked in its list.",
                      'expect active "Variation 0.1/Chosen" true',
                      'expect active "Variation 0.0/Chosen" false']
        else:
            lines += ['press "Variation %d.0"' % o,
                      'expect active-self "%s 0" true' % label]
        left = len(spots) - o - 1
        lines += ['expect active "Marker %d" false' % o]
        if left:
            lines += ['expect text "RemainingText" "%d"' % left]
    coins += 200 * n
    lines += ["# The closing shot plays, then the room is complete.",
              'expect active "MainPanel" false',
              'expect active "Render Camera" true',
              'expect active "CutScenes" true',
              "wait 5",
              'expect active "GameCompletePanel" true',
              'expect text "CoinsText" "%d"' % coins,
              "expect prefs _COINS %d" % coins,
              "expect global coinsAmount %d" % coins]
    if level <= 6:
        lines.append("expect prefs Mode0LevelStatus%d 1" % (level + 1))
    lines += ['screenshot "%s_done.png"' % shot]
    if level <= 6:
        # Back on the decor level selection, the next room's button has lost its lock.
        lines += ['press "NextButton"', "frames 3",
                  'expect scene "MainMenu"',
                  'expect active "LevelSelectPanel" true',
                  'expect active-self "Level %d/[0]" false' % (level + 2)]
    else:
        # After the last room, Next opens one of the first six (drawn at random, so
        # the script cannot name it); the pause menu leads home.
        lines += ["# The last room goes on to one of the first six, drawn at random and opened as itself.",
                  'press "NextButton"', "frames 3",
                  'expect active "GameCompletePanel" false',
                  'press "PauseButton"',
                  'press "GamePausePanel/Card/MenuButton"',
                  "frames 3",
                  'expect scene "MainMenu"',
                  "expect global isComingFromMain true",
                  # The last room opens no next one; its picture alone marks it finished.
                  'press "PlayButton"',
                  'press "DecorModeButton"',
                  'expect active "Level %d/Picture" true' % (level + 1),
                  'expect active "Level %d/Tick" true' % (level + 1)]
    return "\n".join(lines) + "\n"


STUDIO_LEVEL = 8  # the menu's play scene keeps keys of its own, past the eight rooms


def studio_script(room):
    """The studio from the menu's play action, furnished with one click per marker."""
    spots = room["spots"]
    coins, level = 1000, STUDIO_LEVEL
    lines = ["# %s from the menu's play action: its own level index and ownership keys," % room["title"],
             "# run by LevelManager and GameManagerTemp through scene bindings.",
             "set prefs _First 0",
             "set prefs _COINS %d" % coins,
             "set prefs CurrentlyActiveLevel 2",
             'scene "MainMenu"',
             "wait 1",
             'press "PlayButton"',
             'press "PlayStudioButton"',
             "frames 3",
             'expect scene "Gamplay"',
             "expect prefs CurrentlyActiveLevel %d" % level,
             'expect text "CoinsText" "%d"' % coins,
             'expect text "RemainingText" "ITEMS REMAINING : %d"' % len(spots),
             "# The shell's plain parts were merged into one mesh per material.",
             'expect active "Static 0" true',
             'expect active-self "Static 0/%s" false' % ("Ceiling" if "floor_kind" in room else "Floor"),
             'expect active "GameCompletePanel" false',
             'expect active "Render Camera" false',
             'expect active-self "Variation 0.0/[0]" false',
             'expect active-self "Variation 0.1/[0]" true',
             "expect prefs Level%dObject0VariationPrefab0 1" % level,
             'screenshot "gamplay_start.png"',
             "# The preview slides sideways under the arrow keys and eases back.",
             "key Right 0.5",
             'expect field move_camera.dontTouchButtons false'] + views_and_pause("gamplay")
    for o, spec in enumerate(spots):
        label = spec[0]
        lines += open_spot(o, label)
        if o == 0:
            lines += buy_first_locked(coins)
            coins -= PRICE
            lines += ['expect text "CoinsText" "%d"' % coins,
                      "expect prefs Level%dObject0VariationPrefab1 1" % level,
                      "# The rooms' own keys stay as they were.",
                      "expect prefs Level2Object0VariationPrefab1 absent",
                      '# Every variation button shows a picture of its piece, locked or not.',
                      'expect active "Variation 0.2/Thumbnail" true',
                      'screenshot "gamplay_list.png"',
                      'press "Variation 0.1"',
                      'expect active-self "%s 1" true' % label]
        else:
            lines += ['press "Variation %d.0"' % o, 'expect active-self "%s 0" true' % label]
        lines += ['expect active "Marker %d" false' % o]
        if o < len(spots) - 1:
            lines += ['expect text "RemainingText" "ITEMS REMAINING : %d"' % (len(spots) - o - 1)]
    coins += 200
    lines += ["# The closing shot plays, then the card: coins paid, no room opened.",
              'expect active "Render Camera" true',
              "wait 5",
              'expect active "GameCompletePanel" true',
              "# The card alone: the room's counter and buttons are gone behind it.",
              'expect active "RemainingText" false',
              'expect active "CoinsText" true',
              'expect text "CoinsText" "%d"' % coins,
              "expect prefs _COINS %d" % coins]
    lines += ["expect prefs Mode0LevelStatus%d absent" % i for i in range(1, 9)]
    lines += ['screenshot "gamplay_done.png"',
              'press "GameCompletePanel/Card/MenuButton"',
              "frames 3",
              'expect scene "MainMenu"',
              "# The companion's canvas survives the load, put away.",
              'expect active "RemainingBox" false']
    return "\n".join(lines) + "\n"


def main():
    problems = [(r["title"], p) for r in ROOMS + [STUDIO] for p in placement_problems(r)]
    if problems:
        raise SystemExit("furniture placement:\n" + "\n".join("  %s: %s" % p for p in problems))
    room_assets.write_all()
    os.makedirs(SCENES, exist_ok=True)
    os.makedirs(TIMELINES, exist_ok=True)
    for i, room in enumerate(ROOMS):
        n = i + 1
        with open(os.path.join(SCENES, "Room %d.json" % n), "w") as f:
            json.dump(scene(room, n), f, indent=1)
            f.write("\n")
        with open(os.path.join(TIMELINES, "Room%d.json" % n), "w") as f:
            json.dump(timeline(room), f, indent=1)
            f.write("\n")
        with open(os.path.join(SCRIPTS, "decor_room_%d.roomy" % n), "w") as f:
            f.write(check_script(room, n))
    # The menu's play action opens the studio flat; it pays like level 1.
    studio_scene, studio_timeline = scene(STUDIO, 1, "RoomStudio", studio=True), timeline(STUDIO)
    turned_round(studio_scene, studio_timeline)
    with open(os.path.join(SCENES, "Gamplay.json"), "w") as f:
        json.dump(studio_scene, f, indent=1)
        f.write("\n")
    with open(os.path.join(TIMELINES, "RoomStudio.json"), "w") as f:
        json.dump(studio_timeline, f, indent=1)
        f.write("\n")
    with open(os.path.join(SCRIPTS, "decor_gamplay.roomy"), "w") as f:
        f.write(studio_script(STUDIO))
    print("wrote %d rooms and the play scene" % len(ROOMS))


if __name__ == "__main__":
    main()
