"""Bathroom pieces: tubs, basins, the toilet, a mirror and a towel rail."""
from .common import bar_handle, darker, lighter, ring, turned_leg

WATER = "#9fd0ea"
CHROME = "#c9ccd2"

BATHTUB_STYLES = ["Built-in", "Claw-foot", "Round", "Panelled"]


def _tap(p, color, pos, reach=0.12):
    x, y, z = pos
    p.cylinder("metal", color, 0.018, 0.06, (x, y, z))
    p.tube("metal", color, [(x, y + 0.05, z), (x, y + 0.12, z), (x, y + 0.13, z + reach * 0.4),
                            (x, y + 0.1, z + reach)], 0.012, sides=10)
    for dx in (-0.06, 0.06):
        p.cylinder("metal", color, 0.015, 0.03, (x + dx, y, z))
        p.sphere("metal", color, 0.018, (x + dx, y + 0.04, z), segments=10)


def bathtub(p, style, main, accent):
    if style in (0, 3):  # a built-in tub: a panelled box with a rolled rim and a basin of water
        p.box("ceramic", main, (1.7, 0.5, 0.8), (0, 0.25, 0), bevel=0.03)
        # A rolled rim round the basin, the water a little below it.
        p.frame("ceramic", lighter(main, 1.04), 1.74, 0.84, 0.12, 0.1, (0, 0.55, 0), rot=(-90, 0, 0), bevel=0.03)
        p.box("plain", WATER, (1.52, 0.01, 0.62), (0, 0.54, 0), bevel=0.0)
        if style == 3:
            p.box("wood", accent, (1.62, 0.44, 0.02), (0, 0.26, 0.41), bevel=0.006)
            for x in (-0.54, 0.0, 0.54):
                p.box("wood", lighter(accent, 1.08), (0.48, 0.34, 0.01), (x, 0.26, 0.424), bevel=0.004)
            p.cushion("fabric", lighter(accent, 1.3), (0.4, 0.04, 0.28), (0.45, 0.62, 0.3), puff=0.4,
                      rot=(0, 0, 0))
        _tap(p, CHROME if style == 0 else accent, (-0.78, 0.6, 0), 0.08)
        p.lathe("plain", "#f4e9d8", [(0.0, 0), (0.05, 0), (0.05, 0.12), (0.0, 0.12)], (0.7, 0.6, -0.3))
    elif style == 1:  # claw-foot: an oval bowl on four feet
        p.lathe("ceramic", main, [(0.0, 0.0), (0.28, 0.0), (0.36, 0.04), (0.39, 0.2), (0.4, 0.4), (0.42, 0.44),
                                  (0.4, 0.46), (0.36, 0.42), (0.0, 0.38)], (0, 0.16, 0), segments=40,
                scale=(1.9, 1, 1))
        p.cylinder("plain", WATER, 0.35, 0.01, (0, 0.555, 0), segments=36, bevel=0.0, scale=(1.9, 1, 1))
        for x in (-0.55, 0.55):
            for z in (-0.2, 0.2):
                p.lathe("metal", accent, [(0.0, 0), (0.045, 0), (0.03, 0.05), (0.02, 0.12), (0.035, 0.18),
                                          (0.0, 0.18)], (x, 0, z), segments=10)
        _tap(p, accent, (-0.62, 0.62, 0), 0.1)
    else:  # round soaking tub, its back where the others' is, so it stands on the same wall
        z = 0.3
        p.lathe("ceramic", main, [(0.0, 0), (0.6, 0), (0.66, 0.04), (0.68, 0.5), (0.7, 0.56), (0.64, 0.58),
                                  (0.6, 0.52), (0.0, 0.5)], (0, 0, z), segments=40)
        p.cylinder("plain", WATER, 0.59, 0.01, (0, 0.5, z), segments=36, bevel=0.0)
        p.sphere("plain", "#f8d23a", 0.06, (0.25, 0.56, z + 0.1), scale=(1.2, 0.9, 1))
        p.sphere("plain", "#f8d23a", 0.04, (0.3, 0.62, z + 0.1))
        _tap(p, accent, (0, 0.58, z - 0.64), 0.12)


