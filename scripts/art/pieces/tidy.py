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


def office_chair(p, main):
    """A swivel chair: five castors on a star base, a gas post, a padded seat and back."""
    for i in range(5):
        a = math.radians(i * 72)
        tip = (0.28 * math.sin(a), 0.05, 0.28 * math.cos(a))
        p.tube("metal", "#2a2b30", [(0, 0.08, 0), tip], 0.018, sides=8)
        p.sphere("plain", "#1c1c20", 0.03, (tip[0], 0.03, tip[2]), segments=10)
    p.cylinder("metal", "#9a9ca2", 0.025, 0.34, (0, 0.08, 0), segments=12, bevel=0.0)
    p.cushion("fabric", main, (0.5, 0.09, 0.48), (0, 0.47, 0), puff=0.35)
    p.box("metal", "#2a2b30", (0.04, 0.36, 0.03), (0, 0.62, -0.23), bevel=0.006)
    p.cushion("fabric", main, (0.46, 0.5, 0.08), (0, 0.86, -0.25), puff=0.35, rot=(-6, 0, 0))


def recliner(p, main):
    """A cinema recliner in leather: a deep seat, a tall back, padded arms, a cup holder."""
    p.box("plain", "#1d1d20", (0.8, 0.1, 0.76), (0, 0.05, 0), bevel=0.01)
    p.cushion("leather", main, (0.56, 0.3, 0.74), (0, 0.26, 0.02), puff=0.15)
    p.cushion("leather", darker(main, 0.92), (0.56, 0.2, 0.66), (0, 0.5, 0.05), puff=0.3)
    p.cushion("leather", darker(main, 0.9), (0.6, 0.8, 0.22), (0, 0.8, -0.3), puff=0.25, rot=(-8, 0, 0))
    for side in (-1, 1):
        p.cushion("leather", darker(main, 0.85), (0.15, 0.56, 0.8), (side * 0.34, 0.34, 0.03), puff=0.12)
    p.lathe("plain", "#141416", [(0.0, 0.0), (0.05, 0.0), (0.055, 0.03), (0.045, 0.03), (0.0, 0.02)],
            (0.34, 0.625, 0.3), segments=14)


def workbench(p, main, steel="#8d9096"):
    """A wooden bench on steel legs with a shelf, a pegboard of tools, a vice and a toolbox."""
    p.box("wood", main, (2.4, 0.07, 0.75), (0, 0.895, 0), bevel=0.01)
    p.box("wood", darker(main, 0.9), (2.3, 0.035, 0.65), (0, 0.25, 0), bevel=0.005)
    for x in (-1.1, 1.1):
        for z in (-0.3, 0.3):
            p.box("metal", steel, (0.06, 0.86, 0.06), (x, 0.43, z), bevel=0.006)
    p.box("wood", "#d8c09a", (2.3, 1.1, 0.025), (0, 1.55, -0.34), bevel=0.004)
    for i, color in enumerate(("#e0a030", steel, "#3f7a52", "#c0473d", steel)):
        x = -0.8 + i * 0.4
        p.box("plain", color, (0.05, 0.3, 0.025), (x, 1.5, -0.315), bevel=0.005)
        p.box("metal", steel, (0.012, 0.03, 0.03), (x, 1.68, -0.313), bevel=0.0)
    p.box("metal", "#2f5d9a", (0.2, 0.1, 0.14), (-0.9, 0.98, 0.25), bevel=0.012)
    p.box("metal", "#2f5d9a", (0.06, 0.08, 0.16), (-0.9, 0.97, 0.36), bevel=0.008)
    p.box("metal", "#c42e2e", (0.5, 0.2, 0.25), (0.6, 1.03, 0), bevel=0.015)
    bar = [(0.45, 1.13, 0), (0.45, 1.19, 0), (0.75, 1.19, 0), (0.75, 1.13, 0)]
    p.tube("metal", "#2b2b30", bar, 0.01, sides=8)


