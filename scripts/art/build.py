"""Builds the decor models into content/models as glTF binaries.

    blender -b --factory-startup -P scripts/art/build.py -- [--out DIR] [--preview DIR] [NAME ...]

NAME picks models by file name (without .glb); none builds all. --preview also renders each
model's variations side by side into DIR/NAME.png, to look at without the game. The same
scripts always write the same bytes: every model starts from an empty file, names are fixed,
and artlib/gltf.py writes the file from the pieces' own numbers.
"""
import os
import sys

import bpy

ART = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(ART))
sys.path.insert(0, ART)

from artlib import gltf, materials, preview  # noqa: E402
import catalog  # noqa: E402


def build(model, out_dir, preview_dir=None):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    materials.reset()
    problems = []
    nodes, objects = model.build(problems)
    if problems:
        raise SystemExit("\n".join(problems))
    path = os.path.join(out_dir, model.name + ".glb")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    used = sorted({p.material.texture for _, prims in nodes for p in prims if p.material.texture})
    gltf.write_glb(path, nodes, {name: materials.jpeg_bytes(name) for name in used})
    if preview_dir:
        preview.render(objects, os.path.join(preview_dir, model.name.replace("/", "_") + ".png"))
    return path


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out_dir, preview_dir, names = os.path.join(ROOT, "content", "models"), None, []
    i = 0
    while i < len(argv):
        if argv[i] == "--out":
            out_dir = os.path.abspath(argv[i + 1])
            i += 2
        elif argv[i] == "--preview":
            preview_dir = os.path.abspath(argv[i + 1])
            i += 2
        else:
            names.append(argv[i])
            i += 1
    models = catalog.models()
    unknown = set(names) - {m.name for m in models}
    if unknown:
        raise SystemExit("unknown models: " + ", ".join(sorted(unknown)))
    for model in models:
        if not names or model.name in names:
            print("model", os.path.relpath(build(model, out_dir, preview_dir), ROOT))


if __name__ == "__main__":
    main()
