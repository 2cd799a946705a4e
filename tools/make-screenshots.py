#!/usr/bin/env python3
"""Takes the content's screenshots with the game itself (headless, offscreen): each character close up (the
player, the enemies' looks, police and the pedestrians), the player holding each weapon, and a street of level 1
by night and by day. Usage: tools/make-screenshots.py [OUT_DIR] (default build/screenshots); the game is
build/debug/bladecity. Each shot is a small scene (with a graph of the one state it shows) and a scenario, run
on OUT_DIR/work/assets: the assets folder's entries linked in beside a folder of those scenes (shots/)."""
import json
import math
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")
GAME = os.path.join(ROOT, "build", "debug", "bladecity")

CHARACTERS = [("player", "Free Movement", 0.0), ("thug", "Guard", 0.5), ("gunman", "Aim", 0.5), ("guard", "Idle", 0.0),
              ("police", "Idle", 0.0), ("pedestrian-office", "Walk", 0.25), ("pedestrian-student", "Idle", 0.0),
              ("pedestrian-shopper", "Walk", 0.6), ("pedestrian-elder", "Idle", 0.0)]
# weapon model -> the player's state (and clip) that shows it, and how far into it (0..1)
WEAPONS = [("pistol", "Fire", 0.1), ("rifle", "AutoRifle", 0.1), ("shotgun", "Fire", 0.1),
           ("rocket-launcher", "Fire", 0.1), ("flamer", "FlameThrow", 0.1), ("katana", "WeaponAttackA", 0.52),
           ("knife", "WeaponAttackB", 0.45), ("grenade", "ThrowGrenade", 0.2), ("smoke-bomb", "ThrowGrenade", 0.2),
           ("molotov", "ThrowGrenade", 0.2), ("c4", "Carry Crate", 0.5)]
DAY = [{"set": "Look", "component": "SceneSettings", "field": "ambientColor", "value": [0.55, 0.57, 0.62, 1]},
       {"set": "Look", "component": "SceneSettings", "field": "skyboxColor", "value": [0.42, 0.6, 0.86, 1]},
       {"set": "Look", "component": "SceneSettings", "field": "fog",
        "value": {"enabled": True, "color": [0.66, 0.74, 0.86, 1], "mode": "Linear", "start": 60, "end": 260}},
       {"call": "Look", "component": "SceneSettings", "operation": "Apply"},
       {"set": "Moon", "component": "Light", "field": "intensity", "value": 1.15},
       {"set": "Moon", "component": "Light", "field": "color", "value": [1, 0.96, 0.88, 1]}]


def studio(figure, camera_pos, look_at, extra=()):
    """A paved floor, a day sun, a camera and one figure object (with anything it holds)."""
    return {"objects": [
        {"name": "Look", "components": [{"type": "SceneSettings", "fields": {
            "ambientColor": [0.5, 0.52, 0.56, 1], "skyboxColor": [0.42, 0.6, 0.86, 1]}}]},
        {"name": "Sun", "transform": {"rotation": [40, 150, 0]}, "components": [
            {"type": "Light", "fields": {"type": "Directional", "intensity": 1.1, "color": [1, 0.97, 0.9, 1], "shadows": "Soft"}}]},
        {"name": "Floor", "transform": {"position": [0, -0.05, 0], "scale": [30, 0.1, 30]}, "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "Surface/Paving", "overrideColor": True,
                                                "color": [0.85, 0.85, 0.85, 1]}}]},
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": camera_pos, "rotation": aim(camera_pos, look_at)},
         "components": [{"type": "Camera", "fields": {"fieldOfView": 40}}]},
        figure] + list(extra)}


def figure(model, graph, held=None):
    f = {"name": "Figure", "components": [
        {"type": "Animator", "fields": {"graph": graph}},
        {"type": "CharacterFigure", "fields": {"model": f"models/characters/{model}.glb", "color": [1, 1, 1, 1]}}]}
    if held:
        f["children"] = [{"name": "Held", "components": [{"type": "MeshRenderer", "fields": {
            "mesh": "Box", "model": f"models/weapons/{held}.glb", "joint": "Grip.R"}}]}]
    return f


def aim(pos, target):
    """Euler angles (degrees, x then y) that turn a camera at `pos` to look at `target`."""
    dx, dy, dz = (t - p for t, p in zip(target, pos))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 3), round(yaw, 3), 0]


def shoot(work, out, name, scenario):
    path = os.path.join(work, name + ".scenario.json")
    with open(path, "w") as f:
        json.dump(scenario, f, indent=1)
    png = os.path.join(out, name + ".png")
    subprocess.run([GAME, "--headless", "--mute", "--assets", os.path.join(work, "assets"), "--data-dir", os.path.join(work, "data"),
                    "--scenario", path, "--screenshot", png], check=False, stdout=subprocess.DEVNULL)
    print("wrote", png)


def close_up(work, out, name, model, state, at, camera_pos, target, held=None):
    """One figure playing one state's clip (a graph of that state alone), `at` of the way into it."""
    shots = os.path.join(work, "assets", "shots")
    with open(os.path.join(shots, name + ".graph.json"), "w") as f:
        json.dump({"layers": [{"name": "Base", "defaultState": state, "states": [{"name": state, "length": 1}]}]}, f)
    scene = studio(figure(model, f"shots/{name}.graph.json", held), camera_pos, target)
    with open(os.path.join(shots, name + ".json"), "w") as f:
        json.dump(scene, f, indent=1)
    shoot(work, out, name, {"scene": f"shots/{name}.json", "steps": [{"advance": max(at, 0.05)}]})


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "screenshots"))
    work = os.path.join(out, "work")
    os.makedirs(os.path.join(work, "assets", "shots"), exist_ok=True)
    for entry in os.listdir(ASSETS):
        link = os.path.join(work, "assets", entry)
        if not os.path.lexists(link):
            os.symlink(os.path.abspath(os.path.join(ASSETS, entry)), link)
    if not os.path.exists(GAME):
        sys.exit(f"no game at {GAME}: build it first (cmake --build --preset debug --target bladecity)")
    for model, state, at in CHARACTERS:
        close_up(work, out, "character-" + model, model, state, at, [0.9, 1.45, 2.6], [0, 1.0, 0])
    for weapon, state, at in WEAPONS:
        close_up(work, out, "weapon-" + weapon, "player", state, at, [-2.3, 1.6, 1.9], [0, 1.2, 0.3], weapon)
    start = [{"advance": 6.3}, {"click": "UIController/Tutorial_Intro_Panel/Ok"}, {"advance": 1.0}]
    shoot(work, out, "level01-night", {"level": 1, "steps": start})
    shoot(work, out, "level01-day", {"level": 1, "steps": start[:2] + DAY + start[2:]})


if __name__ == "__main__":
    main()