def metal_shelf(p, cans, steel="#9ea2a8"):
    """Steel shelving, four shelves of paint tins in colours."""
    for x in (-0.7, 0.7):
        for z in (-0.22, 0.22):
            p.box("metal", steel, (0.04, 2.0, 0.04), (x, 1.0, z), bevel=0.004)
    for i in range(4):
        y = 0.15 + i * 0.55
        p.box("metal", steel, (1.41, 0.025, 0.45), (0, y, 0), bevel=0.004)
        for j in range(3):
            x = -0.45 + j * 0.45
            color = cans[(i + j) % len(cans)]
            p.cylinder("metal", "#c9ccd0", 0.1, 0.2, (x, y + 0.0125, 0), segments=18, bevel=0.004)
            p.cylinder("plain", color, 0.102, 0.12, (x, y + 0.05, 0), segments=18, bevel=0.0)


def tyres(p, count=3):
    """A stack of tyres: treaded rubber round a steel rim at the top."""
    for i in range(count):
        y = i * 0.24
        p.lathe("leather", "#2a2a2c", [(0.17, 0.0), (0.28, 0.0), (0.34, 0.04), (0.35, 0.12), (0.34, 0.2),
                                       (0.28, 0.24), (0.17, 0.24)], (0.03 * (i % 2), y, 0), segments=28)
    p.cylinder("metal", "#b7babf", 0.17, 0.02, (0.03 * ((count - 1) % 2), count * 0.24, 0), segments=24,
               bevel=0.004)


def drum(p, color):
    """A steel drum with rolling hoops, a lid and a bung."""
    p.lathe("metal", color, [(0.0, 0.0), (0.28, 0.0), (0.3, 0.02), (0.3, 0.88), (0.28, 0.9), (0.0, 0.9)],
            (0, 0, 0), segments=32)
    for y in (0.3, 0.6):
        p.lathe("metal", darker(color, 0.8), [(0.0, 0.0), (0.305, 0.0), (0.312, 0.015), (0.305, 0.03),
                                              (0.0, 0.03)], (0, y - 0.015, 0), segments=32)
    p.cylinder("metal", "#c9ccd0", 0.035, 0.02, (0.15, 0.9, 0.05), segments=12, bevel=0.0)


def crates(p, color):
    """Three slatted crates, one on another and one beside them."""
    for (x, y, z), (w, h, d) in (((0, 0, 0), (0.6, 0.5, 0.6)), ((0.05, 0.5, 0.02), (0.5, 0.44, 0.5)),
                                 ((0.66, 0, 0.05), (0.5, 0.44, 0.5))):
        p.box("wood", darker(color, 0.75), (w - 0.04, h - 0.02, d - 0.04), (x, y + h / 2, z), bevel=0.004)
        slats = 3
        for k in range(slats):
            sy = y + (k + 0.5) * h / slats
            for side in (-1, 1):
                p.box("wood", color, (w, h / slats - 0.03, 0.02), (x, sy, z + side * (d / 2 - 0.01)), bevel=0.004)
                p.box("wood", lighter(color, 1.05), (0.02, h / slats - 0.03, d - 0.04),
                      (x + side * (w / 2 - 0.01), sy, z), bevel=0.004)


def trunk(p, main, brass="#c9a24e"):
    """A travelling trunk: a wooden chest, a domed lid, brass straps, corners and a lock."""
    p.box("wood", main, (1.0, 0.56, 0.6), (0, 0.28, 0), bevel=0.01)
    p.cylinder("wood", lighter(main, 1.05), 0.3, 1.01, (-0.505, 0.56, 0), segments=20, bevel=0.01, rot=(0, 0, -90),
               scale=(0.4, 1, 1))
    for x in (-0.3, 0.3):
        p.box("metal", brass, (0.06, 0.57, 0.615), (x, 0.285, 0), bevel=0.004)
    for x in (-0.49, 0.49):
        p.box("metal", brass, (0.04, 0.55, 0.615), (x, 0.275, 0), bevel=0.004)
    p.box("metal", brass, (0.1, 0.12, 0.02), (0, 0.52, 0.305), bevel=0.006)


