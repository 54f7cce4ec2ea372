"""A small glTF 2.0 binary writer for the pieces, in the game's axes (y up, front +z).

Blender's own exporter is not used: it takes normals from Blender, which sums them on
several threads, so two builds differ in the last bit and then in vertex order. Here every
number comes from the piece's own data, walked in a fixed order, so the same scripts always
write the same bytes.
"""
import json
import math
import struct


class Primitive:
    """One material's triangles: positions, normals, uvs, colours per vertex, indices."""

    def __init__(self, material):
        self.material = material
        self.positions, self.normals, self.uvs, self.colors, self.indices = [], [], [], [], []
        self._index = {}

    def vertex(self, pos, normal, uv, color):
        # Rounded so that equal corners merge and the file holds no noise below a micrometre.
        key = (tuple(round(c, 6) for c in pos), tuple(round(c, 5) for c in normal),
               tuple(round(c, 5) for c in uv), round(color, 3))
        i = self._index.get(key)
        if i is None:
            i = len(self.positions)
            self._index[key] = i
            self.positions.append(key[0])
            self.normals.append(key[1])
            self.uvs.append(key[2])
            self.colors.append(key[3])
        self.indices.append(i)


class Material:
    def __init__(self, name, color, roughness, metallic, texture=None, blend=False, unlit=False):
        self.name, self.color, self.roughness, self.metallic = name, color, roughness, metallic
        self.texture, self.blend, self.unlit = texture, blend, unlit


def _pad(data, fill=b"\x00"):
    return data + fill * ((4 - len(data) % 4) % 4)


def write_glb(path, nodes, images):
    """nodes: [(name, [Primitive])]; images: {name: JPEG bytes} used by the materials."""
    buffer = bytearray()
    views, accessors = [], []

    def add_view(data, target=None):
        while len(buffer) % 4:
            buffer.append(0)
        view = {"buffer": 0, "byteOffset": len(buffer), "byteLength": len(data)}
        if target:
            view["target"] = target
        buffer.extend(data)
        views.append(view)
        return len(views) - 1

    def add_accessor(values, kind, component, target, bounds=False):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[kind]
        fmt = {5126: "f", 5125: "I", 5123: "H", 5121: "B"}[component]
        flat = [v for item in values for v in item] if width > 1 else list(values)
        view = add_view(struct.pack("<%d%s" % (len(flat), fmt), *flat), target)
        acc = {"bufferView": view, "componentType": component, "count": len(values), "type": kind}
        if component == 5121:
            acc["normalized"] = True
        if bounds:
            acc["min"] = [min(v[k] for v in values) for k in range(width)]
            acc["max"] = [max(v[k] for v in values) for k in range(width)]
        accessors.append(acc)
        return len(accessors) - 1

    materials, material_index, textures, image_index = [], {}, [], {}

    def material_of(mat):
        if mat.name in material_index:
            return material_index[mat.name]
        pbr = {"baseColorFactor": [round(c, 6) for c in mat.color], "metallicFactor": mat.metallic,
               "roughnessFactor": mat.roughness}
        if mat.texture:
            if mat.texture not in image_index:
                view = add_view(images[mat.texture])
                image_index[mat.texture] = len(image_index)
                textures.append({"sampler": 0, "source": image_index[mat.texture]})
                image_views.append({"name": mat.texture, "mimeType": "image/jpeg", "bufferView": view})
            pbr["baseColorTexture"] = {"index": image_index[mat.texture]}
        out = {"name": mat.name, "pbrMetallicRoughness": pbr}
        if mat.blend:
            out["alphaMode"] = "BLEND"
        if mat.unlit:
            out["extensions"] = {"KHR_materials_unlit": {}}
        materials.append(out)
        material_index[mat.name] = len(materials) - 1
        return material_index[mat.name]

    image_views = []
    gl_nodes, meshes = [], []
    for name, prims in nodes:
        gl_prims = []
        for prim in prims:
            if not prim.indices:
                continue
            count = len(prim.positions)
            attrs = {
                "POSITION": add_accessor(prim.positions, "VEC3", 5126, 34962, bounds=True),
                "NORMAL": add_accessor(prim.normals, "VEC3", 5126, 34962),
                "TEXCOORD_0": add_accessor(prim.uvs, "VEC2", 5126, 34962),
                "COLOR_0": add_accessor([(int(round(c * 255)),) * 3 + (255,) for c in prim.colors], "VEC4", 5121,
                                        34962),
            }
            component = 5123 if count < 65536 else 5125
            indices = add_accessor(prim.indices, "SCALAR", component, 34963)
            gl_prims.append({"attributes": attrs, "indices": indices, "material": material_of(prim.material)})
        meshes.append({"name": name, "primitives": gl_prims})
        gl_nodes.append({"name": name, "mesh": len(meshes) - 1})
    doc = {"asset": {"version": "2.0", "generator": "Roomy scripts/art", "copyright": "Roomy"},
           "scene": 0, "scenes": [{"nodes": list(range(len(gl_nodes)))}], "nodes": gl_nodes, "meshes": meshes,
           "materials": materials, "accessors": accessors, "bufferViews": views,
           "buffers": [{"byteLength": len(buffer)}]}
    if any(m.get("extensions") for m in materials):
        doc["extensionsUsed"] = ["KHR_materials_unlit"]
    if textures:
        doc["textures"] = textures
        doc["images"] = image_views
        # Repeat in both directions, trilinear: the textures tile over whole pieces.
        doc["samplers"] = [{"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497}]
    text = _pad(json.dumps(doc, separators=(",", ":"), sort_keys=True).encode(), b" ")
    binary = _pad(bytes(buffer))
    total = 12 + 8 + len(text) + 8 + len(binary)
    with open(path, "wb") as f:
        f.write(struct.pack("<4sII", b"glTF", 2, total))
        f.write(struct.pack("<I4s", len(text), b"JSON") + text)
        f.write(struct.pack("<I4s", len(binary), b"BIN\x00") + binary)


def corner_normals(points, faces, angle=40.0):
    """Per face corner: the area-weighted mean of the normals of the faces round its vertex
    that turn less than `angle` from this face, so curved parts shade smoothly and creases
    stay sharp. points: [(x, y, z)]; faces: [(i, j, k)]."""
    limit = math.cos(math.radians(angle))
    face_n, around = [], {}
    for f, (a, b, c) in enumerate(faces):
        pa, pb, pc = points[a], points[b], points[c]
        u = [pb[k] - pa[k] for k in range(3)]
        v = [pc[k] - pa[k] for k in range(3)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        face_n.append(n)
        for i in (a, b, c):
            around.setdefault(i, []).append(f)
    unit = []
    for n in face_n:
        length = math.sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2])
        unit.append((n[0] / length, n[1] / length, n[2] / length) if length > 0 else (0.0, 1.0, 0.0))
    out = []
    for f, tri in enumerate(faces):
        mine = unit[f]
        corners = []
        for i in tri:
            s = [0.0, 0.0, 0.0]
            # Summed in a fixed order, so the same faces give the same bits.
            for g in sorted(around[i], key=lambda g: face_n[g]):
                ug = unit[g]
                if ug[0] * mine[0] + ug[1] * mine[1] + ug[2] * mine[2] >= limit:
                    for k in range(3):
                        s[k] += face_n[g][k]
            length = math.sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2])
            corners.append(tuple(c / length for c in s) if length > 0 else mine)
        out.append(corners)
    return out
