#!/usr/bin/env python3
"""Writes the tutorial room, content/scenes/Tutorial.json.

A small decor room built with the helpers of make_rooms.py: one sofa spot with
its marker and variation list, four viewpoints, the swipe-to-look rig, and the
level screen's view button, coins and free-coins button, which the tutorial
lifts one at a time above a dark overlay. The steps follow the player:

    0 swipe to look around          (on entry)
    1 tap the marker                (the first drag; the marker appears)
    2 pick from the list            (the confirmed tap; the list opens)
    3 the view button               (a choice; the sofa stands, the controls appear)
    4 the coins                     (a press of the view button)
    5 the free-coins button         (a tap on the coins)
    6 done                          (the video watched to its end pays 200 coins and offers
                                     Start decorating, as the words say when no video comes;
                                     or Skip at any step)

Run from anywhere:
    python3 scripts/make_tutorial.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_rooms  # noqa: E402
from make_rooms import (CORAL, CREAM, INK, SAGE, WHITE, box, build_variation, call, image,  # noqa: E402
                        marker_position, rect, rgb, shell, text, ui)

ROOM = {"title": "Your First Room", "floor": "#b88a5e", "back": "#efe3cf", "side": "#b9d3e8", "ceiling": "#f7f3ec",
        "trim": "#fbf8f2", "sky": "#a8d8f0", "bg": "#2b2f3a",
        # Its pieces come from the model pipeline (scripts/art) like the rooms'.
        "models": "tutorial", "one_file": True, "floor_kind": "planks", "front_wall": True, "curtain": "#d98f6a",
        "window": ("left", -1.2), "door": ("right", 0.4), "shelf": ("right", -2.4), "clock": ("back", 1.3),
        "lampshade": "#ffe4b8", "clock_rim": "#8a5a3c",
        # The swipe turns the view round to the front wall too: a sideboard and a picture there.
        "fixtures": [
            {"name": "Sideboard", "kind": "cabinet", "pos": (0.6, 0, 3.27), "rotation": (0, 180, 0),
             "args": {"style": 2, "main": "#9c6b43", "accent": "#e3b04b", "w": 1.4, "h": 0.8, "d": 0.42}},
            {"name": "Picture", "kind": "painting", "pos": (0.6, 1.75, 3.5), "rotation": (0, 180, 0),
             "args": {"style": 2, "main": "#6b8fb5", "accent": "#f2c14e"}}]}

# The one spot to furnish, as make_rooms describes spots.
SPOT = ("Sofa", "sofa", (-1.0, 0, -2.9), 0, [("#6b8fb5", "#f2c14e"), ("#c96b5a", "#f5e6c8"),
                                             ("#455a64", "#ef9a9a")], 0.9)
STYLES = ["Classic", "Rounded", "Modern"]

# Furniture that is already there, so the room looks lived in.
PROPS = [("Plant", "plant", (3.2, 0, -3.3), 0, [("#4caf50", "#8d6e63")], 0),
         ("Lamp", "lamp", (-3.2, 0, -3.3), 0, [("#fff3c4", "#37474f")], 0),
         ("Rug", "rug", (-0.6, 0, -1.2), 0, [("#ffb74d", "#fff8e1")], 0)]
ROOM["spots"] = [SPOT] + PROPS  # what the model pipeline builds for it

# The swipe turns this rig about its own vertical axis and the camera hangs
# below it, so a swipe swings the camera round the middle of the room. Every
# viewpoint lies within 3.3 units of it, inside the walls whichever way it turns.
PIVOT = (0.0, 0.0, -0.6)
# Level views: the swipe owns the camera's tilt, so a viewpoint's own tilt would not last.
VIEWPOINTS = [((0.0, 1.7, 2.6), (0, 0, 0)),
              ((-2.3, 1.8, 1.6), (0, -38, 0)),
              ((2.3, 1.8, 1.6), (0, 38, 0)),
              ((-3.2, 1.8, -0.9), (0, -90, 0))]

DIM = [0.05, 0.05, 0.08, 0.55]
DARK = [0.03, 0.03, 0.05, 0.78]

TUTORIAL = "tutorial"  # the object with Tutorial and TutorialManager
CONTROLLER = "controller"


def tut(step):
    return call(TUTORIAL, "Tutorial", "TutSequence", step)


def gsm(method, arg=None):
    return call(CONTROLLER, "GameStateManager", method, arg)


def ref(oid):
    return {"ref": oid}


def leave():
    # The same end for the last step and for Skip: the flag cleared, then the menu.
    return [tut(6), call(TUTORIAL, "TutorialManager", "LoadMainLevel")]


def tut_button(name, label, rect_c, color, calls, font=28, oid=None, icon=None):
    children = [ui("Label", [rect((0, 0), (1, 1), (18 if icon else 0, 0), (-36 if icon else 0, 0)),
                             text(label, font)])]
    if icon:
        children.insert(0, ui("Icon", [rect((0, 0.5), (0, 0.5), (30, 0), (36, 36)), image(WHITE, icon, False)]))
    return ui(name, [rect_c, make_rooms.ui_kit.button_image(color), make_rooms.ui_kit.button(calls),
                     {"type": "ButtonClickSound", "source": "uisound"}], children, oid=oid)


def instruction(name, words, rect_c, arrow=None):
    """A cream card with the step's words; it never takes the pointer, so drags and taps go through.
    `arrow` places a small pointer above the card, towards the control it speaks of."""
    children = [ui("Label", [rect((0, 0), (1, 1), (0, 0), (-36, -16)), text(words, 26, INK, True)])]
    if arrow:
        children.append(ui("Arrow", [rect(*arrow), text("\u25b2", 30, CORAL)]))
    return ui(name, [rect_c, make_rooms.ui_kit.card_image(CREAM, False)], children, active=False, oid=name)


def end_card(name, oid, words):
    """The tutorial's last words and the way on to decorating."""
    return ui(name, [rect((0.5, 0.5), None, (0, 0), (600, 220)), image(CREAM)], [
        ui("Label", [rect((0.5, 1), (0.5, 1), (0, -60), (560, 80)), text(words, 26, INK, True)]),
        tut_button("StartDecoratingButton", "Start decorating", rect((0.5, 0), (0.5, 0), (0, 55), (320, 70)),
                   CORAL, leave(), font=28)], active=False, oid=oid)