def mattress(p, ticking="#e0d6c8", stripe="#a8977f"):
    """An old striped mattress lying on the floor."""
    p.cushion("fabric", ticking, (1.9, 0.36, 1.3), (0, 0.18, 0), puff=0.12)
    for i in range(5):
        p.box("fabric", stripe, (1.7, 0.004, 0.05), (0, 0.365 + 0.0005 * (i % 2), -0.5 + i * 0.25), bevel=0.0)


def dress_form(p, color):
    """A tailor's dummy on a turned stand with three feet."""
    for a in (0, 120, 240):
        x, z = 0.22 * math.sin(math.radians(a)), 0.22 * math.cos(math.radians(a))
        p.tube("wood", "#5a4030", [(x, 0.0, z), (0, 0.12, 0)], 0.015, sides=8)
    p.cylinder("wood", "#5a4030", 0.02, 0.72, (0, 0.1, 0), segments=10, bevel=0.0)
    p.lathe("fabric", color, [(0.0, 0.0), (0.12, 0.0), (0.16, 0.08), (0.14, 0.25), (0.12, 0.38), (0.16, 0.5),
                              (0.18, 0.6), (0.1, 0.7), (0.04, 0.74), (0.0, 0.75)], (0, 0.8, 0), segments=24,
            scale=(1.25, 1, 0.8))
    p.sphere("wood", "#5a4030", 0.03, (0, 1.57, 0), segments=10)


def beams(p, count=5, wood="#6b4b36"):
    """Roof beams across the attic ceiling, 1.5 m apart."""
    for i in range(count):
        p.box("wood", wood, (8.0, 0.22, 0.22), (0, 0, -3 + i * 1.5), bevel=0.012)


def round_window(p, frame, glass):
    """A round window: a turned frame, glazing bars and glowing glass (back at z = 0)."""
    p.tube("wood", frame, [(0.45 * math.cos(a * math.pi / 16), 0.45 * math.sin(a * math.pi / 16), 0.03)
                           for a in range(32)], 0.035, closed=True, sides=8)
    p.cylinder("glow", glass, 0.42, 0.01, (0, 0, 0.0), segments=32, bevel=0.0, rot=(90, 0, 0))
    p.box("wood", frame, (0.84, 0.035, 0.03), (0, 0, 0.025), bevel=0.004)
    p.box("wood", frame, (0.035, 0.84, 0.034), (0, 0, 0.027), bevel=0.004)  # proud of the other bar


def washer(p, main, door):
    """A front-loading washer or dryer: a door ring with glass, a control panel and knobs."""
    p.box("plain", main, (0.64, 0.88, 0.6), (0, 0.45, 0), bevel=0.02)
    p.box("plain", darker(main, 0.92), (0.6, 0.012, 0.56), (0, 0.005, 0), bevel=0.0)
    p.lathe("metal", door, [(0.0, 0.0), (0.21, 0.0), (0.21, 0.03), (0.17, 0.04), (0.0, 0.04)],
            (0, 0.42, 0.3), segments=32, rot=(90, 0, 0))
    p.cylinder("glass", "#6f8fa8", 0.16, 0.01, (0, 0.42, 0.335), segments=28, bevel=0.0, rot=(90, 0, 0))
    p.box("plain", darker(main, 0.9), (0.6, 0.1, 0.02), (0, 0.82, 0.3), bevel=0.005)
    for x in (-0.2, 0.18):
        p.cylinder("metal", "#9a9ca2", 0.025, 0.02, (x, 0.82, 0.31), segments=12, bevel=0.0, rot=(90, 0, 0))


