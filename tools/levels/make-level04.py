"""Level 4, the compound at night: the Razor gang's ledger lies behind the inner gate. A camera watches the
compound's main road and a lookout the west yard; three guards stand with their backs to the way in. The east
alley keeps out of both; crouched, the player passes a guard's rear zone unheard and takes him down. The inner
gate's pin lock opens the back yard, where a fourth guard keeps the strongbox with the ledger; taken, the
ledger has to go out the way the player came, past the camera and the lookout again, to the road. Lost when
the camera or the lookout sees the player, when the gate's picks all break, or when the guards beat the
player down."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import (GM, box, call, conversation, enemy, event_zone, gm_call, level_core, look, minimap_camera,
                      player, player_camera, screenshots, services, sun, write)

GUARDS = ["Gate Guard", "Alley Guard", "Yard Guard", "Strongbox Guard"]
RADAR_RANGE = 30
CONCRETE = [0.42, 0.42, 0.4, 1]
WALL = [0.3, 0.31, 0.33, 1]
LOCK_SEED = 7  # the gate's lock is the same every time the level is played

objs = [level_core("LEVEL 4  -  THE COMPOUND",
                   "The Razor gang's ledger is behind the compound's inner gate. Keep out of the camera and the "
                   "lookout's sight, crouch (C) behind the guards and take them down (E), pick the gate's lock, take the "
                   "ledger from the back yard and bring it out to the road.",
                   "0 / 4", {"levelEnemies": len(GUARDS)}, caption="Take-downs")]
objs += services()
objs.append(look([0.2, 0.22, 0.3, 1], [0.03, 0.04, 0.08, 1],
                 {"enabled": True, "color": [0.05, 0.06, 0.1, 1], "mode": "Linear", "start": 20, "end": 80}))
objs.append(sun("Moon", [60, -20, 0], 0.55, [0.7, 0.75, 1.0, 1]))
objs.append(player_camera([0, 3, -39]))
objs.append(minimap_camera([0, 45, -32]))
objs.append(player([0, 0.05, -32], GUARDS, ["Inner Gate", "Strongbox", "Road Out"], RADAR_RANGE))

# The compound: a wall round x -20..20, z -20..24, open to the south road at x -3..3; the inner gate north.
objs.append(box("Ground", [0, -0.5, 0], [120, 1, 120], [0.22, 0.24, 0.22, 1]))
objs.append(box("Compound Road", [0, 0.005, -10], [5, 0.01, 50], CONCRETE, collider=False))
for name, pos, scale in (("Wall West", [-20, 2, 2], [0.6, 4, 44]), ("Wall East", [20, 2, 2], [0.6, 4, 44]),
                         ("Wall South West", [-11.5, 2, -20], [17, 4, 0.6]), ("Wall South East", [11.5, 2, -20], [17, 4, 0.6]),
                         ("Wall North West", [-11.5, 2, 16], [17, 4, 0.6]), ("Wall North East", [11.5, 2, 16], [17, 4, 0.6]),
                         ("Wall Back", [0, 2, 24.3], [40.6, 4, 0.6])):
    objs.append(box(name, pos, scale, WALL))
objs.append(box("Inner Gate", [0, 1.8, 16], [6, 3.6, 0.4], [0.5, 0.4, 0.3, 1]))
objs.append(box("Ledger House", [0, 3, 21], [10, 6, 6], [0.45, 0.36, 0.3, 1]))
objs.append(box("Barracks", [-12.5, 2.5, -3], [11, 5, 14], [0.38, 0.36, 0.32, 1]))
objs.append(box("Stores", [5, 2, -2], [4, 4, 16], [0.4, 0.38, 0.34, 1]))
for n, (x, z) in enumerate(((13, -14), (15, -2), (12.5, 5), (-3, 8))):
    objs.append(box(f"Crate Stack {n + 1}", [x, 0.6, z], [1.2, 1.2, 1.2], [0.5, 0.38, 0.22, 1]))
objs.append(box("Road closed: the compound is ahead", [0, 1.5, -40], [8, 3, 0.6], [0.75, 0.25, 0.2, 1], tag="blockedArea"))
# Lamps over the road and the gate: what light there is.
for n, (x, z) in enumerate(((2.8, -18), (-2.8, 12))):
    objs.append(box(f"Lamp Post {n + 1}", [x, 2, z], [0.15, 4, 0.15], [0.2, 0.2, 0.2, 1], collider=False))
    objs.append({"name": f"Lamp {n + 1}", "transform": {"position": [x, 4.1, z]}, "components": [
        {"type": "Light", "fields": {"type": "Point", "intensity": 1.4, "range": 9, "color": [1.0, 0.85, 0.6, 1]}}]})

# Mara outside the wall: how the compound watches.
objs.append(conversation("Mara Talk", [0, 0, -28], "Mara", [
    "The camera on the barracks' corner watches the main road. If it sees you, they know. Go by the east alley.",
    "A lookout on the west yard runs for the alarm the moment he spots you. Stay east.",
    "The guards face away from the road. Walking up behind one, he hears you; crouched (C), he does not. E takes him down.",
    "The inner gate is locked. Move the pick with the arrows, hold Space to turn when the lamp glows green.",
    "The ledger is in the strongbox in the back yard, west of the house. Then out the way you came, to the road.",
    "The camera and the lookout still watch on your way out. Keep east again."],
    "Reach the inner gate unseen", colour=[0.55, 0.3, 0.6, 1]))
# The watchers: the camera over the road, the lookout over the west yard.
objs.append({"template": "templates/enemies/SecurityCamera.json", "name": "Road Camera",
             "transform": {"position": [-6.8, 0, -2], "rotation": [0, 90, 0]}})
objs.append(box("Camera Post", [-6.8, 0.6, -2], [0.12, 1.2, 0.12], [0.2, 0.2, 0.22, 1], collider=False))
objs.append({"template": "templates/enemies/Lookout.json", "name": "West Lookout",
             "transform": {"position": [-14, 0, 14], "rotation": [0, 180, 0]}})
# The guards, backs to the way in.
objs.append(enemy("Thug", "Gate Guard", [0, 0, -15], 0))
objs.append(enemy("MeleeFighter", "Alley Guard", [10, 0, 2], 0))
objs.append(enemy("Thug", "Yard Guard", [4, 0, 10], 0))
# The back yard behind the inner gate: the strongbox west of the house, its guard facing it.
objs.append(enemy("Thug", "Strongbox Guard", [-10, 0, 19.5], -90))
objs.append(box("Strongbox", [-15, 0.45, 21.5], [1.4, 0.9, 0.9], [0.3, 0.32, 0.36, 1]))
objs.append(event_zone("Strongbox Zone", [-13, 0, 20.5], [
    gm_call("SummaryPointUpdate", "Take the ledger out to the road, unseen"),
    {"target": {"ref": "Road Out"}, "operation": "SetActive", "argument": True}]))
ROAD_OUT = event_zone("Road Out", [0, 0, -26], [gm_call("LevelComplete_Direct", 1)])
ROAD_OUT["active"] = False
objs.append(ROAD_OUT)
# At the gate: the lock.
objs.append(event_zone("Gate Zone", [0, 0, 13], [
    call({"ref": "Gate Lock"}, "LockGameContainer", "Begin"),
    gm_call("SummaryPointUpdate", "Pick the inner gate's lock")]))
objs.append({"template": "templates/lockgame/PinLock.json", "name": "Gate Lock", "components": [
    {"type": "LockGameContainer", "fields": {
        "hudObjects": [{"ref": "Level/UIController/Controls"}, {"ref": "Level/UIController/InGameUI"}],
        "onBegin": [gm_call("Player_PauseCharacterController", 0)],
        # The puzzle's board goes with the outcome (its banner stays), so the outcome panel is not hidden.
        "onSuccess": [{"target": {"ref": "Gate Lock/Game"}, "operation": "SetActive", "argument": False},
                      {"target": {"ref": "Inner Gate"}, "operation": "SetActive", "argument": False},
                      gm_call("Player_PauseCharacterController", 1),
                      gm_call("SummaryPointUpdate", "Take the ledger from the strongbox")],
        "onFailure": [{"target": {"ref": "Gate Lock/Game"}, "operation": "SetActive", "argument": False},
                      gm_call("LevelFailed_Direct", 3)]}}],
    # The banner of an opened lock shows a moment, then leaves the HUD to the back yard.
    "overrides": {"Game": {"components": [{"type": "PinLock", "fields": {"seed": LOCK_SEED}}]},
                  "SuccessPanel": {"components": [{"type": "DisableMe", "fields": {"time": 1.5}}]}}})
objs.append(screenshots())
write("Level04.json", objs)
