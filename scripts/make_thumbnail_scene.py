#!/usr/bin/env python3
"""Writes content/scenes/Thumbnails.json: a tool scene whose AutoSS runner photographs
every furniture variation of the decor rooms, one job per room.

The furniture is read from the room scenes themselves (content/scenes/Room N.json, the
studio's content/scenes/Gamplay.json and the tutorial room's content/scenes/Tutorial.json):
the GameStateManager's (the studio's LevelManager's)
level lists each decor object's variations in order, so object index i and variation index v
are the game's own. Each variation is copied alone onto a small
studio stage: centred, scaled to a common size, turned a little for a three-quarter view,
with a soft round shadow under it, before a neutral background that the picture keeps
transparent.

The runner's job loop moves on after DealyPerSS per object while a job spends two waits of
half that per object, each rounded up to whole frames. At 1/30 s per shot and 60 frames a
second both come to two frames an object, so the rooms' jobs follow each other without
sharing the runner's file name. Each room's studio also stands apart from the others, so an
object the previous job has not hidden yet is never in the next job's view.

Run it after the rooms change, then scripts/make_thumbnails.sh to take the pictures.
"""
import json
import math
import re
import struct
import sys
from functools import lru_cache
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
SCENES = CONTENT / "scenes"

# The variation buttons are 150 x 150 in the room canvases.
THUMB_SIZE = 150
DELAY_PER_SHOT = 1 / 30  # two frames at the headless 60 frames a second
STUDIO_SPACING = 50.0  # between the rooms' studios, along x
FIT_RADIUS = 0.5  # every variation fits in a sphere of this radius
CAMERA_FOV = 30.0
CAMERA_PITCH = -22.0
STAGE_YAW = -28.0  # shows the front and one side
BACKGROUND = [0.62, 0.62, 0.64, 0.0]  # neutral grey; alpha 0, so edges blend into any button
VISUAL_COMPONENTS = {"MeshFilter", "MeshRenderer", "SpriteRenderer"}

# Local bounds of the built-in meshes (min corner, max corner).
MESH_BOUNDS = {
    "cube": ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),
    "sphere": ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),
    "cylinder": ((-0.5, -1.0, -0.5), (0.5, 1.0, 0.5)),
    "plane": ((-5.0, 0.0, -5.0), (5.0, 0.0, 5.0)),
    "quad": ((-0.5, -0.5, 0.0), (0.5, 0.5, 0.0)),
}


# --- 4 x 4 matrices as lists of rows ------------------------------------------

IDENTITY = [[1 if r == c else 0 for c in range(4)] for r in range(4)]

def mat_mul(a, b):
    return [[sum(a[r][k] * b[k][c] for k in range(4)) for c in range(4)] for r in range(4)]


