"""The radar's templates under assets/templates/radar/: one blip for each kind of tracked object (enemies,
objectives, cars) and the minimap camera. Written by make-level-templates.py, which passes its helpers in (`h`).

A blip is an empty root with a child "radarSprite" that carries its picture: a flat, unlit mark high above
its tracked object, so that roofs do not hide it from the minimap camera overhead. Both start on "Invisible";
the radar moves each onto "Radar" when it is the one to show."""
import json
import math
import os

PROJECT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "project.json")
SPRITE_HEIGHT = 20  # above every roof of the greybox city
CAMERA_HEIGHT = 45  # the minimap camera's own height: the map is seen from here, under the level's fog


def layer_bit(name):
    layers = json.load(open(PROJECT))["layers"]
    return 1 << int(next(n for n, v in layers.items() if v == name))


def mask_without(*names):
    """A camera's culling mask of every layer but these, as the signed 32-bit int the files hold."""
    m = 0xFFFFFFFF
    for n in names:
        m &= ~layer_bit(n)
    return m - (1 << 32) if m >= 1 << 31 else m


# What a player's camera draws: everything but the minimap's two layers.
PLAYER_VIEW_MASK = mask_without("Radar", "Invisible")

BLIPS = {
    # name: (shape, scale, turn, colour, lift): the lift puts objectives over enemies over cars where they meet.
    "EnemyBlip": ("Cylinder", [2.6, 0.05, 2.6], 0, [0.95, 0.16, 0.12, 1], -0.3),
    "ObjectiveBlip": ("Box", [3.2, 0.05, 3.2], 45, [1.0, 0.82, 0.15, 1], 0),
    "CarBlip": ("Box", [2.2, 0.05, 4.2], 0, [0.25, 0.6, 1.0, 1], -0.6),
}


def blip(name, shape, scale, turn, colour, lift):
    sprite = {"name": "radarSprite", "layer": "Invisible",
              "transform": {"position": [0, SPRITE_HEIGHT + lift, 0], "rotation": [0, turn, 0], "scale": scale},
              "components": [{"type": "MeshRenderer", "fields": {
                  "mesh": shape, "material": "Unlit", "overrideColor": True, "color": colour,
                  "castShadows": False, "receiveShadows": False}}]}
    return {"root": {"name": name, "layer": "Invisible", "children": [sprite]}}


def minimap_camera():
    """Top-down and orthographic, into the HUD's "MinimapTexture"; it draws the "Radar" layer and not the
    "Invisible" one. A white mark in its view's centre stands for the player it follows."""
    # A cylinder lies along its local y: turned 90 degrees about x it faces the camera as a disc.
    you = {"name": "You", "layer": "Radar",
           "transform": {"position": [0, 0, CAMERA_HEIGHT - SPRITE_HEIGHT - 1], "rotation": [90, 0, 0],
                         "scale": [1.8, 0.05, 1.8]},
           "components": [{"type": "MeshRenderer", "fields": {
               "mesh": "Cylinder", "material": "Unlit", "overrideColor": True, "color": [1, 1, 1, 1],
               "castShadows": False, "receiveShadows": False}}]}
    return {"root": {"name": "MinimapCamera", "transform": {"position": [0, CAMERA_HEIGHT, 0], "rotation": [90, 0, 0]},
                     "components": [
                         {"type": "Camera", "fields": {
                             "targetTexture": "MinimapTexture", "depth": -1, "orthographic": True,
                             "orthographicSize": 40, "nearClipPlane": 1, "farClipPlane": 120,
                             "cullingMask": mask_without("Invisible"), "clearFlags": "SolidColor",
                             "clearColor": [0.05, 0.06, 0.08, 1]}},
                         # A map seen through the level's fog would be a dark square: this camera draws without it.
                         {"type": "FogDensity", "fields": {"fog": False}},
                         {"type": "miniCameraScript"}],
                     "children": [you]}}


def range_ring(radius, points=64):
    """The radar's reach drawn on the map: a loop on "Radar" round its holder, under the blips' marks, where the
    edge blips sit."""
    ring = [[round(radius * math.sin(2 * math.pi * i / points), 4), SPRITE_HEIGHT - 1,
             round(radius * math.cos(2 * math.pi * i / points), 4)] for i in range(points)]
    return {"name": "RadarRange", "layer": "Radar", "components": [{"type": "LineRenderer", "fields": {
        "positions": ring, "useWorldSpace": False, "loop": True, "color": [0.55, 0.8, 0.65, 0.8]}}]}


def write_all(h):
    for name, look in BLIPS.items():
        h.write(os.path.join("radar", name + ".json"), blip(name, *look))
    h.write(os.path.join("radar", "MinimapCamera.json"), minimap_camera())
