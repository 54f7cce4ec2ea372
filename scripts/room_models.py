"""What the room generators need to know of the models in content/models (built by
scripts/art/build.py): the root nodes of a .glb and the box each one fills, read from the
file's position bounds, so placement checks and thumbnails can size a piece without
Blender."""
import json
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

_cache = {}


def read_glb_json(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2 or length != len(data):
        raise ValueError("%s: not a glTF 2.0 binary" % path)
    size, kind = struct.unpack_from("<I4s", data, 12)
    if kind != b"JSON":
        raise ValueError("%s: the first chunk is not JSON" % path)
    return json.loads(data[20:20 + size])


def _node_bounds(doc, index, lo, hi):
    node = doc["nodes"][index]
    # The generators' nodes carry their shape in their vertices, never in a transform.
    if any(k in node for k in ("matrix", "rotation", "scale", "translation")):
        raise ValueError("node %s is transformed" % node.get("name"))
    if "mesh" in node:
        for prim in doc["meshes"][node["mesh"]]["primitives"]:
            acc = doc["accessors"][prim["attributes"]["POSITION"]]
            for k in range(3):
                lo[k] = min(lo[k], acc["min"][k])
                hi[k] = max(hi[k], acc["max"][k])
    for child in node.get("children", []):
        _node_bounds(doc, child, lo, hi)


def model_nodes(rel_path):
    """{root node name: ((min x, y, z), (max x, y, z))} of content/REL_PATH."""
    if rel_path not in _cache:
        doc = read_glb_json(os.path.join(CONTENT, rel_path))
        roots = doc["scenes"][doc.get("scene", 0)]["nodes"]
        out = {}
        for index in roots:
            lo, hi = [float("inf")] * 3, [float("-inf")] * 3
            _node_bounds(doc, index, lo, hi)
            out[doc["nodes"][index]["name"]] = (tuple(lo), tuple(hi))
        _cache[rel_path] = out
    return _cache[rel_path]


def bounds(mesh):
    """The box of a mesh field's model ("models/room4/sink.glb#Pedestal"), or None when it
    names no model."""
    if ".glb" not in mesh:
        return None
    path, _, node = mesh.partition("#")
    nodes = model_nodes(path)
    if not node:
        los, his = zip(*nodes.values())
        return tuple(map(min, zip(*los))), tuple(map(max, zip(*his)))
    if node not in nodes:
        raise KeyError("%s has no node %r (it has %s)" % (path, node, ", ".join(sorted(nodes))))
    return nodes[node]
