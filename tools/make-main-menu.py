#!/usr/bin/env python3
"""Writes scene 0, assets/scenes/MainMenu.json: the splash and disclaimer, the main menu over a city
backdrop, the level selection (ten buttons, locked past "LevelsUnlocked"), the settings, the loading panel
with its spinner, progress bar and hints, and the exit-and-rate overlays kept across loads. The layout is
for 1280 x 720 and shares its helpers with tools/make-level-templates.py. Run it after changing the menu
here; the JSON file is what the game reads."""
import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("level_templates", os.path.join(HERE, "make-level-templates.py"))
T = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(T)
import ads_templates  # noqa: E402  (beside this script, as the level templates import it)
import content_sounds  # noqa: E402
rect, obj, text, image, label, action, STRETCH = T.rect, T.obj, T.text, T.image, T.label, T.action, T.STRETCH
WHITE, DARK, BUTTON, ACCENT = T.WHITE, T.DARK, T.BUTTON, T.ACCENT

OUT = os.path.join(HERE, "..", "assets", "scenes", "MainMenu.json")
CLICK = content_sounds.UI_CLICK
LEVELS = 10
SOLID = [0.08, 0.09, 0.11, 0.97]
LOCK = [0.05, 0.05, 0.07, 0.72]
DIM = [0.62, 0.64, 0.70, 1.0]

HINTS = [
    "Move with W A S D and look with the mouse; Shift runs, C crouches.",
    "Come up behind an enemy who has not seen you: the take-down button\nknocks him out quietly.",
    "Cash from fallen enemies buys health drinks, lock picks, weapons\nand ammunition at the shop points.",
    "A lock pick opens a locked car: stand at its door, press the door button\nand win the lock game.",
    "Security cameras and lookouts end the level if they see you: keep out of their sight.",
    "Press 1, 2 and 3 to switch between melee, ranged and throwable weapons.",
    "Rockets wreck tanks in one hit; nothing else stops them.",
    "Escape, or the gamepad's back button, opens the exit panel at any time.",
]


def menu_call(operation, argument=None):
    return [action("MainMenuController", "MainMenuController", operation, argument)]


def keyed(name, caption, r, on_click, key=None, pad=None, size=26, oid=None, active=True, interactable=True,
          children=None):
    fields = {"onClick": on_click, "interactable": interactable}
    if key:
        fields["key"] = key
    if pad:
        fields["gamepadButton"] = pad
    kids = [label("Label", caption, size, STRETCH)] + (children or [])
    return obj(name, [rect(*r), image(BUTTON), {"type": "Button", "fields": fields}], kids, oid=oid, active=active)


def fade_tween(starts_open, duration=1.0, unscaled=False):
    return {"type": "UITween", "fields": {"open": {"kind": "Fade", "duration": duration},
                                          "close": {"kind": "Fade", "duration": duration},
                                          "startsOpen": starts_open, "useUnscaledTime": unscaled}}


def centred(x, y, w, h):
    return ([0.5, 0.5], [0.5, 0.5], [x - w / 2, y - h / 2], [x + w / 2, y + h / 2])


# --- backdrop ---

def backdrop():
    objs = [
        obj("Sun", [{"type": "Light", "fields": {"type": "Directional", "shadows": "Hard"}}]),
        obj("Ground", [{"type": "MeshRenderer", "fields": {"mesh": "Box", "overrideColor": True,
                                                           "color": [0.35, 0.37, 0.36, 1]}}]),
    ]
    objs[0]["transform"] = {"rotation": [50, -30, 0]}
    objs[1]["transform"] = {"position": [0, -0.5, 10], "scale": [140, 1, 140]}
    for i in range(24):
        row, col = divmod(i, 8)
        height = 8 + (i * 7) % 17
        tower = obj("Tower %d" % (i + 1), [{"type": "MeshRenderer", "fields": {
            "mesh": "Box", "overrideColor": True,
            "color": [0.45 + 0.04 * (i % 5), 0.45 + 0.03 * (i % 3), 0.5 + 0.02 * (i % 4), 1]}}])
        tower["transform"] = {"position": [-42 + col * 12, height / 2, 18 + row * 14], "scale": [7, height, 7]}
        objs.append(tower)
    # Its animator starts off: coming back from the level selection the menu switches it on and plays the
    # swoop, which the drift turns into a sweep down from above the towers.
    camera = obj("MenuCamera", [{"type": "Camera"}, {"type": "AudioListener"}, {"type": "CameraDrift"},
                                {"type": "Animator", "enabled": False, "fields": {"graph": "animators/MenuCamera.json"}}],
                 oid="menuCamera")
    camera["tag"] = "MainCamera"
    camera["transform"] = {"position": [0, 7, -20], "rotation": [10, 0, 0]}
    objs.append(camera)
    return objs


