#!/usr/bin/env python3
"""Prints what a .glb holds: nodes, meshes with their primitives' attributes and vertex
counts, materials and images with their sizes. Usage: glb_info.py FILE.glb [--json]"""
import json
import struct
import sys


def read_glb(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2 or length != len(data):
        raise ValueError("%s: not a glTF 2.0 binary" % path)
    offset, doc, binary = 12, None, b""
    while offset < length:
        size, kind = struct.unpack_from("<I4s", data, offset)
        chunk = data[offset + 8:offset + 8 + size]
        if kind == b"JSON":
            doc = json.loads(chunk)
        elif kind == b"BIN\x00":
            binary = chunk
        offset += 8 + size
    return doc, binary


def main():
    doc, binary = read_glb(sys.argv[1])
    if "--json" in sys.argv:
        print(json.dumps(doc, indent=1))
        return
    print("nodes:", [n.get("name") for n in doc.get("nodes", [])])
    for m in doc.get("meshes", []):
        for p in m["primitives"]:
            count = doc["accessors"][p["attributes"]["POSITION"]]["count"]
            print("mesh %s: %s verts, attrs %s, material %s" % (m.get("name"), count, sorted(p["attributes"]),
                                                             p.get("material")))
    for mat in doc.get("materials", []):
        print("material", mat.get("name"), json.dumps(mat.get("pbrMetallicRoughness", {})))
    for img in doc.get("images", []):
        view = doc["bufferViews"][img["bufferView"]]
        print("image", img.get("name"), img.get("mimeType"), view["byteLength"], "bytes")
    print("binary", len(binary), "bytes")


if __name__ == "__main__":
    main()
