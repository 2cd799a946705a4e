"""What the story levels' generators share: greybox boxes, the level core with its HUD texts, the look, the
player with its cameras and radars, enemies, shop placements, conversation and event zones."""
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from radar_templates import PLAYER_VIEW_MASK, range_ring

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes")
GM = {"ref": "Level/GameManager"}


def mr(mesh, color): return {"type": "MeshRenderer", "fields": {"mesh": mesh, "overrideColor": True, "color": color}}
def box(name, pos, scale, color, collider=True, tag=None, layer=None, rot=None, mesh="Box"):
    comps = [mr(mesh, color)]
    if collider: comps.append({"type": "BoxCollider", "fields": {"size": [1, 1, 1]}})
    o = {"name": name, "transform": {"position": pos, "scale": scale}, "components": comps}
    if rot: o["transform"]["rotation"] = rot
    if tag: o["tag"] = tag
    if layer: o["layer"] = layer
    return o


def call(target, component, operation, argument=None):
    a = {"target": target, "component": component, "operation": operation}
    if argument is not None: a["argument"] = argument
    return a


def gm_call(operation, argument=None): return call(GM, "GameManager", operation, argument)


def text(value): return {"components": [{"type": "Text", "fields": {"text": value}}]}


def level_core(title, intro, people, manager, extra=None, sun="Moon", caption="Kills"):
    """The level core: the manager's references and objective, the title, the intro, the counter (`people`,
    under `caption`), the minimap and the crate button. `manager` adds the objective's fields; `extra` adds
    overrides (an opening)."""
    fields = {"player": {"ref": "Player"}, "player_Cam": {"ref": "PlayerCamera"}, "minimapCam": {"ref": "MinimapCamera"},
              "MainDirectionalLight": {"ref": sun}}
    fields.update(manager)
    overrides = {
        "GameManager": {"components": [{"type": "GameManager", "fields": fields}]},
        "UIController/LevelTitle/TitleText": text(title),
        "UIController/Tutorial_Intro_Panel/Body": text(intro),
        "UIController/InGameUI/PeopleText": text(people),
        "UIController/InGameUI/PeopleCaption": text(caption),
        "UIController/InGameUI/Minimap/Map": {"components": [{"type": "MinimapDisplay", "fields": {
            "camera": {"ref": "MinimapCamera"}}}]},
        "UIController/Controls/Action": {"components": [{"type": "Button", "fields": {"onClick": [
            call({"ref": "Player"}, "PlayerScript", "DynamicActionButton")]}}]},
    }
    if extra:
        for k, v in extra.items():
            if k in overrides: overrides[k]["components"] += v["components"]
            else: overrides[k] = v
    return {"template": "templates/LevelCore.json", "overrides": overrides}


def services():
    return [{"name": "SceneTool", "components": [{"type": "VehicleSceneTool"}]},
            {"name": "Ads", "components": [{"type": "AdsMaster"}]}]


def look(ambient, sky, fog=None):
    f = {"ambientColor": ambient, "skyboxColor": sky}
    if fog: f["fog"] = fog
    return {"name": "Look", "components": [{"type": "SceneSettings", "fields": f}]}


def sun(name, rotation, intensity, color):
    return {"name": name, "transform": {"rotation": rotation},
            "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": intensity,
                                                         "color": color, "shadows": "Soft"}}]}


def player_camera(pos):
    return {"name": "PlayerCamera", "tag": "MainCamera", "transform": {"position": pos},
            "components": [{"type": "Camera", "enabled": False, "fields": {"fieldOfView": 60, "farClipPlane": 300,
                                                                          "cullingMask": PLAYER_VIEW_MASK}},
                           {"type": "ThirdPersonCamera", "fields": {"target": {"ref": "Player"}, "distance": 6.5, "height": 1.9, "pitch": 14}},
                           # Low cover that still hides the player's body fades out.
                           {"type": "CameraOccluderFade"}]}


def minimap_camera(pos):
    """The minimap over the player, north up; the radar's blips are drawn by it alone."""
    return {"template": "templates/radar/MinimapCamera.json", "name": "MinimapCamera",
            "transform": {"position": pos},
            "components": [{"type": "miniCameraScript", "fields": {"MiniMapTarget": {"ref": "Player"}, "turnWithTarget": False}}]}


def radar(name, blip, tracked, reach):
    return {"name": name, "components": [{"type": "Radar", "fields": {
        "trackedObjects": [{"ref": t} for t in tracked], "radarPrefab": f"templates/radar/{blip}.json",
        "switchDistance": reach, "helpTransform": {"ref": "Player/RadarAim"}}}]}


