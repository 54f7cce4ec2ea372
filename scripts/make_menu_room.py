#!/usr/bin/env python3
"""Writes the main menu's backdrop: content/prefabs/MenuRoom.json, the finished
living room of make_rooms.py (its shell, light and every spot's first piece) and
content/timelines/MenuRoom.json, the menu camera's slow glide through it.

Run after make_rooms.py whenever the living room changes:
    python3 scripts/make_menu_room.py
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_rooms  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOM = make_rooms.ROOMS[0]  # the living room, the first one a player finishes
# Seconds the camera takes over the glide; it then holds on the last view.
GLIDE = 60.0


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


def timeline(room):
    # From the door side across to the window side, slowly: a player reading the menu
    # sees the room turn, never a jump.
    start, middle, end = room["shot"]
    return {"duration": GLIDE, "tracks": [
        {"kind": "transform", "target": "MenuCamera", "keys": [
            {"time": 0.0, "position": list(middle[0]), "rotation": list(middle[1])},
            {"time": GLIDE / 2, "position": list(end[0]), "rotation": list(end[1])},
            {"time": GLIDE, "position": list(start[0]), "rotation": list(start[1])}]}]}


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
