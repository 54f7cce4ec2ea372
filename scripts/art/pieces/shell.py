"""The fixed parts of a room's shell: windows with curtains, doors, and small fixtures.
Wall pieces have their back at z = 0 and face +z; the scene turns them onto their wall."""
import math

import bmesh

from .common import darker, lighter


def window(p, trim, sky, curtain, width=1.7, height=1.3, curtains=True):
    """A sash window: architrave, glazing bars, a deep sill, curtains on a rail."""
    w, h = width, height
    p.frame("wood", trim, w, h, 0.09, 0.05, (0, 0, 0.025), bevel=0.01)
    p.frame("wood", lighter(trim, 1.02), w - 0.16, h - 0.16, 0.05, 0.04, (0, 0, 0.02), bevel=0.006)
    # The glass shows the sky beyond: it glows, whatever light the room has.
    p.box("glow", sky, (w - 0.22, h - 0.22, 0.004), (0, 0, 0.006), bevel=0.0)
    p.box("wood", trim, (0.035, h - 0.22, 0.03), (0, 0, 0.02), bevel=0.005)
    p.box("wood", trim, (w - 0.22, 0.035, 0.034), (0, 0.08, 0.02), bevel=0.005)  # proud of the mullion
    p.box("wood", trim, (w + 0.16, 0.05, 0.16), (0, -h / 2 - 0.02, 0.08), bevel=0.012)
    if curtains:
        rail_y = h / 2 + 0.14
        p.tube("metal", "#5a4a3e", [(-w / 2 - 0.42, rail_y, 0.13), (w / 2 + 0.42, rail_y, 0.13)], 0.012)
        for x in (-w / 2 - 0.44, w / 2 + 0.44):
            p.sphere("metal", "#5a4a3e", 0.025, (x, rail_y, 0.13), segments=10)
            p.tube("metal", "#5a4a3e", [(x * 0.97, rail_y, 0.0), (x * 0.97, rail_y, 0.13)], 0.008)
        drop = h + 0.5
        for side in (-1, 1):
            p.curtain("fabric", curtain, 0.42, drop, (side * (w / 2 + 0.18), rail_y - drop / 2 - 0.03, 0.1),
                      folds=4, depth=0.035)
            # A tie-back gathers each curtain at sill height.
            p.cushion("fabric", darker(curtain, 0.8), (0.3, 0.05, 0.06), (side * (w / 2 + 0.18), -0.2, 0.15),
                      puff=0.2, seam=False)


def door(p, leaf, trim, handle="#c9a45c"):
    """A panelled door in its architrave, standing on the floor (origin at its foot)."""
    p.frame("wood", trim, 1.1, 2.15, 0.08, 0.04, (0, 1.075, 0.02), bevel=0.008)
    p.box("wood", leaf, (0.94, 2.07, 0.035), (0, 1.035, 0.018), bevel=0.006)
    for y, ph in ((1.5, 0.75), (0.52, 0.7)):
        for x in (-0.21, 0.21):
            p.frame("wood", darker(leaf, 0.92), 0.34, ph, 0.035, 0.012, (x, y, 0.04), bevel=0.004)
            p.box("wood", lighter(leaf, 1.04), (0.26, ph - 0.08, 0.012), (x, y, 0.038), bevel=0.004)
    p.box("metal", handle, (0.04, 0.16, 0.012), (0.38, 1.0, 0.042), bevel=0.004)
    p.tube("metal", handle, [(0.38, 1.04, 0.045), (0.38, 1.04, 0.08), (0.28, 1.04, 0.085)], 0.009, sides=8)


def wall_shelf(p, board, vase, books=("#c0504d", "#3f6e9a", "#e3b04b")):
    """A floating shelf with a vase and a few books: back at z = 0."""
    p.box("wood", board, (1.0, 0.035, 0.22), (0, 0, 0.11), bevel=0.006)
    for x in (-0.35, 0.35):
        p.box("metal", "#3a3a3e", (0.02, 0.12, 0.16), (x, -0.075, 0.09), bevel=0.003)
    p.lathe("ceramic", vase, [(0.0, 0), (0.05, 0), (0.08, 0.06), (0.07, 0.16), (0.035, 0.22), (0.045, 0.25),
                              (0.0, 0.24)], (-0.28, 0.0175, 0.11))
    for i, c in enumerate(books):
        p.box("plain", c, (0.035 + 0.005 * i, 0.2 - 0.02 * i, 0.16), (0.12 + i * 0.05, 0.0175 + 0.1 - 0.01 * i, 0.1),
              bevel=0.003)


def laundry_basket(p, wicker, towel):
    p.lathe("fabric", wicker, [(0.0, 0), (0.2, 0), (0.22, 0.02), (0.26, 0.5), (0.27, 0.56), (0.24, 0.56),
                               (0.0, 0.5)], (0, 0, 0), segments=24)
    p.lathe("wood", darker(wicker, 0.8), [(0.23, 0), (0.285, 0), (0.285, 0.03), (0.23, 0.03)], (0, 0.55, 0),
            segments=24)
    p.cushion("fabric", towel, (0.36, 0.08, 0.3), (0.03, 0.6, 0.0), puff=0.4, rot=(0, 20, 8))


def floor(p, kind, color, width=8.4, depth=8.0):
    """The floor slab, its top at y = 0; the texture repeats in metres, so it stays sharp."""
    p.ao = False
    p.box(kind, color, (width, 0.1, depth), (0, -0.05, 0), bevel=0.0)


