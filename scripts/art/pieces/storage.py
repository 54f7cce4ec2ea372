"""Cabinets, shelving, the fridge and wall cupboards (origin on the floor, front +z)."""
from .common import bar_handle, darker, knob, lighter, tapered_leg

CABINET_STYLES = ["Books", "Cupboard", "Drawers", "Cubes"]
BOOKS = ["#c0504d", "#3f6e9a", "#e3b04b", "#5f8f5a", "#8a5a8c", "#e8dcc4", "#2f3a4a"]


def cabinet(p, style, main, accent, w=1.2, h=1.6, d=0.45, ornament=True):
    """ornament: a vase on a sideboard (none where something else stands on it)."""
    if style == 0:  # bookcase: carcass, shelves and rows of books
        t = 0.03
        # The sides stop under the top board, so no two faces meet in one plane.
        p.box("wood", main, (t, h - t, d - 0.004), (-w / 2 + t / 2, (h - t) / 2, 0), bevel=0.005)
        p.box("wood", main, (t, h - t, d - 0.004), (w / 2 - t / 2, (h - t) / 2, 0), bevel=0.005)
        p.box("wood", main, (w, t, d), (0, h - t / 2, 0), bevel=0.005)
        p.box("wood", darker(main, 0.8), (w - 2 * t, 0.08, d - 0.02), (0, 0.04, 0), bevel=0.004)
        p.box("wood", darker(main, 0.85), (w - 2 * t, h - t, 0.01), (0, h / 2, -d / 2 + 0.007), bevel=0.0)
        shelves = 4
        gap = (h - 0.08 - t) / shelves
        for i in range(shelves):
            y = 0.08 + i * gap
            p.box("wood", lighter(main, 1.04), (w - 2 * t, 0.022, d - 0.03), (0, y + 0.011, 0.01), bevel=0.004)
            x = -w / 2 + t + 0.02
            k = 0
            while x < w / 2 - t - 0.12 and k < 14:
                bw = 0.03 + ((i * 7 + k * 3) % 4) * 0.008
                bh = gap * (0.6 + ((i + k * 5) % 4) * 0.07)
                lean = 8 if (i + k) % 7 == 6 else 0
                # Depths differ book to book, so neighbours' spines never share a plane.
                depth = d * (0.64 + 0.03 * ((i + k * 2) % 3))
                p.box("plain", BOOKS[(i * 3 + k) % len(BOOKS)], (bw, bh, depth), (x + bw / 2, y + 0.022 + bh / 2,
                                                                                    0.0), bevel=0.003,
                      rot=(0, 0, -lean))
                x += bw + 0.004 + (0.05 if lean else 0)
                k += 1
            if i % 2 == 1:
                p.lathe("ceramic", accent, [(0.0, 0), (0.04, 0), (0.06, 0.06), (0.04, 0.14), (0.05, 0.16),
                                            (0.0, 0.16)], (w / 2 - t - 0.08, y + 0.022, 0.02))
    elif style == 1:  # two-door cupboard on a plinth with a cornice
        p.box("wood", darker(main, 0.8), (w - 0.04, 0.08, d - 0.04), (0, 0.04, -0.01), bevel=0.004)
        p.box("wood", main, (w, h - 0.12, d), (0, 0.08 + (h - 0.12) / 2, 0), bevel=0.008)
        p.box("wood", lighter(main, 1.05), (w + 0.06, 0.05, d + 0.04), (0, h - 0.015, 0.01), bevel=0.012)
        for side in (-1, 1):
            x = side * w / 4
            p.box("wood", lighter(main, 1.06), (w / 2 - 0.03, h - 0.22, 0.02), (x, h / 2 + 0.02, d / 2 + 0.005),
                  bevel=0.006)
            p.frame("wood", main, w / 2 - 0.12, h - 0.34, 0.03, 0.012, (x, h / 2 + 0.02, d / 2 + 0.018))
            knob(p, accent, (side * 0.05, h / 2, d / 2 + 0.03))
    elif style == 2:  # sideboard of drawers on tapered legs
        hh = h * 0.5
        for x in (-w / 2 + 0.08, w / 2 - 0.08):
            for z in (-d / 2 + 0.06, d / 2 - 0.06):
                tapered_leg(p, "wood", darker(main, 0.7), (x, 0, z), 0.16, 0.02, 0.012)
        p.box("wood", main, (w, hh, d), (0, 0.15 + hh / 2, 0), bevel=0.01)
        rows = 3
        for i in range(rows):
            y = 0.15 + hh * (i + 0.5) / rows
            p.box("wood", lighter(main, 1.06), (w - 0.06, hh / rows - 0.025, 0.02), (0, y, d / 2 + 0.006),
                  bevel=0.005)
            bar_handle(p, accent, (0, y, d / 2 + 0.016), min(0.3, w * 0.3))
        if ornament:
            p.lathe("ceramic", accent, [(0.0, 0), (0.05, 0), (0.09, 0.08), (0.06, 0.2), (0.035, 0.26), (0.045, 0.3),
                                        (0.0, 0.29)], (w / 2 - 0.18, 0.15 + hh, 0))
    else:  # cube shelving with baskets
        p.box("wood", darker(main, 0.8), (w, 0.06, d - 0.02), (0, 0.03, 0), bevel=0.004)
        cols, rows = 2, 2
        cw, ch = w / cols, (h - 0.06) / rows
        # One board per line of the grid, the uprights between the shelves.
        board = 0.024
        for i in range(rows + 1):
            p.box("wood", main, (w, board, d), (0, 0.06 + ch * i + (board / 2 if i == 0 else -board / 2 if i == rows
                                                                          else 0), 0), bevel=0.004)
        for i in range(rows):
            for j in range(cols + 1):
                x = -w / 2 + cw * j + (board / 2 if j == 0 else -board / 2 if j == cols else 0)
                p.box("wood", main, (board, ch - board * 1.5, d - 0.004), (x, 0.06 + ch * (i + 0.5), 0), bevel=0.004)
        for i in range(rows):
            for j in range(cols):
                x, y = -w / 2 + cw * (j + 0.5), 0.06 + ch * (i + 0.5)
                p.cushion("fabric", accent if (i + j) % 2 == 0 else darker(accent, 0.75),
                          (cw - 0.1, ch - 0.12, d - 0.08), (x, y - 0.02, 0.02), puff=0.05, seam=False)


