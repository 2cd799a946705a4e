"""Shared pieces of the story levels 6 to 8: greybox boxes, the level core with its HUD texts, the cameras,
the player, enemies, conversation zones and the radar. Each make-levelNN.py builds its list of objects
with these and writes it with save()."""
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from radar_templates import PLAYER_VIEW_MASK, range_ring
from levelkit import mr, box, text  # the greybox pieces every story level shares

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RADAR_RANGE = 40


def core(title, intro, counter, manager, light="Sun", extra=None, caption="Kills"):
    """The level core: the manager's fields (the player, the cameras and the light set here), the title,
    the intro panel's story, the HUD counter (`counter`, under `caption`), the minimap and the action button."""
    fields = {"player": {"ref": "Player"}, "player_Cam": {"ref": "PlayerCamera"},
              "minimapCam": {"ref": "MinimapCamera"}, "MainDirectionalLight": {"ref": light}}
    fields.update(manager)
    overrides = {
        "GameManager": {"components": [{"type": "GameManager", "fields": fields}]},
        "UIController/LevelTitle/TitleText": text(title),
        "UIController/Tutorial_Intro_Panel/Body": text(intro),
        "UIController/InGameUI/PeopleText": text(counter),
        "UIController/InGameUI/PeopleCaption": text(caption),
        "UIController/InGameUI/Minimap/Map": {"components": [{"type": "MinimapDisplay", "fields": {
            "camera": {"ref": "MinimapCamera"}}}]},
        "UIController/Controls/Action": {"components": [{"type": "Button", "fields": {"onClick": [
            {"target": {"ref": "Player"}, "component": "PlayerScript", "operation": "DynamicActionButton"}]}}]},
    }
    overrides.update(extra or {})
    return {"template": "templates/LevelCore.json", "overrides": overrides}


def look(ambient, sky, fog=None):
    fields = {"ambientColor": ambient, "skyboxColor": sky}
    if fog: fields["fog"] = {"enabled": True, "color": fog[0], "mode": "Linear", "start": fog[1], "end": fog[2]}
    return {"name": "Look", "components": [{"type": "SceneSettings", "fields": fields}]}


def basics():
    """What every level has beside its core: the time keeper, the ads entry, the screenshot key."""
    return [{"name": "SceneTool", "components": [{"type": "VehicleSceneTool"}]},
            {"name": "Ads", "components": [{"type": "AdsMaster"}]},
            {"name": "Screenshots", "components": [{"type": "CaptureScreen"}]}]


def sun(name, rot, intensity, color):
    return {"name": name, "transform": {"rotation": rot}, "components": [{"type": "Light", "fields": {
        "type": "Directional", "intensity": intensity, "color": color, "shadows": "Soft"}}]}


def cameras(start, shaker=None):
    """The player's follow camera (with a shaker when rockets or blasts should shake it) and the minimap's."""
    comps = [{"type": "Camera", "enabled": False, "fields": {"fieldOfView": 60, "farClipPlane": 300,
                                                              "cullingMask": PLAYER_VIEW_MASK}},
             {"type": "ThirdPersonCamera", "fields": {"target": {"ref": "Player"}, "distance": 6.5, "height": 1.9,
                                                      "pitch": 14}}]
    if shaker: comps.append({"type": "CameraShaker", "fields": shaker})
    return [{"name": "PlayerCamera", "tag": "MainCamera",
             "transform": {"position": [start[0], 3, start[1] - 7]}, "components": comps},
            {"template": "templates/radar/MinimapCamera.json", "name": "MinimapCamera",
             "transform": {"position": [start[0], 45, start[1]]},
             "components": [{"type": "miniCameraScript", "fields": {"MiniMapTarget": {"ref": "Player"},
                                                                   "turnWithTarget": False}}]}]


def radar(name, blip, tracked):
    return {"name": name, "components": [{"type": "Radar", "fields": {
        "trackedObjects": [{"ref": t} for t in tracked], "radarPrefab": f"templates/radar/{blip}.json",
        "switchDistance": RADAR_RANGE, "helpTransform": {"ref": "Player/RadarAim"}}}]}


