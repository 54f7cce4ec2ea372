"""Sofas, armchairs, chairs and benches. Each builder adds one variation's parts to a Piece,
standing on the floor at the origin with its front towards +z. Cushions rest on their frame
with a small gap, never inside it, so no two faces share a plane."""
from .common import darker, lighter, ring, tapered_leg, turned_leg

SEAT_STYLES = ["Classic", "Rounded", "Modern", "Chester"]


def sofa(p, style, main, accent, width=2.0):
    w = width
    if style == 0:  # classic: box arms, two seat cushions, two back cushions, a plinth
        p.box("wood", darker(main, 0.45), (w + 0.3, 0.1, 0.86), (0, 0.09, 0), bevel=0.01)
        p.box("fabric", main, (w + 0.3, 0.22, 0.86), (0, 0.25, 0), bevel=0.03)
        for side in (-1, 1):
            # Clear of the seat cushions' ends and of the base's sides: no shared faces.
            p.cushion("fabric", darker(main, 0.9), (0.16, 0.36, 0.86), (side * (w / 2 + 0.09), 0.54, 0), puff=0.12)
        n = 2 if w > 1.2 else 1
        cw = (w - 0.02) / n
        for i in range(n):
            x = -w / 2 + cw * (i + 0.5)
            p.cushion("fabric", main, (cw - 0.02, 0.16, 0.66), (x, 0.445, 0.08), puff=0.3)
            p.cushion("fabric", darker(main, 0.94), (cw - 0.04, 0.42, 0.18), (x, 0.73, -0.3), puff=0.3, rot=(-8, 0, 0))
        p.box("fabric", darker(main, 0.88), (w, 0.5, 0.12), (0, 0.6, -0.38), bevel=0.04)
        for i, x in enumerate((-w / 4, w / 4)):
            p.cushion("fabric", accent, (0.42, 0.38, 0.12), (x, 0.74, -0.16 + 0.02 * i), puff=0.45, rot=(-14, 8 - 16 * i, 0))
        for x in (-w / 2 - 0.08, w / 2 + 0.08):
            for z in (-0.36, 0.36):
                p.cylinder("wood", darker(main, 0.4), 0.025, 0.04, (x, 0, z))
    elif style == 1:  # rounded: bolster arms, one long seat, a curved back
        p.cushion("fabric", main, (w, 0.3, 0.84), (0, 0.27, 0), puff=0.12)
        p.cushion("fabric", main, (w, 0.14, 0.64), (0, 0.49, 0.08), puff=0.3)
        p.cushion("fabric", darker(main, 0.92), (w + 0.1, 0.5, 0.2), (0, 0.68, -0.34), puff=0.2, rot=(-6, 0, 0))
        for side in (-1, 1):
            p.lathe("fabric", darker(main, 0.85), _bolster(0.17, 0.8), (side * w / 2, 0.5, -0.4), segments=20,
                    rot=(90, 0, 0))
            p.cushion("fabric", accent, (0.36, 0.34, 0.14), (side * w / 4, 0.7, -0.18), puff=0.5, rot=(-12, -side * 10, 0))
        for x in (-w / 2 + 0.08, w / 2 - 0.08):
            for z in (-0.32, 0.32):
                turned_leg(p, darker(main, 0.35), (x, 0, z), 0.12, 0.03)
    elif style == 2:  # modern: thin metal legs, slim frame, loose seat pad
        for x in (-w / 2 + 0.1, w / 2 - 0.1):
            for z in (-0.3, 0.3):
                tapered_leg(p, "metal", "#2e2f33", (x, 0, z), 0.2, 0.018, 0.012)
        p.box("fabric", main, (w, 0.14, 0.8), (0, 0.27, 0), bevel=0.03)
        p.cushion("fabric", lighter(main, 1.06), (w - 0.06, 0.1, 0.68), (0, 0.395, 0.05), puff=0.25)
        p.box("fabric", darker(main, 0.9), (w, 0.34, 0.1), (0, 0.51, -0.35), bevel=0.035)
        for side in (-1, 1):
            p.box("fabric", darker(main, 0.9), (0.08, 0.2, 0.8), (side * (w / 2 + 0.04), 0.44, 0), bevel=0.03)
        p.cushion("fabric", accent, (0.4, 0.32, 0.1), (w / 4, 0.56, -0.24), puff=0.5, rot=(-14, -10, 0))
    else:  # chester: tufted back and rolled arms, dark leather
        p.box("wood", darker(main, 0.4), (w + 0.4, 0.08, 0.9), (0, 0.1, 0), bevel=0.01)
        p.box("leather", main, (w + 0.1, 0.22, 0.9), (0, 0.25, 0), bevel=0.035)
        p.cushion("leather", lighter(main, 1.05), (w, 0.14, 0.68), (0, 0.43, 0.1), puff=0.2)
        p.box("leather", main, (w + 0.34, 0.44, 0.18), (0, 0.58, -0.38), bevel=0.05)
        for side in (-1, 1):
            p.box("leather", main, (0.18, 0.34, 0.9), (side * (w / 2 + 0.09), 0.535, 0), bevel=0.05)
            p.lathe("leather", darker(main, 0.92), _bolster(0.11, 0.9), (side * (w / 2 + 0.09), 0.72, -0.44),
                    rot=(90, 0, 0))
        p.lathe("leather", darker(main, 0.92), _bolster(0.1, w + 0.44), (-(w + 0.44) / 2, 0.82, -0.38), rot=(0, 0, -90))
        cols = max(3, int(w / 0.25))
        for i in range(cols):
            for j in range(2):
                x = -w / 2 + 0.15 + i * (w - 0.3) / (cols - 1) + (0.06 if j else 0)
                p.sphere("leather", darker(accent, 0.8), 0.018, (x, 0.52 + j * 0.14, -0.285), segments=8)
        for x in (-w / 2 - 0.12, w / 2 + 0.12):
            for z in (-0.38, 0.38):
                turned_leg(p, "#3a2a1e", (x, 0, z), 0.07, 0.03)


