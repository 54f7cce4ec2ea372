"""Tables, desks and kitchen counters (origin on the floor, front towards +z)."""
from .common import bar_handle, darker, knob, lighter, ring, tapered_leg, turned_leg

TABLE_STYLES = ["Square", "Round", "Slab", "Trestle"]


def table(p, style, main, accent, w=1.3, d=0.8, h=0.45):
    if style == 0:  # four turned legs under an apron, a bowl on top
        for x in (-w / 2 + 0.08, w / 2 - 0.08):
            for z in (-d / 2 + 0.08, d / 2 - 0.08):
                turned_leg(p, darker(main, 0.85), (x, 0, z), h - 0.04, 0.028)
        p.box("wood", darker(main, 0.9), (w - 0.12, 0.08, d - 0.12), (0, h - 0.08, 0), bevel=0.006)
        p.box("wood", main, (w, 0.04, d), (0, h - 0.02, 0), bevel=0.012)
        p.lathe("ceramic", accent, [(0.0, 0), (0.06, 0), (0.13, 0.04), (0.16, 0.08), (0.15, 0.085), (0.12, 0.045),
                                    (0.0, 0.02)], (0, h, 0), segments=24)
    elif style == 1:  # round pedestal with a vase, as wide as the table is deep
        r = min(w, d) * 0.55
        p.cylinder("wood", main, r, 0.04, (0, h - 0.04, 0), segments=36, bevel=0.012)
        p.lathe("wood", darker(main, 0.8), [(0.0, 0), (0.28 * min(1, w), 0), (0.28 * min(1, w), 0.02),
                                             (0.1, 0.05), (0.05, 0.12), (0.06, h * 0.5), (0.045, h * 0.8),
                                             (0.08, h - 0.04), (0.0, h - 0.04)], (0, 0, 0), segments=24)
        p.lathe("ceramic", accent, [(0.0, 0), (0.05, 0), (0.08, 0.08), (0.07, 0.16), (0.035, 0.22), (0.045, 0.26),
                                    (0.0, 0.25)], (0.1, h, 0.05), segments=20)
    elif style == 2:  # slab: thick top on two solid sides, a stack of books
        p.box("wood", main, (w, 0.06, d), (0, h - 0.03, 0), bevel=0.01)
        for x in (-w / 2 + 0.05, w / 2 - 0.05):
            p.box("wood", accent, (0.08, h - 0.06, d - 0.04), (x, (h - 0.06) / 2, 0), bevel=0.008)
        for i, c in enumerate((lighter(accent, 1.3), "#3f5f6e", "#c96b5a")):
            p.box("plain", c, (0.28 - i * 0.03, 0.035, 0.2 - i * 0.02), (0.2, h + 0.018 + i * 0.036, 0),
                  bevel=0.004, rot=(0, i * 9, 0))
    else:  # trestle with a lower shelf and a fruit bowl
        for x in (-w / 2 + 0.1, w / 2 - 0.1):
            for z in (-d / 2 + 0.1, d / 2 - 0.1):
                tapered_leg(p, "wood", accent, (x, 0, z), h - 0.03, 0.025, 0.018)
        p.box("wood", main, (w, 0.03, d), (0, h - 0.015, 0), bevel=0.008)
        p.box("wood", darker(main, 0.88), (w * 0.8, 0.025, d * 0.7), (0, h * 0.35, 0), bevel=0.006)
        for i, (dx, dz) in enumerate(((-0.05, 0.0), (0.05, 0.03), (0.0, -0.05))):
            p.sphere("plain", ("#e0533a", "#f2b233", "#8bbf4a")[i], 0.045, (-0.2 + dx, h + 0.045, 0.05 + dz))


DESK_STYLES = ["Study", "Drawers", "Trestle", "Banker"]