def boiler(p):
    """A hot-water cylinder with copper pipes and a dial."""
    p.lathe("metal", "#d8dadd", [(0.0, 0.0), (0.28, 0.0), (0.3, 0.05), (0.3, 1.7), (0.25, 1.8), (0.1, 1.84),
                                 (0.0, 1.84)], (0, 0, 0), segments=32)
    p.tube("metal", "#c07a45", [(0.12, 1.8, 0), (0.12, 2.1, 0), (0.12, 2.4, -0.2)], 0.03)
    p.tube("metal", "#c07a45", [(0.29, 0.4, 0), (0.45, 0.4, 0), (0.45, 0.0, 0)], 0.025)
    p.cylinder("plain", "#f4f1ea", 0.05, 0.025, (0, 1.2, 0.295), segments=20, bevel=0.0, rot=(90, 0, 0))
    p.lathe("metal", "#2a2b30", [(0.0, 0.0), (0.06, 0.0), (0.06, 0.02), (0.0, 0.02)], (0, 1.2, 0.29),
            segments=20, rot=(90, 0, 0))


def roller_door(p, color):
    """A garage's roller door: ribbed slats between two guide rails (back at z = 0)."""
    for i in range(10):
        p.box("metal", lighter(color, 1.0 + 0.04 * (i % 2)), (2.2, 0.23, 0.04), (0, -1.1 + i * 0.25, 0.02),
              bevel=0.008)
    for x in (-1.14, 1.14):
        p.box("metal", darker(color, 0.7), (0.07, 2.6, 0.07), (x, 0.05, 0.035), bevel=0.006)
    p.box("metal", darker(color, 0.7), (2.36, 0.25, 0.3), (0, 1.35, 0.155), bevel=0.012)


def pipes(p):
    """Pipes along the basement's back wall and right-hand ceiling edge, with brackets."""
    p.tube("metal", "#b87333", [(-4.0, 2.75, -3.8), (4.0, 2.75, -3.8)], 0.06, sides=12)
    p.tube("metal", "#9e9e9e", [(3.8, 2.6, -4.0), (3.8, 2.6, 4.0)], 0.05, sides=12)
    for x in (-3.0, -1.0, 1.0, 3.0):
        p.box("metal", "#6a6c70", (0.04, 0.16, 0.2), (x, 2.75, -3.88), bevel=0.004)


def cinema_screen(p, sky, sun):
    """A wide screen in a black frame showing a bright sky (back at z = 0)."""
    p.box("plain", "#0e0e10", (4.2, 2.0, 0.05), (0, 0, 0.025), bevel=0.01)
    p.box("glow", sky, (4.0, 1.8, 0.01), (0, 0, 0.053), bevel=0.0)
    p.cylinder("glow", sun, 0.25, 0.006, (1.0, 0.4, 0.056), segments=28, bevel=0.0, rot=(90, 0, 0))


def cartons(p, color, tape="#d9c9a3"):
    """Three taped cardboard boxes, one on another and one beside them."""
    for (x, y, z), (w, h, d), turn in (((0, 0, 0), (0.6, 0.5, 0.6), 0), ((0.05, 0.504, 0.02), (0.5, 0.44, 0.5), 8),
                                       ((0.66, 0, 0.05), (0.5, 0.44, 0.5), -5)):
        p.box("plain", color if turn >= 0 else darker(color, 0.92), (w, h, d), (x, y + h / 2, z), bevel=0.008,
              rot=(0, turn, 0))
        p.box("plain", tape, (0.08, 0.004, d + 0.004), (x, y + h + 0.002, z), bevel=0.0, rot=(0, turn, 0))


# ---------------------------------------------------------------- trash and loose items
# Each stands on the floor at the origin, as small as the shape the game picks it by; in
# untextured materials, being small and many.

CARD = "#bd8f5c"


