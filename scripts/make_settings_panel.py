#!/usr/bin/env python3
"""Writes the settings card, content/prefabs/SettingsPanel.json.

One prefab for the main menu and every room's pause panel: the settings page
(volumes, mute, full screen, window size), the page of keys and mouse actions
of each mode, and the confirmation that stands before "Start over". Instances
start hidden; a Settings button calls SettingsPanel.Open on the instance.

Run from anywhere:
    python3 scripts/make_settings_panel.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_rooms import CORAL, CREAM, INK, ROOT, SAGE, image, rect, text, ui  # noqa: E402


# Every key and mouse action, by mode; the words name what the player sees.
KEYS = [
    ("Everywhere", [
        "Mouse: press buttons",
        "Tab, Shift+Tab, arrows: move the ring between buttons",
        "Enter: press the ringed button",
        "Escape: back, close, or leave a level",
        "F11: full screen   F12: screenshot",
        "Gamepad: D-pad moves the ring, A presses, B goes back",
    ]),
    ("Decorate", [
        "Click a marker: open its furniture list",
        "Click a piece: place it (locked: buy it)",
        "View: see the room from another side",
        "II: pause (Resume, Restart, Main menu)",
    ]),
    ("Studio", [
        "As Decorate, and:",
        "Left / Right arrows: slide the view",
        "Shift with an arrow: slide faster",
        "Q: slide on its own; Q again stops",
    ]),
    ("Tidy up", [
        "Drag: look around",
        "W A S D or arrows: walk",
        "Space, E or PICK UP: pick up what the hand shows",
        "Gamepad: left stick walks, right stick looks, A picks up",
    ]),
    ("Challenges", [
        "Hold the mouse button or Space: charge the flip",
        "Release: flip the bottle (aim for the green band)",
        "Escape: back to the level list",
        "Gamepad: hold and release A to flip",
    ]),
]


def btn(name, label, rect_c, color, method, font=26, oid=None):
    # No binding: an instance's id replaces the prefab root's, so SettingsPanel wires
    # its buttons by name (`method` documents which one it gives each).
    del method
    return ui(name, [rect_c, image(color), {"type": "Button", "pressedColor": [0.8, 0.8, 0.8, 1]},
                     {"type": "ButtonClickSound", "source": "uisound"}],
              [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text(label, font)], oid=oid)])


def volume_row(name, label, y, value_id, down, up):
    return ui(name, [rect((0.5, 1), (0.5, 1), (0, y), (620, 64))], [
        ui("Caption", [rect((0, 0.5), (0, 0.5), (110, 0), (220, 56)), text(label, 30, INK, True, "left")]),
        btn("Down", "-", rect((1, 0.5), (1, 0.5), (-290, 0), (72, 60)), INK, down, 36),
        ui("Value", [rect((1, 0.5), (1, 0.5), (-180, 0), (120, 56)), text("100%", 30, INK)], oid=value_id),
        btn("Up", "+", rect((1, 0.5), (1, 0.5), (-70, 0), (72, 60)), INK, up, 36),
    ])


def settings_page():
    return ui("SettingsPage", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [
        ui("Title", [rect((0.5, 1), (0.5, 1), (0, -50), (600, 64)), text("Settings", 44, INK)]),
        volume_row("MusicRow", "Music", -125, "musicvalue", "MusicDown", "MusicUp"),
        volume_row("SoundRow", "Sounds", -195, "soundvalue", "SoundDown", "SoundUp"),
        btn("MuteButton", "Sound: on", rect((0.5, 1), (0.5, 1), (-160, -275), (300, 64)), SAGE, "ToggleMute",
            oid="mutetext"),
        btn("FullScreenButton", "Full screen: off", rect((0.5, 1), (0.5, 1), (160, -275), (300, 64)), SAGE,
            "ToggleFullScreen", oid="fulltext"),
        # Smaller words: "Window: 1920 x 1080" must fit the button on one line.
        btn("WindowSizeButton", "Window: 1280 x 720", rect((0.5, 1), (0.5, 1), (-160, -355), (300, 64)), SAGE,
            "NextWindowSize", font=22, oid="sizetext"),
        btn("KeysButton", "Keys and mouse", rect((0.5, 1), (0.5, 1), (160, -355), (300, 64)), INK, "ShowKeys"),
        btn("StartOverButton", "Start over", rect((0.5, 0), (0.5, 0), (-160, 60), (300, 64)), CORAL,
            "AskStartOver"),
        btn("CloseButton", "Close", rect((0.5, 0), (0.5, 0), (160, 60), (300, 64)), INK, "Close"),
    ], oid="settingspage")


def keys_page():
    columns = []
    width = 1100 // 3
    for i, (mode, lines) in enumerate(KEYS):
        col, row = i % 3, i // 3
        x = -width + col * width
        y = -110 - row * 250
        columns.append(ui(mode, [rect((0.5, 1), (0.5, 1), (x, y), (width - 20, 240), (0.5, 1))], [
            ui("Heading", [rect((0, 1), (1, 1), (0, 0), (0, 36), (0.5, 1)), text(mode, 26, CORAL, True, "left")]),
            ui("Lines", [rect((0, 0), (1, 1), (0, -20), (0, -40)),
                         text("\n".join(lines), 19, INK, False, "upper-left")]),
        ]))
    return ui("KeysPage", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [
        ui("Title", [rect((0.5, 1), (0.5, 1), (0, -50), (600, 64)), text("Keys and mouse", 40, INK)]),
    ] + columns + [
        btn("BackButton", "Back", rect((1, 0), (1, 0), (-200, 60), (300, 64)), INK, "ShowSettings"),
    ], active=False, oid="keyspage")


def confirm_page():
    return ui("ConfirmPage", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [
        ui("Title", [rect((0.5, 1), (0.5, 1), (0, -90), (700, 64)), text("Start over?", 44, INK)]),
        ui("Body", [rect((0.5, 1), (0.5, 1), (0, -200), (700, 120)),
                    text("Every room, coin and purchase goes back to the start, as for a new player. "
                         "Your settings stay as they are.", 26, INK, False)]),
        btn("ConfirmStartOverButton", "Start over", rect((0.5, 0), (0.5, 0), (-160, 60), (300, 64)), CORAL,
            "StartOver"),
        btn("CancelButton", "Cancel", rect((0.5, 0), (0.5, 0), (160, 60), (300, 64)), INK, "ShowSettings"),
    ], active=False, oid="confirmpage")


def prefab():
    card = ui("Card", [rect((0.5, 0.5), None, (0, 0), (1160, 600)), image(CREAM)],
              [settings_page(), keys_page(), confirm_page()])
    panel = {"type": "SettingsPanel", "settingsPage": "settingspage", "keysPage": "keyspage",
             "confirmPage": "confirmpage", "musicVolumeText": "musicvalue", "soundVolumeText": "soundvalue",
             "muteText": "mutetext", "fullScreenText": "fulltext", "windowSizeText": "sizetext"}
    # The dark backdrop takes the pointer, so nothing under the card can be pressed.
    return ui("SettingsPanel", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image([0.1, 0.1, 0.14, 0.6]), panel],
              [card], active=False)


def main():
    path = os.path.join(ROOT, "content", "prefabs", "SettingsPanel.json")
    with open(path, "w") as f:
        json.dump(prefab(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