def variation_button(v, x):
    # Placing by hand instead of OnUIListOptionClick: the tutorial room is never
    # counted as finished, so it pays no coins and opens no level.
    calls = [gsm("DisableAllUIListsOptionVariationPrefab", 0), gsm("EnableCanvas", ref("var0_%d" % v)),
             gsm("DisableCanvas", ref("marker")), gsm("DisableAllUILists"), gsm("EnableCanvas", ref("levelui")),
             tut(3)]
    # The sofa's own picture, as the rooms' lists show theirs (scripts/make_thumbnails.sh).
    swatch = ui("Thumbnail", [rect((0.5, 1), (0.5, 1), (0, -50), (100, 100)),
                              image(WHITE, "thumbnails/tutorial_object0_variation%d.png" % v, False)])
    label = ui("Name", [rect((0.5, 0), (0.5, 0), (0, 22), (136, 30)), image(WHITE, raycast=False)],
               [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text(STYLES[v], 20, INK)])])
    return ui("Variation %d" % v,
              [rect((0, 0.5), (0, 0.5), (x, 0), (150, 150)), image(CREAM),
               {"type": "Button", "pressedColor": [0.85, 0.85, 0.85, 1], "onClick": calls},
               {"type": "ButtonClickSound", "source": "uisound"}],
              [swatch, label])


def variation_list():
    colors = SPOT[4]
    children = [ui("Title", [rect((0, 0.5), (0, 0.5), (110, 0), (200, 60)), text(SPOT[0], 30, INK)])]
    for v in range(len(colors)):
        children.append(variation_button(v, 290 + v * 170))
    width = 220 + len(colors) * 170 + 10
    return ui("List 0", [rect((0.5, 0), (0.5, 0), (0, 20), (width, 180), (0.5, 0)), image([1, 1, 1, 0.92])],
              children, oid="list0")


def level_ui():
    """The level screen's controls under one parent with the large overlay, the overlay last."""
    switch = tut_button("SwitchCamButton", "View", rect((0, 1), (0, 1), (90, -52), (140, 76)), SAGE,
                        [call("switcher", "TutorialSwitchCam", "SwitchCameras"), tut(4)], oid="switchbtn")
    coins = make_rooms.coins_box("CoinsImage", [image(INK),
                                                {"type": "Button", "pressedColor": [0.8, 0.8, 0.8, 1],
                                                 "onClick": [call(TUTORIAL, "Tutorial", "TapToContinue")]},
                                                {"type": "ButtonClickSound", "source": "uisound"}])
    coins["id"] = "coinsimg"
    # A real rewarded video, as in every room; what it pays ends the tutorial (see reward()).
    watch = tut_button("WatchAdButton", "Free coins", rect((1, 1), (1, 1), (-130, -130), (210, 64)), CORAL,
                       [gsm("ShowRewardedAds"), call("videocheck", "TutorialVideoCheck", "CheckSoon")], font=24,
                       oid="watchbtn", icon="sprites/coin.png")
    large = ui("BlackPanelLarge", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(DARK)], active=False, oid="large")
    return ui("LevelUI", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [switch, coins, watch, large], active=False,
              oid="levelui")