SINK_STYLES = ["Vanity", "Pedestal", "Vessel", "Stand"]


def sink(p, style, main, accent, mirror=True):
    if style == 0:  # vanity cabinet with an inset basin
        p.box("wood", main, (0.9, 0.78, 0.5), (0, 0.41, 0), bevel=0.008)
        p.box("wood", darker(main, 0.6), (0.86, 0.02, 0.46), (0, 0.01, -0.01), bevel=0.004)
        for x in (-0.22, 0.22):
            p.box("wood", lighter(main, 1.06), (0.42, 0.7, 0.02), (x, 0.42, 0.255), bevel=0.005)
            bar_handle(p, accent, (x - 0.16 * (1 if x > 0 else -1), 0.62, 0.27), 0.1, vertical=True)
        p.box("ceramic", "#f4f4f2", (0.94, 0.05, 0.52), (0, 0.825, 0), bevel=0.012)
        p.lathe("ceramic", "#ffffff", [(0.0, -0.1), (0.2, -0.1), (0.24, -0.06), (0.26, 0.0), (0.0, 0.0)],
                (0, 0.851, 0.04), segments=28)
        _tap(p, accent, (0, 0.85, -0.18), 0.1)
    elif style == 1:  # pedestal basin
        p.lathe("ceramic", main, [(0.0, 0), (0.14, 0), (0.15, 0.02), (0.1, 0.1), (0.08, 0.6), (0.12, 0.7),
                                  (0.0, 0.7)], (0, 0, -0.05), segments=24)
        p.lathe("ceramic", main, [(0.0, 0.7), (0.12, 0.7), (0.28, 0.78), (0.31, 0.86), (0.3, 0.88), (0.25, 0.86),
                                  (0.0, 0.8)], (0, 0, 0), segments=32)
        _tap(p, accent, (0, 0.85, -0.22), 0.12)
    elif style == 2:  # floating vanity with a vessel bowl
        p.box("wood", main, (1.0, 0.3, 0.5), (0, 0.66, 0), bevel=0.01)  # hung on the wall, clear of the floor
        p.box("wood", lighter(main, 1.08), (0.96, 0.24, 0.02), (0, 0.66, 0.255), bevel=0.005)
        bar_handle(p, accent, (0, 0.7, 0.27), 0.3)
        p.lathe("ceramic", "#f7f7f5", [(0.0, 0), (0.12, 0), (0.2, 0.04), (0.22, 0.12), (0.2, 0.125), (0.18, 0.05),
                                       (0.0, 0.03)], (0, 0.8, 0.02), segments=32)
        p.cylinder("metal", accent, 0.015, 0.26, (0, 0.8, -0.2))
        p.tube("metal", accent, [(0, 1.05, -0.2), (0, 1.06, -0.12), (0, 1.0, -0.05)], 0.012)
    else:  # wash stand: a frame with a shelf and a towel
        for x in (-0.36, 0.36):
            for z in (-0.19, 0.19):
                turned_leg(p, accent, (x, 0, z), 0.8, 0.022)
        p.box("wood", accent, (0.8, 0.04, 0.45), (0, 0.82, 0), bevel=0.008)
        p.box("wood", lighter(accent, 1.1), (0.7, 0.025, 0.36), (0, 0.2, 0), bevel=0.006)
        p.lathe("ceramic", main, [(0.0, 0), (0.12, 0), (0.2, 0.05), (0.24, 0.1), (0.22, 0.105), (0.18, 0.06),
                                  (0.0, 0.03)], (0, 0.84, 0.02), segments=28)
        p.cushion("fabric", main, (0.36, 0.05, 0.3), (0, 0.25, 0), puff=0.2)
        _tap(p, CHROME, (0, 0.84, -0.17), 0.09)
    if mirror:
        wall_mirror(p, style, main, accent, (0, 1.55, -0.21))


