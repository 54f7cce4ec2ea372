"""Plants, rugs, pictures and lamps."""
import math

import bmesh

from .common import darker, lighter, ring

PLANT_STYLES = ["Bush", "Tree", "Cactus", "Flowers"]
GREEN = "#4f8a45"


def _pot(p, color, radius, height, pos=(0, 0, 0)):
    x, y, z = pos
    r, h = radius, height
    p.lathe("ceramic", color, [(0.0, 0), (r * 0.72, 0), (r * 0.78, h * 0.05), (r * 0.95, h * 0.85), (r, h * 0.88),
                               (r * 1.02, h), (r * 0.9, h), (r * 0.88, h * 0.9), (0.0, h * 0.9)], (x, y, z),
            segments=24)
    p.cylinder("plain", "#4a3626", r * 0.86, 0.01, (x, y + h * 0.88, z), segments=20, bevel=0.0)


def _leaf(p, color, base, yaw, pitch, length, width):
    """A curved leaf blade from `base` outwards: a strip bent downwards along its length."""
    bx, by, bz = base
    pts = []
    for i in range(6):
        t = i / 5
        reach = length * t
        droop = -length * 0.5 * t * t * (1 - pitch)
        pts.append((reach, droop + length * pitch * t * 0.6))
    dx, dz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    bm = bmesh.new()
    # Two sheets a few millimetres apart, so the blade shows from above and below.
    for under in (0.0, -0.004):
        left, right = [], []
        for i, (r, y) in enumerate(pts):
            half = width * math.sin(math.pi * min(0.98, i / 5 + 0.05)) * 0.5
            cx, cz = bx + dx * r, bz + dz * r
            left.append(bm.verts.new((cx - dz * half, by + y + half * 0.3 + under, cz + dx * half)))
            right.append(bm.verts.new((cx + dz * half, by + y + half * 0.3 + under, cz - dx * half)))
        for i in range(5):
            quad = (left[i], right[i], right[i + 1], left[i + 1])
            bm.faces.new(quad if under == 0.0 else tuple(reversed(quad)))
    p.mesh("leaves", color, bm)


def plant(p, style, main, accent):
    green = GREEN if style != 2 else "#6f9a45"
    if style == 0:  # a bushy fern-like plant
        _pot(p, main, 0.2, 0.34)
        for i in range(18):
            yaw = i * 137.5
            pitch = 0.35 + (i % 4) * 0.12
            _leaf(p, green if i % 3 else lighter(green, 1.15), (0, 0.34, 0), yaw, pitch, 0.38 + (i % 3) * 0.06, 0.09)
    elif style == 1:  # a small tree: a trunk and clumps of leaves
        _pot(p, main, 0.22, 0.36)
        p.tube("wood", "#6b4a30", [(0, 0.3, 0), (0.02, 0.8, 0), (-0.03, 1.2, 0.02), (0.0, 1.45, 0)], 0.025)
        for i, (x, y, z, r) in enumerate(((0, 1.5, 0, 0.3), (0.2, 1.3, 0.05, 0.22), (-0.18, 1.35, -0.05, 0.22),
                                          (0.05, 1.72, -0.02, 0.2), (-0.05, 1.2, 0.15, 0.18))):
            p.sphere("leaves", green if i % 2 else darker(green, 0.85), r, (x, y, z), scale=(1, 0.85, 1), segments=14)
    elif style == 2:  # a cactus in a square planter, one flower
        p.box("ceramic", main, (0.38, 0.34, 0.38), (0, 0.17, 0), bevel=0.02)
        p.box("plain", "#8a6a4a", (0.33, 0.01, 0.33), (0, 0.34, 0), bevel=0.0)
        ribs = [(0.0, 0), (0.1, 0), (0.11, 0.3), (0.1, 0.55), (0.06, 0.66), (0.0, 0.68)]
        p.lathe("leaves", green, ribs, (0, 0.34, 0), segments=10)
        p.lathe("leaves", green, [(0.0, 0), (0.045, 0), (0.05, 0.15), (0.03, 0.22), (0.0, 0.23)], (0.14, 0.62, 0),
                segments=8)
        p.tube("leaves", green, [(0.09, 0.58, 0), (0.14, 0.6, 0), (0.14, 0.63, 0)], 0.04, sides=8)
        for i in range(5):
            a = i * 72
            p.sphere("plain", accent, 0.035, (0.03 * math.cos(math.radians(a)), 1.03, 0.03 * math.sin(math.radians(a))),
                     scale=(1, 0.5, 1), segments=8)
    else:  # flowers in a tall vase
        p.lathe("ceramic", main, [(0.0, 0), (0.08, 0), (0.13, 0.1), (0.12, 0.3), (0.07, 0.45), (0.08, 0.5),
                                  (0.0, 0.49)], (0, 0, 0), segments=24)
        for i in range(7):
            a = i * 51.4
            tip = (0.16 * math.cos(math.radians(a)), 0.85 + (i % 3) * 0.06, 0.16 * math.sin(math.radians(a)))
            p.tube("leaves", green, [(0, 0.45, 0), (tip[0] * 0.4, 0.65, tip[2] * 0.4), tip], 0.006, sides=5)
            color = (accent, lighter(accent, 1.3), "#f7e27a")[i % 3]
            p.sphere("fabric", color, 0.055, tip, scale=(1, 0.75, 1), segments=10)
            if i % 2 == 0:
                _leaf(p, green, (tip[0] * 0.4, 0.62, tip[2] * 0.4), a + 90, 0.3, 0.14, 0.05)


