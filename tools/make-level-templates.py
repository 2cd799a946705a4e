#!/usr/bin/env python3
"""Writes the level core templates: assets/templates/HUD.json (the HUD canvas, laid out for 1280 x 720),
assets/templates/GameManager.json and assets/templates/LevelCore.json (both, with the HUD's buttons bound to
the manager), the shop points and pickups (templates/shop), the tanks, rockets, explosives, bomb site and
explosion scene (templates/hazards, weapons, effects), the city's pedestrians, traffic cars, sidewalk nodes and
patrol guard (templates/city); its modules write the rest, each into its own folder: tools/mission_templates.py
(templates/missions), lockgame_templates.py (templates/lockgame), radar_templates.py (templates/radar),
raft_templates.py and vehicle_templates.py (templates/vehicles), cutscene_templates.py (templates/cutscenes,
templates/training), ads_templates.py (templates/adnet: the test ad screen; the HUD's ad pieces).
Run it after changing the layout here; the JSON files are what the game reads."""
import json
import math
import os
import sys

import ads_templates
import content_sounds
import cutscene_templates
import feedback_templates
import light_templates
import lockgame_templates
import mission_templates
import phone_templates
import radar_templates
import raft_templates
import vehicle_templates

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "templates")

WHITE = [1, 1, 1, 1]
DARK = [0.08, 0.09, 0.11, 0.78]
BUTTON = [0.18, 0.22, 0.30, 0.92]
ACCENT = [0.95, 0.78, 0.25, 1]
RED = [0.86, 0.18, 0.16, 1]


def rect(amin, amax, omin, omax):
    return {"type": "RectTransform", "fields": {"anchorMin": amin, "anchorMax": amax, "offsetMin": omin, "offsetMax": omax}}


STRETCH = ([0, 0], [1, 1], [0, 0], [0, 0])


