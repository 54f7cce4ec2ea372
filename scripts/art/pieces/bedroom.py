"""Beds, cots and toys (origin on the floor, front +z; a bed's head against the wall, -z)."""
from .common import darker, lighter, ring, turned_leg

SHEET = "#f5f3ee"
BED_STYLES = ["Simple", "Canopy", "Platform", "Cottage"]


def _bedding(p, accent, top, width=1.5, length=2.0, pillows=2):
    """Mattress, a duvet folded back at the head and pillows, resting on a frame at `top`."""
    p.cushion("fabric", SHEET, (width, 0.2, length), (0, top + 0.1, 0), puff=0.08, seam=True)
    p.cushion("fabric", accent, (width + 0.06, 0.08, length * 0.66), (0, top + 0.24, length * 0.17), puff=0.35,
              seam=False)
    p.cushion("fabric", lighter(accent, 1.25), (width + 0.04, 0.09, 0.22), (0, top + 0.26, -length * 0.17 + 0.02),
              puff=0.3, seam=False)
    span = width / pillows
    for i in range(pillows):
        x = -width / 2 + span * (i + 0.5)
        p.cushion("fabric", SHEET, (span - 0.1, 0.14, 0.38), (x, top + 0.29, -length / 2 + 0.28), puff=0.5,
                  rot=(-12, 0, 0))


def bed(p, style, main, accent):
    if style == 0:  # simple: a box base with an upholstered headboard
        p.box("wood", main, (1.62, 0.3, 2.1), (0, 0.2, 0), bevel=0.015)
        for x in (-0.75, 0.75):
            for z in (-0.98, 0.98):
                p.cylinder("wood", darker(main, 0.7), 0.03, 0.05, (x, 0, z))
        _bedding(p, accent, 0.35)
        p.cushion("fabric", darker(accent, 0.8), (1.7, 0.9, 0.1), (0, 0.85, -1.06), puff=0.15)
    elif style == 1:  # four-poster with a canopy
        p.box("wood", main, (1.62, 0.26, 2.1), (0, 0.3, 0), bevel=0.012)
        _bedding(p, accent, 0.43)
        for x in (-0.8, 0.8):
            for z in (-1.03, 1.03):
                turned_leg(p, darker(main, 0.85), (x, 0, z), 1.9, 0.035)
        p.frame("wood", darker(main, 0.85), 1.7, 2.16, 0.06, 0.06, (0, 1.9, 0), rot=(-90, 0, 0))
        for x in (-0.8, 0.8):
            p.curtain("fabric", lighter(accent, 1.4), 0.36, 1.5, (x, 1.12, -0.85), folds=3, depth=0.03,
                      rot=(0, 90, 0))
        p.box("wood", darker(main, 0.85), (1.6, 0.7, 0.05), (0, 0.95, -1.03), bevel=0.01)
    elif style == 2:  # low platform bed with a rounded headboard
        p.box("wood", main, (1.9, 0.16, 2.3), (0, 0.12, 0.02), bevel=0.02)
        p.box("wood", darker(main, 0.5), (1.7, 0.04, 2.1), (0, 0.02, 0.02), bevel=0.005)
        _bedding(p, accent, 0.2)
        p.cylinder("fabric", darker(accent, 0.8), 0.75, 0.1, (0, 0.72, -1.12), rot=(90, 0, 0), segments=40,
                   bevel=0.03)
        p.box("wood", main, (0.4, 0.03, 0.3), (1.05, 0.19, -0.85), bevel=0.005)
    else:  # cottage: turned posts, head and foot boards
        for x in (-0.78, 0.78):
            turned_leg(p, darker(main, 0.85), (x, 0, -1.03), 1.1, 0.035)
            turned_leg(p, darker(main, 0.85), (x, 0, 1.03), 0.75, 0.035)
        p.box("wood", main, (1.56, 0.14, 2.04), (0, 0.36, 0), bevel=0.01)
        _bedding(p, accent, 0.43)
        p.box("wood", main, (1.5, 0.55, 0.04), (0, 0.8, -1.03), bevel=0.01)
        p.box("wood", main, (1.5, 0.3, 0.04), (0, 0.58, 1.03), bevel=0.01)
        p.sphere("fabric", lighter(accent, 1.2), 0.15, (-0.45, 0.92, 0.5), scale=(1, 0.6, 1))


CRIB_STYLES = ["Teddy", "Cosy", "Mobile", "Canopy"]


