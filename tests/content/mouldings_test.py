"""The skirting and cornice runs the room generators lay out (scripts/make_rooms.py): every
mitred end meets the mitred end of another run, so corners close without a gap or an
overlap, and the ends left square stop at an opening. Plain Python, without Blender: the
ends are worked out from the runs' placement and the same rule the model build cuts by."""
import math
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))

import make_rooms  # noqa: E402
import make_tutorial  # noqa: E402

DEPTHS = (0.0, 0.02)  # the profile's back on the wall, and its face


def end_points(run, sign):
    """The world (x, z) of a run's end (sign -1: its local -x end) at each depth."""
    (px, _, pz), (_, yaw, _) = make_rooms.moulding_place(run, 0.0)
    half = run["args"]["length"] / 2
    cut = run["args"]["mitre"][0 if sign < 0 else 1]
    draw = {True: 1.0, "out": -1.0}.get(cut, 0.0) if isinstance(cut, (bool, str)) else cut
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    out = []
    for d in DEPTHS:
        x = sign * (half - draw * d)
        out.append((round(px + x * c + d * s, 4), round(pz - x * s + d * c, 4)))
    return tuple(out)


def corner_faults(runs):
    """What is wrong with the corners of a room's runs: a mitred end that meets no other
    run's end, or more than one, or one mitred the other way."""
    faults = []
    for kind in ("skirting", "cornice"):
        found = [(r["name"], sign, mitre, end_points(r, sign)) for r in runs if r["kind"] == kind
                 for sign, mitre in zip((-1, 1), r["args"]["mitre"])]
        for name, sign, mitre, points in found:
            if not mitre:
                continue
            partners = [(n, m) for n, s, m, p in found if p == points and (n, s) != (name, sign)]
            if len(partners) != 1 or partners[0][1] != mitre:
                faults.append("%s end %d meets %s" % (name, sign, partners))
    return faults


ROOMS = make_rooms.ROOMS + [make_rooms.STUDIO, make_tutorial.ROOM]


class MouldingCorners(unittest.TestCase):
    def test_every_mitred_end_meets_one_other(self):
        for room in ROOMS:
            with self.subTest(room=room["title"]):
                self.assertEqual(corner_faults(make_rooms.mouldings(room)), [])

    def test_a_misplaced_run_leaves_its_corners_open(self):
        # The left wall's run centred as if measured from the front: both its ends miss.
        runs = make_rooms.mouldings(make_rooms.ROOMS[0])
        runs = [dict(r, along=-r["along"]) if r["name"] == "Skirting Left" else r for r in runs]
        self.assertEqual(sorted(corner_faults(runs)), ["Skirting Back end -1 meets []", "Skirting Left end 1 meets []"])

    def test_square_ends_stop_at_an_opening(self):
        # The open front edge of the room, the sides of the bay, the attic's ridge.
        for room in ROOMS:
            openings = set()
            if "bay" in room:
                c, w, _ = room["bay"]
                openings |= {round(c - w / 2, 6), round(c + w / 2, 6)}
            if "attic" in room:
                openings.add(round(room["attic"][1], 6))
            for run in make_rooms.mouldings(room):
                for sign, mitre in zip((-1, 1), run["args"]["mitre"]):
                    if mitre:
                        continue
                    x, z = end_points(run, sign)[0]
                    with self.subTest(room=room["title"], run=run["name"], end=sign):
                        self.assertTrue(z == make_rooms.FRONT or x in openings,
                                        "%s ends square at (%g, %g), in the middle of a wall" % (run["name"], x, z))


if __name__ == "__main__":
    unittest.main()
