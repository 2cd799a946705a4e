#!/usr/bin/env python3
"""Writes tests/fixtures/scenarios/NightStreet.json: a street at night for the lights. A road between two rows of
buildings, street lamps on both sidewalks (templates/city/StreetLamp.json, each lit while the player is near),
the player on the west sidewalk and a sedan (templates/city/Sedan.json) driving down the road toward the
camera with its headlights on. The road is asphalt, the sidewalks paving and the buildings brick and plaster (the
surface textures), with benches, bins and trees along the sidewalks' outer edges. The scenario
tests/scenarios/night-street.json runs it."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "scenarios", "NightStreet.json")


def box(name, pos, scale, colour, material="Default", collider=True):
    comps = [{"type": "MeshRenderer", "fields": {"mesh": "Box", "material": material, "overrideColor": True, "color": colour}}]
    if collider:
        comps.append({"type": "BoxCollider", "fields": {"size": [1, 1, 1]}})
    return {"name": name, "transform": {"position": pos, "scale": scale}, "components": comps}


def lamp(n, x, z):
    return {"template": "templates/city/StreetLamp.json", "name": f"Street Lamp {n}",
            "transform": {"position": [x, 0, z], "rotation": [0, 90 if x < 0 else -90, 0]}}


def scene():
    objs = [
        {"template": "templates/LevelCore.json", "overrides": {"GameManager": {"components": [{"type": "GameManager", "fields": {
            "player": {"ref": "Player"}, "player_Cam": {"ref": "PlayerCamera"}}}]}}},
        {"name": "SceneTool", "components": [{"type": "VehicleSceneTool"}]},
        {"name": "Look", "components": [{"type": "SceneSettings", "fields": {
            "ambientColor": [0.12, 0.13, 0.2, 1], "skyboxColor": [0.03, 0.04, 0.09, 1], "lightsPerObject": 6,
            "fog": {"enabled": True, "color": [0.04, 0.05, 0.1, 1], "mode": "Linear", "start": 25, "end": 110}}}]},
        {"name": "Moon", "transform": {"rotation": [60, -30, 0]},
         "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 0.25, "color": [0.7, 0.75, 1, 1]}}]},
        {"name": "PlayerCamera", "tag": "MainCamera", "transform": {"position": [-4, 3, -7]}, "components": [
            {"type": "Camera", "enabled": False, "fields": {"fieldOfView": 60, "farClipPlane": 300}},
            {"type": "ThirdPersonCamera", "fields": {"target": {"ref": "Player"}, "distance": 6.5, "height": 2.2, "pitch": 10}}]},
        {"template": "templates/Player.json", "name": "Player", "transform": {"position": [-4.2, 0.05, 0]}},
        box("Ground", [0, -0.5, 30], [80, 1, 200], [0.1, 0.1, 0.11, 1], material="Asphalt"),
    ]
    # The road and sidewalks in 10 m lengths: each lit by the lamps nearest it.
    for i, z in enumerate(range(-70, 130, 10)):
        objs.append(box(f"Road {i + 1}", [0, 0.01, z + 5], [6, 0.02, 10], [0.9, 0.9, 0.92, 1], "Surface/Asphalt",
                        collider=False))
        for side in (-1, 1):
            objs.append(box(f"{'West' if side < 0 else 'East'} Sidewalk {i + 1}", [side * 5.5, 0.06, z + 5],
                            [5, 0.12, 10], [0.85, 0.84, 0.82, 1], "Surface/Paving", collider=False))
    fronts = [("Brick", [1, 0.92, 0.88, 1]), ("Plaster", [0.78, 0.84, 0.95, 1]), ("Plaster", [1, 0.93, 0.8, 1]),
              ("Brick", [0.8, 0.74, 0.72, 1])]
    for i, z in enumerate(range(-20, 110, 16)):
        surface, tint = fronts[i % 4]
        objs.append(box(f"West Building {i + 1}", [-12, 6 + 2 * (i % 3), z], [8, 12 + 4 * (i % 3), 14], tint,
                        "Surface/" + surface))
        surface, tint = fronts[(i + 2) % 4]
        objs.append(box(f"East Building {i + 1}", [12, 5 + 2 * ((i + 1) % 3), z + 6], [8, 10 + 4 * ((i + 1) % 3), 14],
                        tint, "Surface/" + surface))
    # Street furniture against the buildings, clear of the sidewalks' middle (no colliders).
    for n, (model, x, z, yaw) in enumerate((("bench", -7.6, 2, 90), ("bin", -7.7, 9, 0), ("tree", -7.4, 16, 0),
                                            ("bench", 7.6, 10, -90), ("bin", 7.7, 4, 0), ("tree", 7.4, 24, 30),
                                            ("tree", -7.4, 38, 60), ("barrel", 7.6, 31, 0))):
        objs.append({"name": f"{model.title()} {n + 1}", "transform": {"position": [x, 0.12, z], "rotation": [0, yaw, 0]},
                     "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "model": f"models/props/{model}.glb"}}]})
    n = 1
    for z in (-8, 6, 20, 34, 48):
        objs.append(lamp(n, -3.4, z)); n += 1
    for z in (-1, 13, 27, 41):
        objs.append(lamp(n, 3.4, z)); n += 1
    # The road's loop: down the west lane toward the camera, back up the east one.
    corners = [[-1.6, 0, 120], [-1.6, 0, -60], [1.6, 0, -60], [1.6, 0, 120]]
    objs.append({"name": "Road", "components": [{"type": "WaypointPath", "fields": {
        "cornerRadius": 1.5, "waypoints": [{"ref": f"Road/Corner {i + 1}"} for i in range(4)]}}],
        "children": [{"name": f"Corner {i + 1}", "transform": {"position": p}} for i, p in enumerate(corners)]})
    objs.append({"template": "templates/city/Sedan.json", "name": "Sedan",
                 "components": [{"type": "WaypointFollower", "fields": {"path": {"ref": "Road"}, "startDistance": 34}}]})
    return {"objects": objs}


if __name__ == "__main__":
    with open(OUT, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print(f"wrote {os.path.normpath(OUT)}")
