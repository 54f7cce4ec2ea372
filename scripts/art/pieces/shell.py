"""The fixed parts of a room's shell: windows with curtains, doors, and small fixtures.
Wall pieces have their back at z = 0 and face +z; the scene turns them onto their wall."""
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
