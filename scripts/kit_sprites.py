"""The UI kit's pictures: rounded buttons and cards with soft shadows in each
state, round icon buttons, icons, mode-tile art and the splash's title art.

Shapes are signed distance fields, so edges are anti-aliased without
supersampling and shadows are a smooth fall-off of the same distance. Kit
sprites are drawn white at twice their size on screen: a UI image tints them
with its colour and nine-slices them at sliceScale 0.5, so they stay sharp on
screens up to twice the reference resolution.
"""
import math

# The palette every screen uses (sRGB). Text colours are chosen against these
# with at least 4.5:1 contrast; tests/game/checks holds the same rule.
INK = (45, 48, 71)          # dark text, icons on light cards
CREAM = (250, 244, 236)     # cards and panels
SAND = (238, 224, 206)      # quiet fills
CORAL = (196, 84, 60)       # primary buttons, white text on it
TEAL = (30, 104, 112)       # secondary buttons, white text on it
SAGE = (129, 178, 154)      # open tiles
GOLD = (242, 184, 75)       # coins, stars; ink text on it
GOLD_DARK = (201, 138, 38)
SKY = (168, 212, 238)
WHITE = (255, 255, 255)


class Canvas:
    """Premultiplied RGBA floats, y down; shapes are painted over in order."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, sdf, colour, alpha=1.0, blur=0.0, bounds=None):
        """sdf(x, y) in pixels, negative inside. blur > 0 fades the edge over
        that many pixels either side (shadows); else one pixel of anti-aliasing."""
        r, g, b = (c / 255.0 for c in colour[:3])
        x0, y0, x1, y1 = bounds or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        for y in range(y0, y1):
            row = y * self.width
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                if blur > 0:
                    t = min(1.0, max(0.0, 0.5 - d / (2 * blur)))
                    cover = t * t * (3 - 2 * t)
                else:
                    cover = min(1.0, max(0.0, 0.5 - d))
                a = cover * alpha
                if a <= 0:
                    continue
                p = self.px[row + x]
                k = 1 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def rgba(self):
        out = bytearray(self.width * self.height * 4)
        for i, (r, g, b, a) in enumerate(self.px):
            if a > 0:
                out[4 * i:4 * i + 4] = bytes([round(min(1, r / a) * 255), round(min(1, g / a) * 255),
                                              round(min(1, b / a) * 255), round(min(1, a) * 255)])
        return out


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def capsule(ax, ay, bx, by, r):
    """A line from a to b with round ends, `r` thick on each side."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1.0

    def sdf(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) - r
    return sdf


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def triangle(points):
    """Convex polygon, points clockwise on screen (y down)."""
    def sdf(x, y):
        inside_all = True
        best = 1e9
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if ex * wy - ey * wx < 0:
                inside_all = False
        return -best if inside_all else best
    return sdf