def obj(name, components, children=None, active=True, oid=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def text(value, size, align="MiddleCenter", color=WHITE, raycast=False):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": raycast}}


def image(color, raycast=True, **extra):
    f = {"color": color, "raycastTarget": raycast}
    f.update(extra)
    return {"type": "Image", "fields": f}


def label(name, value, size, r, align="MiddleCenter", color=WHITE, oid=None, active=True):
    return obj(name, [rect(*r), text(value, size, align, color)], oid=oid, active=active)


def action(target, component, operation, argument=None):
    a = {"target": {"ref": target}, "operation": operation}
    if component:
        a["component"] = component
    if argument is not None:
        a["argument"] = argument
    return a


# The desktop keys of the HUD's buttons (docs/controls.md lists them): name -> (key, gamepad button).
KEYS = {
    "Pause": ("P", "GamepadStart"), "Resume": ("P", "GamepadStart"), "SwitchMelee": ("Alpha1", None), "SwitchRanged": ("Alpha2", None),
    "SwitchThrowable": ("Alpha3", None), "WalkRun": ("Tab", None), "Ok": ("Return", None), "Next": ("Return", None),
    "Retry": ("Return", None), "MainMenu": ("M", None), "Skip": ("Return", "GamepadStart"), "DriveInput": ("V", None),
    "Btn_Bomb": ("B", None), "EnterCarDoor": ("Return", None), "ExitCarDoor": ("Return", None),
    "LockPick": ("L", None), "Action": ("T", None),
    # The weapon buttons: punch, strike and fire share the attack keys, as only one of them is shown at a time.
    "HH_Button": ("J", "GamepadWest"), "MW_UseButton": ("J", "GamepadWest"), "RW_UseButton": ("F", "GamepadRightShoulder"),
    "HH_SpecialAttack": ("E", "GamepadBack"), "RW_ReloadButton": ("R", "GamepadNorth"),
    "TW_UseButton": ("G", "GamepadLeftShoulder"),
    # A shop point's buy button (in the world, over the stand): the action key, and the pad's top button.
    "BuyButton": ("T", "GamepadNorth"),
    # Q cycles the weapons (DesktopControls); the switcher opens the panel as I does.
    "WS_MR_OC_Button": ("I", None), "WS_T_OC_Button": ("O", None),
}


def keys_of(name, fields):
    key, pad = KEYS.get(name, (None, None))
    if key:
        fields["key"] = key
    if pad:
        fields["gamepadButton"] = pad
    return fields


def button(name, caption, r, on_click=None, size=20, oid=None, active=True, color=BUTTON, extra=None):
    comps = [rect(*r), image(color)]
    fields = keys_of(name, {"onClick": on_click or []})
    comps.append({"type": "Button", "fields": fields})
    comps += extra or []
    return obj(name, comps, [label("Label", caption, size, STRETCH)], oid=oid, active=active)


def hud_call(operation):
    return [action("UIController", "UIController", operation)]


def panel(name, r, color, children, oid, active=False, tween=None, extra=None):
    comps = [rect(*r), image(color)]
    if tween:
        comps.append({"type": "UITween", "fields": tween})
    comps += extra or []
    return obj(name, comps, children, active=active, oid=oid)


def scale_tween(unscaled=True, starts_open=False):
    return {"open": {"kind": "Scale", "duration": 0.3}, "close": {"kind": "Scale", "duration": 0.25},
            "useUnscaledTime": unscaled, "startsOpen": starts_open}


# The weapon selection (the selection UI's manager and what it moves and shows).
PANEL_LERP = 0.25  # seconds a panel's own button takes to slide it
ITEM = 72          # item buttons and selection marks are this square, centred on the item's local x
ITEM_START = 46    # the first item's centre, from the left of its panel's content
MARK = [0.95, 0.78, 0.25, 0.35]


def pwbm_call(operation, argument=None):
    return [action("#weaponSelection", "PlayerWeaponButtonManager", operation, argument)]


def inventory_panel(prefix, name, band, closed, tab_corner, caption, panel_id):
    """One slide-out panel. It sits just off the right edge of the screen, its tab hanging out to the left; the
    selection UI slides it 350 units in (and stretches it by 50) by its corner offsets, from `closed`."""
    top = tab_corner == "top"
    tab = ([0, 1], [0, 1], [-60, -50], [0, 0]) if top else ([0, 0], [0, 0], [-60, 0], [0, 50])
    return obj(name, [rect(band[0], band[1], closed[0], closed[1]), image(DARK)], [
        obj(prefix + "_IC", [rect([0, 0], [1, 1], [10, 10], [-10, -10]),
                             {"type": "WS_InventoryContent", "fields": {"ItemStart": ITEM_START, "ItemSpacing": 82}}], [
            # On the first button (bare hands, equipped at the start) until the inventory places it.
            {"name": prefix + "_SelectionUI", "id": prefix.lower() + "Mark", "transform": {"position": [ITEM_START, 0, 0]},
             "components": [rect([0, 0.5], [0, 0.5], [-ITEM / 2 - 4, -ITEM / 2 - 4], [ITEM / 2 + 4, ITEM / 2 + 4]),
                            image(MARK, raycast=False)]},
        ], oid=prefix.lower() + "Content"),
        obj(prefix + "_OC_Button", [rect(*tab), image(BUTTON),
                                    {"type": "Button", "fields": keys_of(prefix + "_OC_Button", {"onClick": pwbm_call(
                                        "WS_OpenClose_MeleeRanged" if prefix == "WS_MR" else "WS_OpenClose_Throwable",
                                        PANEL_LERP)})}], [
            # The arrow the selection UI turns over as the panel opens: a quarter-circle fill in a square is a
            # triangle with its point at the centre, turned here to point left, set off by half its reach so
            # that it sits in the middle both ways round.
            obj(prefix + "_ArrowIcon", [rect([0.5, 0.7], [0.5, 0.7], [-10, -10], [10, 10])], [
                {"name": "Triangle", "transform": {"position": [-5, 0, 0], "rotation": [0, 0, 45]},
                 "components": [rect([0.5, 0.5], [0.5, 0.5], [-10, -10], [10, 10]),
                                image(WHITE, raycast=False, fillMethod="Radial360", fillOrigin=1, fillAmount=0.25)]},
            ], oid=prefix.lower() + "Arrow"),
            label("Caption", caption, 12, ([0, 0], [1, 0.45], [0, 2], [0, 0])),
        ], oid=prefix.lower() + "Tab"),
    ], oid=panel_id)


def weapon_panels():
    # A strip 350 wide just past the right edge, 200 high: the melee/ranged panel's band is its upper half,
    # the throwable panel's its lower half. Closed, each shows only its tab (50 high). Held to the middle of
    # the edge (120 units above it at 720 high), so that on a screen of 20:9, whose HUD is under 650 units
    # high, the upper tab stays clear of the pause button.
    return obj("WeaponPanels", [rect([1, 0.5], [1, 0.5], [0, 20], [350, 220])], [
        inventory_panel("WS_MR", "WS_MeleeRanged", ([0, 0.5], [1, 1]), ([0, 50], [0, 0]), "top", "Weapons", "wsMR"),
        inventory_panel("WS_T", "WS_Throwable", ([0, 0], [1, 0.5]), ([0, 0], [0, -50]), "bottom", "Throw", "wsT"),
    ])


def weapon_buttons():
    """The use buttons of each weapon kind, above the slot-weapon buttons. Bare hands are shown at the start;
    the weapons show their own group when they are selected."""
    at = lambda x0, y0, x1, y1: ([0, 0], [0, 0], [x0, y0], [x1, y1])
    main = at(204, 2, 306, 104)
    side = at(110, 4, 190, 60)

    def ring(name, r, oid):
        return obj(name, [rect(*r), {"type": "AmmoSlotHolder"}], oid=oid)

    fire = obj("RW_UseButton", [rect(*main), image(BUTTON), {"type": "Button"},
                                {"type": "PointerEvents", "fields": keys_of("RW_UseButton", {"onDown": [], "onUp": []})}],
               [label("Label", "Fire", 22, STRETCH)], oid="rwUse")
    return obj("WeaponButtons", [rect([1, 0], [1, 0], [-340, 36], [-26, 156])], [
        button("HH_Button", "Punch", main, size=22, oid="hhButton"),
        button("HH_SpecialAttack", "Take down", side, size=15, oid="hhSpecial", active=False),
        obj("MW_ButtonHolder", [rect(*STRETCH)], [button("MW_UseButton", "Strike", main, size=22, oid="mwUse")],
            oid="mwHolder", active=False),
        obj("RW_ButtonHolder", [rect(*STRETCH)], [
            ring("RW_AmmoSlotHolder", at(196, -6, 314, 112), "rwRing"),
            fire,
            button("RW_ReloadButton", "Reload", side, size=16, oid="rwReload"),
            label("RW_AmmoCount", "(0)", 18, at(110, 64, 190, 94), oid="rwAmmo"),
        ], oid="rwHolder", active=False),
        obj("TW_ButtonHolder", [rect(*STRETCH)], [
            ring("TW_AmmoSlotHolder", at(0, 0, 96, 96), "twRing"),
            button("TW_UseButton", "Throw", at(10, 10, 86, 86), size=18, oid="twUse"),
        ], oid="twHolder", active=False),
    ])


def weapon_selection():
    """The selection UI's manager, beside the controls rather than in them: the pause hides the controls, and
    a panel movement (a routine of the manager) would stop half-way with them. Its templates wait in a hidden
    holder: copies of them are made under the rings and the panels."""
    refs = {
        "AmmoSlotObject_Prefab": "#ammoSlotPrefab", "WeaponSwitcherButton": "#weaponSwitcher",
        "WS_MeleeRanged": "#wsMR", "WS_MR_OC_Button": "#ws_mrTab", "WS_MR_ArrowIcon": "#ws_mrArrow",
        "WS_MR_IC": "#ws_mrContent", "WS_MR_SelectionUI": "#ws_mrMark",
        "WS_Throwable": "#wsT", "WS_T_OC_Button": "#ws_tTab", "WS_T_ArrowIcon": "#ws_tArrow",
        "WS_T_IC": "#ws_tContent", "WS_T_SelectionUI": "#ws_tMark",
        "WS_ItemButtonPrefab": "#itemButtonPrefab", "HH_Button": "#hhButton", "HH_SpecialAttack": "#hhSpecial",
        "MW_ButtonHolder": "#mwHolder", "MW_UseButton": "#mwUse",
        "RW_ButtonHolder": "#rwHolder", "RW_AmmoSlotHolder": "#rwRing", "RW_UseButton": "#rwUse",
        "RW_ReloadButton": "#rwReload", "RW_AmmoCount": "#rwAmmo",
        "TW_ButtonHolder": "#twHolder", "TW_AmmoSlotHolder": "#twRing", "TW_UseButton": "#twUse",
    }
    return obj("WeaponSelection", [{"type": "PlayerWeaponButtonManager", "fields": {k: {"ref": v} for k, v in refs.items()}}], [
        obj("Templates", [], [
            {"template": "templates/AmmoSlot.json", "id": "ammoSlotPrefab"},
            # Four item buttons fit a panel's 330 units: 72 wide, 82 apart.
            {"template": "templates/WS_ItemButton.json", "id": "itemButtonPrefab",
             "components": [rect([0, 0.5], [0, 0.5], [-ITEM / 2, -ITEM / 2], [ITEM / 2, ITEM / 2])]},
        ], active=False),
    ], oid="weaponSelection")


def save_warning():
    # Above everything, paused or not: told once when progress stops reaching the save file.
    return label("SaveWarningText", "", 20, ([0.5, 0], [0.5, 0], [-420, 100], [420, 136]), color=ACCENT,
                 oid="saveWarning", active=False)


def damage_indicator():
    """Red screen edges that flash when the player is hit (a level runs Flash from the player's onDamaged)."""
    clear_red = [0.8, 0.05, 0.05, 0.0]
    edges = [("Left", [0, 0], [0, 1], [0, 0], [70, 0]), ("Right", [1, 0], [1, 1], [-70, 0], [0, 0]),
             ("Top", [0, 1], [1, 1], [70, -50], [-70, 0]), ("Bottom", [0, 0], [1, 0], [70, 0], [-70, 50])]
    children = [obj(n, [rect(a0, a1, o0, o1), image(clear_red, raycast=False)], oid="damage" + n)
                for n, a0, a1, o0, o1 in edges]
    return obj("DamageIndicator", [rect(*STRETCH), {"type": "DamageIndicator", "fields": {
        "edges": [{"ref": "#damage" + n} for n, *_ in edges]}}], children)


def held_weapon_readout(count_label):
    """The slot row's gun count, which on a panel level names the weapon in hand and shows its rounds."""
    count_label["components"].append({"type": "HeldWeaponReadout", "fields": {
        "caption": {"ref": "#switchRangedLabel"}, "count": {"ref": "#gunAmmo"}}})
    return count_label


def captioned(button_obj, label_id):
    button_obj["children"][0]["id"] = label_id
    return button_obj


def hud():
    bottom_right = ([1, 0], [1, 0])
    top_right = ([1, 1], [1, 1])
    top_left = ([0, 1], [0, 1])
    in_game = obj("InGameUI", [rect(*STRETCH)], [
        damage_indicator(),
        obj("HealthBar", [rect(*top_left, [24, -52], [324, -28]), image([0.1, 0.1, 0.1, 0.85], raycast=False)], [
            obj("HealthFill", [rect([0, 0], [1, 1], [3, 3], [-3, -3]),
                               image(RED, raycast=False, fillMethod="Horizontal", fillAmount=1.0)], oid="healthFill"),
        ]),
        label("CashText", "500$", 30, (*top_left, [24, -96], [324, -58]), "MiddleLeft", ACCENT, oid="cash"),
        label("LockPickCaption", "Lock picks", 18, (*top_left, [24, -128], [144, -100]), "MiddleLeft"),
        label("LockPickCount", "0", 22, (*top_left, [148, -128], [224, -100]), "MiddleLeft", oid="lockPicks"),
        # The minimap corner: what the level's minimap camera draws into "MinimapTexture".
        # Its backdrop shows as a light frame round the map.
        obj("Minimap", [rect(*top_left, [24, -300], [184, -140]), image([0.82, 0.84, 0.8, 0.9], raycast=False)], [
            # Dark under the map's picture, which is not drawn while the minimap camera is off.
            obj("Map", [rect([0, 0], [1, 1], [3, 3], [-3, -3]), image([0.05, 0.06, 0.08, 1], raycast=False),
                        {"type": "MinimapDisplay", "fields": {"textureName": "MinimapTexture", "switchable": False}}]),
        ]),
        label("PeopleCaption", "Kills", 18, ([0.5, 1], [0.5, 1], [-120, -34], [120, -10])),
        label("PeopleText", "0 / 0", 30, ([0.5, 1], [0.5, 1], [-120, -72], [120, -34]), oid="people"),
        panel("SummaryPointUI", ([0.5, 1], [0.5, 1], [-340, -150], [340, -86]), DARK,
              [label("SummaryPointText", "", 22, ([0, 0], [1, 1], [16, 4], [-16, -4]), oid="summaryText")],
              "summary"),
        label("BlockedAreaText", "You can't go that way", 28, ([0.5, 0.5], [0.5, 0.5], [-300, 80], [300, 130]),
              color=ACCENT, oid="blocked", active=False),
        # Under the slot-weapon buttons of the top row (Gun, Throwable).
        # On a level whose weapons are in the panel it reads the weapon in hand (HeldWeaponReadout).
        held_weapon_readout(label("GunAmmoCount", "0 / 0", 16, (*top_right, [-310, -112], [-210, -88]), oid="gunAmmo")),
        label("ThrowCount", "0", 16, (*top_right, [-200, -112], [-100, -88]), oid="throwCount"),
        ads_templates.level_ads(sys.modules[__name__]),
    ], oid="inGame")
    controls = obj("Controls", [rect(*STRETCH)], [
        # In the controls, so that it is hidden while the game is paused and its key resumes instead.
        button("Pause", "II", (*top_right, [-84, -84], [-24, -24]), hud_call("PauseGame"), 26),
        button("SwitchMelee", "Melee", (*top_right, [-420, -84], [-320, -34]), size=18, oid="switchMelee"),
        captioned(button("SwitchRanged", "Gun", (*top_right, [-310, -84], [-210, -34]), size=18, oid="switchRanged"),
                  "switchRangedLabel"),
        button("SwitchThrowable", "Throwable", (*top_right, [-200, -84], [-100, -34]), size=16, oid="switchThrowable"),
        button("WeaponSwitcherButton", "Weapons", (*top_right, [-530, -84], [-430, -34]),
               pwbm_call("WS_OpenClose_MeleeRanged", PANEL_LERP), size=18, oid="weaponSwitcher"),
        weapon_buttons(),
        button("WalkRun", "Walk / Run", ([0, 0], [0, 0], [40, 40], [180, 100]), size=18),
        phone_templates.move_stick(sys.modules[__name__]),
        *vehicle_templates.door_buttons(sys.modules[__name__])[:2],
        # The interaction zone's action button (pick up, drop a crate); a level binds it to its player.
        button("Action", "Pick up", ([0.5, 0], [0.5, 0], [-90, 120], [90, 172]), size=20, oid="actionButton",
               active=False),
        vehicle_templates.door_buttons(sys.modules[__name__])[2],
        obj("Btn_Bomb", [rect(*bottom_right, [-200, 190], [-60, 250]), image(BUTTON),
                         {"type": "PointerEvents", "fields": keys_of("Btn_Bomb", {"onDown": hud_call("Btn_Bomb_Down"),
                                                                                  "onUp": hud_call("Btn_Bomb_Up")})}],
            [label("Label", "Plant", 20, STRETCH)], oid="bombButton", active=False),
        obj("ProgressBar", [rect([0.5, 0], [0.5, 0], [-200, 140], [200, 164]), image(DARK, raycast=False)], [
            obj("ProgressFill", [rect([0, 0], [1, 1], [3, 3], [-3, -3]),
                                 image(ACCENT, raycast=False, fillMethod="Horizontal", fillAmount=0.0)], oid="progressFill"),
        ], oid="progressBar", active=False),
        weapon_panels(),
    ], oid="controls")

    def axis_button(name, caption, r, axis, value):
        return obj(name, [rect(*r), image(BUTTON), {"type": "VirtualAxisButton", "fields": {"axisName": axis, "value": value}},
                          {"type": "PointerEvents", "fields": {"onDown": [action("#" + name.lower(), "VirtualAxisButton", "Press")],
                                                               "onUp": [action("#" + name.lower(), "VirtualAxisButton", "Release")]}}],
                   [label("Label", caption, 22, STRETCH)], oid=name.lower())

    vehicle = obj("VehicleControls", [rect(*STRETCH)], [
        axis_button("Accel", "Gas", (*bottom_right, [-180, 40], [-60, 180]), "Vertical", 1.0),
        axis_button("Brake", "Brake", (*bottom_right, [-320, 40], [-200, 140]), "Vertical", -1.0),
        obj("SteerUI_Car", [rect([0, 0], [0, 0], [40, 40], [240, 240])], [
            obj("Wheel", [rect(*STRETCH), image([0.25, 0.25, 0.28, 0.8], fillMethod="Radial360")],
                [label("Label", "Steer", 20, STRETCH)]),
        ], oid="steer"),
        obj("ButtonUI_Car", [rect([0, 0], [0, 0], [40, 40], [320, 160])], [
            axis_button("Left", "<", ([0, 0], [0, 0], [0, 0], [120, 120]), "Horizontal", -1.0),
            axis_button("Right", ">", ([0, 0], [0, 0], [160, 0], [280, 120]), "Horizontal", 1.0),
        ], oid="buttonsCar", active=False),
        button("DriveInput", "Wheel / Buttons", ([0, 0], [0, 0], [40, 260], [240, 300]), hud_call("ChangeDriveInput"), 16),
    ], oid="vehicle", active=False)

    cutscene = obj("CutSceneUI_Holder", [rect(*STRETCH)], [
        phone_templates.full_screen(obj("TopBar", [rect([0, 1], [1, 1], [0, -90], [0, 0]), image([0, 0, 0, 1], raycast=False)])),
        phone_templates.full_screen(obj("BottomBar", [rect([0, 0], [1, 0], [0, 0], [0, 90]), image([0, 0, 0, 1], raycast=False)])),
        button("Skip", "Skip", ([1, 0], [1, 0], [-160, 20], [-30, 70])),
    ], oid="cutsceneUi", active=False)

    fade = obj("FadePanel", [rect(*STRETCH), image([0, 0, 0, 1], raycast=False),
                             {"type": "UITween", "fields": {"open": {"kind": "Fade", "duration": 1.0},
                                                            "close": {"kind": "Fade", "duration": 1.0},
                                                            "startsOpen": True}}], oid="fade")
    phone_templates.full_screen(fade)
    title = obj("LevelTitle", [rect([0.5, 0.5], [0.5, 0.5], [-420, -70], [420, 70]), image(DARK, raycast=False),
                               {"type": "UITween", "fields": scale_tween(unscaled=False)},
                               {"type": "AudioSource", "fields": {"clip": content_sounds.UI_CONFIRM, "playOnAwake": False}}],
                [label("TitleText", "LEVEL 1", 56, STRETCH, color=ACCENT)], oid="title", active=False)
    intro = panel("Tutorial_Intro_Panel", ([0.5, 0.5], [0.5, 0.5], [-380, -200], [380, 200]), DARK, [
        label("Heading", "Mission", 36, ([0, 1], [1, 1], [20, -70], [-20, -16]), color=ACCENT),
        label("Body", "Defeat the gang that holds this block.", 24, ([0, 0], [1, 1], [30, 90], [-30, -80])),
        button("Ok", "Start", ([0.5, 0], [0.5, 0], [-90, 20], [90, 76]),
               [action("#intro", "UITween", "Toggle"), action("UIController", "UIController", "ResumeGame"),
                ads_templates.level_start_call(sys.modules[__name__])], 24),
    ], "intro", tween=scale_tween())

    def outcome(name, heading, color, buttons, oid):
        return panel(name, ([0.5, 0.5], [0.5, 0.5], [-340, -190], [340, 190]), DARK,
                     [label("Heading", heading, 44, ([0, 1], [1, 1], [20, -100], [-20, -24]), color=color)] + buttons,
                     oid, tween=scale_tween())

    row = lambda i: ([0.5, 0], [0.5, 0], [-300 + 205 * i, 30], [-110 + 205 * i, 90])
    pause = phone_templates.full_screen(panel("PausePanel", STRETCH, [0, 0, 0, 0.6], [
        label("Heading", "Paused", 48, ([0.5, 0.5], [0.5, 0.5], [-300, 80], [300, 160])),
        button("Resume", "Resume", ([0.5, 0.5], [0.5, 0.5], [-300, -30], [-110, 30]), hud_call("ResumeGame"), 24),
        button("Restart", "Restart", ([0.5, 0.5], [0.5, 0.5], [-95, -30], [95, 30]), hud_call("Restart"), 24),
        button("MainMenu", "Main menu", ([0.5, 0.5], [0.5, 0.5], [110, -30], [300, 30]), hud_call("GoToMainMenu"), 24),
    ], "pause"))
    complete = outcome("LevelCompletePanel", "Level complete", ACCENT, [
        button("Next", "Next", row(0), hud_call("LoadNextLevel"), 24),
        button("Restart", "Restart", row(1), hud_call("Restart"), 24),
        button("MainMenu", "Main menu", row(2), hud_call("GoToMainMenu"), 24),
    ], "complete")
    failed = outcome("LevelFailedPanel", "Level failed", RED, [
        button("Retry", "Retry", ([0.5, 0], [0.5, 0], [-200, 30], [-10, 90]), hud_call("Restart"), 24),
        button("MainMenu", "Main menu", ([0.5, 0], [0.5, 0], [10, 30], [200, 90]), hud_call("GoToMainMenu"), 24),
    ], "failed")

    refs = {
        "controls": "#controls", "InGameUI": "#inGame", "vehicleControls": "#vehicle", "steerUI_Car": "#steer",
        "buttonUI_Car": "#buttonsCar", "LevelCompletePanel": "#complete", "LevelFailedPanel": "#failed",
        "PausePanel": "#pause", "FadePanel": "#fade", "levelTitle": "#title", "Tutorial_Intro_Panel": "#intro",
        "blockedAreaText": "#blocked", "cash_text_UI": "#cash", "people_text_UI": "#people",
        "lockPick_Count_UI": "#lockPicks", "throw_Count_UI": "#throwCount", "gunAmmo_Count_UI": "#gunAmmo",
        "EnterCarDoor_UI": "#enterCar", "ExitCarDoor_UI": "#exitCar", "LockPick_UI": "#lockPickButton",
        "CutSceneUI_Holder": "#cutsceneUi", "SummaryPointUI": "#summary", "SummaryPointText": "#summaryText",
        "healthbar": "#healthFill", "Btn_Bomb": "#bombButton", "progressBar": "#progressBar",
        "progressFill": "#progressFill", "PWBM": "#weaponSelection",
    }
    fields = {k: {"ref": v} for k, v in refs.items()}
    fields["buttonPress"] = content_sounds.UI_CLICK
    root = obj("UIController", [
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpace", "scaleMode": "ScaleWithScreenSize",
                                      "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
        {"type": "RectTransform"},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "UIController", "fields": fields},
        {"type": "SaveWarning", "fields": {"line": {"ref": "#saveWarning"}}},
        # The desktop's mouse and keys beside the touch controls; its bindings live in the preferences.
        {"type": "DesktopControls", "fields": {"slotButtons": [{"ref": "#switchMelee"}, {"ref": "#switchRanged"},
                                                               {"ref": "#switchThrowable"}]}},
    ], [in_game, controls, weapon_selection(), vehicle, cutscene, fade, title, intro, pause, complete, failed,
        save_warning()])
    return {"root": root}