def crib(p, style, main, accent):
    w, d = 1.2, 0.66
    p.box("wood", main, (w - 0.06, 0.06, d - 0.06), (0, 0.32, 0), bevel=0.01)
    p.cushion("fabric", SHEET, (w - 0.1, 0.1, d - 0.1), (0, 0.4, 0), puff=0.1)
    for x in (-w / 2, w / 2):
        for z in (-d / 2, d / 2):
            p.box("wood", darker(main, 0.92), (0.05, 0.92, 0.05), (x, 0.46, z), bevel=0.012)
    bars = [9, 8, 10, 7][style]
    for z in (-d / 2, d / 2):
        p.box("wood", main, (w, 0.045, 0.04), (0, 0.86, z), bevel=0.012)
        p.box("wood", main, (w, 0.035, 0.035), (0, 0.3, z), bevel=0.01)
        for i in range(bars):
            x = -w / 2 + 0.08 + i * (w - 0.16) / (bars - 1)
            if style == 2:
                p.cylinder("wood", main, 0.012, 0.54, (x, 0.32, z), segments=8, bevel=0.0)
            else:
                p.box("wood", main, (0.022, 0.54, 0.022), (x, 0.59, z), bevel=0.006)
    for x in (-w / 2, w / 2):
        p.box("wood", main, (0.04, 0.6, d - 0.04), (x, 0.6, 0), bevel=0.012)
    if style == 0:
        _teddy(p, accent, (0.3, 0.45, 0.0), 0.8)
    elif style == 1:
        p.cushion("fabric", accent, (0.7, 0.05, 0.46), (-0.1, 0.48, 0.0), puff=0.3, seam=False)
    elif style == 2:
        p.tube("wood", darker(main, 0.9), [(w / 2 - 0.02, 0.9, 0), (w / 2 - 0.02, 1.45, 0), (0.1, 1.5, 0)], 0.012)
        p.tube("metal", "#d7ccc8", ring((0, 1.4, 0), 0.16), 0.006, closed=True)
        for i, c in enumerate((accent, "#ffd54f", "#90caf9", "#f48fb1")):
            x, z = ((0.16, 0), (0, 0.16), (-0.16, 0), (0, -0.16))[i]
            p.sphere("plain", c, 0.045, (x, 1.28, z), segments=10)
    else:
        p.tube("wood", darker(main, 0.9), [(-w / 2, 0.9, 0), (-w / 2, 1.5, 0), (-w / 2 + 0.1, 1.52, 0)], 0.012)
        p.curtain("fabric", accent, 0.6, 0.7, (-w / 2 + 0.04, 1.15, 0), folds=3, depth=0.03, rot=(0, 90, 0))


def _teddy(p, color, pos, s=1.0):
    x, y, z = pos
    p.sphere("fabric", color, 0.11 * s, (x, y + 0.1 * s, z), scale=(1, 1.1, 0.9))
    p.sphere("fabric", color, 0.08 * s, (x, y + 0.26 * s, z))
    for dx in (-0.06, 0.06):
        p.sphere("fabric", darker(color, 0.8), 0.03 * s, (x + dx * s, y + 0.33 * s, z))
        p.sphere("fabric", color, 0.04 * s, (x + dx * 1.4 * s, y + 0.02 * s, z + 0.06 * s))
    p.sphere("plain", "#3a2a20", 0.012 * s, (x, y + 0.26 * s, z + 0.08 * s))


TOY_STYLES = ["Toy Chest", "Horse", "Blocks", "Drum"]


def toybox(p, style, main, accent):
    if style == 0:  # a painted toy chest, its lid ajar, a ball beside it
        p.box("wood", main, (0.8, 0.42, 0.46), (0, 0.21, 0), bevel=0.02)
        p.box("wood", accent, (0.84, 0.05, 0.5), (0, 0.46, -0.06), bevel=0.015, rot=(-12, 0, 0))
        for x in (-0.3, 0.3):
            p.box("metal", "#b0a080", (0.04, 0.2, 0.01), (x, 0.25, 0.235), bevel=0.003)
        p.sphere("plain", "#e53935", 0.12, (0.6, 0.12, 0.15), segments=16)
    elif style == 1:  # a rocking horse
        p.tube("wood", darker(main, 0.8), [(-0.45, 0.06, 0), (-0.2, 0.0, 0), (0.2, 0.0, 0), (0.45, 0.06, 0)], 0.025,
               pos=(0, 0, -0.15))
        p.tube("wood", darker(main, 0.8), [(-0.45, 0.06, 0), (-0.2, 0.0, 0), (0.2, 0.0, 0), (0.45, 0.06, 0)], 0.025,
               pos=(0, 0, 0.15))
        for x in (-0.2, 0.2):
            for z in (-0.13, 0.13):
                p.box("wood", main, (0.04, 0.3, 0.04), (x, 0.17, z * 0.6), bevel=0.01, rot=(z * 60, 0, 0))
        p.cushion("wood", main, (0.55, 0.2, 0.2), (0, 0.4, 0), puff=0.2, seam=False)
        p.box("wood", main, (0.12, 0.28, 0.12), (0.27, 0.58, 0), bevel=0.04, rot=(0, 0, -25))
        p.box("wood", main, (0.24, 0.12, 0.12), (0.36, 0.7, 0), bevel=0.04)
        p.box("fabric", accent, (0.04, 0.2, 0.03), (0.22, 0.64, 0), bevel=0.01, rot=(0, 0, -25))
        p.cushion("leather", accent, (0.2, 0.04, 0.22), (-0.02, 0.51, 0), puff=0.3, seam=False)
    elif style == 2:  # a tower of blocks and a few loose ones
        colors = [main, accent, "#ffd54f", "#64b5f6", "#81c784"]
        for i in range(4):
            s = 0.22 - i * 0.03
            p.box("wood", colors[i], (s, s, s), (0.02 * (i % 2), s / 2 + sum(0.22 - k * 0.03 for k in range(i)), 0),
                  bevel=0.01, rot=(0, i * 17, 0))
        for i, (x, z) in enumerate(((0.35, 0.1), (-0.3, 0.15), (0.25, -0.2))):
            p.box("wood", colors[(i + 2) % 5], (0.12, 0.12, 0.12), (x, 0.06, z), bevel=0.01, rot=(0, 30 * i + 10, 0))
    else:  # a drum and a teddy
        p.cylinder("plain", main, 0.24, 0.34, (-0.12, 0, 0), segments=24, bevel=0.01)
        p.cylinder("plain", SHEET, 0.235, 0.01, (-0.12, 0.34, 0), segments=24, bevel=0.0)
        p.tube("metal", "#e0c070", ring((-0.12, 0.3, 0), 0.245, 24), 0.01, closed=True)
        p.tube("metal", "#e0c070", ring((-0.12, 0.04, 0), 0.245, 24), 0.01, closed=True)
        _teddy(p, accent, (0.4, 0.0, 0.05), 1.2)
