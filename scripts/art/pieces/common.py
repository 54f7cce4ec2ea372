"""Colour helpers and small parts that many pieces share."""
import math


def _hex(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def _out(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def darker(c, f):
    """The colour scaled by f (below 1 darker)."""
    return _out([v * f for v in _hex(c)])


def lighter(c, f):
    """Towards white by f - 1 (1.1: a tenth of the way)."""
    t = f - 1.0
    return _out([v + (255 - v) * t for v in _hex(c)])


def mix(a, b, t):
    return _out([x + (y - x) * t for x, y in zip(_hex(a), _hex(b))])


def turned_leg(p, color, base, height, radius):
    """A lathe-turned leg: a foot, a taper, a bead and a collar under the rail."""
    x, y, z = base
    r, h = radius, height
    profile = [(0.0, 0), (r * 0.8, 0), (r * 0.9, h * 0.04), (r * 0.7, h * 0.12), (r * 0.85, h * 0.45),
               (r * 1.15, h * 0.55), (r * 0.9, h * 0.62), (r * 1.05, h * 0.8), (r * 1.2, h * 0.9),
               (r * 1.2, h), (0.0, h)]
    p.lathe("wood", color, profile, (x, y, z), segments=12)


def tapered_leg(p, kind, color, base, height, top_radius, foot_radius):
    x, y, z = base
    p.lathe(kind, color, [(0.0, 0), (foot_radius, 0), (foot_radius, 0.01), (top_radius, height),
                          (0.0, height)], (x, y, z), segments=10)


def knob(p, color, pos, radius=0.018):
    p.sphere("metal", color, radius, pos, scale=(1, 1, 0.7), segments=10)


def bar_handle(p, color, pos, length, vertical=False, standoff=0.025, radius=0.007):
    """A bar pull on two posts, standing off the door face (+z)."""
    x, y, z = pos
    half = length / 2
    if vertical:
        pts = [(x, y - half, z), (x, y - half, z + standoff), (x, y + half, z + standoff), (x, y + half, z)]
    else:
        pts = [(x - half, y, z), (x - half, y, z + standoff), (x + half, y, z + standoff), (x + half, y, z)]
    p.tube("metal", color, pts, radius, sides=8)


def ring(centre, radius, count=12):
    """Points of a horizontal circle, for closed tubes (rails, burners, rims)."""
    x, y, z = centre
    return [(x + radius * math.cos(2 * math.pi * i / count), y, z + radius * math.sin(2 * math.pi * i / count))
            for i in range(count)]
