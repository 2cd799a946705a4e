"""Shared pieces of the streets, river and finale levels (5, 9, 10): the level core with its HUD text, the
cameras, the player with its radars, greybox boxes, enemies, talk and event zones, the look of the night.
Each make-levelNN.py builds a list of scene objects with these and writes it with write(). The greybox
boxes, enemies, radars and the writer are levelkit.py's."""
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from radar_templates import PLAYER_VIEW_MASK, range_ring

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import GM, box, enemy, mr, radar, write  # noqa: F401 (the pieces every story level shares)

HUD = "Level/UIController"
ROAD = [0.2, 0.2, 0.22, 1]
GROUND = [0.3, 0.31, 0.3, 1]
WALL = [0.46, 0.44, 0.42, 1]
BRICK = [[0.52, 0.36, 0.3, 1], [0.42, 0.44, 0.5, 1], [0.56, 0.5, 0.4, 1], [0.38, 0.33, 0.32, 1]]
# HUD objects hidden while the player drives or paddles, shown again after.
ON_FOOT = ["SwitchMelee", "SwitchRanged", "SwitchThrowable", "WeaponSwitcherButton", "WeaponButtons", "WalkRun", "MoveStick",
           "WeaponPanels"]


def call(target, component, operation, argument=None):
    a = {"target": {"ref": target} if isinstance(target, str) else target, "operation": operation}
    if component: a["component"] = component
    if argument is not None: a["argument"] = argument
    return a


def summary(text):
    return call(GM, "GameManager", "SummaryPointUpdate", text)


def hud_ref(path):
    return {"ref": f"{HUD}/{path}"}


def core(title, intro, people, gm, overrides=None, caption="Kills"):
    """The level core: the manager's references and flags (gm), the title, the intro's body, the counter
    (`people`, under `caption`)."""
    fields = {"player": {"ref": "Player"}, "player_Cam": {"ref": "PlayerCamera"}, "minimapCam": {"ref": "MinimapCamera"},
              "MainDirectionalLight": {"ref": "Moon"}}
    fields.update(gm)
    o = {"GameManager": {"components": [{"type": "GameManager", "fields": fields}]},
         "UIController/LevelTitle/TitleText": {"components": [{"type": "Text", "fields": {"text": title}}]},
         "UIController/Tutorial_Intro_Panel/Body": {"components": [{"type": "Text", "fields": {"text": intro}}]},
         "UIController/InGameUI/PeopleText": {"components": [{"type": "Text", "fields": {"text": people}}]},
         "UIController/InGameUI/PeopleCaption": {"components": [{"type": "Text", "fields": {"text": caption}}]},
         "UIController/InGameUI/Minimap/Map": {"components": [{"type": "MinimapDisplay", "fields": {
             "camera": {"ref": "MinimapCamera"}}}]},
         "UIController/Controls/Action": {"components": [{"type": "Button", "fields": {"onClick": [
             call("Player", "PlayerScript", "DynamicActionButton")]}}]}}
    o.update(overrides or {})
    return {"template": "templates/LevelCore.json", "overrides": o}


def night(ambient, sky, fog, fog_start, fog_end, moon=0.7, moon_rot=(55, -35, 0)):
    """The look (ambient, sky, linear fog) and the moon, the level's main light."""
    return [{"name": "SceneTool", "components": [{"type": "VehicleSceneTool"}]},
            {"name": "Ads", "components": [{"type": "AdsMaster"}]},
            {"name": "Look", "components": [{"type": "SceneSettings", "fields": {
                "ambientColor": ambient, "skyboxColor": sky,
                "fog": {"enabled": True, "color": fog, "mode": "Linear", "start": fog_start, "end": fog_end}}}]},
            {"name": "Moon", "transform": {"rotation": list(moon_rot)},
             "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": moon,
                                                          "color": [0.75, 0.8, 1.0, 1], "shadows": "Soft"}}]},
            {"name": "Screenshots", "components": [{"type": "CaptureScreen"}]}]


def player_camera(pos, follow=False):
    """The player's camera; with follow, a chase camera too for the raft (the vehicle swaps them)."""
    comps = [{"type": "Camera", "enabled": False, "fields": {"fieldOfView": 60, "farClipPlane": 300,
                                                             "cullingMask": PLAYER_VIEW_MASK}},
             {"type": "ThirdPersonCamera", "fields": {"target": {"ref": "Player"}, "distance": 6.5, "height": 1.9,
                                                      "pitch": 14}},
             {"type": "CameraOccluderFade"}]
    if follow:
        comps.append({"type": "FollowCamera", "enabled": False, "fields": {"distance": 9, "height": 4,
                                                                           "lookHeight": 0.8}})
    comps.append({"type": "Clay_Shader", "enabled": False, "fields": {"Background": 0, "DotSize": 1.2}})
    comps.append({"type": "PlayerScreenEffects", "fields": {"player": {"ref": "Player"}}})
    return {"name": "PlayerCamera", "tag": "MainCamera", "transform": {"position": pos}, "components": comps}


