"""Materials: a detail texture (textures.py) multiplied by a base colour, so that each
variation gets its own colour from one shared image per material kind.

The exporter writes the texture as baseColorTexture and the multiplying colour as
baseColorFactor; both are named after the kind and colour, so the same inputs give the same
file.
"""
import bpy
import numpy as np

import os
import tempfile

from . import gltf, textures

# Per kind: texture, roughness, metallic, texture size in metres (one repeat).
KINDS = {
    "wood": ("wood", 0.55, 0.0, 0.6),
    "fabric": ("fabric", 0.9, 0.0, 0.12),
    "leather": ("leather", 0.45, 0.0, 0.25),
    "metal": ("metal", 0.3, 1.0, 0.4),
    "ceramic": ("ceramic", 0.15, 0.0, 0.5),
    "tiles": ("tiles", 0.25, 0.0, 0.8),
    "floor_tiles": ("tiles", 0.3, 0.0, 1.2),
    "checker": ("checker", 0.3, 0.0, 1.2),
    "planks": ("planks", 0.5, 0.0, 0.8),
    "carpet": ("carpet", 0.95, 0.0, 0.4),
    "plaster": ("plaster", 0.85, 0.0, 1.5),
    "wallpaper": ("wallpaper", 0.9, 0.0, 0.5),
    "leaves": ("leaves", 0.6, 0.0, 0.15),
    # Untextured, for small things whose grain no camera resolves (each texture is one more
    # picture to decode when a scene loads).
    "gloss": (None, 0.15, 0.0, 1.0),
    "foil": (None, 0.3, 1.0, 1.0),
    "matte": (None, 0.9, 0.0, 1.0),
    "glass": (None, 0.05, 0.0, 1.0),
    "plain": (None, 0.6, 0.0, 1.0),
    "glow": (None, 1.0, 0.0, 1.0),
}

_images = {}
_materials = {}


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def hex_color(h):
    h = h.lstrip("#")
    return tuple(srgb_to_linear(int(h[i:i + 2], 16) / 255.0) for i in (0, 2, 4))


def texture_scale(kind):
    return KINDS[kind][3]


def _image(name):
    if name in _images:
        return _images[name]
    rgb = textures.KINDS[name]()
    h, w, _ = rgb.shape
    rgba = np.ones((h, w, 4), dtype=np.float32)
    # Blender's rows run bottom up; the patterns are drawn top down.
    rgba[:, :, :3] = rgb[::-1]
    image = bpy.data.images.new("tex_" + name, w, h, alpha=False)
    image.pixels.foreach_set(rgba.ravel())
    image.file_format = "JPEG"
    image.pack()
    _images[name] = image
    return image


def material(kind, color):
    """The material of `kind` (a KINDS key) in `color` ("#rrggbb", sRGB)."""
    key = (kind, color.lower())
    if key in _materials:
        return _materials[key]
    tex, roughness, metallic, _ = KINDS[kind]
    mat = bpy.data.materials.new("%s_%s" % (kind, color.lstrip("#").lower()))
    mat.use_nodes = True
    nodes, links = mat.node_tree.nodes, mat.node_tree.links
    bsdf = nodes["Principled BSDF"]
    rgb = hex_color(color)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    if tex:
        image_node = nodes.new("ShaderNodeTexImage")
        image_node.image = _image(tex)
        image_node.interpolation = "Linear"
        # The exporter reads a colour Mix node set to multiply as the texture's factor.
        mix = nodes.new("ShaderNodeMix")
        mix.data_type = "RGBA"
        mix.blend_type = "MULTIPLY"
        mix.inputs[0].default_value = 1.0
        mix.inputs[7].default_value = rgb + (1.0,)
        links.new(image_node.outputs["Color"], mix.inputs[6])
        links.new(mix.outputs[2], bsdf.inputs["Base Color"])
    else:
        bsdf.inputs["Base Color"].default_value = rgb + (1.0,)
    # Every part is a closed shape: its back faces are never seen.
    mat.use_backface_culling = True
    if kind == "glass":
        bsdf.inputs["Alpha"].default_value = 0.35
        mat.blend_method = "BLEND"
    if kind == "glow":
        # An emission shader alone is what the exporter writes as unlit: shades and bulbs
        # show their colour whatever the light.
        nodes.remove(bsdf)
        emission = nodes.new("ShaderNodeEmission")
        emission.inputs["Color"].default_value = rgb + (1.0,)
        links.new(emission.outputs["Emission"], nodes["Material Output"].inputs["Surface"])
    _materials[key] = mat
    return mat


def gltf_material(kind, color):
    """The same material for the glTF writer: colour in linear light, as glTF has it."""
    tex, roughness, metallic, _ = KINDS[kind]
    rgb = hex_color(color)
    alpha = 0.35 if kind == "glass" else 1.0
    return gltf.Material("%s_%s" % (kind, color.lstrip("#").lower()), rgb + (alpha,), roughness, metallic,
                         texture=tex, blend=kind == "glass", unlit=kind == "glow")


def jpeg_bytes(name, quality=88):
    """The texture `name` (a textures.KINDS key) encoded as JPEG by Blender, colours as drawn."""
    image = _image(name)
    scene = bpy.context.scene
    scene.view_settings.view_transform = "Standard"
    scene.view_settings.look = "None"
    settings = scene.render.image_settings
    settings.file_format, settings.color_mode, settings.quality = "JPEG", "RGB", quality
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, name + ".jpg")
        image.save_render(path, scene=scene)
        with open(path, "rb") as f:
            return f.read()


def reset():
    _images.clear()
    _materials.clear()