# --- screens ---

def focus(ids, columns):
    """Arrows / d-pad move a visible focus over these buttons; Return / gamepad south presses it."""
    return {"type": "MenuFocus", "fields": {"buttons": [{"ref": "#" + i} for i in ids], "columns": columns}}


def main_menu():
    title = obj("Title", [rect([0.5, 1], [0.5, 1], [-420, -210], [420, -70]), text("BLADE CITY", 84, color=ACCENT),
                          {"type": "UITween", "fields": T.scale_tween(unscaled=False)},
                          {"type": "PlayUIAnim", "fields": {"delay": 0.0}}], oid="mmTitle")
    column = [
        keyed("Play", "Play", centred(0, 40, 320, 64), menu_call("PlayButton"), None, "GamepadStart", 32,
              oid="playButton"),
        keyed("Settings", "Settings", centred(0, -40, 320, 54), menu_call("Settings"), "S", "GamepadNorth",
              oid="settingsButton"),
        keyed("Rate", "Rate us", centred(-170, -120, 160, 48), menu_call("Rate"), size=22, oid="rateButton"),
        keyed("More", "More games", centred(0, -120, 160, 48), menu_call("More"), size=22, oid="moreButton"),
        keyed("Privacy", "Privacy", centred(170, -120, 160, 48), menu_call("PrivacyPolicy"), size=22,
              oid="privacyButton"),
        keyed("Quit", "Quit", centred(0, -200, 200, 48), menu_call("Quit"), "Q", None, 22, oid="quitButton"),
    ]
    order = ["playButton", "settingsButton", "rateButton", "moreButton", "privacyButton", "quitButton"]
    return obj("MainMenu", [rect(*STRETCH), focus(order, 1)], [title] + column, active=False, oid="mmPanel")


def level_button(n):
    row, col = divmod(n - 1, 5)
    r = centred(-320 + col * 160, 80 - row * 150, 130, 120)
    key = "Alpha%d" % (n % 10)
    lock = obj("Lock", [rect(*STRETCH), image(LOCK, raycast=False)],
               [label("Padlock", "LOCKED", 20, ([0, 0], [1, 0.4], [0, 4], [0, 0]), color=ACCENT)])
    return keyed("Level %d" % n, str(n), r, menu_call("LoadLevel", n), key, None, 48,
                 oid="level%d" % n, interactable=False, children=[lock])


def level_selection():
    kids = [label("Heading", "Select a level", 44, ([0.5, 1], [0.5, 1], [-400, -140], [400, -60]), color=ACCENT)]
    kids += [level_button(n) for n in range(1, LEVELS + 1)]
    kids.append(keyed("Back", "Back", ([0, 0], [0, 0], [30, 30], [230, 90]), menu_call("BackToMM"), "Backspace",
                      "GamepadEast", oid="backButton"))
    kids.append(label("Message", "", 24, ([0.5, 0], [0.5, 0], [-400, 110], [400, 150]), color=[1, 0.5, 0.4, 1],
                      oid="loadMessage", active=False))
    order = ["level%d" % n for n in range(1, LEVELS + 1)] + ["backButton"]
    return obj("LevelSelection", [rect(*STRETCH), focus(order, 5)], kids, active=False, oid="lsPanel")