def car_camera():
    return {"name": "CarCamera", "active": False, "components": [
        {"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 300, "cullingMask": PLAYER_VIEW_MASK}},
        {"type": "CarCamera"}]}


def minimap(pos):
    return {"template": "templates/radar/MinimapCamera.json", "name": "MinimapCamera", "transform": {"position": pos},
            "components": [{"type": "miniCameraScript", "fields": {"MiniMapTarget": {"ref": "Player"},
                                                                   "turnWithTarget": False}}]}



def player(pos, yaw, enemies, objectives, reach=32):
    """The player with the HUD's damage flash and health bar on each hit (in a car or on the raft too, where the
    player's own update is off), the take-down and action buttons, and its two radars."""
    return {"template": "templates/Player.json", "name": "Player",
            "transform": {"position": pos, "rotation": [0, yaw, 0]},
            "components": [{"type": "ThirdPersonController", "fields": {"onDamaged": [
                call(f"{HUD}/InGameUI/DamageIndicator", "DamageIndicator", "Flash"),
                call("Player", "PlayerScript", "ShowHealth")]}}],
            "overrides": {"InteractionZone": {"components": [{"type": "SpecialAttackZoneScript", "fields": {
                "Special_button": hud_ref("Controls/WeaponButtons/HH_SpecialAttack"),
                "Action_button": hud_ref("Controls/Action")}}]}},
            "children": [{"name": "RadarAim"}, radar("EnemyRadar", "EnemyBlip", enemies, reach),
                         radar("ObjectiveRadar", "ObjectiveBlip", objectives, reach), range_ring(reach)]}



def partners(kind_a, name_a, pos_a, kind_b, name_b, pos_b, yaw, ids):
    """Two who alert each other once both have seen the player."""
    a, b = ids
    return [enemy(kind_a, name_a, pos_a, yaw, {"partners": [{"ref": f"#{b}"}], "alertPartnersAfter": "Both"}, a),
            enemy(kind_b, name_b, pos_b, yaw, {"partners": [{"ref": f"#{a}"}], "alertPartnersAfter": "Both"}, b)]


def lamp(n, x, z, yaw, y=0):
    return {"template": "templates/city/StreetLamp.json", "name": f"Street Lamp {n}",
            "transform": {"position": [x, y, z], "rotation": [0, yaw, 0]}}


def talk(name, pos, speaker, pages, goal, size=(3, 2.2, 3), after=()):
    """A conversation zone: the panel opens and the player stops on entry; OK gives the goal as the summary,
    lets the player go, runs `after` and closes the zone for good."""
    return {"template": "templates/missions/ConversationZone.json", "name": name, "transform": {"position": pos},
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": list(size),
                                                               "center": [0, size[1] / 2, 0]}},
                           {"type": "TriggerActionScript_Old", "fields": {
                "PointText": pages, "UpdateSummaryPoint": True, "SummaryPoint": goal,
                "TriggerEnter_Events": [call(f"{name}/TalkCanvas/Panel", None, "SetActive", True),
                                        call(GM, "GameManager", "Player_PauseCharacterController", 0)],
                "Trigger_ConversationDone_OK": [call(f"{name}/TalkCanvas/Panel", None, "SetActive", False),
                                                call(GM, "GameManager", "Player_PauseCharacterController", 1)]
                                               + list(after) + [call(name, None, "SetActive", False)]}}],
            "overrides": {
                "TalkCanvas/Panel/Speaker": {"components": [{"type": "Text", "fields": {"text": speaker}}]},
                "TalkCanvas/Panel/Next": {"components": [{"type": "Button", "fields": {"onClick": [
                    call(GM, "GameManager", "ConversationUpdate")]}}]},
                "TalkCanvas/Panel/OK": {"components": [{"type": "Button", "fields": {"onClick": [
                    call(GM, "GameManager", "ConversationComplete")]}}]}}}


def event_zone(name, pos, size, events, tags=("Player",), once=True):
    """An event zone of the given size: the tagged walking in fire the events (once: it closes after)."""
    ev = list(events) + ([call(name, None, "SetActive", False)] if once else [])
    return {"template": "templates/missions/EventZone.json", "name": name, "transform": {"position": pos},
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": list(size),
                                                               "center": [0, size[1] / 2, 0]}},
                           {"type": "TriggerActionEvents", "fields": {"activatorTags": list(tags),
                                                                      "TriggerEnter_Events": ev}}]}


def rounds(name, points, y=0):
    """Boxes of pistol rounds (20 each) lying where the player walks."""
    return [{"template": "templates/shop/AmmoPickup.json", "name": f"{name} {n + 1}",
             "transform": {"position": [x, y, z]}} for n, (x, z) in enumerate(points)]


def buy_overrides():
    return {"BuyCanvas/BuyButton": {"components": [{"type": "Button", "fields": {"onClick": [
        call(GM, "GameManager", "UseItem")]}}]}}