def bottle(p, color, lying=False):
    """A glass bottle with a screw cap; lying on its side along x."""
    rot, pos = ((0, 0, -90), (0, 0.06, 0)) if lying else (None, (0, 0, 0))
    p.lathe("gloss", color, [(0.0, 0.0), (0.054, 0.0), (0.06, 0.012), (0.06, 0.21), (0.048, 0.26), (0.026, 0.3),
                               (0.024, 0.36), (0.0, 0.36)], pos, segments=20, rot=rot)
    cap = (0.36, 0.0, 0.0) if lying else (0.0, 0.36, 0.0)
    p.cylinder("plain", "#f2f2f2", 0.027, 0.03, (pos[0] + cap[0], pos[1] + cap[1], 0), segments=14, bevel=0.003,
               rot=rot)


def can(p, color, crushed=False):
    """A drinks can: a coloured body with a silver top and base; crushed, squashed on its side."""
    rot, scale, pos = ((0, 0, -90), (1.0, 1.0, 0.55), (0, 0.038, 0)) if crushed else (None, None, (0, 0, 0))
    p.lathe("foil", color, [(0.0, 0.0), (0.05, 0.0), (0.065, 0.015), (0.065, 0.145), (0.055, 0.16), (0.0, 0.16)],
            pos, segments=20, rot=rot, scale=scale)
    top = (pos[0] + 0.16, pos[1], 0) if crushed else (0, 0.158, 0)
    p.cylinder("foil", "#c9ccd0", 0.054, 0.006, top, segments=16, bevel=0.0, rot=rot, scale=scale)


def paper(p, color="#f2f2ea"):
    """A screwed-up sheet of paper."""
    p.sphere("matte", color, 0.085, (0, 0.075, 0), scale=(1.0, 0.85, 0.95), segments=10)
    p.sphere("matte", darker(color, 0.92), 0.05, (0.05, 0.1, 0.03), segments=8)


def pizza_box(p):
    """An open pizza box with a slice of crust left in it."""
    p.box("plain", CARD, (0.45, 0.05, 0.45), (0, 0.025, 0), bevel=0.004)
    p.box("plain", lighter(CARD, 1.08), (0.44, 0.015, 0.3), (0, 0.12, -0.18), bevel=0.003, rot=(-40, 0, 0))
    p.cylinder("plain", "#e8b466", 0.08, 0.012, (0.05, 0.05, 0.06), segments=14, bevel=0.003, scale=(1, 1, 0.75))


def carton(p):
    """A taped cardboard carton with a flap sticking up."""
    p.box("plain", CARD, (0.42, 0.32, 0.34), (0, 0.16, 0), bevel=0.006)
    p.box("plain", "#d9c9a3", (0.42, 0.004, 0.07), (0, 0.322, 0), bevel=0.0)
    p.box("plain", darker(CARD, 0.9), (0.2, 0.008, 0.16), (0.12, 0.36, 0.1), bevel=0.002, rot=(0, 0, 30))


def peel(p):
    """A banana skin, three strips fanned out from the stalk end."""
    yellow = "#f5d640"
    p.sphere("plain", yellow, 0.05, (0, 0.035, 0), scale=(1, 0.7, 1), segments=12)
    p.cylinder("plain", "#5a4020", 0.012, 0.05, (0, 0.05, 0), segments=8, bevel=0.0)
    for i, yaw in enumerate((0, 120, 240)):
        a = math.radians(yaw)
        p.cushion("plain", darker(yellow, 0.92 + 0.04 * i), (0.06, 0.015, 0.19),
                  (0.1 * math.sin(a), 0.012, 0.1 * math.cos(a)), puff=0.4, rot=(0, yaw, 0), seam=False)


def core(p):
    """An apple core: red ends, the eaten middle, a stalk."""
    p.lathe("plain", "#b8312a", [(0.0, 0.0), (0.035, 0.0), (0.05, 0.02), (0.035, 0.045), (0.0, 0.045)], (0, 0, 0),
            segments=14)
    p.lathe("plain", "#f1e7c0", [(0.0, 0.0), (0.03, 0.0), (0.024, 0.05), (0.03, 0.09), (0.0, 0.09)], (0, 0.04, 0),
            segments=14)
    p.lathe("plain", "#b8312a", [(0.0, 0.0), (0.035, 0.0), (0.05, 0.025), (0.035, 0.045), (0.0, 0.045)],
            (0, 0.125, 0), segments=14)
    p.cylinder("plain", "#5a4020", 0.005, 0.035, (0, 0.165, 0), segments=6, bevel=0.0)