def tiled_strip(p, color, length, height=1.2, thickness=0.02):
    """Wall tiles from the floor up to `height`, back at z = 0, with a rounded capping."""
    p.ao = False
    p.box("tiles", color, (length, height, thickness), (0, height / 2, thickness / 2), bevel=0.0)
    p.box("ceramic", lighter(color, 1.3), (length, 0.03, thickness + 0.008), (0, height + 0.015, thickness / 2 + 0.004),
          bevel=0.006)


def pendant(p, shade, cord="#333338"):
    """A ceiling pendant hanging from its rose at the origin: cord, a glowing shade, a bulb."""
    p.cylinder("plain", "#f4f4f2", 0.06, 0.02, (0, -0.02, 0), segments=16, bevel=0.005)
    p.cylinder("plain", cord, 0.006, 0.36, (0, -0.37, 0), segments=6, bevel=0.0)
    p.lathe("glow", shade, [(0.3, 0), (0.29, 0.02), (0.17, 0.24), (0.05, 0.27), (0.05, 0.29), (0.0, 0.29)],
            (0, -0.66, 0), segments=32)
    p.sphere("glow", "#fff8e0", 0.06, (0, -0.62, 0), segments=12)


def _sweep(p, kind, color, profile, length, mitre=(False, False), pos=(0, 0, 0), rot=None):
    """A moulding: `profile` (out from the wall z, up y; a closed outline) run along x for
    `length`, centred. A mitred end is cut at 45 degrees, so two runs meet in an inner corner
    (True: the end draws back as the profile stands out) or round an outer one ("out": it
    reaches on) without a gap or an overlap; a number is the draw per metre of depth for
    other angles (negative reaching on)."""
    bm = bmesh.new()
    half = length / 2
    ends = []
    for sign, cut in ((-1, mitre[0]), (1, mitre[1])):
        draw = {True: 1.0, "out": -1.0}.get(cut, 0.0) if isinstance(cut, (bool, str)) else float(cut)
        ends.append([bm.verts.new((sign * (half - draw * z), y, z)) for z, y in profile])
    n = len(profile)
    for i in range(n):
        j = (i + 1) % n
        bm.faces.new((ends[0][i], ends[0][j], ends[1][j], ends[1][i]))
    bm.faces.new(ends[0])
    bm.faces.new(list(reversed(ends[1])))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    p.mesh(kind, color, bm, pos, rot)


def _arc(cz, cy, r, a0, a1, steps):
    return [(cz + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# A skirting board: a flat plinth, a small step and an ogee to the wall (z out, y up).
SKIRTING = ([(0.0, 0.0), (0.02, 0.0), (0.02, 0.086), (0.016, 0.09)] +
            [(0.0115 + 0.0045 * math.cos(math.pi * t / 6), 0.09 + 0.034 * t / 6) for t in range(1, 7)] +
            [(0.006, 0.128), (0.006, 0.134), (0.0, 0.134)])

# A cornice under the ceiling (origin at the ceiling's face, y down is negative): a fillet on
# the wall, a deep cove and a flat on the ceiling.
CORNICE = ([(0.0, -0.15), (0.014, -0.15), (0.014, -0.135)] + _arc(0.118, -0.13, 0.096, 180, 90, 8)
           + [(0.13, -0.022), (0.13, -0.012), (0.14, -0.006), (0.14, 0.0), (0.0, 0.0)])


def skirting(p, color, length, mitre=(True, True)):
    """Back at z = 0, standing on the floor. Painted: grain would run up the board."""
    p.ao = False
    _sweep(p, "plain", color, SKIRTING, length, mitre)


def cornice(p, color, length, mitre=(True, True)):
    """Back at z = 0, its top against the ceiling at y = 0."""
    p.ao = False
    _sweep(p, "plaster", color, CORNICE, length, mitre)


def clock(p, rim, face="#f6f1e6", hands="#2b2b30"):
    """A round wall clock, back at z = 0: a turned rim, a cream dial with hour marks, hands at
    ten past ten and a boss. Plain colours: at the cameras' distance no grain would show, and
    each texture would weigh more than the clock."""
    axis = (90, 0, 0)  # the lathe's axis (y) turned to face the room (+z)
    p.lathe("plain", rim, [(0.0, 0.0), (0.215, 0.0), (0.228, 0.012), (0.23, 0.032), (0.218, 0.05), (0.2, 0.052),
                          (0.192, 0.04), (0.0, 0.04)], (0, 0, 0), segments=40, rot=axis)
    p.cylinder("plain", face, 0.19, 0.004, (0, 0, 0.04), segments=40, bevel=0.0, rot=axis)
    for h in range(12):
        a = math.radians(h * 30)
        r, long = (0.158, 0.03) if h % 3 == 0 else (0.163, 0.016)
        p.box("plain", hands, (0.008 if h % 3 else 0.011, long, 0.002), (r * math.sin(a), r * math.cos(a), 0.045),
              bevel=0.0, rot=(0, 0, -h * 30))
    for angle, length, width, z in ((55, 0.095, 0.014, 0.047), (-60, 0.145, 0.009, 0.05)):  # hour, minute
        a = math.radians(angle)
        p.box("plain", hands, (width, length, 0.0025), (0.5 * length * math.sin(-a), 0.5 * length * math.cos(a), z),
              bevel=0.0, rot=(0, 0, angle))
    p.box("plain", "#b3332e", (0.003, 0.16, 0.002), (-0.017, -0.047, 0.0525), bevel=0.0, rot=(0, 0, 160))  # seconds
    p.cylinder("plain", hands, 0.011, 0.009, (0, 0, 0.046), segments=12, bevel=0.0, rot=axis)


def papered_wall(p, color, width=8.4, height=3.1, thickness=0.1):
    """A wall slab hung with paper that repeats every half metre (centred on its origin)."""
    p.ao = False
    p.box("wallpaper", color, (width, height, thickness), (0, 0, 0), bevel=0.0)