def game_manager():
    return {"root": obj("GameManager", [
        {"type": "AudioSource", "fields": {"clip": content_sounds.UI_CONFIRM, "playOnAwake": False}},
        {"type": "GameManager", "fields": {"audioManager": [{"ref": "GameManager"}]}},
    ])}


def level_core():
    gm = lambda op, arg=None: [action("Level/GameManager", "GameManager", op, arg)]
    press = lambda op, arg=None: {"components": [{"type": "Button", "fields": {"onClick": gm(op, arg)}}]}
    return {"root": {"name": "Level", "components": [], "children": [
        # The fight's look: flashes, tracers, sparks, dust, blood and the hit flash (tools/feedback_templates.py).
        {"name": "CombatFeedback", "components": [feedback_templates.combat_feedback()]},
        feedback_templates.aim_marker(sys.modules[__name__]),
        {"template": "templates/GameManager.json",
         "components": [{"type": "GameManager", "fields": {
             "uicontroller": {"ref": "Level/UIController"},
             "Accel": {"ref": "Level/UIController/VehicleControls/Accel"},
             "brake": {"ref": "Level/UIController/VehicleControls/Brake"},
             "left": {"ref": "Level/UIController/VehicleControls/ButtonUI_Car/Left"},
             "right": {"ref": "Level/UIController/VehicleControls/ButtonUI_Car/Right"}}}]},
        {"template": "templates/HUD.json", "overrides": {
            "Controls/SwitchMelee": press("Player_SwitchMeleeWeapon"),
            "Controls/SwitchRanged": press("Player_SwitchRangedWeapon"),
            "Controls/SwitchThrowable": press("Player_SwitchThrowableWeapon"),
            "Controls/WalkRun": press("Player_WalkRun"),
            "CutSceneUI_Holder/Skip": press("SkipCutScene"),
            "Controls/WeaponButtons/HH_Button": press("Player_MeleeAttackStart"),
            "Controls/WeaponButtons/HH_SpecialAttack": press("Player_SpecialAttack"),
            "Controls/WeaponButtons/MW_ButtonHolder/MW_UseButton": press("Player_MeleeAttackStart"),
            "Controls/WeaponButtons/RW_ButtonHolder/RW_ReloadButton": press("W_ReloadWeapon"),
            "Controls/WeaponButtons/TW_ButtonHolder/TW_UseButton": press("Player_ThrowWeaponAttackStart"),
            "Controls/WeaponButtons/RW_ButtonHolder/RW_UseButton": {"components": [{"type": "PointerEvents", "fields": {
                "onDown": gm("W_UseRangedWeapon", True), "onUp": gm("W_UseRangedWeapon", False)}}]},
        }},
        content_sounds.music(content_sounds.LEVEL_MUSIC),
    ]}}