def rotation(deg):
    """The engine's Euler order: yaw (y), then pitch (x), then roll (z)."""
    x, y, z = (math.radians(d) for d in deg)
    ry = [[math.cos(y), 0, math.sin(y), 0], [0, 1, 0, 0], [-math.sin(y), 0, math.cos(y), 0], [0, 0, 0, 1]]
    rx = [[1, 0, 0, 0], [0, math.cos(x), -math.sin(x), 0], [0, math.sin(x), math.cos(x), 0], [0, 0, 0, 1]]
    rz = [[math.cos(z), -math.sin(z), 0, 0], [math.sin(z), math.cos(z), 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]
    return mat_mul(mat_mul(ry, rx), rz)


def local_matrix(obj, with_placement=True):
    pos = obj.get("position", [0, 0, 0]) if with_placement else [0, 0, 0]
    rot = obj.get("rotation", [0, 0, 0]) if with_placement else [0, 0, 0]
    sx, sy, sz = obj.get("scale", [1, 1, 1])
    if len(rot) == 4:  # a quaternion [x, y, z, w], as glTF writes one
        return gltf_node_matrix({"translation": pos, "rotation": rot, "scale": [sx, sy, sz]})
    t = [[1, 0, 0, pos[0]], [0, 1, 0, pos[1]], [0, 0, 1, pos[2]], [0, 0, 0, 1]]
    s = [[sx, 0, 0, 0], [0, sy, 0, 0], [0, 0, sz, 0], [0, 0, 0, 1]]
    return mat_mul(mat_mul(t, rotation(rot)), s)


def apply(m, p):
    return [sum(m[r][c] * (p[c] if c < 3 else 1.0) for c in range(4)) for r in range(3)]


def box_corners(lo, hi):
    return [[(lo, hi)[(corner >> axis) & 1][axis] for axis in range(3)] for corner in range(8)]


# --- mesh files: every point a piece may draw, as boxes in the mesh's own space ----

@lru_cache(maxsize=None)
def obj_boxes(path):
    points = [[float(w) for w in line.split()[1:4]] for line in (CONTENT / path).read_text().splitlines()
              if line.startswith("v ")]
    if not points:
        return ()
    return ((tuple(min(p[a] for p in points) for a in range(3)), tuple(max(p[a] for p in points) for a in range(3))),)


def gltf_node_matrix(node):
    if "matrix" in node:
        m = node["matrix"]  # column-major
        return [[m[c * 4 + r] for c in range(4)] for r in range(4)]
    tx, ty, tz = node.get("translation", [0, 0, 0])
    x, y, z, w = node.get("rotation", [0, 0, 0, 1])
    sx, sy, sz = node.get("scale", [1, 1, 1])
    r = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
         [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
         [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
    return [[r[0][0] * sx, r[0][1] * sy, r[0][2] * sz, tx], [r[1][0] * sx, r[1][1] * sy, r[1][2] * sz, ty],
            [r[2][0] * sx, r[2][1] * sy, r[2][2] * sz, tz], [0, 0, 0, 1]]


@lru_cache(maxsize=None)
def glb_boxes(name):
    """The boxes of a model's primitives (their POSITION accessors' min and max) placed as the
    engine places them: the whole scene, or one node ("file.glb#Node") in its own coordinates."""
    path, _, node_name = name.partition("#")
    data = (CONTENT / path).read_bytes()
    length, kind = struct.unpack_from("<I4s", data, 12)
    if data[:4] != b"glTF" or kind != b"JSON":
        raise ValueError(f"{path}: not a glTF binary")
    gltf = json.loads(data[20:20 + length])
    nodes = gltf.get("nodes", [])
    boxes = []

    def walk(index, parent, placed=True):
        node = nodes[index]
        m = mat_mul(parent, gltf_node_matrix(node)) if placed else parent
        for primitive in gltf["meshes"][node["mesh"]]["primitives"] if "mesh" in node else []:
            accessor = gltf["accessors"][primitive["attributes"]["POSITION"]]
            corners = [apply(m, c) for c in box_corners(accessor["min"], accessor["max"])]
            boxes.append((tuple(min(c[a] for c in corners) for a in range(3)),
                          tuple(max(c[a] for c in corners) for a in range(3))))
        for child in node.get("children", []):
            walk(child, m)

    if node_name:
        walk(next(i for i, n in enumerate(nodes) if n.get("name") == node_name), IDENTITY, placed=False)
    else:
        scenes = gltf.get("scenes", [])
        roots = scenes[gltf.get("scene", 0)]["nodes"] if scenes else range(len(nodes))
        for root in roots:
            walk(root, IDENTITY)
    return tuple(boxes)


def mesh_boxes(mesh):
    if mesh in MESH_BOUNDS:
        return (MESH_BOUNDS[mesh],)
    if mesh.partition("#")[0].lower().endswith(".glb"):
        return glb_boxes(mesh)
    if mesh.lower().endswith(".obj"):
        return obj_boxes(mesh)
    print(f"no bounds for mesh {mesh!r}", file=sys.stderr)
    return ()


def bounds(obj, parent, lo, hi, root=False):
    """Grows lo/hi by the meshes under obj; the variation's own place in its room is left out."""
    m = mat_mul(parent, local_matrix(obj, with_placement=not root))
    for comp in obj.get("components", []):
        if comp.get("type") != "MeshFilter":
            continue
        for box in mesh_boxes(comp.get("mesh") or ""):
            for p in box_corners(*box):
                w = apply(m, p)
                for axis in range(3):
                    lo[axis] = min(lo[axis], w[axis])
                    hi[axis] = max(hi[axis], w[axis])
    for child in obj.get("children", []):
        if child.get("active", True):
            bounds(child, m, lo, hi)


# --- reading the rooms ----------------------------------------------------------

def index_ids(objects, out):
    for obj in objects:
        if "id" in obj:
            out[obj["id"]] = obj
        index_ids(obj.get("children", []), out)
    return out


def find_level(objects):
    for obj in objects:
        for comp in obj.get("components", []):
            if comp.get("type") in ("GameStateManager", "LevelManager") and "level" in comp:
                return comp["level"]
        found = find_level(obj.get("children", []))
        if found:
            return found
    return None


def room_variations(path):
    """[(object index, variation index, variation object)] of one room scene."""
    scene = json.loads(path.read_text())
    ids = index_ids(scene.get("objects", []), {})
    level = find_level(scene.get("objects", []))
    out = []
    for i, entry in enumerate((level or {}).get("objects", [])):
        for v, ref in enumerate(entry.get("VariationPrefabs", [])):
            if ref in ids:
                out.append((i, v, ids[ref]))
            else:
                print(f"{path.name}: object {i} variation {v}: no object {ref!r}", file=sys.stderr)
    return out


def visual_copy(obj):
    """The object's subtree with only what draws: no ids, no colliders, no game components."""
    out = {"name": obj.get("name", "Part")}
    for key in ("active", "position", "rotation", "scale", "layer"):
        if key in obj:
            out[key] = obj[key]
    comps = [c for c in obj.get("components", []) if c.get("type") in VISUAL_COMPONENTS]
    if comps:
        out["components"] = comps
    children = [visual_copy(c) for c in obj.get("children", [])]
    if children:
        out["children"] = children
    return out


# --- the studio -------------------------------------------------------------------

def stage(room, i, v, variation, origin):
    """room: the room's number, or "studio" or "tutorial"."""
    lo, hi = [math.inf] * 3, [-math.inf] * 3
    bounds(variation, IDENTITY, lo, hi, root=True)
    if lo[0] == math.inf:
        lo, hi = [-0.5] * 3, [0.5] * 3
    centre = [(a + b) / 2 for a, b in zip(lo, hi)]
    radius = max(0.05, 0.5 * math.dist(lo, hi))
    fit = FIT_RADIUS / radius
    model = visual_copy(variation)
    model.pop("rotation", None)
    model["position"] = [-c for c in centre]
    model["active"] = True
    floor = (lo[1] - centre[1]) * fit  # where the model's lowest point sits
    footprint = max(hi[0] - lo[0], hi[2] - lo[2]) * fit
    shadow = {
        "name": "Shadow",
        "position": [0, round(floor + 0.002, 4), 0],
        "rotation": [-90, 0, 0],
        "scale": [round(footprint * 1.15, 4), round(footprint * 0.8, 4), 1],
        "components": [{"type": "SpriteRenderer", "sprite": "sprites/round.png", "color": [0.1, 0.1, 0.14, 0.28]}],
    }
    fitted = {"name": "Fit", "scale": [round(fit, 5)] * 3, "children": [model]}
    # Pictures and posters hang on a wall: no floor under them.
    hangs = variation.get("position", [0, 0, 0])[1] > 0.3
    return {
        "id": f"stage_{room}_{i}_{v}",
        "name": f"{room_title(room)} Object {i} Variation {v}",
        "active": False,
        "position": origin,
        "rotation": [0, STAGE_YAW, 0],
        "children": [fitted] if hangs else [shadow, fitted],
    }


def studio_camera(room, origin):
    distance = FIT_RADIUS / math.sin(math.radians(CAMERA_FOV / 2)) * 1.08
    pitch = math.radians(CAMERA_PITCH)
    position = [origin[0], origin[1] - math.sin(pitch) * distance, origin[2] + math.cos(pitch) * distance]
    return {
        "id": f"camera_{room}",
        "name": f"Studio Camera {SCENE_OF.get(room, room)}",
        "position": [round(p, 4) for p in position],
        "rotation": [CAMERA_PITCH, 0, 0],
        "components": [{"type": "Camera", "fieldOfView": CAMERA_FOV, "nearClipPlane": 0.05, "farClipPlane": 20,
                        "backgroundColor": BACKGROUND}],
    }


# The two rooms without a number: their scene and the prefix of their pictures' names.
SCENE_OF = {"studio": "Gamplay", "tutorial": "Tutorial"}


def room_title(room):
    return room.capitalize() if room in SCENE_OF else f"Room {room}"


def room_number(path):
    m = re.fullmatch(r"Room (\d+)\.json", path.name)
    return int(m.group(1)) if m else None


def main():
    rooms = sorted((n, p) for p in SCENES.glob("Room *.json") if (n := room_number(p)) is not None)
    # The studio's and the tutorial room's stages stand after the rooms'.
    rooms += [(room, SCENES / f"{scene}.json") for room, scene in SCENE_OF.items()]
    objects = [{
        "name": "Studio Light",
        "rotation": [-40, -35, 0],
        "components": [{"type": "Light", "color": [1, 0.98, 0.95, 1], "intensity": 0.55,
                        "ambientColor": [0.62, 0.62, 0.66, 1]}],
    }]
    jobs = []
    for place, (room, path) in enumerate(rooms, start=1):
        origin = [place * STUDIO_SPACING, 0, 0]
        stages = [stage(room, i, v, var, origin) for i, v, var in room_variations(path)]
        objects.append(studio_camera(room, origin))
        objects.append({"name": f"Studio {SCENE_OF.get(room, room)}", "children": stages})
        jobs.append({
            "scale": 1, "resWidth": THUMB_SIZE, "resHeight": THUMB_SIZE, "isTransparent": True,
            "myCamera": f"camera_{room}",
            "fileName": f"{{0}}/{room}" if room in SCENE_OF else f"{{0}}/room{room}",
            "_objects": [s["id"] for s in stages],
        })
    objects.append({"name": "Thumbnails", "components": [{"type": "AutoSS", "DealyPerSS": DELAY_PER_SHOT, "jobList": jobs}]})
    out = SCENES / "Thumbnails.json"
    out.write_text(json.dumps({"objects": objects}, indent=1) + "\n")
    print(f"{out.relative_to(ROOT)}: {sum(len(j['_objects']) for j in jobs)} variations in {len(jobs)} rooms")


if __name__ == "__main__":
    main()
