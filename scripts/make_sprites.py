#!/usr/bin/env python3
"""Draws the game's UI icons and the UI kit (scripts/kit_sprites.py) into
content/sprites/ as PNG files.

Standard library only: shapes are rasterised with 4x4 supersampling, so edges
are smooth. Run it again after changing a drawing; the output is deterministic.
"""
import math
import os
import struct
import zlib

import kit_sprites

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "sprites")
SS = 4  # samples per pixel along each axis


def write_png(path, width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(size, shapes):
    """shapes: list of (inside(x, y) -> bool, (r, g, b, a)); later shapes paint over earlier ones.
    Coordinates are 0..1 with y down."""
    px = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    u = (x + (sx + 0.5) / SS) / size
                    v = (y + (sy + 0.5) / SS) / size
                    colour = (0, 0, 0, 0)
                    for inside, c in shapes:
                        if inside(u, v):
                            colour = c
                    a = colour[3] / 255.0
                    acc[0] += colour[0] * a
                    acc[1] += colour[1] * a
                    acc[2] += colour[2] * a
                    acc[3] += a
            n = SS * SS
            alpha = acc[3] / n
            i = (y * size + x) * 4
            if alpha > 0:
                px[i:i + 4] = bytes([round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]),
                                     round(alpha * 255)])
    return px


def circle(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda u, v: r0 * r0 <= (u - cx) ** 2 + (v - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1, radius=0.0):
    def inside(u, v):
        if not (x0 <= u <= x1 and y0 <= v <= y1):
            return False
        if radius <= 0:
            return True
        cx = min(max(u, x0 + radius), x1 - radius)
        cy = min(max(v, y0 + radius), y1 - radius)
        return (u - cx) ** 2 + (v - cy) ** 2 <= radius * radius
    return inside


def polygon(points):
    def inside(u, v):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def arc(cx, cy, r, width, a0, a1):
    def inside(u, v):
        d = math.hypot(u - cx, v - cy)
        ang = math.degrees(math.atan2(v - cy, u - cx))
        return abs(d - r) <= width / 2 and a0 <= ang <= a1
    return inside


def line(x0, y0, x1, y1, width):
    def inside(u, v):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((u - x0) * dx + (v - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(u - (x0 + t * dx), v - (y0 + t * dy)) <= width / 2
    return inside


WHITE = (255, 255, 255, 255)
NAVY = (61, 64, 91, 255)
GOLD = (242, 184, 75, 255)
GOLD_DARK = (201, 138, 38, 255)
RED = (224, 96, 80, 255)

SPEAKER = [polygon([(0.18, 0.38), (0.34, 0.38), (0.54, 0.2), (0.54, 0.8), (0.34, 0.62), (0.18, 0.62)])]

ICONS = {
    "coin": [(circle(0.5, 0.5, 0.46), GOLD_DARK), (circle(0.5, 0.5, 0.38), GOLD),
             (ring(0.5, 0.5, 0.25, 0.30), GOLD_DARK), (rect(0.46, 0.3, 0.54, 0.7, 0.03), GOLD_DARK)],
    "lock": [(arc(0.5, 0.42, 0.2, 0.09, -180, 0), WHITE), (rect(0.47 - 0.2 - 0.045, 0.4, 0.47 - 0.2 + 0.045, 0.5), WHITE),
             (rect(0.53 + 0.2 - 0.045, 0.4, 0.53 + 0.2 + 0.045, 0.5), WHITE),
             (rect(0.2, 0.46, 0.8, 0.9, 0.06), WHITE), (circle(0.5, 0.63, 0.07), NAVY),
             (rect(0.475, 0.63, 0.525, 0.78), NAVY)],
    "sound_on": [(s, WHITE) for s in SPEAKER] + [(arc(0.5, 0.5, 0.16, 0.06, -50, 50), WHITE),
                                                  (arc(0.5, 0.5, 0.3, 0.06, -50, 50), WHITE)],
    "sound_off": [(s, WHITE) for s in SPEAKER] + [(line(0.64, 0.36, 0.86, 0.64, 0.07), RED),
                                                   (line(0.64, 0.64, 0.86, 0.36, 0.07), RED)],
    "star": [(polygon([(0.5 + 0.46 * math.cos(math.radians(-90 + 36 * k)) * (1 if k % 2 == 0 else 0.45),
                        0.54 + 0.46 * math.sin(math.radians(-90 + 36 * k)) * (1 if k % 2 == 0 else 0.45))
                       for k in range(10)]), GOLD)],
    "marker": [(circle(0.5, 0.5, 0.46), WHITE), (circle(0.5, 0.5, 0.38), (129, 178, 154, 255)),
               (rect(0.44, 0.26, 0.56, 0.74, 0.03), WHITE), (rect(0.26, 0.44, 0.74, 0.56, 0.03), WHITE)],
    "round": [(circle(0.5, 0.5, 0.5), WHITE)],
    "panel": [(rect(0.0, 0.0, 1.0, 1.0, 0.12), WHITE)],
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shapes in ICONS.items():
        size = 128
        write_png(os.path.join(OUT, name + ".png"), size, size, render(size, shapes))
        print("wrote", name + ".png")
    os.makedirs(os.path.join(OUT, "kit"), exist_ok=True)
    for name, canvas in kit_sprites.kit():
        write_png(os.path.join(OUT, name + ".png"), canvas.width, canvas.height, canvas.rgba())
        print("wrote", name + ".png")


if __name__ == "__main__":
    main()