# ---- shop points and pickups ----
# Each stand is a counter or crate with what it sells on it, a trigger in front where the player stands, and a
# world-space canvas over it that turns to the camera: the offer text and the buy button. A level binds the
# button to its manager ("Level/GameManager", UseItem) and points a drink stand's `hud` at the HUD's health fill.
WOOD = [0.45, 0.3, 0.18, 1]
STEEL = [0.32, 0.34, 0.38, 1]
BLACK = [0.12, 0.12, 0.14, 1]


def part(name, mesh, pos, scale, color, rot=None, collider=False):
    t = {"position": pos, "scale": scale}
    if rot:
        t["rotation"] = rot
    comps = [{"type": "MeshRenderer", "fields": {"mesh": mesh, "overrideColor": True, "color": color}}]
    if collider:
        comps.append({"type": "BoxCollider", "fields": {"size": [1, 1, 1]}})
    return {"name": name, "transform": t, "components": comps}


def buy_canvas(height):
    """360 x 130 units at 1 cm a unit: 3.6 m x 1.3 m, its lower edge `height` above the stand's ground. The buy
    button is the whole sign: its dark board (which takes no touches) and the green face that does; the offer
    text is drawn over the board, so both show only while the player stands at the stand."""
    return {"name": "BuyCanvas", "transform": {"position": [0, height + 0.65, 0], "scale": [0.01, 0.01, 0.01]},
            "components": [rect([0.5, 0.5], [0.5, 0.5], [-180, -65], [180, 65]),
                           {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "faceCamera": True}}],
            "children": [
                obj("BuyButton", [rect(*STRETCH), image([0.05, 0.06, 0.08, 0.72], raycast=False),
                                  {"type": "Button", "fields": keys_of("BuyButton", {"onClick": []})}], [
                    obj("Face", [rect([0.5, 0], [0.5, 0], [-75, 8], [75, 58]), image([0.16, 0.45, 0.22, 0.95])],
                        [label("Label", "BUY", 30, STRETCH)]),
                ], oid="buy", active=False),
                obj("BuyText", [rect([0, 0.5], [1, 1], [6, 0], [-6, -4]), text("", 30, color=ACCENT)], oid="offer"),
            ]}


