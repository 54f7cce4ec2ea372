#!/usr/bin/env python3
"""Draws the game's icon (a sofa under a lamp on a rounded tile) at the sizes
the hicolor theme wants, into packaging/icons/SIZE.png. Pure Python: four by four
samples a pixel for smooth edges, and the window's own icon into
content/icons/window.png (the game sets it on its window). Run only when the icon
changes; the PNGs are committed."""
import math
import os
import struct
import zlib

SIZES = (64, 128, 256, 512)
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "packaging", "icons")
# What a desktop shows in a title bar and a task switcher; larger would only cost start-up time.
WINDOW_SIZE = 128
WINDOW_ICON = os.path.join(ROOT, "content", "icons", "window.png")

TILE_TOP = (255, 183, 107)
TILE_BOTTOM = (236, 112, 99)
SOFA = (61, 82, 130)
SOFA_LIGHT = (88, 113, 168)
LAMP = (255, 244, 214)
WOOD = (120, 78, 52)


def rounded_box(x, y, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def colour_at(x, y):
    """The colour (RGBA) at a point of the unit square, y down."""
    if rounded_box(x, y, 0.04, 0.04, 0.96, 0.96, 0.2) > 0:
        return None
    t = y
    colour = tuple(TILE_TOP[i] * (1 - t) + TILE_BOTTOM[i] * t for i in range(3))
    # The lamp: a shade and its pole behind the sofa.
    if rounded_box(x, y, 0.70, 0.18, 0.86, 0.32, 0.03) < 0:
        colour = LAMP
    elif 0.775 < x < 0.785 and 0.32 <= y < 0.62:
        colour = WOOD
    # The sofa: back, seat cushions, arms and feet.
    if rounded_box(x, y, 0.20, 0.40, 0.80, 0.62, 0.06) < 0:
        colour = SOFA
    if rounded_box(x, y, 0.24, 0.56, 0.49, 0.70, 0.04) < 0 or rounded_box(x, y, 0.51, 0.56, 0.76, 0.70, 0.04) < 0:
        colour = SOFA_LIGHT
    if rounded_box(x, y, 0.12, 0.50, 0.26, 0.76, 0.05) < 0 or rounded_box(x, y, 0.74, 0.50, 0.88, 0.76, 0.05) < 0:
        colour = SOFA
    if (0.17 < x < 0.21 or 0.79 < x < 0.83) and 0.76 <= y < 0.82:
        colour = WOOD
    return colour


def render(size):
    rows = []
    n = 4
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c is not None:
                        for i in range(3):
                            acc[i] += c[i]
                        acc[3] += 1
            if acc[3]:
                row += bytes(round(acc[i] / acc[3]) for i in range(3))
                row.append(round(255 * acc[3] / (n * n)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(OUT, f"{size}.png"), "wb") as f:
            f.write(png(size, render(size)))
    os.makedirs(os.path.dirname(WINDOW_ICON), exist_ok=True)
    with open(WINDOW_ICON, "wb") as f:
        f.write(png(WINDOW_SIZE, render(WINDOW_SIZE)))


if __name__ == "__main__":
    main()