RUG_STYLES = ["Framed", "Round", "Striped", "Oval"]


def rug(p, style, main, accent, size=1.0):
    """size scales the rug's length and width (a bath mat is half a rug)."""
    t, k = 0.012, size
    if style == 0:
        p.box("carpet", main, (2.4 * k, t, 1.6 * k), (0, t / 2, 0), bevel=0.005)
        p.frame("carpet", accent, 2.1 * k, 1.3 * k, 0.08 * k, t, (0, t / 2 + 0.002, 0), rot=(-90, 0, 0), bevel=0.002)
        for side in (-1, 1):
            for i in range(int(24 * k)):
                p.box("fabric", lighter(main, 1.3), (0.012, 0.004, 0.06), (side * 1.23 * k, 0.002,
                                                                          (-0.74 + i * 0.064 / k) * k),
                      bevel=0.0, rot=(0, 90, 0))
    elif style == 1:
        p.cylinder("carpet", main, 1.2 * k, t, (0, 0, 0), segments=48, bevel=0.004)
        p.tube("carpet", accent, ring((0, t, 0), 0.95 * k, 48), 0.012, closed=True, sides=6)
        p.tube("carpet", accent, ring((0, t, 0), 0.55 * k, 36), 0.012, closed=True, sides=6)
    elif style == 2:
        p.box("carpet", main, (2.6 * k, t, 1.4 * k), (0, t / 2, 0), bevel=0.005)
        for i in range(5):
            p.box("carpet", accent, (0.16 * k, 0.004, 1.4 * k), ((-1.0 + i * 0.5) * k, t + 0.001, 0), bevel=0.0)
    else:
        p.cylinder("carpet", main, 1.3 * k, t, (0, 0, 0), segments=48, bevel=0.004, scale=(1, 1, 0.7))
        p.cylinder("carpet", accent, 0.9 * k, 0.004, (0, t, 0), segments=40, bevel=0.0, scale=(1, 1, 0.7))
        p.cylinder("carpet", lighter(main, 1.2), 0.45 * k, 0.004, (0, t + 0.003, 0), segments=32, bevel=0.0,
                   scale=(1, 1, 0.7))


PAINTING_STYLES = ["Sunset", "Mirror", "Triptych", "Poster"]


