"""Which model files exist and what each holds: one root node per variation or fixture.

The rooms are described once, in scripts/make_rooms.py (the tutorial's in make_tutorial.py):
a room with a "models" folder gets a file per variation of each decor spot
(content/models/FOLDER/SPOT/STYLE.glb, its one node named after the style), one per fixed
piece (FOLDER/fixtures/NAME.glb) and one for its skirting, cornice and clock
(FOLDER/fixtures/trim.glb, a node each); a "one_file" room has all its fixed pieces in
FOLDER/fixtures.glb. The tidy-up rooms (scripts/make_trash_rooms.py) are a file each,
tidy/ROOM.glb, a node per piece.
"""
import os
import sys

from artlib.shapes import Piece
from pieces import bath, bedroom, decor, seating, shell, storage, tables, tidy

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import make_rooms  # noqa: E402
import make_trash_rooms  # noqa: E402
import make_tutorial  # noqa: E402

SPOT_BUILDERS = {"sofa": seating.sofa, "armchair": seating.armchair, "chair": seating.chair, "bench": seating.bench,
                 "table": tables.table, "desk": tables.desk, "counter": tables.counter, "cabinet": storage.cabinet,
                 "bathtub": bath.bathtub, "sink": bath.sink, "plant": decor.plant, "rug": decor.rug,
                 "painting": decor.painting, "lamp": decor.lamp, "bed": bedroom.bed, "crib": bedroom.crib,
                 "toybox": bedroom.toybox}

# Fixed pieces by kind: builder(piece, **args).
FIXTURE_BUILDERS = {"toilet": bath.toilet, "towel_rail": bath.towel_rail, "bath_shelf": bath.bath_shelf,
                    "fridge": storage.fridge, "wall_cupboard": storage.wall_cupboard, "hood": storage.hood,
                    "counter": lambda p, **a: tables.counter(p, a.pop("style", 0), a.pop("main"), a.pop("accent"), **a),
                    "cabinet": lambda p, **a: storage.cabinet(p, a.pop("style", 0), a.pop("main"), a.pop("accent"),
                                                              **a),
                    "chair": lambda p, **a: seating.chair(p, a.get("style", 0), a["main"], a["accent"]),
                    "plant": lambda p, **a: decor.plant(p, a.get("style", 0), a["main"], a["accent"]),
                    "window": shell.window, "door": shell.door, "wall_shelf": shell.wall_shelf,
                    "laundry_basket": shell.laundry_basket,
                    "floor": shell.floor, "tiled_strip": shell.tiled_strip, "television": decor.television,
                    "pendant": shell.pendant, "skirting": shell.skirting, "cornice": shell.cornice,
                    "clock": shell.clock, "papered_wall": shell.papered_wall,
                    "table": lambda p, **a: tables.table(p, a.pop("style", 0), a.pop("main"), a.pop("accent"), **a),
                    "painting": lambda p, **a: decor.painting(p, a.get("style", 0), a["main"], a["accent"]),
                    "lamp": lambda p, **a: decor.lamp(p, a.get("style", 0), a["main"], a["accent"])}


class Model:
    def __init__(self, name, variations):
        self.name = name  # path under content/models, without .glb
        self.variations = variations  # (node name, builder(piece))

    def build(self, problems):
        """([(node name, glTF primitives)], [Blender object]) in variation order; faults a
        player would see are added to `problems`."""
        nodes, objects = [], []
        for node, builder in self.variations:
            piece = Piece(node)
            builder(piece)
            for a, b in piece.shared_planes():
                problems.append("%s#%s: parts %d and %d have faces in one plane" % (self.name, node, a, b))
            prims, ob = piece.build()
            nodes.append((node, prims))
            objects.append(ob)
        return nodes, objects


def _spot_nodes(room, spec):
    """(model path, node, builder) of each variation of a decor spot."""
    label, kind, colors = spec[0], spec[1], spec[4]
    args = dict(room.get("model_args", {}).get(label, {}))
    if kind == "table" and "table_size" in room:
        args.update(zip(("w", "d", "h"), room["table_size"]))
    out = []
    for v, (main, accent) in enumerate(colors):
        style = make_rooms.spot_style(room, label, v)
        node = make_rooms.STYLE_NAMES[kind][style]
        out.append((make_rooms.spot_model(room, label, node), node,
                    lambda p, s=style, m=main, a=accent: SPOT_BUILDERS[kind](p, s, m, a, **args)))
    return out


def _fixture_nodes(room):
    out = []
    for fixture in make_rooms.fixtures(room):
        args = dict(fixture.get("args", {}))
        path = (make_rooms.trim_model(room, fixture["name"]) if fixture["kind"] in make_rooms.TRIM_KINDS
                else make_rooms.fixture_model(room, fixture["name"]))
        out.append((path, fixture["name"], lambda p, k=fixture["kind"], a=args: FIXTURE_BUILDERS[k](p, **dict(a))))
    return out


def _tidy_builder(kind, args):
    args = dict(args)
    if kind in SPOT_BUILDERS:
        style, main, accent = args.pop("style", 0), args.pop("main"), args.pop("accent")
        return lambda p: SPOT_BUILDERS[kind](p, style, main, accent, **args)
    if hasattr(tidy, kind):
        return lambda p: getattr(tidy, kind)(p, **args)
    return lambda p: FIXTURE_BUILDERS[kind](p, **args)


def _tidy_nodes():
    return [(make_trash_rooms.tidy_model(title, name), name, _tidy_builder(kind, args))
            for title, entries in make_trash_rooms.tidy_models().items() for name, kind, args in entries]


def models():
    """A model a file: the nodes whose paths ("models/NAME.glb#Node") name one file, in order."""
    nodes = _tidy_nodes()
    for room in make_rooms.ROOMS + [make_rooms.STUDIO, make_tutorial.ROOM]:
        if "models" not in room:
            continue
        for spec in room["spots"]:
            nodes += _spot_nodes(room, spec)
        nodes += _fixture_nodes(room)
    files = {}
    for path, node, builder in nodes:
        name, _, named = path[len("models/"):].partition("#")
        files.setdefault(name[:-len(".glb")], []).append((named or node, builder))
    return [Model(name, variations) for name, variations in files.items()]