def canvas():
    small = ui("BlackPanelSmall", [rect((0, 1), (1, 1), (0, -95), (0, 190)), image(DIM, raycast=False)],
               active=False, oid="small")
    top = rect((0.5, 1), (0.5, 1), (0, -92), (720, 110))
    texts = [
        instruction("SwipeText", "Welcome! Drag (or swipe) to look around your new room.",
                    rect((0.5, 1), (0.5, 1), (0, -120), (720, 110))),
        instruction("TapOnObjectText", "See the marker? Tap it to choose furniture for that spot.", top),
        instruction("TapOnListText", "Pick the sofa you like best from the list below.", top),
        instruction("SwitchCamText", "Tap View to see the room from another side.",
                    rect((0, 1), (0, 1), (330, -175), (560, 110)), ((0, 1), (0, 1), (40, 16), (50, 30))),
        instruction("CoinsImgText", "These are your coins. Finish rooms to earn more, then spend them on new "
                    "furniture. Tap your coins to go on.",
                    rect((1, 1), (1, 1), (-330, -165), (600, 130)), ((1, 1), (1, 1), (-100, 16), (50, 30))),
        instruction("WatchAddText", "Short on coins? Tap Free coins any time to watch a short video for "
                    "200 coins. Try it now!",
                    rect((1, 1), (1, 1), (-330, -245), (600, 130)), ((1, 1), (1, 1), (-100, 16), (50, 30))),
    ]
    skip = tut_button("SkipButton", "Skip tutorial", rect((0, 0), (0, 0), (110, 40), (190, 54)), INK, leave(),
                      font=22)
    # Shown once the video has paid, or when no video came, above the dark overlay: the way on.
    done = end_card("RewardCard", "rewardcard", "You earned 200 coins! Spend them on furniture you like.")
    no_video = end_card("NoVideoCard", "novideocard",
                        "No video to watch right now. Free coins will have one for you in the rooms.")
    return {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [ui("Lists", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [variation_list()]), small,
                         level_ui(), ui("Instructions", [rect((0, 0), (1, 1), (0, 0), (0, 0))], texts), skip, done, no_video]}


def room_shell():
    s = shell(ROOM)
    # The swipe turns the view all the way round: close the room behind the camera too.
    s["children"].append(make_rooms.no_shadows(box("Front Wall", (0, 1.5, 3.55), (8.4, 3.1, 0.1), rgb(ROOM["back"]))))
    return s