def wall_mirror(p, style, main, accent, pos):
    x, y, z = pos
    if style == 1:
        p.lathe("metal", accent, [(0.0, 0), (0.34, 0), (0.36, 0.01), (0.36, 0.025), (0.34, 0.03), (0.0, 0.03)],
                (x, y, z), rot=(90, 0, 0), segments=36)
        p.cylinder("plain", "#d7e7ef", 0.31, 0.004, (x, y, z + 0.03), rot=(90, 0, 0), segments=36, bevel=0.0)
    else:
        w, h = (0.72, 0.86) if style != 2 else (0.9, 0.62)
        p.frame("wood" if style != 2 else "metal", darker(main, 0.9) if style != 2 else accent, w, h, 0.05, 0.03,
                (x, y, z + 0.015))
        p.box("plain", "#d7e7ef", (w - 0.08, h - 0.08, 0.006), (x, y, z + 0.012), bevel=0.0)
        p.box("plain", "#eef6fa", (w * 0.25, h - 0.12, 0.002), (x - w * 0.18, y, z + 0.016), bevel=0.0,
              rot=(0, 0, 8))


def toilet(p, main="#fbfbfa", seat="#ffffff", cistern=True):
    p.lathe("ceramic", main, [(0.0, 0), (0.12, 0), (0.13, 0.02), (0.1, 0.12), (0.12, 0.3), (0.0, 0.3)],
            (0, 0, 0.02), segments=24)
    p.lathe("ceramic", main, [(0.0, 0.26), (0.16, 0.26), (0.2, 0.32), (0.21, 0.4), (0.18, 0.41), (0.0, 0.38)],
            (0, 0, 0.06), segments=28)
    p.lathe("plain", seat, [(0.12, 0.0), (0.2, 0.0), (0.21, 0.015), (0.2, 0.03), (0.13, 0.03), (0.12, 0.015)],
            (0, 0.41, 0.06), segments=28)
    p.box("plain", seat, (0.36, 0.38, 0.025), (0, 0.6, -0.17), bevel=0.012, rot=(-12, 0, 0))
    if cistern:
        p.box("ceramic", main, (0.42, 0.38, 0.18), (0, 0.6, -0.27), bevel=0.03)
        p.box("ceramic", lighter(main, 1.02), (0.44, 0.04, 0.2), (0, 0.81, -0.27), bevel=0.012)
        p.cylinder("metal", CHROME, 0.025, 0.01, (0, 0.83, -0.27))
    p.box("ceramic", main, (0.3, 0.3, 0.2), (0, 0.25, -0.18), bevel=0.04)


def towel_rail(p, towel, bar=CHROME, width=0.6):
    for x in (-width / 2, width / 2):
        p.tube("metal", bar, [(x, 0, 0), (x, 0, 0.07), (x, 0.0, 0.07)], 0.01)
    p.tube("metal", bar, [(-width / 2, 0, 0.07), (width / 2, 0, 0.07)], 0.012)
    p.curtain("fabric", towel, width * 0.8, 0.5, (0, -0.24, 0.08), folds=2, depth=0.012)


def bath_shelf(p, color):
    p.box("ceramic", "#f4f4f2", (0.6, 0.03, 0.14), (0, 0, 0), bevel=0.008)
    p.lathe("plain", color, [(0.0, 0), (0.03, 0), (0.035, 0.12), (0.015, 0.15), (0.01, 0.17), (0.0, 0.17)],
            (-0.18, 0.015, 0))
    p.lathe("plain", "#f7f2e6", [(0.0, 0), (0.028, 0), (0.028, 0.1), (0.0, 0.11)], (-0.1, 0.015, 0))
    p.cushion("fabric", lighter(color, 1.4), (0.2, 0.1, 0.12), (0.15, 0.065, 0), puff=0.2)