def fridge(p, main="#eef1f3", handle="#9aa3ab", w=0.7, h=1.85, d=0.65):
    p.box("plain", darker(main, 0.5), (w - 0.04, 0.06, d - 0.05), (0, 0.03, -0.01), bevel=0.005)
    p.box("metal", main, (w, h - 0.06, d - 0.04), (0, 0.06 + (h - 0.06) / 2, -0.02), bevel=0.02)
    split = 0.06 + (h - 0.06) * 0.38
    p.box("metal", lighter(main, 1.02), (w - 0.01, split - 0.08, 0.05), (0, 0.06 + (split - 0.06) / 2, d / 2 - 0.02),
          bevel=0.012)
    p.box("metal", lighter(main, 1.02), (w - 0.01, h - split - 0.02, 0.05), (0, split + (h - split) / 2, d / 2 - 0.02),
          bevel=0.012)
    bar_handle(p, handle, (w / 2 - 0.07, split + 0.25, d / 2 + 0.005), 0.4, vertical=True, standoff=0.035,
               radius=0.01)
    bar_handle(p, handle, (w / 2 - 0.07, split - 0.2, d / 2 + 0.005), 0.24, vertical=True, standoff=0.035,
               radius=0.01)
    for i, c in enumerate(("#e0533a", "#3f6e9a", "#f2b233")):
        p.box("plain", c, (0.05, 0.05, 0.008), (-0.15 + i * 0.09, split + 0.55 + (i % 2) * 0.06, d / 2 + 0.006),
              bevel=0.003)


def wall_cupboard(p, main, handle, w=1.0, h=0.62, d=0.34):
    """A cupboard hung on the wall: its back at z = -d / 2, origin at its middle."""
    p.box("wood", main, (w, h, d), (0, 0, 0), bevel=0.008)
    doors = max(1, int(round(w / 0.5)))
    dw = w / doors
    for i in range(doors):
        x = -w / 2 + dw * (i + 0.5)
        p.box("wood", lighter(main, 1.05), (dw - 0.02, h - 0.03, 0.02), (x, 0, d / 2 + 0.008), bevel=0.005)
        bar_handle(p, handle, (x + (dw / 2 - 0.06) * (1 if i % 2 == 0 else -1), -h / 2 + 0.1, d / 2 + 0.018), 0.1,
                   vertical=True)


def hood(p, main="#c9ccd2", chimney=1.2):
    """A cooker hood: a canopy and a chimney `chimney` metres up (to the ceiling). Its back
    is at z = 0."""
    p.lathe("metal", main, [(0.0, 0), (0.42, 0), (0.42, 0.03), (0.14, 0.25), (0.0, 0.25)], (0, 0, 0.26), segments=4,
            rot=(0, 45, 0), scale=(1.0, 1.0, 0.75))
    p.box("metal", main, (0.24, chimney, 0.2), (0, 0.25 + chimney / 2 - 0.02, 0.1), bevel=0.006)
