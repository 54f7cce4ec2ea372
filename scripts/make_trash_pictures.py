#!/usr/bin/env python3
"""Takes the tidy-up rooms' tile pictures: plays each room of the "Garbage" scene headless,
hides the HUD, lets the rig's sweep bring the view to the door facing in, and keeps the
frame, a quarter of its size, as content/sprites/tidyup/roomN.png (N from 1, the tile's number).
Run it again when the rooms change:
    python3 scripts/make_trash_pictures.py [path/to/roomy]
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "sprites", "tidyup")
ROOMS = 6
SHRINK = 4


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "an 8-bit RGB(A) PNG"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    bpp = 3 if colour == 2 else 4
    stride = w * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(h):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[i] for i in range(stride) if i % bpp < 3))
        prev = line
    return w, h, rows


def write_png(path, w, h, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def shrink(w, h, rows, k):
    """Each k x k block averaged into one pixel."""
    out = []
    for y in range(h // k):
        line = bytearray()
        for x in range(w // k):
            for ch in range(3):
                total = sum(rows[y * k + j][(x * k + i) * 3 + ch] for j in range(k) for i in range(k))
                line.append(total // (k * k))
        out.append(bytes(line))
    return w // k, h // k, out


def main():
    roomy = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "debug", "roomy")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for l in range(ROOMS):
            script = os.path.join(work, "room%d.roomy" % l)
            with open(script, "w") as f:
                f.write("\n".join([
                    "set prefs _First 0", "set prefs CurrentlyActiveLevel %d" % l, 'scene "Garbage"',
                    'call TrashGameStateManager.DisableCanvas "MainPanel"',
                    'call TrashGameStateManager.DisableCanvas "CoinsBox"',
                    # Half way through the sweep the view faces straight into the room.
                    "call FirstPersonRig.Sweep 4", "wait 2", 'screenshot "room.png"']) + "\n")
            data = os.path.join(work, "data%d" % l)
            subprocess.run([roomy, "--script", script, "--data-dir", data, "--content-dir",
                            os.path.join(ROOT, "content")], check=True, stdout=subprocess.DEVNULL)
            w, h, rows = shrink(*read_png(os.path.join(data, "room.png")), SHRINK)
            write_png(os.path.join(OUT, "room%d.png" % (l + 1)), w, h, rows)
            print("room %d: %d x %d" % (l + 1, w, h))


if __name__ == "__main__":
    main()