def union(*sdfs):
    return lambda x, y: min(s(x, y) for s in sdfs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def shade(colour, k):
    return tuple(max(0, min(255, round(c * k))) for c in colour[:3])


# Kit geometry, image pixels at 2x. The body of a button sits PAD from the left,
# right and top and PAD + DROP from the bottom, where its shadow falls.
SIZE = 128
PAD = 12
DROP = 10
RADIUS = 28
RIM = 6  # the darker lip under a raised face


def button(state):
    c = Canvas(SIZE, SIZE)
    x0, y0, x1, y1 = PAD, PAD, SIZE - PAD, SIZE - PAD - DROP
    lift = {"normal": RIM, "hover": RIM, "pressed": 2, "disabled": 0}[state]
    shadow_alpha = {"normal": 0.30, "hover": 0.36, "pressed": 0.18, "disabled": 0.0}[state]
    shadow_drop = {"normal": 6, "hover": 8, "pressed": 2, "disabled": 0}[state]
    top = y0 + (RIM - lift)  # a pressed face sits lower
    if shadow_alpha > 0:
        c.paint(rounded_rect(x0, top + shadow_drop, x1, y1 + shadow_drop, RADIUS), (20, 20, 40), shadow_alpha, blur=7)
    # The lip is the face's own colour darkened, so a tint keeps it in tone.
    c.paint(rounded_rect(x0, top, x1, y1, RADIUS), shade(WHITE, 0.72))
    c.paint(rounded_rect(x0, top, x1, y1 - lift, RADIUS), WHITE)
    if state == "hover":  # a soft light along the top edge
        c.paint(subtract(rounded_rect(x0 + 3, top + 3, x1 - 3, y1 - lift - 3, RADIUS - 3),
                         rounded_rect(x0 + 3, top + 9, x1 - 3, y1 - lift, RADIUS - 3)), WHITE, 0.9)
    if state == "disabled":
        c.paint(rounded_rect(x0, top, x1, y1, RADIUS), shade(WHITE, 0.82))
    return c


def card():
    c = Canvas(SIZE, SIZE)
    x0, y0, x1, y1 = PAD, PAD, SIZE - PAD, SIZE - PAD - DROP
    c.paint(rounded_rect(x0, y0 + 6, x1, y1 + 6, RADIUS), (20, 20, 40), 0.26, blur=9)
    c.paint(rounded_rect(x0, y0, x1, y1, RADIUS), WHITE)
    return c


def round_button(state):
    c = Canvas(SIZE, SIZE)
    r = SIZE / 2 - PAD - DROP / 2
    cx, cy = SIZE / 2, SIZE / 2 - DROP / 2
    lift = {"normal": RIM, "hover": RIM, "pressed": 2, "disabled": 0}[state]
    shadow_alpha = {"normal": 0.30, "hover": 0.36, "pressed": 0.18, "disabled": 0.0}[state]
    shadow_drop = {"normal": 6, "hover": 8, "pressed": 2, "disabled": 0}[state]
    off = RIM - lift
    if shadow_alpha > 0:
        c.paint(circle(cx, cy + off + shadow_drop, r), (20, 20, 40), shadow_alpha, blur=7)
    c.paint(circle(cx, cy + off, r), shade(WHITE, 0.72))
    c.paint(circle(cx, cy + off - lift / 2, r - lift / 2), WHITE)
    if state == "disabled":
        c.paint(circle(cx, cy, r), shade(WHITE, 0.82))
    return c


def icon(name):
    """White icons on a transparent 96 x 96, for round buttons."""
    s = 96
    c = Canvas(s, s)
    m = s / 2
    if name == "pause":
        c.paint(rounded_rect(28, 22, 42, 74, 4), WHITE)
        c.paint(rounded_rect(54, 22, 68, 74, 4), WHITE)
    elif name == "back":
        c.paint(union(capsule(26, 48, 48, 26, 6), capsule(26, 48, 48, 70, 6), capsule(28, 48, 72, 48, 6)), WHITE)
    elif name == "close":
        c.paint(union(capsule(28, 28, 68, 68, 6), capsule(68, 28, 28, 68, 6)), WHITE)
    elif name == "play":
        c.paint(triangle([(34, 22), (76, 48), (34, 74)]), WHITE)
    elif name == "view":
        # An eye: two arcs meeting at the corners, a pupil inside.
        lid = lambda x, y: max(circle(m, m + 24, 48)(x, y), circle(m, m - 24, 48)(x, y))
        c.paint(lid, WHITE)
        c.paint(circle(m, m, 16), INK)
        c.paint(circle(m + 5, m - 5, 5), WHITE)
    elif name == "settings":
        teeth = [capsule(m + 26 * math.cos(a), m + 26 * math.sin(a), m + 34 * math.cos(a), m + 34 * math.sin(a), 7)
                 for a in (k * math.pi / 4 for k in range(8))]
        c.paint(subtract(union(circle(m, m, 26), *teeth), circle(m, m, 11)), WHITE)
    elif name == "restart":
        arc = lambda x, y: max(ring(m, m, 24, 11)(x, y), -(math.atan2(y - m, x - m) + 2.2) * 30)
        c.paint(arc, WHITE)
        c.paint(triangle([(24, 34), (46, 44), (20, 56)]), WHITE)
    elif name == "home":
        c.paint(union(triangle([(m, 18), (80, 46), (16, 46)]), rounded_rect(26, 42, 70, 78, 3)), WHITE)
        c.paint(rounded_rect(42, 56, 54, 78, 2), INK, 1.0)
    return c


def confetti():
    """A scatter of small bright pieces, drawn once and thrown about by the burst."""
    c = Canvas(64, 64)
    colours = [CORAL, GOLD, TEAL, SAGE, SKY]
    for k in range(5):
        a = k * 1.7
        x, y = 12 + (k * 23) % 44, 10 + (k * 31) % 46
        dx, dy = 6 * math.cos(a), 6 * math.sin(a)
        c.paint(capsule(x - dx, y - dy, x + dx, y + dy, 3.2), colours[k])
    return c


def _room_scene(c, w, h, wall, floor, accents):
    """A little furnished room seen from the front, used by the splash and the decor tile."""
    c.paint(lambda x, y: -1, wall)
    c.paint(lambda x, y: (h * 0.72) - y, floor)
    c.paint(lambda x, y: abs(y - h * 0.72) - h * 0.012, shade(floor, 0.85))
    # Window with sky.
    wx0, wy0, wx1, wy1 = w * 0.08, h * 0.14, w * 0.30, h * 0.52
    c.paint(rounded_rect(wx0 - 6, wy0 - 6, wx1 + 6, wy1 + 6, 8), WHITE)
    c.paint(rounded_rect(wx0, wy0, wx1, wy1, 4), SKY)
    c.paint(circle(wx0 + (wx1 - wx0) * 0.7, wy0 + (wy1 - wy0) * 0.3, (wy1 - wy0) * 0.13), (255, 236, 170))
    c.paint(lambda x, y: abs(x - (wx0 + wx1) / 2) - 3 if wy0 <= y <= wy1 else 1, WHITE)
    c.paint(lambda x, y: abs(y - (wy0 + wy1) / 2) - 3 if wx0 <= x <= wx1 else 1, WHITE)
    # Sofa.
    sx0, sx1, sy = w * 0.40, w * 0.80, h * 0.72
    sofa, cushion = accents[0], accents[1]
    c.paint(rounded_rect(sx0 + w * 0.01, sy - h * 0.04, sx1 - w * 0.01, sy + h * 0.02, 6), (40, 40, 60), 0.18, blur=6)
    c.paint(rounded_rect(sx0 + w * 0.03, sy - h * 0.36, sx1 - w * 0.03, sy - h * 0.12, h * 0.05), shade(sofa, 0.9))
    c.paint(rounded_rect(sx0, sy - h * 0.22, sx0 + w * 0.06, sy - h * 0.03, h * 0.03), sofa)
    c.paint(rounded_rect(sx1 - w * 0.06, sy - h * 0.22, sx1, sy - h * 0.03, h * 0.03), sofa)
    c.paint(rounded_rect(sx0 + w * 0.04, sy - h * 0.16, sx1 - w * 0.04, sy - h * 0.04, h * 0.025), sofa)
    c.paint(rounded_rect(sx0 + w * 0.08, sy - h * 0.28, sx0 + w * 0.17, sy - h * 0.15, h * 0.03), cushion)
    c.paint(rounded_rect(sx1 - w * 0.17, sy - h * 0.28, sx1 - w * 0.08, sy - h * 0.15, h * 0.03), shade(cushion, 0.9))
    c.paint(rounded_rect(sx0 + w * 0.05, sy - h * 0.035, sx0 + w * 0.07, sy, 2), INK)
    c.paint(rounded_rect(sx1 - w * 0.07, sy - h * 0.035, sx1 - w * 0.05, sy, 2), INK)
    # Floor lamp beside the sofa and a plant on the other side.
    lx = w * 0.88
    c.paint(capsule(lx, h * 0.30, lx, sy - 2, max(2, w * 0.006)), INK)
    c.paint(rounded_rect(lx - w * 0.045, sy - 5, lx + w * 0.045, sy, 3), INK)
    c.paint(triangle([(lx - w * 0.03, h * 0.18), (lx + w * 0.03, h * 0.18), (lx + w * 0.055, h * 0.31),
                      (lx - w * 0.055, h * 0.31)]), GOLD)
    c.paint(circle(lx, h * 0.34, w * 0.05), (255, 230, 160), 0.35, blur=w * 0.03)
    px = w * 0.35
    c.paint(rounded_rect(px - w * 0.03, sy - h * 0.10, px + w * 0.03, sy, 4), CORAL)
    for k, (dx, dy) in enumerate([(-0.03, -0.2), (0.0, -0.25), (0.03, -0.19), (-0.015, -0.15), (0.02, -0.14)]):
        c.paint(circle(px + w * dx, sy - h * 0.10 + h * dy * 0.6, w * 0.022), shade(SAGE, 0.8 + 0.05 * k))
    # Rug.
    c.paint(rounded_rect(w * 0.36, h * 0.80, w * 0.84, h * 0.90, h * 0.05), shade(accents[1], 1.0), 0.75)


def splash_art():
    w, h = 1280, 720  # full screen at the reference size: sharp on most screens
    c = Canvas(w, h)
    _room_scene(c, w, h, (244, 226, 208), (205, 160, 116), (TEAL, GOLD))
    return c


def mode_art(mode):
    w, h = 256, 160
    c = Canvas(w, h)
    if mode == "decor":
        _room_scene(c, w, h, (246, 230, 212), (214, 170, 126), (TEAL, GOLD))
    elif mode == "trash":
        c.paint(lambda x, y: -1, (226, 236, 232))
        c.paint(lambda x, y: (h * 0.72) - y, (190, 170, 150))
        # A tied bin bag, a crumpled can and paper.
        c.paint(circle(96, 100, 34), (38, 44, 60))
        c.paint(triangle([(86, 64), (106, 64), (112, 48), (80, 48)]), (38, 44, 60))
        c.paint(capsule(84, 46, 108, 46, 4), GOLD)
        c.paint(circle(86, 88, 8), (90, 100, 120), 0.7)
        c.paint(rounded_rect(150, 104, 172, 132, 5), CORAL)
        c.paint(rounded_rect(150, 100, 172, 108, 3), shade(CORAL, 0.7))
        c.paint(circle(196, 124, 12), WHITE)
        c.paint(circle(192, 120, 5), (220, 220, 220))
        # Sparkles: the room is nearly clean.
        for sx, sy, r in [(200, 60, 9), (222, 84, 6), (178, 40, 5)]:
            c.paint(union(capsule(sx - r, sy, sx + r, sy, 2), capsule(sx, sy - r, sx, sy + r, 2)), GOLD)
    elif mode == "challenge":
        c.paint(lambda x, y: -1, (40, 52, 84))
        c.paint(lambda x, y: (h * 0.78) - y, (96, 74, 60))
        # A bottle caught mid-flip, with its arc.
        c.paint(ring(128, 150, 92, 3), WHITE, 0.35)
        cx, cy, a = 150, 70, 0.5
        ca, sa = math.cos(a), math.sin(a)
        rot = lambda f: (lambda x, y: f(cx + (x - cx) * ca + (y - cy) * sa, cy - (x - cx) * sa + (y - cy) * ca))
        c.paint(rot(rounded_rect(cx - 14, cy - 20, cx + 14, cy + 34, 8)), SKY)
        c.paint(rot(rounded_rect(cx - 7, cy - 36, cx + 7, cy - 16, 3)), SKY)
        c.paint(rot(rounded_rect(cx - 8, cy - 42, cx + 8, cy - 34, 2)), CORAL)
        c.paint(rot(rounded_rect(cx - 14, cy + 4, cx + 14, cy + 18, 0)), WHITE, 0.85)
        for k, (sx, sy) in enumerate([(56, 40), (90, 24), (210, 36)]):
            c.paint(triangle([(sx, sy - 8), (sx + 7, sy + 6), (sx - 7, sy + 6)]), GOLD)
    elif mode == "studio":
        c.paint(lambda x, y: -1, (236, 226, 240))
        c.paint(lambda x, y: (h * 0.72) - y, (200, 176, 150))
        c.paint(rounded_rect(40, 46, 118, 112, 6), WHITE)  # bed
        c.paint(rounded_rect(44, 70, 114, 112, 6), TEAL)
        c.paint(rounded_rect(48, 52, 80, 70, 6), CREAM)
        c.paint(rounded_rect(150, 64, 218, 76, 3), GOLD_DARK)  # desk
        c.paint(rounded_rect(156, 76, 162, 116, 2), INK)
        c.paint(rounded_rect(206, 76, 212, 116, 2), INK)
        c.paint(rounded_rect(170, 36, 204, 62, 4), INK)  # screen
        c.paint(rounded_rect(174, 40, 200, 58, 2), SKY)
    return c


def pop_ring():
    """The puff where a picked piece was: a white ring, tinted and grown by the HUD."""
    c = Canvas(128, 128)
    c.paint(ring(64, 64, 54, 7), WHITE)
    return c


def kit():
    """(name, canvas) for every kit picture."""
    out = []
    for state in ("normal", "hover", "pressed", "disabled"):
        suffix = "" if state == "normal" else "_" + state
        out.append(("kit/button" + suffix, button(state)))
        out.append(("kit/round" + suffix, round_button(state)))
    out.append(("kit/card", card()))
    for name in ("pause", "back", "close", "play", "view", "settings", "restart", "home"):
        out.append(("kit/icon_" + name, icon(name)))
    out.append(("kit/confetti", confetti()))
    out.append(("kit/pop_ring", pop_ring()))
    for mode in ("decor", "trash", "challenge", "studio"):
        out.append(("kit/mode_" + mode, mode_art(mode)))
    out.append(("kit/splash_art", splash_art()))
    return out