def scene():
    label, kind, pos, yaw, colors = SPOT[:5]
    variations = [{"id": "var0_%d" % v, "name": "%s %d" % (label, v), "active": False, "position": list(pos),
                   "rotation": [0, yaw, 0], "children": build_variation(SPOT, ROOM, v, c)}
                  for v, c in enumerate(colors)]
    props = [{"name": p[0], "position": list(p[2]), "rotation": [0, p[3], 0],
              "children": build_variation(p, ROOM, 0, p[4][0])} for p in PROPS]
    marker = {"id": "marker", "name": "TutorialMarker", "active": False,
              "position": [round(a, 3) for a in marker_position(SPOT)], "scale": [0.55, 0.55, 0.55],
              "components": [{"type": "SpriteRenderer", "sprite": "sprites/marker.png"},
                             {"type": "BoxCollider", "size": [1, 1, 0.1]},
                             {"type": "CameraFacingBillboard"},
                             {"type": "TutorialClickToUnhide", "index": 0,
                              "OnUIClick": [gsm("OnSpriteClick", 0), tut(2)]}]}
    views = [{"id": "view%d" % i, "name": "View %d" % i, "position": list(p), "rotation": list(r)}
             for i, (p, r) in enumerate(VIEWPOINTS)]
    (vp0, r0) = VIEWPOINTS[0]
    cam_local = [round(vp0[i] - PIVOT[i], 3) for i in range(3)]
    level = {"levelNum": 0, "noOfObjsInLevel": 1, "noOfCamerasInLevel": len(VIEWPOINTS), "roomPrefab": "room",
             "cutScenes": "cuts", "playableDirector": "director",
             "objects": [{"isPlaced": False, "clickableSprite": "marker", "UIList": "list0",
                          "VariationPrefabs": ["var0_%d" % v for v in range(len(colors))]}]}
    tutorial = {"type": "Tutorial", "switchCamBtn": "switchbtn", "coinsImg": "coinsimg", "watchAddBtn": "watchbtn",
                "blackPanelSmall": "small", "BlackPanelLarge": "large", "switchCamText": "SwitchCamText",
                "watchAddText": "WatchAddText", "coinsImgText": "CoinsImgText", "swipeText": "SwipeText",
                "tapOnObjectText": "TapOnObjectText", "tapOnListText": "TapOnListText", "hasWatchedCoins": False}
    objects = [
        {"name": "CameraRig", "position": list(PIVOT),
         # The rig turns 12 degrees per pad unit each frame: at 0.025 units a pixel a 100-pixel
         # swipe turns the room by 30 degrees instead of spinning it round.
         "components": [{"type": "TutorialCameraRotate",
                         "OnCameraDrag": [tut(1), gsm("EnableCanvas", ref("marker"))]},
                        {"type": "TouchpadSettings", "pixelsToAxis": 0.025}],
         "children": [{"id": "maincam", "name": "Main Camera", "tag": "MainCamera", "position": cam_local,
                       "rotation": list(r0),
                       "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": rgb(ROOM["bg"])}]}]},
        # The level controller wants a cut-scene camera; the tutorial never finishes the room, so it stays off.
        {"id": "rendercam", "name": "Render Camera", "active": False,
         "components": [{"type": "Camera", "fieldOfView": 58, "backgroundColor": rgb(ROOM["bg"])}]},
        make_rooms.sun_light((-50, -30, 0), (1, 0.96, 0.88, 1), 0.75, (0.5, 0.5, 0.55, 1)),
        {"id": TUTORIAL, "name": "Tutorial",
         "components": [tutorial, {"type": "TutorialManager"},
                        {"type": "TutorialOnStartNext", "OnInit": [tut(0)]}]},
        {"id": CONTROLLER, "name": "GameStateManager", "tag": "GameStateManager",
         "components": [{"type": "AudioSource", "playOnAwake": False}, {"type": "AudioSourceGeneralSettings"},
                        {"type": "GameStateManager", "gameCompletePanel": "complete", "gamePausePanel": "pause",
                         "mainPanel": "levelui", "mainCamera": "maincam", "renderCamera": "rendercam",
                         "remainingItems": "remaining", "coinsAmountText": "coins", "mainBGMusicAS": "music",
                         "achivementSound": "sounds/achievement.wav", "buttonClickSound": "sounds/click.wav",
                         "level": level}]},
        {"id": "switcher", "name": "CameraSwitcher",
         "components": [{"type": "TutorialSwitchCam",
                         "transforms": {"transformsGO": ["view%d" % i for i in range(len(views))]},
                         "camTransforms": {"cameraPositions": [list(p) for p, _ in VIEWPOINTS],
                                           "cameraRotations": [list(r) for _, r in VIEWPOINTS]}}]},
        {"name": "Viewpoints", "children": views},
    ] + make_rooms.level_services() + [
        # The free-coins video of step 5, watched to its end: it pays as in the rooms, then
        # the tutorial's last words and the way on replace the step's.
        {"name": "RewardedVideo", "components": [{"type": "RewardedVideoListener", "OnVideoCompleted": [
            gsm("RewardCoins"), call("videocheck", "TutorialVideoCheck", "VideoPaid"),
            call(TUTORIAL, "Tutorial", "DisableAllTexts"), gsm("DisableCanvas", ref("novideocard")),
            gsm("EnableCanvas", ref("rewardcard"))]}]},
        # No network had a video: the step says so instead of waiting for one.
        {"id": "videocheck", "name": "VideoCheck", "components": [{"type": "TutorialVideoCheck", "OnNoVideo": [
            call(TUTORIAL, "Tutorial", "DisableAllTexts"), gsm("EnableCanvas", ref("novideocard"))]}]},
        room_shell(),
        {"name": "Decor", "children": [{"name": label, "children": variations}] + props},
        {"name": "Markers", "children": [marker]},
        # What the level controller holds for a finished room; the tutorial never gets there.
        {"name": "LevelEnd", "children": [
            {"id": "cuts", "name": "CutScenes"},
            {"id": "director", "name": "Director",
             "components": [{"type": "PlayableDirector", "playOnAwake": False}]},
            {"id": "complete", "name": "CompletePanel", "active": False},
            {"id": "pause", "name": "PausePanel", "active": False},
            {"id": "remaining", "name": "RemainingText", "active": False, "components": [text("1")]}]},
        canvas(),
    ]
    return {"objects": objects}


def main():
    path = os.path.join(make_rooms.SCENES, "Tutorial.json")
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, make_rooms.ROOT))


if __name__ == "__main__":
    main()
