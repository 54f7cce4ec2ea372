"""The UI kit as scene components, for the content generators and by hand for
the menu: the colours every screen uses and the nine-sliced images and buttons
drawn by kit_sprites.py (make_sprites.py writes them to content/sprites/kit/).

Kit sprites are drawn at twice their size on screen; the border and outset
below follow kit_sprites' geometry (PAD, DROP, RADIUS at SIZE 128).
"""

# Colours as scene files hold them (0..1). White text reads at 4.5:1 or more on
# CORAL, TEAL, GREEN and INK; INK text on CREAM, SAND and GOLD.
INK = [0.176, 0.188, 0.278, 1]
CREAM = [0.988, 0.969, 0.937, 1]
SAND = [0.933, 0.878, 0.808, 1]
CORAL = [0.706, 0.275, 0.196, 1]
TEAL = [0.118, 0.408, 0.439, 1]
GREEN = [0.18, 0.463, 0.353, 1]
GOLD = [0.949, 0.722, 0.294, 1]
WHITE = [1, 1, 1, 1]

# Image pixels kept whole (left, bottom, right, top) and reference pixels drawn
# beyond the rectangle for the shadow, as kit_sprites draws them.
BUTTON_SLICE = [40, 50, 40, 40]
BUTTON_OUTSET = [6, 11, 6, 6]
CARD_SLICE = [40, 50, 40, 40]
CARD_OUTSET = [6, 11, 6, 6]


def sliced(sprite, color, slice_, outset, raycast=True):
    i = {"type": "Image", "color": color, "sprite": sprite, "slice": slice_, "sliceScale": 0.5, "outset": outset}
    if not raycast:
        i["raycastTarget"] = False
    return i


def button_image(color):
    return sliced("sprites/kit/button.png", color, BUTTON_SLICE, BUTTON_OUTSET)


def card_image(color=CREAM, raycast=True):
    return sliced("sprites/kit/card.png", color, CARD_SLICE, CARD_OUTSET, raycast)


def button(calls=None):
    """A Button whose states are the kit's pictures, not tints."""
    b = {"type": "Button", "highlightedColor": [1, 1, 1, 1], "pressedColor": [1, 1, 1, 1],
         "disabledColor": [1, 1, 1, 0.6], "hoveredSprite": "sprites/kit/button_hover.png",
         "pressedSprite": "sprites/kit/button_pressed.png", "disabledSprite": "sprites/kit/button_disabled.png"}
    if calls is not None:
        b["onClick"] = calls
    return b


def round_image(color):
    return {"type": "Image", "color": color, "sprite": "sprites/kit/round.png", "outset": [6, 11, 6, 6]}


def round_button(calls=None):
    b = button(calls)
    b.update({"hoveredSprite": "sprites/kit/round_hover.png", "pressedSprite": "sprites/kit/round_pressed.png",
              "disabledSprite": "sprites/kit/round_disabled.png"})
    return b


def title(s, size=40, color=WHITE):
    """A title that reads over any room: the display face with a dark rim."""
    return {"type": "Text", "text": s, "fontSize": size, "bold": True, "alignment": "center", "color": color,
            "font": "display", "outlineWidth": 2.5, "outlineColor": INK, "raycastTarget": False}


def icon_button(name, icon, rect_c, color, calls, sound_source="uisound"):
    """A round kit button showing one of the kit's white icons (sprites/kit/icon_NAME.png)."""
    return {"name": name, "components": [rect_c, round_image(color), round_button(calls),
                                         {"type": "ButtonClickSound", "source": sound_source}],
            "children": [{"name": "Icon", "components": [
                {"type": "RectTransform", "anchorMin": [0.2, 0.2], "anchorMax": [0.8, 0.8], "sizeDelta": [0, 0]},
                {"type": "Image", "sprite": "sprites/kit/icon_%s.png" % icon, "raycastTarget": False}]}]}


def confetti():
    """A win's burst, thrown each time its panel shows."""
    return {"name": "Confetti", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "ConfettiBurst"}]}