def player(pos, enemies, objectives, reach, rotation=None, overrides=None):
    """The player with its take-down zone bound to the HUD, a radar for the enemies and one for the objectives."""
    o = {"template": "templates/Player.json", "name": "Player", "transform": {"position": pos},
         # A hit on the player flashes the HUD's red edges.
         "components": [{"type": "ThirdPersonController", "fields": {"onDamaged": [
             {"target": {"ref": "Level/UIController/InGameUI/DamageIndicator"}, "component": "DamageIndicator",
              "operation": "Flash"}]}}],
         "overrides": {"InteractionZone": {"components": [{"type": "SpecialAttackZoneScript", "fields": {
             "Special_button": {"ref": "Level/UIController/Controls/WeaponButtons/HH_SpecialAttack"},
             "Action_button": {"ref": "Level/UIController/Controls/Action"}}}]}},
         "children": [{"name": "RadarAim"}]}
    if rotation: o["transform"]["rotation"] = rotation
    if enemies: o["children"].append(radar("EnemyRadar", "EnemyBlip", enemies, reach))
    if objectives: o["children"].append(radar("ObjectiveRadar", "ObjectiveBlip", objectives, reach))
    o["children"].append(range_ring(reach))
    if overrides: o["overrides"].update(overrides)
    return o


def enemy(template, name, pos, yaw, fields=None, oid=None):
    o = {"template": f"templates/enemies/{template}.json", "name": name,
         "transform": {"position": pos, "rotation": [0, yaw, 0]}}
    if oid: o["id"] = oid
    if fields: o["components"] = [{"type": "EnemyAI_Alternate", "fields": fields}]
    return o


BUY = {"BuyCanvas/BuyButton": {"components": [{"type": "Button", "fields": {"onClick": [
    {"target": GM, "component": "GameManager", "operation": "UseItem"}]}}]}}


def drink_stand(name, pos, yaw):
    return {"template": "templates/shop/DrinkStand.json", "name": name,
            "transform": {"position": pos, "rotation": [0, yaw, 0]},
            "components": [{"type": "vHealthItem", "fields": {
                "hud": {"ref": "Level/UIController/InGameUI/HealthBar/HealthFill"}}}], "overrides": BUY}


def conversation(name, pos, speaker, pages, summary, colour=None):
    """A conversation zone: entering opens its panel and pauses the player; Next pages, OK closes it, gives
    the player back and sets the summary text."""
    panel = {"ref": f"{name}/TalkCanvas/Panel"}
    comps = [{"type": "TriggerActionScript_Old", "fields": {
        "PointText": pages, "UpdateSummaryPoint": True, "SummaryPoint": summary,
        "TriggerEnter_Events": [call(panel, None, "SetActive", True), gm_call("Player_PauseCharacterController", 0)],
        "Trigger_ConversationDone_OK": [call(panel, None, "SetActive", False),
                                        gm_call("Player_PauseCharacterController", 1),
                                        call({"ref": name}, None, "SetActive", False)]}}]
    for e in comps[0]["fields"]["TriggerEnter_Events"] + comps[0]["fields"]["Trigger_ConversationDone_OK"]:
        if e["component"] is None: del e["component"]
    o = {"template": "templates/missions/ConversationZone.json", "name": name, "transform": {"position": pos},
         "components": comps,
         "overrides": {"TalkCanvas/Panel/Speaker": text(speaker),
                       "TalkCanvas/Panel/Next": {"components": [{"type": "Button", "fields": {"onClick": [
                           gm_call("ConversationUpdate")]}}]},
                       "TalkCanvas/Panel/OK": {"components": [{"type": "Button", "fields": {"onClick": [
                           gm_call("ConversationComplete")]}}]}}}
    if colour: o["overrides"]["TalkCanvas/Panel/Portrait"] = {"components": [{"type": "Image", "fields": {"color": colour}}]}
    return o


def event_zone(name, pos, events, once=True):
    """A zone the player walks into: its events run, then (once) it goes."""
    evs = list(events)
    if once: evs.append({"target": {"ref": name}, "operation": "SetActive", "argument": False})
    return {"template": "templates/missions/EventZone.json", "name": name, "transform": {"position": pos},
            "components": [{"type": "TriggerActionEvents", "fields": {"TriggerEnter_Events": evs}}]}


def screenshots():
    """K writes a screenshot into the data folder."""
    return {"name": "Screenshots", "components": [{"type": "CaptureScreen"}]}


def write(filename, objs):
    json.dump({"objects": objs}, open(os.path.join(SCENES, filename), "w"), indent=1)