def desk(p, style, main, accent):
    if style == 0:
        for x in (-0.62, 0.62):
            for z in (-0.26, 0.26):
                tapered_leg(p, "wood", darker(main, 0.8), (x, 0, z), 0.73, 0.025, 0.018)
        p.box("wood", main, (1.4, 0.035, 0.65), (0, 0.748, 0), bevel=0.008)
        p.box("plain", "#26282d", (0.56, 0.34, 0.025), (0, 1.02, -0.16), bevel=0.008)
        p.box("glow", "#9fc4dc", (0.52, 0.3, 0.004), (0, 1.02, -0.146), bevel=0.0)
        p.box("metal", accent, (0.05, 0.12, 0.05), (0, 0.83, -0.17), bevel=0.006)
        p.box("plain", "#eceff1", (0.42, 0.015, 0.14), (0, 0.773, 0.1), bevel=0.004)
    elif style == 1:
        p.box("wood", main, (1.5, 0.04, 0.7), (0, 0.75, 0), bevel=0.01)
        p.box("wood", darker(main, 0.88), (0.45, 0.73, 0.62), (0.5, 0.365, 0), bevel=0.008)
        for i in range(3):
            p.box("wood", main, (0.41, 0.21, 0.02), (0.5, 0.13 + i * 0.235, 0.315), bevel=0.006)
            bar_handle(p, accent, (0.5, 0.18 + i * 0.235, 0.325), 0.12)
        p.box("wood", darker(main, 0.88), (0.04, 0.73, 0.62), (-0.72, 0.365, 0), bevel=0.006)
        p.lathe("metal", accent, [(0.0, 0), (0.07, 0), (0.02, 0.02), (0.015, 0.3), (0.0, 0.3)], (-0.5, 0.77, -0.15))
        p.lathe("plain", lighter(accent, 1.5), [(0.0, 0.0), (0.1, 0.0), (0.06, 0.12), (0.0, 0.12)],
                (-0.5, 0.98, -0.15), segments=20)
    elif style == 2:  # trestle desk with a glass top and a laptop
        for x in (-0.6, 0.6):
            p.tube("metal", accent, [(x - 0.12, 0, -0.28), (x, 0.73, -0.28), (x + 0.12, 0, -0.28)], 0.014)
            p.tube("metal", accent, [(x - 0.12, 0, 0.28), (x, 0.73, 0.28), (x + 0.12, 0, 0.28)], 0.014)
            p.tube("metal", accent, [(x, 0.73, -0.28), (x, 0.73, 0.28)], 0.014)
        p.box("glass", main, (1.6, 0.02, 0.75), (0, 0.755, 0), bevel=0.004)
        p.box("metal", "#b9bcc2", (0.36, 0.012, 0.25), (0, 0.772, 0.05), bevel=0.004)
        p.box("metal", "#b9bcc2", (0.36, 0.24, 0.01), (0, 0.89, -0.075), bevel=0.004, rot=(-12, 0, 0))
    else:
        p.box("leather", accent, (1.2, 0.01, 0.5), (0, 0.785, 0), bevel=0.003)
        p.box("wood", main, (1.3, 0.05, 0.6), (0, 0.755, 0), bevel=0.012)
        for x in (-0.48, 0.48):
            p.box("wood", darker(main, 0.9), (0.32, 0.73, 0.55), (x, 0.365, 0), bevel=0.01)
            for i in range(3):
                p.box("wood", main, (0.28, 0.2, 0.02), (x, 0.13 + i * 0.23, 0.28), bevel=0.005)
                knob(p, "#c9a45c", (x, 0.13 + i * 0.23, 0.295))
        p.sphere("plain", "#4a86b8", 0.13, (0.4, 0.97, -0.1), segments=20)
        p.lathe("metal", "#c9a45c", [(0.0, 0), (0.08, 0), (0.02, 0.03), (0.015, 0.05), (0.0, 0.05)],
                (0.4, 0.79, -0.1))


COUNTER_STYLES = ["Fruit", "Kettle", "Hob", "Country"]


