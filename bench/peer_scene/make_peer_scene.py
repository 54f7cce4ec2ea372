#!/usr/bin/env python3
"""Writes the peer comparison scene as a content folder for any N:

    make_peer_scene.py N OUTDIR [--frames 3000] [--boxes 200] [--rays 10]

OUTDIR gets build.json and scenes/PeerScene.json: N objects on a 100-wide grid,
each with a PeerTurner (turns a little every frame), M static unit boxes at
seeded random places in a 100 x 100 area (y in [-2, 2]), and one PeerRayCaster
that casts K random downward rays per physics step and reports after F frames.
It is the same work as the Godot scene in shared/peers/godot."""
import argparse
import json
import os
import random


def scene(n, boxes, rays, frames):
    rng = random.Random(12345)
    objects = []
    for i in range(n):
        objects.append({"name": f"Turner {i}", "position": [i % 100, 0, i // 100],
                        "components": [{"type": "PeerTurner"}]})
    for j in range(boxes):
        objects.append({"name": f"Box {j}",
                        "position": [round(rng.uniform(0, 100), 4), round(rng.uniform(-2, 2), 4),
                                     round(rng.uniform(0, 100), 4)],
                        "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})
    objects.append({"name": "Rays", "components": [{"type": "PeerRayCaster", "raysPerStep": rays,
                                                    "frames": frames, "turners": n}]})
    return {"objects": objects}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("n", type=int)
    p.add_argument("outdir")
    p.add_argument("--frames", type=int, default=3000)
    p.add_argument("--boxes", type=int, default=200)
    p.add_argument("--rays", type=int, default=10)
    a = p.parse_args()
    os.makedirs(os.path.join(a.outdir, "scenes"), exist_ok=True)
    with open(os.path.join(a.outdir, "build.json"), "w") as f:
        json.dump({"scenes": ["PeerScene"]}, f)
    with open(os.path.join(a.outdir, "scenes", "PeerScene.json"), "w") as f:
        json.dump(scene(a.n, a.boxes, a.rays, a.frames), f, separators=(",", ":"))


if __name__ == "__main__":
    main()