def volume_call(operation):
    return [action("MainMenuController", "VolumeSettings", operation)]


def volume_row(name, y, text_id, down, up, keys):
    return [
        label(name, name + " 100%", 26, centred(-60, y, 260, 50), oid=text_id),
        keyed(name + "Down", "-", centred(110, y, 56, 50), volume_call(down), keys[0], None, 30),
        keyed(name + "Up", "+", centred(180, y, 56, 50), volume_call(up), keys[1], None, 30),
    ]


def settings():
    kids = [
        label("Heading", "Graphics", 32, centred(0, 150, 400, 50), color=ACCENT),
        keyed("Low", "Low", centred(-90, 90, 160, 56), menu_call("LowQ"), "L", None, oid="lowQ"),
        keyed("High", "High", centred(90, 90, 160, 56), menu_call("HighQ"), "H", None, oid="highQ"),
    ]
    kids += volume_row("Sound", 10, "soundText", "SoundDown", "SoundUp", ("Z", "X"))
    kids += volume_row("Music", -60, "musicText", "MusicDown", "MusicUp", ("C", "V"))
    kids.append(keyed("Close", "Close", centred(0, -140, 200, 50), menu_call("Settings"), "S", "GamepadNorth"))
    version = label("Version", "Version (development build)", 18, centred(0, -195, 520, 30), color=DIM)
    version["components"].append({"type": "VersionLabel"})
    kids.append(version)
    return obj("Settings", [rect(*centred(0, -20, 560, 400)), image(SOLID),
                            {"type": "UITween", "fields": T.scale_tween(unscaled=False)}],
               kids, active=False, oid="settingsPanel")


def loading_panel():
    kids = [
        label("Caption", "Loading...", 40, centred(0, 120, 600, 60)),
        obj("Spinner", [rect(*centred(0, 30, 80, 80)), image(ACCENT, raycast=False),
                        {"type": "RotateLoading", "fields": {"speed": 150}}]),
        obj("Bar", [rect(*centred(0, -60, 600, 24)), image([0.2, 0.2, 0.22, 1], raycast=False)], [
            obj("Fill", [rect(*STRETCH), image(ACCENT, raycast=False, fillAmount=0.0)], oid="loadFill")]),
        label("HintText", HINTS[0], 24, centred(0, -160, 1000, 90), oid="hintText"),
        obj("hints", [{"type": "hintLoading", "fields": {"hints": HINTS, "hint_text": {"ref": "#hintText"},
                                                          "hintsIndex": 0, "isLinear": True}}]),
    ]
    return T.phone_templates.full_screen(
        obj("Loading", [rect(*STRETCH), image([0.04, 0.05, 0.07, 1])], kids, active=False, oid="loadingPanel"))


def disclaimer():
    body = ("This game is a work of fiction. Any likeness to real people,\n"
            "places or events is a coincidence. It does not encourage violence.")
    return T.phone_templates.full_screen(obj("Disclaimer", [rect(*STRETCH), image([0, 0, 0, 1])], [
        label("Heading", "Disclaimer", 40, centred(0, 80, 800, 60), color=ACCENT),
        label("Body", body, 26, centred(0, -20, 900, 140)),
    ], oid="disclaimer"))


def menu_canvas():
    fade = T.phone_templates.full_screen(
        obj("Fade", [rect(*STRETCH), image([0, 0, 0, 1], raycast=False), fade_tween(True)], oid="fade"))
    kids = [main_menu(), level_selection(), settings(), loading_panel(), disclaimer(), fade]
    return obj("Canvas", [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}, {"type": "RectTransform"}],
               kids)


# --- kept managers ---