def counter(p, style, main, accent, w=1.8, basin=False):
    """A run of base units with a worktop; `basin` sets a steel sink and tap into it."""
    top = "#e8e4dc" if style != 2 else "#3a3b40"
    p.box("wood", darker(main, 0.6), (w - 0.04, 0.1, 0.54), (0, 0.05, -0.02), bevel=0.005)  # the kick board
    p.box("wood", main, (w, 0.76, 0.58), (0, 0.48, -0.01), bevel=0.006)
    p.box("ceramic" if style != 3 else "wood", top if style != 3 else "#c8a27a", (w + 0.04, 0.04, 0.64),
          (0, 0.88, 0.01), bevel=0.01)
    n = max(2, int(round(w / 0.6)))
    dw = w / n
    for i in range(n):
        x = -w / 2 + dw * (i + 0.5)
        p.box("wood", lighter(main, 1.06), (dw - 0.02, 0.72, 0.02), (x, 0.48, 0.29), bevel=0.006)
        if style == 3:
            p.box("wood", main, (dw - 0.14, 0.58, 0.008), (x, 0.48, 0.302), bevel=0.004)
            knob(p, accent, (x + dw / 2 - 0.07, 0.72, 0.31))
        else:
            bar_handle(p, accent, (x, 0.78, 0.3), 0.16)
    if basin:
        x = -w / 4
        p.frame("metal", "#c9ccd2", 0.56, 0.44, 0.04, 0.012, (x, 0.906, 0.02), rot=(-90, 0, 0), bevel=0.004)
        p.box("metal", "#9ea3aa", (0.48, 0.004, 0.36), (x, 0.903, 0.02), bevel=0.0)
        p.cylinder("metal", "#c9ccd2", 0.02, 0.05, (x, 0.9, -0.24))
        p.tube("metal", "#c9ccd2", [(x, 0.94, -0.24), (x, 1.18, -0.24), (x, 1.22, -0.16), (x, 1.12, -0.06)], 0.012)
        return
    if style == 0:
        p.lathe("ceramic", accent, [(0.0, 0), (0.07, 0), (0.15, 0.05), (0.17, 0.1), (0.16, 0.105), (0.13, 0.055),
                                    (0.0, 0.03)], (-0.4, 0.9, 0), segments=24)
        for i, c in enumerate(("#e0533a", "#f2b233", "#8bbf4a")):
            p.sphere("plain", c, 0.04, (-0.43 + i * 0.04, 0.97, -0.02 + (i % 2) * 0.04))
    elif style == 1:
        p.lathe("metal", accent, [(0.0, 0), (0.09, 0), (0.1, 0.05), (0.095, 0.15), (0.05, 0.2), (0.02, 0.22),
                                  (0.0, 0.22)], (0.5, 0.9, -0.05), segments=20)
        p.tube("plain", "#222222", [(0.44, 1.0, -0.05), (0.43, 1.12, -0.05), (0.56, 1.12, -0.05), (0.58, 1.06, -0.05)],
               0.012)
        p.lathe("ceramic", "#f2efe6", [(0.0, 0), (0.04, 0), (0.045, 0.1), (0.0, 0.1)], (0.25, 0.9, -0.1))
    elif style == 2:
        p.box("plain", "#16171a", (0.6, 0.012, 0.5), (0.25, 0.906, 0), bevel=0.004)
        for dx, dz in ((-0.13, -0.11), (0.13, -0.11), (-0.13, 0.11), (0.13, 0.11)):
            p.tube("metal", "#555555", ring((0.25 + dx, 0.915, dz), 0.07), 0.004, closed=True, sides=6)
        p.lathe("metal", accent, [(0.0, 0), (0.1, 0), (0.11, 0.12), (0.0, 0.12)], (-0.4, 0.9, -0.05), segments=20)
    else:
        p.lathe("ceramic", accent, [(0.0, 0), (0.06, 0), (0.08, 0.1), (0.05, 0.2), (0.06, 0.22), (0.0, 0.22)],
                (-0.5, 0.9, -0.1))
        p.box("wood", "#b58b5e", (0.4, 0.025, 0.28), (0.3, 0.9125, 0), bevel=0.006)