def stand(name, kind, cost, goods, value=0, buyid=0, counter=None):
    """A stand facing -z (the way the player comes): the counter (solid), the goods on it, the trigger in front."""
    counter = counter or part("Counter", "Box", [0, 0.5, 0], [1.8, 1.0, 0.8], WOOD, collider=True)
    fields = {"Item_Type": kind, "item_cost": cost, "value": value, "buyid": buyid,
              "buyButton": {"ref": "#buy"}, "buyText": {"ref": "#offer"}}
    return {"root": {"name": name, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2.6, 2.2, 2.2], "center": [0, 1.1, -1.2]}},
        {"type": "AudioSource", "fields": {"clip": content_sounds.UI_CONFIRM, "playOnAwake": False}},
        {"type": "vHealthItem", "fields": fields},
    ], "children": [counter] + goods + [buy_canvas(2.1)]}}


def drink_stand():
    goods = [part(f"Bottle {i + 1}", "Cylinder", [-0.5 + 0.25 * i, 1.16, 0], [0.12, 0.16, 0.12], c)
             for i, c in enumerate([[0.85, 0.15, 0.15, 1], [0.2, 0.7, 0.3, 1], [0.85, 0.15, 0.15, 1], [0.25, 0.45, 0.9, 1]])]
    goods.append(part("Cooler", "Box", [0.55, 1.2, 0], [0.5, 0.4, 0.5], [0.85, 0.87, 0.9, 1]))
    return stand("DrinkStand", "Drink_Item", 50, goods, value=30)


def lock_pick_stand():
    goods = [part(f"Pick {i + 1}", "Box", [-0.3 + 0.15 * i, 1.02, 0], [0.03, 0.03, 0.35], [0.8, 0.8, 0.85, 1], rot=[0, 10 * i - 15, 0])
             for i in range(5)]
    goods.append(part("Roll", "Box", [0.5, 1.04, 0], [0.4, 0.08, 0.3], [0.25, 0.2, 0.15, 1]))
    return stand("LockPickStand", "LockPick", 40, goods, value=3)


def melee_stand():
    rack = part("Rack", "Box", [0, 1.45, 0.3], [1.6, 0.9, 0.1], WOOD)
    goods = [rack,
             part("Blade", "Box", [0, 1.5, 0.22], [1.1, 0.06, 0.02], [0.85, 0.88, 0.92, 1]),
             part("Hilt", "Cylinder", [-0.7, 1.5, 0.22], [0.05, 0.14, 0.05], BLACK, rot=[0, 0, 90]),
             part("Bat", "Cylinder", [0, 1.05, -0.1], [0.07, 0.45, 0.07], WOOD, rot=[0, 0, 90])]
    return stand("MeleeStand (melee)", "MeleeWeapon", 200, goods)


def throwable_stand():
    crate = part("Crate", "Box", [0, 0.45, 0], [1.4, 0.9, 0.9], [0.36, 0.4, 0.22, 1], collider=True)
    goods = [part(f"Grenade {i + 1}", "Sphere", [-0.45 + 0.3 * i, 1.0, -0.1 + 0.15 * (i % 2)], [0.16, 0.2, 0.16],
                  [0.25, 0.32, 0.18, 1]) for i in range(4)]
    goods.append(part("Stencil", "Box", [0, 0.5, -0.46], [0.8, 0.2, 0.01], [0.85, 0.8, 0.5, 1]))
    return stand("ThrowableStand (throwable)", "ThrowWeapon", 120, goods, counter=crate)


def gun_stand():
    goods = [part("Gun Body", "Box", [-0.2, 1.08, 0], [0.5, 0.12, 0.1], BLACK),
             part("Gun Grip", "Box", [-0.35, 1.04, 0.12], [0.1, 0.08, 0.18], BLACK, rot=[-20, 0, 0]),
             part("Magazine 1", "Box", [0.35, 1.05, 0], [0.08, 0.1, 0.2], STEEL),
             part("Magazine 2", "Box", [0.5, 1.05, 0], [0.08, 0.1, 0.2], STEEL),
             part("Price Board", "Box", [0, 1.6, 0.38], [1.6, 0.6, 0.04], [0.6, 0.15, 0.12, 1])]
    return stand("GunStand (ranged)", "RangedWeapon", 150, goods)


def cash_pickup():
    notes = [part(f"Notes {i + 1}", "Box", [0.1 * i - 0.05, 0.12 + 0.07 * i, 0.04 * i], [0.36, 0.06, 0.18],
                  [0.35, 0.65, 0.35, 1], rot=[0, 20 * i, 0]) for i in range(2)]
    bands = [part(f"Band {i + 1}", "Box", [0.1 * i - 0.05, 0.12 + 0.07 * i, 0.04 * i], [0.07, 0.065, 0.185],
                  [0.95, 0.92, 0.8, 1], rot=[0, 20 * i, 0]) for i in range(2)]
    return {"root": {"name": "CashPickup", "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.8, "center": [0, 0.5, 0]}},
        {"type": "MoneyScript", "fields": {"amount": 100}},
    ], "children": notes + bands}}


def ammo_pickup():
    return {"root": {"name": "AmmoPickup", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.4, 1.4, 1.4], "center": [0, 0.7, 0]}},
        {"type": "AudioSource", "fields": {"clip": content_sounds.UI_CONFIRM, "playOnAwake": False}},
        # The pistol is third in the player's weapon list.
        {"type": "PickUpItem", "fields": {"W_APU": [{"WA_ID": 2, "PickUpAmmoQuantity": 20}]}},
    ], "children": [
        part("Box", "Box", [0, 0.2, 0], [0.6, 0.4, 0.35], [0.33, 0.37, 0.2, 1]),
        part("Lid", "Box", [0, 0.42, 0], [0.62, 0.05, 0.37], [0.28, 0.31, 0.17, 1]),
        part("Stripe", "Box", [0, 0.25, -0.18], [0.6, 0.08, 0.01], [0.9, 0.75, 0.2, 1]),
        part("Handle", "Box", [0, 0.47, 0], [0.2, 0.04, 0.05], BLACK),
    ]}}


SHOP = {"DrinkStand": drink_stand, "LockPickStand": lock_pick_stand, "MeleeStand": melee_stand,
        "ThrowableStand": throwable_stand, "GunStand": gun_stand, "CashPickup": cash_pickup, "AmmoPickup": ammo_pickup}


# ---- tanks, rockets and explosives (templates/hazards, templates/weapons, templates/effects) ----

