"""Level 7, Dockside Works at night: sabotage. Two crates of tools carried onto the loading bay open the
yard's gate; two guards watch the yard with their backs to it (take-downs); the office door is wired (the
bomb-wire game: a wrong cut or the timer loses the job); the foreman's safe holds the charge (the safe-dial game; three wrong sets jam it and the job is lost); the charge is planted at the fuel
tanks (hold the bomb button until the bar fills) and the explosion scene ends the level. The guards, once
awake, can kill the player too."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit_b import box, core, look, basics, sun, cameras, player, talk, enemy, drink_stand, save

START = (0, -44)
GUARDS = ["Yard Guard 1", "Yard Guard 2"]
BRICK = [[0.4, 0.33, 0.3, 1], [0.34, 0.36, 0.4, 1], [0.45, 0.4, 0.34, 1]]
CRATE = [0.62, 0.42, 0.2, 1]
GM = {"ref": "Level/GameManager"}

objs = [core("LEVEL 7  -  DOCKSIDE WORKS",
             "The Steel Hand fuels its trucks at the dockside works. Tonight the depot goes up.",
             "0 / 2", {"levelEnemies": 2}, light="Moon", caption="Guards")]
objs += basics()
objs.append(look([0.26, 0.28, 0.36, 1], [0.04, 0.05, 0.1, 1], ([0.06, 0.07, 0.12, 1], 30, 110)))
objs.append(sun("Moon", [50, 30, 0], 0.6, [0.7, 0.78, 1.0, 1]))
objs += cameras(START, {"waitTime": 0, "ShakeTime": 0.8, "bigRadius": 0.4, "smallRadius": 0.1})
objs.append(player(START, 0, GUARDS, ["Loading Bay", "Door Trap", "Fuel Tanks"]))
# The works: a ground, the quay on the east, the yard wall with its gate at z -12.
objs.append(box("Ground", [0, -0.5, 0], [100, 1, 120], [0.28, 0.29, 0.3, 1]))
objs.append(box("Quay Edge", [34, 0.3, 0], [2, 0.6, 120], [0.4, 0.4, 0.38, 1]))
objs.append(box("Dock Water", [45, -0.6, 0], [20, 0.2, 120], [0.1, 0.2, 0.35, 1], collider=False))
objs.append(box("Yard Wall West", [-18, 2, -12], [24, 4, 0.6], BRICK[0]))
objs.append(box("Yard Wall East", [18, 2, -12], [24, 4, 0.6], BRICK[0]))
objs.append(box("Yard Gate", [0, 1.75, -12], [12, 3.5, 0.4], [0.5, 0.2, 0.15, 1]))
for n, (x, z, w, d, h) in enumerate(((-22, 10, 10, 24, 9), (22, 8, 12, 16, 7), (0, 40, 36, 8, 11))):
    objs.append(box(f"Warehouse {n + 1}", [x, h / 2, z], [w, h, d], BRICK[n % 3]))
objs.append(box("Foreman's Office", [-12, 1.6, 22], [6, 3.2, 4], BRICK[1]))
# The crates to carry, by the start, and the bay they go on.
objs.append(box("D_Crate A", [-4, 0.5, -36], [1, 1, 1], CRATE))
objs.append(box("D_Crate B", [4, 0.5, -34], [1, 1, 1], CRATE))
for o in objs[-2:]: o["components"].append({"type": "Rigidbody", "fields": {"mass": 5}})
objs.append({"template": "templates/missions/DeliveryZone.json", "name": "Loading Bay",
             "transform": {"position": [0, 0, -22]},
             "components": [{"type": "DynamicObjectsZone", "fields": {"Requiredcrates": 2, "TriggerEnterEvents": [
                 {"target": {"ref": "Yard Gate"}, "operation": "SetActive", "argument": False}]}}]})
# The yard's guards, their backs to the gate.
objs.append(enemy("Thug", "Yard Guard 1", [-3, 0, -2], 0))
objs.append(enemy("Thug", "Yard Guard 2", [5, 0, 6], 20))
# The foreman's safe: the dial game, by the office door. Its charge shows the bomb site.
lock_hud = [{"ref": "Level/UIController/Controls"}, {"ref": "Level/UIController/InGameUI"}]
objs.append({"template": "templates/lockgame/SafeDial.json", "name": "SafeDial",
             "components": [{"type": "LockGameContainer", "fields": {"hudObjects": lock_hud,
                 "onBegin": [{"target": GM, "component": "GameManager", "operation": "Player_PauseCharacterController",
                              "argument": 0}],
                 "onSuccess": [{"target": GM, "component": "GameManager", "operation": "Player_PauseCharacterController",
                                "argument": 1},
                               {"target": {"ref": "SafeDial/Game"}, "operation": "SetActive", "argument": False},
                               {"target": {"ref": "Fuel Tanks"}, "operation": "SetActive", "argument": True},
                               {"target": {"ref": "Office Safe"}, "operation": "SetActive", "argument": False}],
                 "onFailure": [{"target": GM, "component": "GameManager", "operation": "LevelFailed_Direct",
                                "argument": 3}]}}],
             # The foreman never changes his combination: a recorded run replays to the same end.
             # The game closes on a win; its banner shows a moment longer.
             "overrides": {"Game": {"components": [{"type": "SafeDial", "fields": {"seed": 7}}]},
                           "SuccessPanel": {"components": [{"type": "DisableMe", "fields": {"time": 1.5}}]}}})
# The office door is wired to a charge of the gang's own: the wire game (the clue names the wire to cut;
# a wrong cut or the 30 s running out sets it off and the job is lost). Defused, the safe's zone is live.
objs.append({"template": "templates/lockgame/BombWire.json", "name": "DoorTrap",
             "components": [{"type": "LockGameContainer", "fields": {"hudObjects": lock_hud,
                 "onBegin": [{"target": GM, "component": "GameManager", "operation": "Player_PauseCharacterController",
                              "argument": 0}],
                 "onSuccess": [{"target": GM, "component": "GameManager", "operation": "Player_PauseCharacterController",
                                "argument": 1},
                               {"target": {"ref": "DoorTrap/Game"}, "operation": "SetActive", "argument": False},
                               {"target": {"ref": "Office Safe"}, "operation": "SetActive", "argument": True},
                               {"target": {"ref": "Office Door"}, "operation": "SetActive", "argument": False}],
                 "onFailure": [{"target": GM, "component": "GameManager", "operation": "LevelFailed_Direct",
                                "argument": 3}]}}],
             "overrides": {"Game": {"components": [{"type": "BombWire", "fields": {"seed": 7}}]},
                           "SuccessPanel": {"components": [{"type": "DisableMe", "fields": {"time": 1.5}}]}}})
objs.append({"template": "templates/missions/EventZone.json", "name": "Door Trap",
             "transform": {"position": [-10.5, 0, 12.5]},
             "components": [{"type": "TriggerActionEvents", "fields": {"TriggerEnter_Events": [
                 {"target": {"ref": "DoorTrap"}, "component": "LockGameContainer", "operation": "Begin"},
                 {"target": {"ref": "Door Trap"}, "operation": "SetActive", "argument": False}]}}]})
# The office yard's fence, its door shut until the trap is defused.
objs.append(box("Office Fence West", [-15.5, 1.2, 15], [9, 2.4, 0.4], [0.35, 0.35, 0.38, 1]))
objs.append(box("Office Fence East", [-8.5, 1.2, 15], [1, 2.4, 0.4], [0.35, 0.35, 0.38, 1]))
objs.append(box("Office Fence Side", [-8, 1.2, 19.5], [0.4, 2.4, 9], [0.35, 0.35, 0.38, 1]))
objs.append(box("Office Back Wall", [-22, 1.2, 23], [28, 2.4, 2.2], [0.35, 0.35, 0.38, 1]))
objs.append(box("Office Door", [-10.5, 1.2, 15], [3, 2.4, 0.3], [0.5, 0.2, 0.15, 1]))
objs.append({"template": "templates/missions/EventZone.json", "name": "Office Safe", "active": False,
             "transform": {"position": [-12, 0, 18.5]},
             "components": [{"type": "TriggerActionEvents", "fields": {"TriggerEnter_Events": [
                 {"target": {"ref": "SafeDial"}, "component": "LockGameContainer", "operation": "Begin"}]}}]})
objs.append(box("Safe", [-12, 0.6, 20.3], [1.2, 1.2, 0.6], [0.25, 0.27, 0.3, 1]))
# The fuel tanks and the site where the charge goes; the blast is the explosion scene's.
for n, (x, z) in enumerate(((6, 28), (14, 28))):
    objs.append(box(f"Fuel Tank {n + 1}", [x, 2.5, z], [4, 5, 4], [0.55, 0.56, 0.5, 1], mesh="Cylinder"))
objs.append({"template": "templates/hazards/BombSite.json", "name": "Fuel Tanks", "active": False,
             "transform": {"position": [10, 0, 23]},
             "components": [{"type": "Bomb", "fields": {"This_Event_Cmplt": [
                 {"target": {"ref": "ExplosionScene"}, "operation": "SetActive", "argument": True}]}}]})
objs.append({"template": "templates/hazards/ExplosionScene.json", "name": "ExplosionScene", "active": False,
             "transform": {"position": [10, 0, 26]},
             "components": [{"type": "BombExp", "fields": {"EndScn": [
                 {"target": {"ref": "Player"}, "operation": "SetActive", "argument": True},
                 {"target": {"ref": "PlayerCamera"}, "operation": "SetActive", "argument": True},
                 {"target": {"ref": "ExplosionScene/CutsceneCamera"}, "operation": "SetActive", "argument": False},
                 {"target": {"ref": "Level/UIController/Controls"}, "operation": "SetActive", "argument": True},
                 {"target": GM, "component": "GameManager", "operation": "LevelComplete_Direct", "argument": 1}]}}]})
# Ines at the fence tells the job, one step at a time.
objs.append(talk("Talk Ines", (0, -40), "Ines", [0.7, 0.35, 0.5, 1], [
    "The gate opens for deliveries only. Carry both crates onto the green bay: T picks one up, T puts it down.",
    "Two guards in the yard, backs to the gate. Crouch (C) behind one and E takes him down quietly.",
    "The foreman wired his office door. Read the clue on the trap and cut that wire (1-4). A wrong one and we're done.",
    "The charge is in the foreman's safe. Turn the dial with the arrows; the lamp lights on a right number, Return sets it. Three wrong sets jam it and the job is off.",
    "Plant the charge by the fuel tanks: hold B until the bar is full. Then get clear."],
    summary="Carry the crates onto the bay"))
# Past the guards, Ines on the radio sets the rest of the job.
objs.append(talk("Talk Radio", (-4, 8), "Ines (radio)", [0.7, 0.35, 0.5, 1], [
    "Yard's quiet. Good. The office door is the one with wires on it: read the clue, cut that wire.",
    "Then the safe, then the fuel tanks. Hold B until the bar fills and walk away."],
    summary="Defuse the door, crack the safe, plant the charge"))
objs.append(drink_stand("Quay DrinkStand", [8, 0, -44], -90))
save(7, objs)
