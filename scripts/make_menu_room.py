#!/usr/bin/env python3
"""Writes the main menu's backdrop: content/prefabs/MenuRoom.json, the finished
living room of make_rooms.py (its shell, light and every spot's first piece) and
content/timelines/MenuRoom.json, the menu camera's slow glide through it.

Run after make_rooms.py whenever the living room changes:
    python3 scripts/make_menu_room.py
"""
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_rooms  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOM = make_rooms.ROOMS[0]  # the living room, the first one a player finishes
# Seconds of one round of the glide: across the room and back. The director plays it
# again at its end, and it ends where and as it began, so the camera never stops or jumps.
GLIDE = 120.0
KEY_STEP = 1.0  # seconds between keys; the keys are blended straight, so they stay close


def without_ids(o):
    """The menu has objects of its own: the room's ids must not meet them."""
    o = copy.deepcopy(o)

    def strip(node):
        node.pop("id", None)
        for child in node.get("children", []):
            strip(child)
    strip(o)
    return o


def finished_decor(room):
    pieces = []
    for spec in room["spots"]:
        label, _kind, pos, yaw, colors = spec[:5]
        piece = {"name": label, "position": list(pos), "rotation": [0, yaw, 0],
                 "children": make_rooms.build_variation(spec, room, 0, colors[0])}
        if label in room.get("scales", {}):
            piece["scale"] = list(room["scales"][label])
        pieces.append(piece)
    return pieces


def prefab(room):
    sun = room["sun"]
    return {"name": "MenuRoom", "children": [
        make_rooms.sun_light(sun["rotation"], sun["color"], sun["intensity"], sun["ambient"]),
        without_ids(make_rooms.shell(room)),
        {"name": "Decor", "children": finished_decor(room)},
    ]}


def along(points, s):
    """The smooth curve through three points at s = 0, 0.5 and 1."""
    a, b, c = (2 * (s - 0.5) * (s - 1), -4 * s * (s - 1), 2 * s * (s - 0.5))
    return [round(a * p + b * q + c * r, 4) + 0.0 for p, q, r in zip(*points)]


def timeline(room):
    # From the middle view out to the window side, back across to the door side and home
    # again, slowly: a sine sweep, so the camera eases into each turn and the round's end
    # meets its start with the same place and pace.
    start, middle, end = room["shot"]
    keys = []
    for i in range(int(round(GLIDE / KEY_STEP)) + 1):
        t = i * KEY_STEP
        s = 0.5 + 0.5 * math.sin(2 * math.pi * t / GLIDE)
        keys.append({"time": t, "position": along([p[0] for p in (start, middle, end)], s),
                     "rotation": along([p[1] for p in (start, middle, end)], s)})
    return {"duration": GLIDE, "tracks": [{"kind": "transform", "target": "MenuCamera", "keys": keys}]}


def main():
    with open(os.path.join(ROOT, "content", "prefabs", "MenuRoom.json"), "w") as f:
        json.dump(prefab(ROOM), f, indent=1)
        f.write("\n")
    with open(os.path.join(ROOT, "content", "timelines", "MenuRoom.json"), "w") as f:
        json.dump(timeline(ROOM), f, indent=1)
        f.write("\n")
    print("wrote the menu's room")


if __name__ == "__main__":
    main()