def mesh(shape, color):
    return {"type": "MeshRenderer", "fields": {"mesh": shape, "overrideColor": True, "color": color}}


def hazard_part(name, shape, color, position, scale, oid=None, active=True, children=None):
    o = obj(name, [mesh(shape, color)], children, active, oid)
    o["transform"] = {"position": position, "scale": scale}
    return o


def particles(name, color, lifetime, speed, size, burst=0, rate=0.0, duration=1.0, loop=False, gravity=0.0,
              angle=25, radius=0.3, active=True):
    o = obj(name, [{"type": "ParticleSystem", "fields": {
        "duration": duration, "loop": loop, "playOnAwake": True, "startLifetime": lifetime, "startSpeed": speed,
        "startSize": size, "startColor": color, "emissionRate": rate, "burstCount": burst, "maxParticles": 400,
        "gravityModifier": gravity, "simulationSpace": "World", "shape": {"type": "Cone", "angle": angle, "radius": radius}}}],
        active=active)
    o["transform"] = {"rotation": [-90, 0, 0]}
    return o


def debris(i):
    """A chunk the blast throws: a small box on the "Debris" layer, which meets only the ground and props."""
    a = i * 1.047
    o = hazard_part("Debris%d" % i, "Box", [0.18, 0.16, 0.14, 1], [0.4 * round(math.cos(a), 3), 0.3,
                                                           0.4 * round(math.sin(a), 3)], [0.25, 0.2, 0.3])
    o["layer"] = "Debris"
    o["components"] += [{"type": "Rigidbody", "fields": {"mass": 0.5}},
                        {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]
    return o


def explosion():
    """The blast: a fireball, smoke rising after it, debris thrown out, a scorch mark on the ground and the
    bang, quieter the farther the camera stands; a camera within 15 m shakes; gone after 20 s."""
    return {"root": obj("Explosion", [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "BlastEffect", "fields": {"force": 4, "radius": 3, "upwardsModifier": 1.5,
                                           "sound": "sounds/explosion.wav", "lifeTime": 20,
                                           "shakeDistance": 15}},
    ], [
        particles("Fireball", [1, 0.55, 0.12, 0.95], 0.6, 7, 1.2, burst=60, angle=80, radius=0.5),
        particles("Smoke", [0.22, 0.22, 0.22, 0.8], 2.5, 2, 2.0, burst=25, rate=10, duration=1.5, gravity=-0.05, angle=35),
        hazard_part("Scorch", "Cylinder", [0.05, 0.05, 0.05, 1], [0, 0.01, 0], [3, 0.01, 3]),
    ] + [debris(i) for i in range(6)])}


def rocket_trail():
    return {"root": particles("RocketTrail", [0.8, 0.8, 0.78, 0.6], 1.0, 0.5, 0.4, rate=40, duration=2, loop=True)}


def smoke_cloud():
    """A smoke bomb's cloud: thick for its 7 s, then it thins out."""
    cloud = particles("SmokeCloud", [0.7, 0.72, 0.7, 0.9], 3.0, 1.5, 3.5, burst=40, rate=30, duration=7,
                      gravity=-0.02, angle=70, radius=1.5)
    cloud["components"].append({"type": "BlindingSmoke"})  # the player inside sees through a blur
    return {"root": cloud}


def molotov_fire():
    """The fire a Molotov leaves: flames spreading over 4 m that burn the enemies standing in them for 6 s."""
    return {"root": obj("MolotovFire", [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1}},
        {"type": "FireZone", "fields": {"damage": 5, "interval": 0.5, "startRadius": 1, "endRadius": 2,
                                        "spreadTime": 2, "burnTime": 6, "HitObjectTags": ["Enemy"]}},
    ], [
        particles("Flames", [1, 0.45, 0.08, 0.9], 0.8, 2, 0.8, rate=80, duration=6, angle=20, radius=2),
        hazard_part("Scorch", "Cylinder", [0.06, 0.04, 0.03, 1], [0, 0.01, 0], [4, 0.01, 4]),
    ])}


def rocket(name, component, layer, tag, blast, color):
    root = obj(name, [
        {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": False}},
        {"type": "BoxCollider", "fields": {"size": [0.25, 0.25, 0.9]}},
        {"type": component, "fields": {"_BlastPArticleToInstantiate": blast,
                                       "_launchingPArticleToInstantiate": "templates/effects/RocketTrail.json"}},
    ], [hazard_part("rocket (1)", "Box", color, [0, 0, 0], [0.2, 0.2, 0.8])])
    root["layer"] = layer
    if tag:
        root["tag"] = tag
    return {"root": root}


def tank(police=False):
    """A tank: body, turret with its barrel and muzzle, the aiming marker, the 25 m detection volume, the
    flames shown on the wreck and the shell it copies (kept under an inactive holder)."""
    body = [0.25, 0.3, 0.2, 1] if not police else [0.1, 0.12, 0.3, 1]
    children = [
        modelled(hazard_part("Body", "Box", body, [0, 0.6, 0], [3, 1.2, 5], oid="intact"),
                 "models/vehicles/" + ("sedan" if police else "tank") + ".glb"),
        obj("Turret", [mesh("Box", [0.3, 0.35, 0.25, 1])], [
            {"name": "Muzzle", "id": "muzzle", "transform": {"position": [0, 0, 3.2]}, "components": []},
        ], oid="turret"),
        {"name": "Aim", "id": "aim", "transform": {"position": [0, 1.6, 0]}, "components": []},
        {"name": "ForcePoint", "id": "forcePoint", "transform": {"position": [0.5, -0.5, -1]}, "components": []},
        {"name": "Detector", "id": "detector", "layer": "Ignore Raycast", "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 25}},
            {"type": "TankDetect"}]},
        {"name": "Fire", "id": "fire", "active": False, "transform": {"position": [0, 1.3, 0]}, "components": [],
         "children": [particles("Flames", [1, 0.45, 0.1, 0.9], 0.9, 2.5, 0.9, rate=60, loop=True, angle=15, radius=1)]},
        {"name": "Shells", "active": False, "components": [],
         "children": [{"template": "templates/hazards/TankShell.json", "id": "shell"}]},
    ]
    children[1]["transform"] = {"position": [0, 1.6, 0], "scale": [1, 1, 1]}
    children[1]["components"] = []
    children[1]["children"].insert(0, modelled(hazard_part("Dome", "Box", [0.3, 0.35, 0.25, 1], [0, 0, 0], [2, 0.8, 2.4]),
                                               "models/vehicles/tank-turret.glb"))
    fields = {
        "tank_Bullets": {"ref": "#shell"}, "canonTop": {"ref": "#turret"}, "CoolDown": 2,
        "sphereDetector": {"ref": "#detector"}, "tempCanon": {"ref": "#aim"}, "speed": 2,
        "Bullet_transform": {"ref": "#muzzle"}, "Raycast": {"ref": "#muzzle"}, "fire": {"ref": "#fire"},
        "Power": 10, "radius": 10, "upwardModifer": 2, "forcePoint": {"ref": "#forcePoint"}, "mode1": "VelocityChange"}
    if police:
        children.append(hazard_part("Wreck", "Box", [0.08, 0.07, 0.07, 1], [0, 0.5, 0], [3, 1, 5], oid="wreck", active=False))
        children[1]["active"] = False  # a police car has no turret to show; it aims with its hidden one
        fields.update({"isPolice_car": True, "destroyCar": {"ref": "#wreck"}, "Police_Mesh": {"ref": "#intact"}})
    root = obj("PoliceCar" if police else "Tank", [
        {"type": "Rigidbody", "fields": {"mass": 2000, "isKinematic": True}},
        {"type": "BoxCollider", "fields": {"size": [3, 2, 5], "center": [0, 1, 0]}},  # hull and turret
        {"type": "TankAI", "fields": fields},
    ], children)
    root["tag"] = "Tank"
    root["layer"] = "Tank"
    return {"root": root}