def _bolster(radius, length):
    """A round bolster lying on its length: rings along y, rounded at both ends."""
    r, e = radius, min(radius * 0.35, 0.04)
    return [(0.0, 0), (r * 0.75, 0.0), (r, e), (r, length - e), (r * 0.75, length), (0.0, length)]


def armchair(p, style, main, accent):
    sofa(p, style, main, accent, width=0.8)


CHAIR_STYLES = ["Dining", "Tulip", "Stool", "Block"]


def chair(p, style, main, accent):
    if style == 0:  # dining chair: turned front legs, slatted back, seat pad
        wood = main
        for x in (-0.2, 0.2):
            turned_leg(p, darker(wood, 0.85), (x, 0, 0.19), 0.44, 0.022)
            p.box("wood", darker(wood, 0.85), (0.04, 0.92, 0.04), (x, 0.46, -0.2), bevel=0.008, rot=(-4, 0, 0))
        p.box("wood", wood, (0.46, 0.045, 0.46), (0, 0.465, 0), bevel=0.01)
        for y in (0.62, 0.74, 0.86):
            p.box("wood", wood, (0.38, 0.05, 0.02), (0, y, -0.21 - (y - 0.46) * 0.07), bevel=0.006)
        p.cushion("fabric", accent, (0.4, 0.05, 0.4), (0, 0.515, 0.01), puff=0.4)
    elif style == 1:  # tulip: one foot, a shell seat
        p.lathe("metal", darker(main, 0.9), [(0.0, 0), (0.24, 0), (0.25, 0.01), (0.2, 0.03), (0.05, 0.08),
                                              (0.03, 0.2), (0.035, 0.4), (0.0, 0.42)], (0, 0, 0), segments=28)
        p.lathe("plain", main, [(0.0, 0.4), (0.22, 0.41), (0.26, 0.45), (0.27, 0.48), (0.0, 0.47)], (0, 0, 0),
                segments=28)
        p.cushion("fabric", accent, (0.4, 0.05, 0.38), (0, 0.5, 0.02), puff=0.4)
        p.sphere("plain", main, 0.26, (0, 0.72, -0.1), scale=(1.0, 0.9, 0.45), segments=20)
    elif style == 2:  # bar stool: four turned legs, a ring, a round seat
        for x, z in ((-0.14, -0.14), (0.14, -0.14), (-0.14, 0.14), (0.14, 0.14)):
            turned_leg(p, accent, (x, 0, z), 0.6, 0.02)
        p.tube("metal", "#b8b8bc", ring((0, 0.22, 0), 0.16), 0.008, closed=True)
        p.cylinder("wood", main, 0.22, 0.05, (0, 0.6, 0), segments=28, bevel=0.012)
    else:  # block chair: upholstered body and back
        p.box("fabric", main, (0.55, 0.42, 0.55), (0, 0.21, 0), bevel=0.05)
        p.cushion("fabric", lighter(main, 1.08), (0.48, 0.07, 0.46), (0, 0.46, 0.03), puff=0.35)
        p.cushion("fabric", accent, (0.55, 0.5, 0.12), (0, 0.7, -0.23), puff=0.2, rot=(-6, 0, 0))


BENCH_STYLES = ["Plain", "Garden", "Log", "Cushioned"]


def bench(p, style, main, accent):
    if style == 0:
        for x in (-0.62, 0.62):
            p.box("wood", darker(main, 0.8), (0.06, 0.42, 0.36), (x, 0.21, 0), bevel=0.01)
        p.box("wood", main, (1.5, 0.05, 0.42), (0, 0.445, 0), bevel=0.012)
    elif style == 1:  # garden bench: slats, metal sides, a back
        for x in (-0.7, 0.7):
            p.tube("metal", darker(accent, 0.5), [(x, 0, 0.18), (x, 0.42, 0.2), (x, 0.44, -0.18), (x, 0.9, -0.24),
                                                  (x, 0.0, -0.2)], 0.02)
        for i in range(4):
            p.box("wood", main, (1.5, 0.03, 0.08), (0, 0.44, 0.14 - i * 0.1), bevel=0.008)
        for i in range(3):
            p.box("wood", main, (1.5, 0.08, 0.03), (0, 0.6 + i * 0.11, -0.21), bevel=0.008, rot=(-8, 0, 0))
    elif style == 2:  # half log on two stumps
        for x in (-0.55, 0.55):
            p.cylinder("wood", darker(main, 0.7), 0.16, 0.36, (x, 0, 0), segments=14, bevel=0.02)
        p.lathe("wood", main, _bolster(0.22, 1.6), (-0.8, 0.4, 0), rot=(0, 0, -90))
    else:
        for x in (-0.62, 0.62):
            for z in (-0.15, 0.15):
                turned_leg(p, darker(main, 0.8), (x, 0, z), 0.38, 0.025)
        p.box("wood", main, (1.5, 0.05, 0.42), (0, 0.405, 0), bevel=0.012)
        p.cushion("fabric", accent, (1.42, 0.08, 0.38), (0, 0.47, 0), puff=0.3)
