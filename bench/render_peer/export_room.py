#!/usr/bin/env python3
"""Turns a Roomy state dump (the `dump` script command) into the scene description that the
Godot render peer builds at run time: every active object with a mesh, its world place as a
chain of local transforms, its material, the lights and a camera; copies the textures and OBJ
meshes it names.

    export_room.py DUMP.json CONTENT_DIR OUT_DIR [--camera NAME]
"""
import argparse
import json
import os
import shutil


def main():
    p = argparse.ArgumentParser()
    p.add_argument("dump")
    p.add_argument("content")
    p.add_argument("out")
    p.add_argument("--camera", default="Main Camera", help="the object whose place the camera takes")
    a = p.parse_args()
    dump = json.load(open(a.dump))
    files = set()
    camera = None

    def node(o):
        nonlocal camera
        if o["name"] == a.camera:
            camera = o
        if not o.get("activeInHierarchy", False):
            return None
        out = {"name": o["name"], "position": o["position"], "rotation": o["rotation"], "scale": o["scale"]}
        for c in o.get("components", []):
            f = c.get("fields", {})
            if not c.get("enabled", True):
                continue
            if c["type"] == "MeshFilter":
                out["mesh"] = f.get("mesh", "")
            elif c["type"] == "MeshRenderer":
                m = f.get("material", {})
                out["material"] = {"color": m.get("color", [1, 1, 1, 1]), "texture": m.get("texture", ""),
                                   "unlit": m.get("unlit", False)}
                out["castShadows"] = f.get("castShadows", True)
            elif c["type"] == "Light":
                out["light"] = {k: f.get(k) for k in ("lightType", "color", "intensity", "range", "shadows",
                                                       "ambientColor", "exposure")}
            elif c["type"] == "Camera" and "camera" not in out:
                out["camera"] = {"fov": f.get("fieldOfView", 60), "near": f.get("nearClipPlane", 0.1),
                                 "far": f.get("farClipPlane", 500), "background": f.get("backgroundColor")}
        for key in ("mesh",):
            if out.get(key, "").endswith(".obj"):
                files.add(out[key])
        if out.get("material", {}).get("texture"):
            files.add(out["material"]["texture"])
        children = [n for n in (node(ch) for ch in o.get("children", [])) if n]
        if children:
            out["children"] = children
        return out

    roots = []
    for scene in dump["scenes"]:
        roots += [n for n in (node(o) for o in scene["objects"]) if n]
    os.makedirs(a.out, exist_ok=True)
    for f in sorted(files):
        os.makedirs(os.path.join(a.out, os.path.dirname(f)), exist_ok=True)
        shutil.copy(os.path.join(a.content, f), os.path.join(a.out, f))
    view = None
    if camera:
        view = {"position": camera["position"], "rotation": camera["rotation"]}
        for c in camera.get("components", []):
            if c["type"] == "Camera":
                f = c["fields"]
                view.update({"fov": f.get("fieldOfView", 60), "near": f.get("nearClipPlane", 0.1),
                             "far": f.get("farClipPlane", 500), "background": f.get("backgroundColor")})
    json.dump({"objects": roots, "view": view}, open(os.path.join(a.out, "room.json"), "w"))


if __name__ == "__main__":
    main()