def explosive(name, kind, particle, color, delay, damage, model):
    return {"root": {"name": name, "transform": {"scale": [0.1, 0.1, 0.1]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 1}},
        {"type": "SphereCollider", "fields": {"radius": 0.5}},
        {"type": "SphereCollider", "enabled": False, "fields": {"isTrigger": True, "radius": 50}},
        {"type": "GenericExplosion", "fields": {"itemType": kind, "ExplosionParticle": particle, "damage": damage,
                                                "detonateDelay": delay, "HitObjectTags": ["Enemy"]}},
        dict(mesh("Sphere", color), fields={**mesh("Sphere", color)["fields"], "model": f"models/weapons/{model}.glb"})]}}


def held(part, weapon):
    """A weapon's greybox part drawn as its model (assets/models/weapons) in the right hand of the figure that
    carries it."""
    part["components"][0]["fields"].update({"model": f"models/weapons/{weapon}.glb", "joint": "Grip.R"})
    return part


def launcher():
    return {"root": {"name": "RocketLauncher", "id": "launcher", "transform": {"position": [0.3, 1.3, 0.2]},
        "components": [
            {"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "PlayerWeaponObject", "fields": {
                "W_Type": "RangedWeapon", "W_DamageAmount": 100, "W_Animation_ID": 2, "W_ShowBlood": True,
                "W_IsAvailable": True, "W_AudioSource": {"ref": "#launcher"}, "W_SFx": content_sounds.ROCKET,
                "W_Draw_SFx": content_sounds.DRAW, "W_Reload_SFx": content_sounds.RELOAD,
                "RW_TotalAmmo": 6, "RW_AmmoSlotsLimit": 1, "RW_CurrentAmmo": 1,
                "ProjectileSpawnPoint": {"ref": "#muzzle"}, "ProjectileDirection": {"ref": "#muzzle"},
                "ProjectilePrefab": "templates/weapons/Rocket.json", "PlayerPref_ID": "RocketLauncher"}}],
        "children": [
            held(hazard_part("Tube", "Box", [0.2, 0.25, 0.15, 1], [0, 0.05, 0], [0.14, 0.14, 1.0]), "rocket-launcher"),
            {"name": "Muzzle", "id": "muzzle", "transform": {"position": [0, 0.05, 0.9]}, "components": []}]}}


def bomb_site():
    """A bomb site: the planting trigger and the bomb that shows while it waits."""
    return {"root": obj("BombSite", [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [3, 2, 3], "center": [0, 1, 0]}},
        {"type": "Bomb"}], [hazard_part("Mark", "Cylinder", [0.7, 0.15, 0.1, 1], [0, 0.01, 0], [3, 0.02, 3])])}


def explosion_scene():
    """The scripted blast: its cutscene camera with a shaker, the bomb, two crates it throws, the blast and
    the fire. A level sets `EndScn` to give the mission back."""
    crate = lambda n, x: {"name": n, "id": n.lower(), "transform": {"position": [x, 0.5, 1]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 20, "isKinematic": True}},
        {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}],
        "children": [{"name": "Look", "transform": {"position": [0, -0.5, 0]}, "components": [
            dict(mesh("Box", [0.5, 0.35, 0.2, 1]), fields={**mesh("Box", [0.5, 0.35, 0.2, 1])["fields"],
                                                           "model": "models/props/crate.glb"})]}]}
    return {"root": obj("ExplosionScene", [{"type": "BombExp", "fields": {
        "Firepart": {"ref": "#fire"}, "Explosion_part": {"ref": "#blast"}, "Camera_CutScn": {"ref": "#cam"},
        "bomb": {"ref": "#bomb"}, "Objects": [{"ref": "#cratea"}, {"ref": "#crateb"}], "isFade": True}}], [
        {"name": "CutsceneCamera", "id": "cam", "active": False, "transform": {"position": [0, 4, -12], "rotation": [15, 0, 0]},
         "components": [{"type": "Camera"}, {"type": "CameraShaker", "fields": {"waitTime": 0, "ShakeTime": 1.5,
                                                                                "bigRadius": 0.6, "smallRadius": 0.15}}]},
        hazard_part("Bomb", "Box", [0.6, 0.1, 0.1, 1], [0, 0.3, 0], [0.6, 0.6, 0.6], oid="bomb"),
        crate("CrateA", -2), crate("CrateB", 2),
        {"template": "templates/effects/Explosion.json", "id": "blast", "active": False,
         "components": [{"type": "BlastEffect", "fields": {"lifeTime": 0}}]},
        {"template": "templates/effects/MolotovFire.json", "id": "fire", "active": False, "name": "Fire",
         "components": [{"type": "FireZone", "fields": {"burnTime": 1000}}]},
    ])}


# City life under templates/city/: pedestrians (the enemy humanoid, turned loose on the sidewalks), traffic cars
# on waypoint paths with their stop volume in front, a sidewalk node graph round a block, and a patrol guard
# with its route.
SKIN = [[0.93, 0.76, 0.62], [0.78, 0.57, 0.42], [0.55, 0.38, 0.26], [0.36, 0.25, 0.18]]
# name -> (model under assets/models/characters, figure height, walking speed)
PEDESTRIANS = {
    "PedestrianOffice": ("pedestrian-office", 1.78, 1.15),
    "PedestrianShopper": ("pedestrian-shopper", 1.66, 1.0),
    "PedestrianStudent": ("pedestrian-student", 1.72, 1.3),
    "PedestrianElder": ("pedestrian-elder", 1.6, 0.8),
}


def character_model(name):
    """A figure's skinned model (its clips are the enemy humanoid's states); white, so the model's own colours
    show (a hit flash tints them)."""
    return {"model": f"models/characters/{name}.glb", "color": [1, 1, 1, 1]}


def pedestrian(model, height, speed):
    """An enemy humanoid that walks the node graph until it is hit, and runs from fights near it: no vision of its
    own, slower on its feet, not counted as a kill of the level. Its agent and driver stay on (Optimized_AI NO): pedestrians are placed near the
    player, never asleep."""
    return {"root": {
        "template": "templates/enemies/EnemyBase.json", "name": "Pedestrian", "id": "ped", "tag": "Pedestrian",
        "components": [
            {"type": "EnemyAI_Alternate", "fields": {"Optimized_AI": "NO", "incrementEnemiesKilled": False}},
            {"type": "NavMeshAgent", "fields": {"speed": speed, "stoppingDistance": 0.3, "radius": 0.3}},
            {"type": "HealthManager", "fields": {"health": 40}},
            {"type": "HumanoidLocomotion", "fields": {"runSpeed": 3}},
            {"type": "PedestrianBehaviour", "fields": {"speed": speed, "nma": {"ref": "#ped"}, "aicc": {"ref": "#ped"}}},
            {"type": "PedestrianFlee"},
        ],
        "overrides": {
            "EnemyVision": {"active": False},
            "HealthBar": {"active": False},
            "Body": {"components": [{"type": "CharacterFigure", "fields": {**character_model(model), "height": height}}]},
        }}}


def modelled(part, model, origin=(0, 0, 0)):
    """A greybox part drawn as a model (assets/models): moved to where the model stands (its own size; the part's
    scale is its greybox shape's, drawn only when the model cannot be)."""
    part["transform"]["position"] = list(origin)
    part["components"][0]["fields"]["model"] = model
    return part


