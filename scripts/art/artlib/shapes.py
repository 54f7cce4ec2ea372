"""Mesh building in the game's axes (x right, y up, z towards the viewer: a piece's front
faces +z), so that sizes read as in the room scripts. `Piece` collects parts, each with a
material, and turns them into one Blender object with one material slot per material.

Every part gets box-projected UVs in metres divided by its material's repeat size, so grain
and weave keep one scale across a piece, and ambient occlusion baked into the vertex colours
(rays against the piece itself and the floor) so pieces sit on the ground.
"""
import math

import bmesh
import bpy
from mathutils import Euler, Matrix, Vector
from mathutils.bvhtree import BVHTree

from . import gltf, materials

# Game axes to Blender's: the glTF exporter turns Blender's z-up back into y-up.
TO_BLENDER = Matrix(((1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))


def _placement(pos, rot):
    m = Matrix.Translation(Vector(pos))
    if rot:
        m = m @ Euler([math.radians(a) for a in rot], "YXZ").to_matrix().to_4x4()
    return m


def _lathe_bm(profile, segments):
    """profile: (radius, y) from bottom to top; closed at a zero radius end or by caps."""
    bm = bmesh.new()
    rings = []
    for r, y in profile:
        ring = []
        for i in range(segments):
            a = 2 * math.pi * i / segments
            ring.append(bm.verts.new((r * math.sin(a), y, r * math.cos(a))))
        rings.append(ring)
    for j in range(len(rings) - 1):
        for i in range(segments):
            k = (i + 1) % segments
            bm.faces.new((rings[j][i], rings[j][k], rings[j + 1][k], rings[j + 1][i]))
    bm.faces.new(list(reversed(rings[0])))
    bm.faces.new(rings[-1])
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    return bm


class Piece:
    def __init__(self, name):
        self.name = name
        self.parts = []  # (bmesh, material kind, colour)
        # Large flat shells (floors, wall tiles) have too few corners to carry occlusion:
        # a dark corner would shade a whole wall.
        self.ao = True

    def _add(self, bm, kind, color, pos=(0, 0, 0), rot=None, scale=None):
        if scale:
            bm.transform(Matrix.Diagonal(Vector(scale)).to_4x4())
        bm.transform(_placement(pos, rot))
        self.parts.append((bm, kind, color))

    def box(self, kind, color, size, pos, bevel=0.012, segments=2, rot=None):
        """A box of `size` centred on `pos`, its edges rounded by `bevel` metres."""
        bm = bmesh.new()
        bmesh.ops.create_cube(bm, size=1.0)
        bm.transform(Matrix.Diagonal(Vector(size)).to_4x4())
        bevel = min(bevel, min(size) * 0.45)
        # Detail that no camera resolves costs vertices only: small rounds get one segment,
        # tiny ones none.
        if bevel <= 0.01:
            segments = 1
        if bevel >= 0.004:
            bmesh.ops.bevel(bm, geom=list(bm.edges), offset=bevel, offset_type="OFFSET", segments=segments,
                            profile=0.5, affect="EDGES", clamp_overlap=True)
        self._add(bm, kind, color, pos, rot)

    def cushion(self, kind, color, size, pos, puff=0.25, rot=None, seam=True):
        """A subdivided cushion: soft rounded edges, faces that bulge by `puff` of the
        thickness, and a welt seam pulled in around its middle."""
        w, h, d = size
        bm = bmesh.new()
        bmesh.ops.create_cube(bm, size=1.0)
        # Holding loops near the edges keep the subdivided shape boxy rather than a blob.
        for axis in range(3):
            for cut in (-0.38, 0.38):
                plane_no = [0, 0, 0]
                plane_no[axis] = 1
                co = [0, 0, 0]
                co[axis] = cut
                geom = list(bm.verts) + list(bm.edges) + list(bm.faces)
                bmesh.ops.bisect_plane(bm, geom=geom, dist=1e-6, plane_co=co, plane_no=plane_no)
        if max(size) > 0.6:  # large cushions need the finer grid to bulge smoothly
            bmesh.ops.subdivide_edges(bm, edges=list(bm.edges), cuts=1, use_grid_fill=True, smooth=1.0)
        for _ in range(1):
            bmesh.ops.smooth_vert(bm, verts=bm.verts, factor=0.5, use_axis_x=True, use_axis_y=True,
                                  use_axis_z=True)
        # The bulge and the welt go across the cushion's thinnest side.
        thin = min(range(3), key=lambda k: size[k])
        a, b = [k for k in range(3) if k != thin]
        for v in bm.verts:
            co = list(v.co)
            middle = (1 - min(1, (2 * abs(co[a])) ** 2)) * (1 - min(1, (2 * abs(co[b])) ** 2))
            co[thin] *= 1 + puff * middle
            if seam and abs(co[thin]) < 0.06:
                co[a] *= 0.97
                co[b] *= 0.97
            v.co = co
        bm.transform(Matrix.Diagonal(Vector((w, h, d))).to_4x4())
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
        self._add(bm, kind, color, pos, rot)

    def lathe(self, kind, color, profile, pos, segments=20, rot=None, scale=None):
        """A turned shape about y: profile (radius, y) from the bottom up, in metres; `scale`
        stretches it before it is placed (an oval tub). Thin ones get fewer sides."""
        if max(r for r, _ in profile) < 0.05 and segments > 4:
            segments = min(segments, 10)
        self._add(_lathe_bm(profile, segments), kind, color, pos, rot, scale)

    def cylinder(self, kind, color, radius, height, pos, segments=20, bevel=0.006, rot=None, scale=None):
        """A cylinder standing on `pos` (its base), with softened rims."""
        b = min(bevel, radius * 0.4, height * 0.4)
        if radius < 0.05:
            segments = min(segments, 10)
        profile = ([(radius, 0), (radius, height)] if b < 0.002 else
                   [(radius - b, 0), (radius, b), (radius, height - b), (radius - b, height)])
        self._add(_lathe_bm(profile, segments), kind, color, pos, rot, scale)

    def sphere(self, kind, color, radius, pos, scale=(1, 1, 1), segments=16, rot=None):
        bm = bmesh.new()
        if radius < 0.05:
            segments = min(segments, 10)
        bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=max(6, segments // 2), radius=radius)
        # Blender's sphere has its poles on z; the game's y is up.
        bm.transform(Matrix.Rotation(math.radians(-90), 4, "X"))
        bm.transform(Matrix.Diagonal(Vector(scale)).to_4x4())
        self._add(bm, kind, color, pos, rot)

    def tube(self, kind, color, points, radius, sides=10, closed=False, pos=(0, 0, 0), rot=None):
        """A round bar swept along `points` (handles, rails, frames, pipes)."""
        bm = bmesh.new()
        if radius < 0.01:
            sides = min(sides, 6)
        pts = [Vector(p) for p in points]
        n = len(pts)
        rings = []
        for i, p in enumerate(pts):
            prev = pts[i - 1] if (closed or i > 0) else p
            nxt = pts[(i + 1) % n] if (closed or i < n - 1) else p
            tangent = (nxt - prev).normalized()
            helper = Vector((0, 1, 0)) if abs(tangent.y) < 0.9 else Vector((1, 0, 0))
            side = tangent.cross(helper).normalized()
            up = side.cross(tangent).normalized()
            ring = [bm.verts.new(p + (side * math.cos(2 * math.pi * k / sides) +
                                      up * math.sin(2 * math.pi * k / sides)) * radius) for k in range(sides)]
            rings.append(ring)
        count = n if closed else n - 1
        for i in range(count):
            a, b = rings[i], rings[(i + 1) % n]
            for k in range(sides):
                bm.faces.new((a[k], a[(k + 1) % sides], b[(k + 1) % sides], b[k]))
        if not closed:
            bm.faces.new(rings[0])
            bm.faces.new(list(reversed(rings[-1])))
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
        self._add(bm, kind, color, pos, rot)

    def frame(self, kind, color, width, height, bar, depth, pos, rot=None, bevel=0.006):
        """A rectangular frame of four bevelled bars in the x-y plane (pictures, mirrors, windows)."""
        x, y, z = pos
        for dx, dy, sx, sy in ((0, (height - bar) / 2, width, bar), (0, -(height - bar) / 2, width, bar),
                               ((width - bar) / 2, 0, bar, height - 2 * bar),
                               (-(width - bar) / 2, 0, bar, height - 2 * bar)):
            offset = Vector((dx, dy, 0))
            if rot:
                offset = _placement((0, 0, 0), rot) @ offset
            self.box(kind, color, (sx, sy, depth), (x + offset.x, y + offset.y, z + offset.z), bevel, 2, rot)

    def curtain(self, kind, color, width, height, pos, folds=6, depth=0.06, rot=None):
        """A hanging curtain: a cloth sheet in soft folds that deepen towards the hem."""
        bm = bmesh.new()
        cols, rows = folds * 6, 8
        thick = 0.012
        sheets = []
        for side in (0, 1):
            grid = []
            for j in range(rows + 1):
                t = j / rows  # 0 at the hem, 1 at the rail
                amp = depth * (0.7 + 0.3 * (1 - t))
                row = []
                for i in range(cols + 1):
                    s = i / cols
                    z = amp * math.sin(s * folds * 2 * math.pi) - side * thick
                    row.append(bm.verts.new(((s - 0.5) * width, t * height - height / 2, z)))
                grid.append(row)
            sheets.append(grid)
        front, back = sheets
        for j in range(rows):
            for i in range(cols):
                bm.faces.new((front[j][i], front[j][i + 1], front[j + 1][i + 1], front[j + 1][i]))
                bm.faces.new((back[j][i], back[j + 1][i], back[j + 1][i + 1], back[j][i + 1]))
        # The hem, the top and the two side edges close the cloth.
        edge = ([(front[0][i], front[0][i + 1]) for i in range(cols)] +
                [(front[rows][i + 1], front[rows][i]) for i in range(cols)] +
                [(front[j + 1][0], front[j][0]) for j in range(rows)] +
                [(front[j][cols], front[j + 1][cols]) for j in range(rows)])
        lookup = {v: (j, i) for j, row in enumerate(front) for i, v in enumerate(row)}
        for a, b in edge:
            ja, ia = lookup[a]
            jb, ib = lookup[b]
            bm.faces.new((b, a, back[ja][ia], back[jb][ib]))
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
        self._add(bm, kind, color, pos, rot)

    def mesh(self, kind, color, bm, pos=(0, 0, 0), rot=None):
        self._add(bm, kind, color, pos, rot)

    # ------------------------------------------------------------ finishing

    def shared_planes(self):
        """Pairs of parts with flat faces in one plane that overlap: the renderer cannot tell
        which is in front, so they flicker (a seat cushion flush with an arm). Faces facing
        each other across a touching joint are fine: only one of them is ever seen."""
        buckets = {}
        for index, (bm, _, _) in enumerate(self.parts):
            bm.normal_update()
            for f in bm.faces:
                n = f.normal
                axis = max(range(3), key=lambda k: abs(n[k]))
                if abs(n[axis]) < 0.9999 or f.calc_area() < 1e-5:
                    continue
                if axis == 1 and n[1] < 0 and abs(f.verts[0].co[1]) < 1e-3:
                    continue  # resting on the floor: never seen
                offset = round(f.verts[0].co[axis] * 10000)  # tenths of a millimetre
                others = [k for k in range(3) if k != axis]
                lo = [min(v.co[k] for v in f.verts) for k in others]
                hi = [max(v.co[k] for v in f.verts) for k in others]
                buckets.setdefault((axis, n[axis] > 0, offset), []).append((index, lo, hi))
        found = set()
        for (axis, up, offset), faces in sorted(buckets.items()):
            # Faces turned the other way in the same plane: a part resting on another there.
            covers = buckets.get((axis, not up, offset), [])
            for i, (a, alo, ahi) in enumerate(faces):
                for b, blo, bhi in faces[i + 1:]:
                    if a == b or (min(a, b), max(a, b)) in found:
                        continue
                    lo = [max(alo[k], blo[k]) for k in range(2)]
                    hi = [min(ahi[k], bhi[k]) for k in range(2)]
                    if not all(hi[k] - lo[k] > 0.002 for k in range(2)):
                        continue
                    hidden = any(c not in (a, b) and all(clo[k] <= lo[k] + 1e-4 and chi[k] >= hi[k] - 1e-4
                                                         for k in range(2)) for c, clo, chi in covers)
                    if not hidden:
                        found.add((min(a, b), max(a, b)))
        return sorted(found)

    def build(self, ao=True):
        """The piece as glTF primitives (one per material, in the game's axes) and as one
        Blender object (in Blender's axes) for previews."""
        slots, merged = [], bmesh.new()
        uv = merged.loops.layers.uv.new("UVMap")
        for bm, kind, color in self.parts:
            key = (kind, color)
            if key not in slots:
                slots.append(key)
            index = slots.index(key)
            repeat = materials.texture_scale(kind)
            me = bpy.data.meshes.new("tmp")
            bm.to_mesh(me)
            bm.free()
            start = len(merged.faces)
            merged.from_mesh(me)
            bpy.data.meshes.remove(me)
            merged.faces.ensure_lookup_table()
            for f in merged.faces[start:]:
                f.material_index = index
                f.smooth = True
                n = f.normal
                ax = max(range(3), key=lambda k: abs(n[k]))
                for loop in f.loops:
                    co = loop.vert.co
                    if ax == 1:
                        u, v = co.x, co.z
                    elif ax == 0:
                        u, v = co.z, co.y
                    else:
                        u, v = co.x, co.y
                    loop[uv].uv = (u / repeat, v / repeat)
        bmesh.ops.triangulate(merged, faces=merged.faces[:], quad_method="FIXED", ngon_method="EAR_CLIP")
        merged.verts.index_update()
        prims = self._primitives(merged, uv, slots, ao and self.ao)
        merged.transform(TO_BLENDER)
        me = bpy.data.meshes.new(self.name)
        merged.to_mesh(me)
        merged.free()
        me.use_auto_smooth = True
        me.auto_smooth_angle = math.radians(40)
        for kind, color in slots:
            me.materials.append(materials.material(kind, color))
        ob = bpy.data.objects.new(self.name, me)
        bpy.context.scene.collection.objects.link(ob)
        return prims, ob

    @staticmethod
    def _primitives(bm, uv, slots, ao):
        """The triangles sorted by their corners' coordinates before anything is summed over
        them, so the file does not depend on the order Blender's operators left them in."""
        tris = []
        for f in bm.faces:
            corners = [(tuple(round(c, 6) for c in loop.vert.co), tuple(loop[uv].uv)) for loop in f.loops]
            first = min(range(3), key=lambda k: corners[k])
            corners = corners[first:] + corners[:first]  # same winding, smallest corner first
            tris.append((f.material_index, tuple(corners)))
        tris.sort()
        index, points, faces = {}, [], []
        for _, corners in tris:
            face = []
            for pos, _ in corners:
                if pos not in index:
                    index[pos] = len(points)
                    points.append(pos)
                face.append(index[pos])
            faces.append(tuple(face))
        normals = gltf.corner_normals(points, faces)
        shade = _occlusion(points, faces, normals) if ao else None
        prims = [gltf.Primitive(materials.gltf_material(kind, color)) for kind, color in slots]
        for t, ((slot, corners), face_normals) in enumerate(zip(tris, normals)):
            for k, ((pos, (u, v)), normal) in enumerate(zip(corners, face_normals)):
                # glTF's uv origin is the image's top left, Blender's its bottom left.
                prims[slot].vertex(pos, normal, (u, 1.0 - v), shade[t][k] if shade else 1.0)
        return prims


def _directions(count=24):
    """Fixed, evenly spread directions over the upper hemisphere (z up), cosine weighted."""
    out = []
    golden = math.pi * (3 - math.sqrt(5))
    for i in range(count):
        r = math.sqrt((i + 0.5) / count)
        a = i * golden
        out.append(Vector((r * math.cos(a), r * math.sin(a), math.sqrt(max(0.0, 1 - r * r)))))
    return out


def _occlusion(points, faces, normals, reach=0.3, strength=0.75):
    """Ambient occlusion per face corner: rays over the corner's normal hemisphere against
    the piece and the floor (y = 0), nearer hits darker."""
    tree = BVHTree.FromPolygons(points, faces, all_triangles=True)
    dirs = _directions()
    cache, out = {}, []
    for face, face_normals in zip(faces, normals):
        row = []
        for i, n in zip(face, face_normals):
            key = (i, n)
            if key not in cache:
                cache[key] = _shade(tree, dirs, Vector(points[i]), Vector(n), reach, strength)
            row.append(cache[key])
        out.append(row)
    return out


def _shade(tree, dirs, co, n, reach, strength):
    helper = Vector((0, 1, 0)) if abs(n.y) < 0.9 else Vector((1, 0, 0))
    t1 = n.cross(helper).normalized()
    t2 = n.cross(t1)
    origin = co + n * 0.002
    hidden = 0.0
    for d in dirs:
        ray = t1 * d.x + t2 * d.y + n * d.z
        near = reach
        hit = tree.ray_cast(origin, ray, reach)
        if hit[0] is not None:
            near = hit[3]
        if ray.y < -1e-4 and origin.y > -1e-4:
            near = min(near, origin.y / -ray.y)
        if near < reach:
            hidden += 1.0 - near / reach
    return 1.0 - strength * hidden / len(dirs)
