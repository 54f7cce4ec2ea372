#!/usr/bin/env python3
"""Lists the thumbnails whose piece is cut by the picture's edge: an edge pixel that is more
than a shadow's faint fringe (alpha above EDGE_ALPHA). Exit 1 when there is one.
    scripts/thumbnail_edges.py PNG-or-FOLDER...
Reads 8-bit RGBA PNGs, as the screenshot runner writes them, with the standard library only."""
import struct
import sys
import zlib
from pathlib import Path

EDGE_ALPHA = 96  # the studio's shadow is drawn at alpha 0.28 (71); a piece is opaque


def alpha_rows(path):
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise ValueError(f"{path}: not an 8-bit RGBA PNG without interlacing")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride, prev, rows = zlib.decompress(idat), w * 4, bytearray(w * 4), []
    for y in range(h):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line[3::4])
        prev = line
    return rows


def cut_edges(path):
    rows = alpha_rows(path)
    edges = {"top": rows[0], "bottom": rows[-1], "left": bytes(r[0] for r in rows),
             "right": bytes(r[-1] for r in rows)}
    return [side for side, alphas in edges.items() if max(alphas) > EDGE_ALPHA]


def main(args):
    paths = [p for a in map(Path, args) for p in (sorted(a.glob("*.png")) if a.is_dir() else [a])]
    if not paths:
        print("thumbnail_edges: no pictures given", file=sys.stderr)
        return 2
    cut = 0
    for path in paths:
        sides = cut_edges(path)
        if sides:
            print(f"{path}: cut at the {', '.join(sides)}")
            cut += 1
    return 1 if cut else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