def car_part(name, pos, scale, colour, mesh="Box", material="Default"):
    return {"name": name, "transform": {"position": pos, "scale": scale},
            "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "material": material, "overrideColor": True, "color": colour}}]}


def lamp(name, pos, colour, spot):
    """A lamp of the car: a small face that glows at night and, for the headlights, a spot light down the road
    (both switched by the car's CarLights)."""
    o = car_part(name, pos, [0.28, 0.14, 0.04], colour)
    o["id"] = name.replace(" ", "")
    if spot:
        o["transform"]["rotation"] = [12, 0, 0]
        o["components"].append({"type": "Light", "fields": {"type": "Spot", "color": [1, 0.95, 0.8], "intensity": 5,
                                                               "range": 24, "spotAngle": 50}})
    return o


def traffic_car(name, colour, length, width, height):
    """A car of `length` x `width` x `height` m standing on its origin, nose to +z: a kinematic body moved by its
    path follower (which the level points at its path), lamps at both ends, and the stop volume ahead of it."""
    half = length / 2
    body = car_part("Body", [0, 0.35 + height * 0.22, 0], [width, height * 0.45, length], colour, material="Vehicle")
    modelled(body, f"models/vehicles/{name.lower()}.glb")
    return {"root": {"name": name, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "BoxCollider", "fields": {"size": [width, height * 0.8, length], "center": [0, height * 0.45, 0]}},
        {"type": "WaypointFollower", "fields": {"speed": 9, "acceleration": 4, "cornerSpeed": 0.4, "maxBankAngle": 3}},
        {"type": "CarLights", "fields": {
            "headlights": [{"ref": "#HeadlightL"}, {"ref": "#HeadlightR"}],
            "lamps": [{"ref": "#" + n} for n in ("HeadlightL", "HeadlightR", "TaillightL", "TaillightR")]}},
    ], "children": [
        body,
        lamp("Headlight L", [-width / 2 + 0.25, 0.7, half + 0.01], [1, 0.97, 0.85], True),
        lamp("Headlight R", [width / 2 - 0.25, 0.7, half + 0.01], [1, 0.97, 0.85], True),
        lamp("Taillight L", [-width / 2 + 0.25, 0.75, -half - 0.01], [0.9, 0.08, 0.06], False),
        lamp("Taillight R", [width / 2 - 0.25, 0.75, -half - 0.01], [0.9, 0.08, 0.06], False),
    ] + [
        # Halts the car for people and the player's cars in front; the horn sounds while it holds.
        # Clear of the road (0.2 m up), so it does not sit on the ground's box at every physics step.
        {"name": "StopVolume", "transform": {"position": [0, 1.1, half + 2.2]}, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [width, 1.8, 4]}},
            {"type": "AudioSource", "enabled": False, "fields": {"clip": "sounds/horn.wav", "loop": True, "playOnAwake": True}},
            {"type": "CarAIBehaviour"}]},
    ]}}


CARS = {
    "Sedan": ([0.16, 0.3, 0.62], 4.4, 1.8, 1.45),
    "Taxi": ([0.95, 0.76, 0.12], 4.6, 1.8, 1.5),
    "Van": ([0.88, 0.88, 0.86], 5.2, 2.0, 2.1),
}


def node(name, pos, neighbours):
    return {"name": name, "id": name, "tag": "PedestrianNode", "layer": "Ignore Raycast", "transform": {"position": pos},
            "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.8, "center": [0, 0.9, 0]}},
                           {"type": "Nodes", "fields": {"connect_Nodes": [{"ref": "#" + n} for n in neighbours]}}]}


def block_nodes(size=40.0, walk=3.0, per_side=4):
    """Sidewalk nodes round a block of `size` m (centred on the origin), `walk` m out from its wall: `per_side` along
    each side from its corner on, each linked to the next and the last round the ring."""
    h = size / 2 + walk
    step = 2 * h / per_side
    ring = [(-h + step * i, -h) for i in range(per_side)] + [(h, -h + step * i) for i in range(per_side)] + \
           [(h - step * i, h) for i in range(per_side)] + [(-h, h - step * i) for i in range(per_side)]
    names = [f"Node {i + 1}" for i in range(len(ring))]
    nodes = [node(names[i], [round(x, 3), 0, round(z, 3)], [names[i - 1], names[(i + 1) % len(ring)]])
             for i, (x, z) in enumerate(ring)]
    return {"root": {"name": "BlockNodes", "children": nodes}}


def patrol_guard():
    """A thug who walks a square of 8 m in a loop, awake all the time: patrols neither sleep nor wake with the
    player's sight. The route sits beside the guard, so it stays put while he walks."""
    corners = [[0, 0, 0], [8, 0, 0], [8, 0, 8], [0, 0, 8]]
    route = [{"name": f"Waypoint {i}", "id": f"w{i}", "transform": {"position": c}} for i, c in enumerate(corners)]
    return {"root": {"name": "PatrolGuard", "children": [
        {"template": "templates/enemies/EnemyBase.json", "name": "Guard",
         "components": [
             {"type": "EnemyAI_Alternate", "fields": {"Optimized_AI": "NO"}},
             {"type": "RunCirclesNavMesh", "fields": {"speed": 1.4, "waypoint": [{"ref": f"#w{i}"} for i in range(4)]}}],
         "overrides": {"Body": {"components": [{"type": "CharacterFigure", "fields": character_model("guard")}]}}},
        {"name": "Route", "children": route},
    ]}}


def write_city():
    os.makedirs(os.path.join(ROOT, "city"), exist_ok=True)
    for name, (model, height, speed) in PEDESTRIANS.items():
        write(os.path.join("city", name + ".json"), pedestrian(model, height, speed))
    for name, (colour, length, width, height) in CARS.items():
        write(os.path.join("city", name + ".json"), traffic_car(name, colour, length, width, height))
    write(os.path.join("city", "BlockNodes.json"), block_nodes())
    write(os.path.join("city", "PatrolGuard.json"), patrol_guard())


def write(name, data):
    os.makedirs(os.path.dirname(os.path.join(ROOT, name)), exist_ok=True)
    with open(os.path.join(ROOT, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("HUD.json", hud())
    write("GameManager.json", game_manager())
    write("LevelCore.json", level_core())
    os.makedirs(os.path.join(ROOT, "shop"), exist_ok=True)
    for name, make in SHOP.items():
        write(os.path.join("shop", name + ".json"), make())
    write("effects/Explosion.json", explosion())
    write("effects/RocketTrail.json", rocket_trail())
    write("effects/SmokeCloud.json", smoke_cloud())
    write("effects/MolotovFire.json", molotov_fire())
    write("weapons/Rocket.json", rocket("Rocket", "Missile", "Missile(Clone)", "Missile", "templates/effects/Explosion.json", [0.35, 0.4, 0.3, 1]))
    write("weapons/RocketLauncher.json", launcher())
    write("weapons/Grenade.json", explosive("Grenade", "Grenade", "templates/effects/Explosion.json", [0.25, 0.35, 0.2, 1], 3, 100, "grenade"))
    write("weapons/SmokeBomb.json", explosive("SmokeBomb", "SmokeBomb", "templates/effects/SmokeCloud.json", [0.6, 0.6, 0.6, 1], 2, 0, "smoke-bomb"))
    write("weapons/Molotov.json", explosive("Molotov", "Moltov", "templates/effects/MolotovFire.json", [0.5, 0.3, 0.1, 1], 2, 0, "molotov"))
    write("weapons/C4.json", explosive("C4", "C4", "templates/effects/Explosion.json", [0.8, 0.75, 0.6, 1], 5, 200, "c4"))
    write("hazards/TankShell.json", rocket("TankShell", "MissileTank", "Default", None, "templates/effects/Explosion.json", [0.15, 0.15, 0.12, 1]))
    write("hazards/Tank.json", tank())
    write("hazards/PoliceCar.json", tank(police=True))
    write("hazards/BombSite.json", bomb_site())
    write("hazards/ExplosionScene.json", explosion_scene())
    mission_templates.write_all(sys.modules[__name__])
    lockgame_templates.write_all(sys.modules[__name__])
    radar_templates.write_all(sys.modules[__name__])
    raft_templates.write_all(sys.modules[__name__])
    cutscene_templates.write_all(sys.modules[__name__])
    ads_templates.write_all(sys.modules[__name__])
    vehicle_templates.write_all(sys.modules[__name__])
    feedback_templates.write_all(sys.modules[__name__])
    write_city()
    light_templates.write_all(sys.modules[__name__])
