"""Pieces only the tidy-up rooms have: a beanbag and a hi-fi speaker. Standing on the floor
at the origin, fronts towards +z, like the decor pieces."""
import math

from .common import darker, lighter


def beanbag(p, main):
    """A slumped bag: a wide soft body, a dent where one sits, a piped seam round it."""
    p.sphere("fabric", main, 0.45, (0, 0.3, 0), scale=(1.0, 0.66, 1.0), segments=28)
    p.sphere("fabric", lighter(main, 1.08), 0.3, (0, 0.5, -0.1), scale=(1.0, 0.55, 0.9), segments=24)
    p.tube("fabric", darker(main, 0.8), [(0.445 * math.cos(a / 16 * 6.2832), 0.3,
                                           0.445 * math.sin(a / 16 * 6.2832)) for a in range(16)],
           0.012, closed=True, sides=6)


def speaker(p, wood="#5a4032", grille="#2f3036"):
    """A floor-standing speaker: a veneered cabinet, a cloth grille, two drivers showing through."""
    p.box("wood", wood, (0.4, 1.1, 0.35), (0, 0.59, 0), bevel=0.012)
    p.box("fabric", grille, (0.34, 1.0, 0.012), (0, 0.6, 0.181), bevel=0.004)
    for y, r in ((0.42, 0.13), (0.9, 0.05)):
        p.cylinder("metal", "#8a8c90", r, 0.006, (0, y, 0.187), segments=24, bevel=0.0, rot=(90, 0, 0))
        p.cylinder("plain", "#1c1c20", r * 0.8, 0.008, (0, y, 0.187), segments=24, bevel=0.0, rot=(90, 0, 0))
    for x in (-0.15, 0.15):
        for z in (-0.13, 0.13):
            p.cylinder("metal", "#3a3b40", 0.02, 0.04, (x, 0, z), segments=10, bevel=0.0)
