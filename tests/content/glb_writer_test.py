"""The model build's glTF writer (scripts/art/artlib/gltf.py) and the generators' reader of
model bounds (scripts/room_models.py), without Blender: both are plain Python."""
import math
import os
import struct
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.path.insert(0, os.path.join(ROOT, "scripts", "art"))

import room_models  # noqa: E402
from artlib import gltf  # noqa: E402

UP = (0.0, 1.0, 0.0)


def cube_faces():
    """A unit cube's corners and outward-wound triangles."""
    points = [(x, y, z) for x in (0.0, 1.0) for y in (0.0, 1.0) for z in (0.0, 1.0)]
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    faces = []
    for a, b, c, d in quads:
        faces += [(a, b, c), (a, c, d)]
    return points, faces


def write(nodes, images=None):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "m.glb")
        gltf.write_glb(path, nodes, images or {})
        with open(path, "rb") as f:
            data = f.read()
        return data, room_models.read_glb_json(path)


def square(material, y=0.0, size=1.0):
    prim = gltf.Primitive(material)
    corners = [(0, y, 0), (size, y, 0), (size, y, size), (0, y, size)]
    for tri in ((0, 2, 1), (0, 3, 2)):
        for i in tri:
            prim.vertex(corners[i], UP, (corners[i][0], corners[i][2]), 1.0)
    return prim


class GlbWriterTest(unittest.TestCase):
    def test_chunks_are_aligned_and_the_length_is_the_files(self):
        wood = gltf.Material("wood", (0.5, 0.3, 0.1, 1.0), 0.5, 0.0, texture="wood")
        data, _ = write([("Top", [square(wood)])], {"wood": b"\xff\xd8\xff\xd9jpg"})
        magic, version, length = struct.unpack_from("<4sII", data, 0)
        self.assertEqual((magic, version, length), (b"glTF", 2, len(data)))
        json_len, kind = struct.unpack_from("<I4s", data, 12)
        self.assertEqual(kind, b"JSON")
        bin_len, bin_kind = struct.unpack_from("<I4s", data, 20 + json_len)
        self.assertEqual(bin_kind, b"BIN\x00")
        self.assertEqual((json_len % 4, bin_len % 4), (0, 0))
        self.assertEqual(20 + json_len + 8 + bin_len, len(data))

    def test_shared_corners_are_written_once(self):
        plain = gltf.Material("plain", (1, 1, 1, 1), 0.5, 0.0)
        _, doc = write([("Quad", [square(plain)])])
        prim = doc["meshes"][0]["primitives"][0]
        self.assertEqual(doc["accessors"][prim["attributes"]["POSITION"]]["count"], 4)
        self.assertEqual(doc["accessors"][prim["indices"]]["count"], 6)

    def test_bounds_of_each_root_node_and_of_the_whole_model(self):
        plain = gltf.Material("plain", (1, 1, 1, 1), 0.5, 0.0)
        with tempfile.TemporaryDirectory() as tmp:
            content = os.path.join(tmp, "content")
            os.makedirs(os.path.join(content, "models"))
            gltf.write_glb(os.path.join(content, "models", "two.glb"),
                           [("Low", [square(plain, 0.0, 1.0)]), ("High", [square(plain, 2.0, 0.5)])], {})
            saved = room_models.CONTENT
            room_models.CONTENT = content
            room_models._cache.clear()
            try:
                self.assertEqual(room_models.bounds("models/two.glb#High"), ((0, 2, 0), (0.5, 2, 0.5)))
                self.assertEqual(room_models.bounds("models/two.glb"), ((0, 0, 0), (1, 2, 1)))
                with self.assertRaises(KeyError):
                    room_models.bounds("models/two.glb#Missing")
                self.assertIsNone(room_models.bounds("cube"))
            finally:
                room_models.CONTENT = saved
                room_models._cache.clear()

    def test_materials_say_blend_and_unlit_and_share_one_image(self):
        glass = gltf.Material("glass", (0.8, 0.9, 1.0, 0.35), 0.05, 0.0, blend=True)
        glow = gltf.Material("glow", (1, 1, 0.8, 1), 1.0, 0.0, unlit=True)
        a = gltf.Material("wood_a", (0.5, 0.3, 0.1, 1), 0.5, 0.0, texture="wood")
        b = gltf.Material("wood_b", (0.2, 0.1, 0.05, 1), 0.5, 0.0, texture="wood")
        _, doc = write([("P", [square(glass), square(glow, 1.0), square(a, 2.0), square(b, 3.0)])],
                          {"wood": b"\xff\xd8\xff\xd9"})
        by_name = {m["name"]: m for m in doc["materials"]}
        self.assertEqual(by_name["glass"].get("alphaMode"), "BLEND")
        self.assertIn("KHR_materials_unlit", by_name["glow"].get("extensions", {}))
        self.assertIn("KHR_materials_unlit", doc["extensionsUsed"])
        self.assertEqual(len(doc["images"]), 1)
        self.assertEqual(by_name["wood_a"]["pbrMetallicRoughness"]["baseColorTexture"],
                         by_name["wood_b"]["pbrMetallicRoughness"]["baseColorTexture"])

    def test_the_same_input_writes_the_same_bytes(self):
        plain = gltf.Material("plain", (1, 1, 1, 1), 0.5, 0.0)
        first, _ = write([("Quad", [square(plain)])])
        second, _ = write([("Quad", [square(plain)])])
        self.assertEqual(first, second)


class CornerNormalsTest(unittest.TestCase):
    def test_a_cube_keeps_its_edges_sharp(self):
        points, faces = cube_faces()
        normals = gltf.corner_normals(points, faces)
        for tri, corners in zip(faces, normals):
            a, b, c = (points[i] for i in tri)
            u = [b[k] - a[k] for k in range(3)]
            v = [c[k] - a[k] for k in range(3)]
            face = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
            for n in corners:
                self.assertAlmostEqual(sum(n[k] * face[k] for k in range(3)), 1.0)

    def test_a_shallow_fold_shades_smoothly(self):
        # Two triangles meeting along x = 0 at a 10 degree fold: the shared corners get one normal.
        t = math.tan(math.radians(10))
        points = [(0, 0, 0), (0, 0, 1), (-1, -t, 0), (1, -t, 0)]
        faces = [(0, 2, 1), (0, 1, 3)]
        normals = gltf.corner_normals(points, faces)
        left = dict(zip(faces[0], normals[0]))
        right = dict(zip(faces[1], normals[1]))
        for shared in (0, 1):
            for k in range(3):
                self.assertAlmostEqual(left[shared][k], right[shared][k])
        self.assertAlmostEqual(left[0][1], 1.0)


if __name__ == "__main__":
    unittest.main()