def painting(p, style, main, accent):
    """Hangs on a wall: its back at z = 0, the picture facing +z, centred on the origin."""
    if style == 0:
        p.frame("wood", darker(main, 0.55), 1.1, 0.8, 0.07, 0.045, (0, 0, 0.022))
        p.box("plain", main, (0.98, 0.68, 0.01), (0, 0, 0.01), bevel=0.0)
        p.cylinder("plain", accent, 0.11, 0.004, (0.22, 0.1, 0.015), rot=(90, 0, 0), segments=24, bevel=0.0)
        p.box("plain", darker(main, 0.7), (0.98, 0.18, 0.004), (0, -0.25, 0.017), bevel=0.0)
        p.box("plain", darker(main, 0.55), (0.6, 0.12, 0.004), (-0.15, -0.2, 0.019), bevel=0.0, rot=(0, 0, 6))
    elif style == 1:
        p.lathe("metal", accent, [(0.0, 0), (0.45, 0), (0.46, 0.012), (0.45, 0.03), (0.0, 0.03)], (0, 0, 0),
                rot=(90, 0, 0), segments=40)
        p.cylinder("plain", "#d7e7ef", 0.4, 0.005, (0, 0, 0.03), rot=(90, 0, 0), segments=40, bevel=0.0)
    elif style == 2:
        for i, c in enumerate((main, accent, darker(main, 0.7))):
            x = -0.4 + i * 0.4
            p.frame("wood", "#f3efe6", 0.36, 0.7, 0.03, 0.03, (x, 0, 0.015))
            p.box("plain", c, (0.3, 0.64, 0.01), (x, 0, 0.008), bevel=0.0)
            p.cylinder("plain", lighter(c, 1.4), 0.08, 0.004, (x, 0.1 - i * 0.1, 0.014), rot=(90, 0, 0),
                       segments=20, bevel=0.0)
    else:
        p.frame("plain", "#fbfaf6", 0.7, 1.0, 0.035, 0.03, (0, 0, 0.015))
        p.box("plain", main, (0.63, 0.93, 0.01), (0, 0, 0.008), bevel=0.0)
        p.box("plain", accent, (0.63, 0.2, 0.004), (0, -0.1, 0.015), bevel=0.0)
        p.box("plain", lighter(main, 1.5), (0.4, 0.04, 0.004), (0, 0.3, 0.015), bevel=0.0)


LAMP_STYLES = ["Classic", "Arc", "Tripod", "Cube"]


def lamp(p, style, main, accent):
    """A floor lamp; its shade is `main` (glowing), its stand `accent`."""
    if style == 0:
        p.lathe("metal", accent, [(0.0, 0), (0.17, 0), (0.17, 0.02), (0.06, 0.06), (0.025, 0.1), (0.0, 0.1)],
                (0, 0, 0), segments=24)
        p.cylinder("metal", accent, 0.014, 1.34, (0, 0.1, 0), bevel=0.0)
        p.lathe("glow", main, [(0.2, 0), (0.16, 0.34), (0.15, 0.34), (0.19, 0.0)], (0, 1.34, 0), segments=32)
    elif style == 1:
        p.box("metal", accent, (0.3, 0.05, 0.3), (0, 0.025, 0), bevel=0.015)
        pts = [(0, 0.05, 0)] + [(0.6 - 0.6 * math.cos(a / 10 * math.pi / 2), 0.05 + 1.55 * math.sin(a / 10 * math.pi / 2)
                                 + (0.12 * (a / 10) ** 3 if a > 8 else 0), 0) for a in range(1, 11)]
        p.tube("metal", accent, pts, 0.014)
        p.tube("metal", accent, [(0.6, 1.65, 0), (0.7, 1.62, 0), (0.72, 1.56, 0)], 0.014)
        p.sphere("glow", main, 0.17, (0.72, 1.42, 0), segments=24)
    elif style == 2:
        for a in (0, 120, 240):
            x, z = 0.26 * math.sin(math.radians(a)), 0.26 * math.cos(math.radians(a))
            p.tube("wood", accent, [(x, 0, z), (0, 1.2, 0)], 0.014)
        p.lathe("glow", main, [(0.22, 0), (0.2, 0.3), (0.19, 0.3), (0.21, 0.0)], (0, 1.15, 0), segments=32)
    else:
        p.box("wood", accent, (0.26, 0.72, 0.26), (0, 0.36, 0), bevel=0.02)
        p.box("glow", main, (0.36, 0.36, 0.36), (0, 0.9, 0), bevel=0.02)


def television(p, frame="#1d1e22"):
    """A flat screen on a foot; the dark glass keeps a faint sheen."""
    p.box("plain", frame, (1.12, 0.66, 0.045), (0, 0.42, 0), bevel=0.01)
    p.box("plain", "#0c0d10", (1.06, 0.6, 0.004), (0, 0.42, 0.0235), bevel=0.0)
    p.box("plain", "#2a3442", (0.3, 0.5, 0.002), (-0.25, 0.44, 0.026), bevel=0.0, rot=(0, 0, 18))
    p.box("metal", "#3a3b40", (0.06, 0.09, 0.06), (0, 0.045, -0.01), bevel=0.01)
    p.box("metal", "#3a3b40", (0.36, 0.012, 0.2), (0, 0.006, 0), bevel=0.004)