def chips(p, color):
    """A flattened crisp packet in shiny foil with a yellow label."""
    p.cushion("foil", color, (0.26, 0.05, 0.34), (0, 0.025, 0), puff=0.5, rot=(0, 25, 0), seam=False)
    p.box("plain", "#f5d640", (0.15, 0.004, 0.11), (0, 0.056, 0), bevel=0.0, rot=(0, 25, 0))


def cup(p, color):
    """A takeaway cup with a lid and a straw."""
    p.lathe("plain", color, [(0.0, 0.0), (0.055, 0.0), (0.07, 0.2), (0.0, 0.2)], (0, 0, 0), segments=20)
    p.lathe("plain", "#f2f2f2", [(0.0, 0.0), (0.075, 0.0), (0.075, 0.012), (0.05, 0.02), (0.0, 0.02)], (0, 0.2, 0),
            segments=20)
    p.tube("plain", "#e04a3f", [(0.02, 0.21, 0), (0.02, 0.3, 0), (0.04, 0.34, 0)], 0.006, sides=6)


def popcorn(p):
    """A striped bucket heaped with popcorn."""
    p.lathe("plain", "#e0352b", [(0.0, 0.0), (0.085, 0.0), (0.11, 0.29), (0.1, 0.29), (0.0, 0.27)], (0, 0, 0),
            segments=24)
    for i in range(6):
        a = math.radians(i * 60)
        p.box("plain", "#fafafa", (0.04, 0.28, 0.004), (0.1 * math.sin(a), 0.145, 0.1 * math.cos(a)), bevel=0.0,
              rot=(math.degrees(math.atan2(0.025, 0.29)), i * 60, 0))
    for i in range(9):
        a = math.radians(i * 40)
        r = 0.06 if i % 2 else 0.02
        p.sphere("matte", "#fbeecb", 0.035, (r * math.cos(a), 0.3 + 0.01 * (i % 3), r * math.sin(a)), segments=8)


def rag(p, color="#8c80bf"):
    """A crumpled cloth."""
    p.cushion("matte", color, (0.32, 0.03, 0.26), (0, 0.015, 0), puff=0.6, rot=(0, 20, 0), seam=False)
    p.cushion("matte", darker(color, 0.9), (0.14, 0.06, 0.12), (0.05, 0.045, 0.02), puff=0.6, seam=False)


def oil_can(p):
    """A green oil can with a brass spout."""
    p.box("foil", "#33733f", (0.2, 0.26, 0.12), (0, 0.13, 0), bevel=0.012)
    p.lathe("foil", "#c9a24e", [(0.0, 0.0), (0.025, 0.0), (0.012, 0.08), (0.0, 0.08)], (0.05, 0.26, 0), segments=12)


def trash_bag(p, color, tie="#eecb59"):
    """A tied plastic sack: a glossy belly, the gathered neck and the two ears of the tie. The
    sack is lit a good deal lighter than its colour: a dark one reads as a hole in the floor."""
    color = lighter(color, 1.4)
    p.lathe("gloss", color, [(0.0, 0.0), (0.2, 0.0), (0.27, 0.08), (0.28, 0.25), (0.24, 0.42), (0.14, 0.55),
                               (0.05, 0.62), (0.0, 0.63)], (0, 0, 0), segments=24, scale=(1.0, 1.0, 0.9))
    p.cylinder("gloss", darker(color, 0.9), 0.04, 0.07, (0, 0.6, 0), segments=10, bevel=0.01)
    for side in (-1, 1):
        p.sphere("plain", tie, 0.05, (side * 0.06, 0.7, 0), scale=(1, 0.6, 0.5), segments=10)