def overlay(name, root_id, panel_id, heading, body, yes, no):
    panel = obj("Panel", [rect(*centred(0, 0, 620, 300)), image(SOLID),
                          {"type": "UITween", "fields": T.scale_tween(unscaled=True)}], [
        label("Heading", heading, 36, centred(0, 90, 560, 50), color=ACCENT),
        label("Body", body, 24, centred(0, 20, 560, 80)),
        keyed(yes[0], yes[1], centred(-130, -90, 200, 56), yes[2], yes[3], yes[4], oid=yes[5]),
        keyed(no[0], no[1], centred(130, -90, 200, 56), no[2], no[3], no[4], oid=no[5]),
    ], oid=panel_id)
    return T.phone_templates.full_screen(
        obj(name, [rect(*STRETCH), image([0, 0, 0, 0.55])], [panel], active=False, oid=root_id))


def exit_and_rate():
    sc = "ExitAndRate"
    call = lambda op: [action(sc, "SC_Manager", op)]
    rate = overlay("RateUs", "rpuRoot", "rpuPanel", "Enjoying Blade City?", "Rate us in the store: it helps a lot.",
                   ("Rate", "Rate", call("RPU_RateUS"), "R", "GamepadSouth", "rpuRate"),
                   ("NotNow", "Not now", call("RPU_NotNow"), "N", "GamepadEast", "rpuNotNow"))
    leave = overlay("Exit", "epRoot", "epPanel", "Quit the game?", "Your progress is saved.",
                    ("Yes", "Yes", call("EP_YesEvent"), "Y", "GamepadSouth", "epYes"),
                    ("No", "No", call("EP_NoEvent"), "N", "GamepadEast", "epNo"))
    canvas = obj("OverlayCanvas", [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "sortingOrder": 50}},
                                   {"type": "RectTransform"}], [rate, leave])
    fields = {"RPU_Root": "#rpuRoot", "RPU_Panel": "#rpuPanel", "RPU_RateButton": "#rpuRate",
              "RPU_NotNowButton": "#rpuNotNow", "EP_Root": "#epRoot", "EP_Panel": "#epPanel",
              "EP_YesButton": "#epYes", "EP_NoButton": "#epNo"}
    return obj(sc, [{"type": "SC_Manager", "fields": {k: {"ref": v} for k, v in fields.items()}}], [canvas])


def menu_controller():
    fields = {
        "Button_Sound": CLICK, "MMItems": [{"ref": "#mmTitle"}], "MMPanel": {"ref": "#mmPanel"},
        "LSPanel": {"ref": "#lsPanel"}, "FadePanel": {"ref": "#fade"},
        "allLevels": [{"ref": "#level%d" % n} for n in range(1, LEVELS + 1)],
        "loading": {"ref": "#loadingPanel"}, "SplashPanel": {"ref": "#disclaimer"}, "MainCamera": {"ref": "#menuCamera"}, "BOatanim": "Swoop",
        "SettingsPanel": {"ref": "#settingsPanel"}, "lowQ": {"ref": "#lowQ"}, "highQ": {"ref": "#highQ"},
        "progressFill": {"ref": "#loadFill"}, "messageText": {"ref": "#loadMessage"}, "quitButton": {"ref": "#quitButton"},
    }
    volumes = {"type": "VolumeSettings", "fields": {"soundText": {"ref": "#soundText"}, "musicText": {"ref": "#musicText"},
                                                   "music": {"ref": "#menuMusic"}}}
    return obj("MainMenuController", [{"type": "MainMenuController", "fields": fields}, volumes,
                                      {"type": "AudioSource", "fields": {"playOnAwake": False}}],
               active=False, oid="menu")


def splash():
    return obj("Splash", [{"type": "loading", "fields": {
        "Mainmenu": {"ref": "#menu"}, "fadePanel": {"ref": "#fade"}, "disclaimer": {"ref": "#disclaimer"},
        "MMC": {"ref": "#menu"}}}])


def scene():
    ads = obj("Ads", [{"type": "AdsMaster"}])
    return {"objects": [ads] + ads_templates.menu_ad_objects(T) + [exit_and_rate()] + backdrop() + [menu_controller(), splash(), menu_canvas(),
                        content_sounds.music(content_sounds.MENU_MUSIC, oid="menuMusic")]}


def main():
    with open(OUT, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(OUT))


if __name__ == "__main__":
    main()
