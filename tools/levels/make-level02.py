"""Level 2, the training ground by day: the coach's yard behind a fence. A warm-up on a bag and a straw dummy
(they count for nothing), then eight sword dummies, the level's pedestrian-type objective; two stand behind
Brick, the coach's sparring partner, who hits back, and the last three in the back yard behind the Tan twins,
who spar together (the coach's second talk at its gate tells how to take on two). Lost when Brick or the
twins knock the player out."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import (box, conversation, enemy, event_zone, gm_call, level_core, look, minimap_camera, player, player_camera,
                      screenshots, services, sun, write)

SWORD = [("Sword Dummy 1", [-6, 0, 2]), ("Sword Dummy 2", [0, 0, 4]), ("Sword Dummy 3", [6, 0, 2]),
         ("Sword Dummy 4", [-4, 0, 27]), ("Sword Dummy 5", [4, 0, 27]),
         ("Sword Dummy 6", [-6, 0, 53]), ("Sword Dummy 7", [0, 0, 55]), ("Sword Dummy 8", [6, 0, 53])]
TWINS = [("Twin Lo", [-2.5, 0, 45]), ("Twin Hi", [2.5, 0, 47])]
RADAR_RANGE = 30
FENCE = [0.5, 0.38, 0.24, 1]
SAND = [0.72, 0.64, 0.48, 1]

# The opening: the gang's boss cheered in the street (the film is staged away from the yard).
opening = {"GameManager": {"components": [{"type": "CutSceneManager_New", "fields": {
    "hasCutscene": True, "hasAnimationComponent": True, "AnimationSpeed1": 1, "Intro_CutScenes": [{"ref": "Film"}]}}]}}
objs = [level_core("LEVEL 2  -  THE TRAINING GROUND",
                   "Coach Ren trains you for the Razor gang. Talk to him at the gate, warm up on the bag and the "
                   "straw dummy, then topple the eight sword dummies. Punch: J.",
                   "0/8", {"Levelpedestrian": len(SWORD), "allKilledPedComplete": True}, extra=opening, sun="Sun", caption="Dummies")]
objs += services()
objs.append(look([0.55, 0.55, 0.52, 1], [0.55, 0.7, 0.88, 1]))
objs.append(sun("Sun", [50, 30, 0], 1.0, [1.0, 0.96, 0.88, 1]))
objs.append(player_camera([0, 3, -27]))
objs.append(minimap_camera([0, 45, -20]))
objs.append(player([0, 0.05, -20], ["Brick"] + [n for n, _ in TWINS], [n for n, _ in SWORD], RADAR_RANGE))
objs.append({"template": "templates/cutscenes/OpeningAnimated.json", "name": "Film", "transform": {"position": [90, 0, 0]}})

# The yard: sand inside a fence, a street for the opening's film to the east.
objs.append(box("Ground", [30, -0.5, 12], [140, 1, 114], [0.34, 0.42, 0.3, 1]))
objs.append(box("Yard Sand", [0, 0.005, 17], [30, 0.01, 84], SAND, collider=False))
# The yard (z -25..35) and the back yard behind it (z 35..59), a gap in the fence between.
for name, pos, scale in (("Fence West", [-15, 1, 17], [0.3, 2, 84]), ("Fence East", [15, 1, 17], [0.3, 2, 84]),
                         ("Fence North West", [-9, 1, 35], [12, 2, 0.3]), ("Fence North East", [9, 1, 35], [12, 2, 0.3]),
                         ("Fence Back", [0, 1, 59], [30, 2, 0.3]), ("Fence South West", [-8.5, 1, -25], [13, 2, 0.3]),
                         ("Fence South East", [8.5, 1, -25], [13, 2, 0.3])):
    objs.append(box(name, pos, scale, FENCE))
objs.append(box("Road closed: the yard is your training ground", [0, 1.5, -27], [4, 3, 0.6], [0.75, 0.25, 0.2, 1],
                tag="blockedArea"))
objs.append(box("Coach's Hut", [-11, 1.6, -19], [6, 3.2, 5], [0.62, 0.55, 0.45, 1]))
objs.append(box("Bench", [10, 0.25, -16], [3, 0.5, 0.6], FENCE))
objs.append(box("Sparring Ring", [0, 0.02, 22], [12, 0.04, 12], [0.6, 0.24, 0.2, 1], collider=False))

# Coach Ren at the gate: the talk that teaches the yard.
objs.append({"name": "Coach Ren", "transform": {"position": [-2.2, 0, -14], "rotation": [0, 120, 0]}, "components": [
    {"type": "Animator", "fields": {"graph": "animators/CutsceneActor.json"}},
    {"type": "CharacterFigure", "fields": {"model": "models/characters/pedestrian-elder.glb", "color": [1, 1, 1, 1], "height": 1.7,
                                           "poses": [{"state": "Talk", "pose": "Idle"}]}},
    {"type": "PlayAnimationScript", "fields": {"stateName": "Talk"}}]})

objs.append(conversation("Coach Talk", [0, 0, -15], "Coach Ren", [
    "So you want the Razor gang. First you learn to hit. J throws a punch; stand close, face the target.",
    "The bag on the left and the straw dummy on the right are yours to warm up on. They count for nothing.",
    "The sword dummies count: three here, two in the ring behind Brick, three in the back yard. Two clean blows topple one.",
    "Brick spars for real. If he knocks you out, you start again. Hit him back until he stays down."],
    "Topple the five sword dummies"))
# The warm-up: a bag and a straw dummy, left and right of the path.
objs.append({"template": "templates/training/PunchingBag.json", "name": "Warm-up Bag", "transform": {"position": [-5, 0, -9]}})
objs.append({"template": "templates/training/Dummy.json", "name": "Warm-up Dummy", "transform": {"position": [4, 0, -9], "rotation": [0, 180, 0]}})
# The five that count.
for name, pos in SWORD:
    objs.append({"template": "templates/training/SwordDummy.json", "name": name,
                 "transform": {"position": pos, "rotation": [0, 180, 0]}})
# Brick in the ring, facing the yard: he wakes as the player comes near and fights with his fists.
objs.append(enemy("Thug", "Brick", [0, 0, 21], 180, {"incrementEnemiesKilled": False}))
# Into the ring: the summary tells what is left.
objs.append(event_zone("Ring Notice", [0, 0, 14], [gm_call("SummaryPointUpdate", "Brick guards two dummies")]))
# The back yard's gate: the coach's second lesson, then the twins and the last three dummies.
objs.append(conversation("Coach Gate Talk", [0, 0, 32], "Coach Ren", [
    "Good. Now two at once: the Tan twins spar together, and the last three dummies stand behind them.",
    "Take the nearer twin first and keep hitting him; step back out of the other's reach when you must.",
    "Two fists hurt twice as fast. Never stand between them: keep both in front of you."],
    "Get past the twins: three more dummies"))
for name, pos in TWINS:
    objs.append(enemy("Thug", name, pos, 180, {"incrementEnemiesKilled": False}))
objs.append(screenshots())
write("Level02.json", objs)
