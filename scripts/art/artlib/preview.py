"""A quick picture of a model's variations side by side, rendered by Blender itself."""
import math

import bpy
from mathutils import Vector


def render(objects, path, size=(960, 420)):
    scene = bpy.context.scene
    spacing = 0.0
    for ob in objects:
        spacing = max(spacing, max(ob.dimensions.x, ob.dimensions.y) + 0.3)
    moved = []
    for i, ob in enumerate(objects):
        moved.append(ob.location.copy())
        ob.location.x += (i - (len(objects) - 1) / 2) * spacing
    height = max(ob.dimensions.z for ob in objects)
    width = spacing * len(objects)
    cam_data = bpy.data.cameras.new("Preview Camera")
    cam = bpy.data.objects.new("Preview Camera", cam_data)
    scene.collection.objects.link(cam)
    cam_data.lens = 50
    aim = Vector((0, 0, height * 0.45))
    # The lens sees about 40 degrees across: back off until the row and its height fit.
    distance = max(width * 1.45, height * 3.2) + 0.5
    cam.location = aim + Vector((0, -distance * math.cos(math.radians(20)), distance * math.sin(math.radians(20))))
    cam.rotation_euler = (aim - cam.location).to_track_quat("-Z", "Y").to_euler()
    scene.camera = cam
    sun_data = bpy.data.lights.new("Preview Sun", "SUN")
    sun_data.energy = 3.0
    sun = bpy.data.objects.new("Preview Sun", sun_data)
    sun.rotation_euler = (math.radians(50), 0, math.radians(30))
    scene.collection.objects.link(sun)
    floor_mesh = bpy.data.meshes.new("Preview Floor")
    s = width + 10
    floor_mesh.from_pydata([(-s, -s, 0), (s, -s, 0), (s, s, 0), (-s, s, 0)], [], [(0, 1, 2, 3)])
    floor = bpy.data.objects.new("Preview Floor", floor_mesh)
    scene.collection.objects.link(floor)
    world = bpy.data.worlds.new("Preview World")
    world.color = (0.6, 0.6, 0.62)
    scene.world = world
    scene.render.engine = "BLENDER_EEVEE"
    scene.eevee.use_gtao = True
    scene.render.resolution_x, scene.render.resolution_y = size
    scene.render.filepath = path
    scene.render.image_settings.file_format = "PNG"
    bpy.ops.render.render(write_still=True)
    for ob in (cam, sun, floor):
        bpy.data.objects.remove(ob)
    for ob, loc in zip(objects, moved):
        ob.location = loc