def player(start, yaw, enemies, objectives, components=None, children=None):
    o = {"template": "templates/Player.json", "name": "Player",
         "transform": {"position": [start[0], 0.05, start[1]], "rotation": [0, yaw, 0]},
         "overrides": {"InteractionZone": {"components": [{"type": "SpecialAttackZoneScript", "fields": {
             "Special_button": {"ref": "Level/UIController/Controls/WeaponButtons/HH_SpecialAttack"},
             "Action_button": {"ref": "Level/UIController/Controls/Action"}}}]}},
         "children": [{"name": "RadarAim"}, radar("EnemyRadar", "EnemyBlip", enemies),
                      radar("ObjectiveRadar", "ObjectiveBlip", objectives), range_ring(RADAR_RANGE)]
                     + (children or [])}
    if components: o["components"] = components
    return o


def enemy(template, name, pos, yaw, fields=None):
    o = {"template": f"templates/enemies/{template}.json", "name": name,
         "transform": {"position": pos, "rotation": [0, yaw, 0]}}
    if fields: o["components"] = [{"type": "EnemyAI_Alternate", "fields": fields}]
    return o


def talk(name, pos, speaker, color, pages, summary=None, size=None):
    """A conversation zone: entering pauses the player and opens the talk panel; N pages, OK (Return)
    closes it and, with a summary, sets the HUD's objective line."""
    zone = name
    fields = {"PointText": pages,
              "TriggerEnter_Events": [
                  {"target": {"ref": f"{zone}/TalkCanvas/Panel"}, "operation": "SetActive", "argument": True},
                  {"target": {"ref": "Level/GameManager"}, "component": "GameManager",
                   "operation": "Player_PauseCharacterController", "argument": 0}],
              "Trigger_ConversationDone_OK": [
                  {"target": {"ref": f"{zone}/TalkCanvas/Panel"}, "operation": "SetActive", "argument": False},
                  {"target": {"ref": "Level/GameManager"}, "component": "GameManager",
                   "operation": "Player_PauseCharacterController", "argument": 1},
                  {"target": {"ref": zone}, "operation": "SetActive", "argument": False}]}
    if summary: fields.update({"UpdateSummaryPoint": True, "SummaryPoint": summary})
    o = {"template": "templates/missions/ConversationZone.json", "name": name,
         "transform": {"position": [pos[0], 0, pos[1]]},
         "components": [{"type": "TriggerActionScript_Old", "fields": fields}],
         "overrides": {"TalkCanvas/Panel/Speaker": text(speaker),
                       "TalkCanvas/Panel/Portrait": {"components": [{"type": "Image", "fields": {"color": color}}]},
                       "TalkCanvas/Panel/Next": {"components": [{"type": "Button", "fields": {"onClick": [
                           {"target": {"ref": "Level/GameManager"}, "component": "GameManager",
                            "operation": "ConversationUpdate"}]}}]},
                       "TalkCanvas/Panel/OK": {"components": [{"type": "Button", "fields": {"onClick": [
                           {"target": {"ref": "Level/GameManager"}, "component": "GameManager",
                            "operation": "ConversationComplete"}]}}]}}}
    if size: o["components"].insert(0, {"type": "BoxCollider", "fields": {"isTrigger": True, "size": size,
                                                                          "center": [0, 1.1, 0]}})
    return o


def drink_stand(name, pos, yaw):
    buy = {"BuyCanvas/BuyButton": {"components": [{"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "Level/GameManager"}, "component": "GameManager", "operation": "UseItem"}]}}]}}
    return {"template": "templates/shop/DrinkStand.json", "name": name,
            "transform": {"position": pos, "rotation": [0, yaw, 0]},
            "components": [{"type": "vHealthItem", "fields": {
                "hud": {"ref": "Level/UIController/InGameUI/HealthBar/HealthFill"}}}], "overrides": buy}


def save(level, objs):
    path = os.path.join(ROOT, "assets", "scenes", f"Level{level:02d}.json")
    json.dump({"objects": objs}, open(path, "w"), indent=1)