def sneakers(p):
    """A pair of trainers kicked off askew."""
    for x, yaw in ((-0.09, 10), (0.1, -25)):
        p.cushion("plain", "#f4f4f4", (0.11, 0.035, 0.3), (x, 0.018, 0), puff=0.2, rot=(0, yaw, 0), seam=False)
        p.cushion("matte", "#d9434d", (0.1, 0.09, 0.22), (x, 0.08, -0.02), puff=0.3, rot=(0, yaw, 0), seam=False)


def books(p):
    """Three books in a careless pile."""
    for i, (y, color, yaw) in enumerate(((0.025, "#3473b3", 10), (0.075, "#e59a33", -15), (0.12, "#66a659", 30))):
        w, d = 0.3 - 0.02 * i, 0.22 - 0.01 * i
        p.box("plain", color, (w, 0.048, d), (0, y, 0), bevel=0.004, rot=(0, yaw, 0))
        p.box("matte", "#f4efe2", (w - 0.015, 0.04, d - 0.02), (0.008, y, 0.0), bevel=0.0, rot=(0, yaw, 0))


def shirt(p, color):
    """A T-shirt dropped flat on the floor."""
    p.cushion("matte", color, (0.4, 0.03, 0.5), (0, 0.015, 0), puff=0.5, rot=(0, 15, 0), seam=False)
    for x, z, yaw in ((-0.25, -0.1, 40), (0.24, -0.17, -20)):
        p.cushion("matte", color, (0.18, 0.025, 0.14), (x, 0.013, z), puff=0.5, rot=(0, yaw, 0), seam=False)


def ball(p, color):
    """A football in leather panels, a dark seam round it."""
    p.sphere("gloss", color, 0.12, (0, 0.12, 0), segments=20)
    p.tube("plain", "#1c1c20", [(0.1205 * math.cos(a / 12 * math.pi), 0.12, 0.1205 * math.sin(a / 12 * math.pi))
                                for a in range(24)], 0.004, closed=True, sides=5)


def mug(p):
    """A china mug with its handle."""
    p.lathe("gloss", "#f4f1ea", [(0.0, 0.0), (0.05, 0.0), (0.055, 0.01), (0.055, 0.12), (0.048, 0.12),
                                   (0.048, 0.015), (0.0, 0.015)], (0, 0, 0), segments=20)
    p.tube("gloss", "#f4f1ea", [(0.05, 0.1, 0), (0.085, 0.095, 0), (0.09, 0.06, 0), (0.08, 0.03, 0),
                                  (0.05, 0.025, 0)], 0.009, sides=8)


def teddy(p, fur="#b3804d"):
    """A teddy bear sitting up: body, head, ears, snout and paws."""
    p.sphere("matte", fur, 0.11, (0, 0.12, 0), scale=(1.0, 1.1, 0.9), segments=16)
    p.sphere("matte", fur, 0.08, (0, 0.3, 0), segments=16)
    p.sphere("matte", lighter(fur, 1.3), 0.035, (0, 0.285, 0.07), segments=10)
    p.sphere("plain", "#2a1e16", 0.012, (0, 0.3, 0.103), segments=8)
    for side in (-1, 1):
        p.sphere("matte", fur, 0.03, (side * 0.06, 0.37, 0), segments=10)
        p.sphere("matte", fur, 0.04, (side * 0.08, 0.04, 0.07), segments=10)


def basket(p):
    """A wicker laundry basket heaped with washing."""
    p.lathe("matte", "#cfb27c", [(0.0, 0.0), (0.17, 0.0), (0.2, 0.28), (0.21, 0.3), (0.19, 0.3), (0.0, 0.28)],
            (0, 0, 0), segments=24)
    p.cushion("matte", "#8cbfe6", (0.34, 0.12, 0.34), (0, 0.31, 0), puff=0.6, seam=False)
    p.cushion("matte", "#f2b8c6", (0.16, 0.08, 0.2), (0.06, 0.36, -0.04), puff=0.6, rot=(0, 30, 0), seam=False)
