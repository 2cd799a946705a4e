"""Level 10, the finale at the Razor gang's compound in a night storm: the outer yard's pair and two
gunmen, a cutscene at the inner gate where the boss shows himself, then the boss, his gunmen (who alert
each other), his knife and the two before the shed where Tomas, one of ours, is held: any hit on him fails
the level; last two gunmen on the boss's porch, west of the house. Every weapon the player has is in the panel; rounds lie by the start. Lost when the player
falls, or when Tomas is hit."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit_c import *  # noqa: F401,F403

GANG = ["Yard Thug", "Yard Knife", "Corner Gunman", "Yard Gunman", "Inner Gunman A", "Inner Gunman B", "Boss Knife",
        "Shed Guard A", "Shed Guard B", "The Boss", "Porch Gunman A", "Porch Gunman B"]
PAVING = [0.4, 0.38, 0.36, 1]


def actor(state):
    return {"components": [{"type": "PlayAnimationScript", "fields": {"stateName": state}}]}


def view_back():
    """What the cutscene gives back at its end: the controls, the summary, the minimap, the camera, the
    player's legs (a lock held off)."""
    return [call(f"{HUD}/Controls", None, "SetActive", True),
            call(f"{HUD}/InGameUI/SummaryPointUI", None, "SetActive", True),
            call("MinimapCamera", None, "SetActive", True),
            call("PlayerCamera", "Camera", "SetEnabled", True),
            call(GM, "GameManager", "LockUnlockPlayerMovement", False),
            summary("Take down the boss and his men; keep your fire off Tomas")]


objs = [core("LEVEL 10  -  THE RAZOR'S END",
             "Tonight it ends: the Razor gang's compound, their boss, and Tomas, whom they hold. Bring him home.",
             "0 / 12", {"levelEnemies": len(GANG), "allKilledComplete": True, "thunder": True})]
objs += night([0.26, 0.27, 0.38, 1], [0.05, 0.05, 0.12, 1], [0.07, 0.07, 0.14, 1], 30, 110, moon=0.6)
objs.append(player_camera([0, 3, -57]))
objs.append(minimap([0, 45, -50]))
p = player([0, 0.05, -50], 0, GANG, ["Objective Gate", "Objective Shed"])
# The flame weapon unpacked, as in the wood: everything the player carries is in the panel.
p["overrides"]["Weapons/Flamer"] = {"components": [{"type": "PlayerWeaponObject", "fields": {"W_IsAvailable": True}}]}
objs.append(p)
objs.append(box("Ground", [0, -0.5, 0], [140, 1, 150], GROUND))
objs.append(box("Street", [0, 0.005, -44], [60, 0.01, 10], ROAD, collider=False))
objs.append(box("Yard Paving", [0, 0.008, -18], [30, 0.01, 32], PAVING, collider=False))
objs.append(box("Inner Paving", [0, 0.008, 16], [34, 0.01, 30], PAVING, collider=False))
# The compound's walls: the outer yard (x -15..15, z -35..-2) and the inner yard (x -17..17, z 2..32), a
# gate in each; the boss's house on the north.
for name, pos, scale in (("Outer Wall West", [-15.2, 1.5, -18.5], [0.4, 3, 33]),
                         ("Outer Wall East", [15.2, 1.5, -18.5], [0.4, 3, 33]),
                         ("Outer Wall South West", [-9.5, 1.5, -35.2], [11, 3, 0.4]),
                         ("Outer Wall South East", [9.5, 1.5, -35.2], [11, 3, 0.4]),
                         ("Inner Wall South West", [-10, 1.5, 0], [14, 3, 0.4]),
                         ("Inner Wall South East", [10, 1.5, 0], [14, 3, 0.4]),
                         ("Inner Wall West", [-17.2, 1.5, 16], [0.4, 3, 32]),
                         ("Inner Wall East", [17.2, 1.5, 16], [0.4, 3, 32])):
    objs.append(box(name, pos, scale, WALL))
objs.append(box("Boss House", [0, 5, 38], [36, 10, 12], BRICK[3]))
objs.append(box("Warehouse", [-26, 6, -20], [16, 12, 30], BRICK[1]))
objs.append(box("Garages", [26, 4, -20], [16, 8, 30], BRICK[2]))
for n, (x, z) in enumerate(((-5, -26), (6, -14), (-7, 10), (7, 12), (-3, 22))):
    objs.append(box(f"D_Crate {n + 1}", [x, 0.5, z], [1.2, 1, 1.2], [0.62, 0.42, 0.2, 1]))
# The shed where Tomas is held, shut on all sides (east corner of the inner yard).
for name, pos, scale in (("Shed South", [13, 1.5, 23], [6, 3, 0.3]), ("Shed North", [13, 1.5, 29], [6, 3, 0.3]),
                         ("Shed West", [10, 1.5, 26], [0.3, 3, 6]), ("Shed East", [16, 1.5, 26], [0.3, 3, 6]),
                         ("Shed Roof", [13, 3.1, 26], [6.4, 0.2, 6.4])):
    objs.append(box(name, pos, scale, BRICK[0]))
objs.append(enemy("Protected", "Tomas", [13, 0, 26], 180))
objs.append({"name": "Objective Shed", "transform": {"position": [13, 0, 26]}})
# By the start: Mara's briefing and rounds for the pistol.
objs.append(talk("Talk Mara", [0, 0, -44], "Mara", [
    "The boss holds Tomas in the shed behind the inner wall. Tomas is ours: not one shot, blade or flame on him.",
    "Everything you carry is in the weapons panel (I): the katana, the pistol, the flame weapon, blades, grenades.",
    "They keep in pairs: one who sees you calls the other. Take the yard first, then the inner gate.",
    "Grenades and flames go through a thin wall's gap. Near the shed, keep to the pistol and the katana.",
    "The boss keeps two more on his porch, west of the house. Twelve in all: when the yard is quiet, look there."],
    "Break into the compound"))
objs += rounds("Rounds", ((0, -48), (0, -46.4)))
# The outer yard: a pair that alert each other and a gunman by the inner gate.
objs += partners("Thug", "Yard Thug", [-6, 0, -22], "MeleeFighter", "Yard Knife", [6, 0, -19], 180,
                 ("yardThug", "yardKnife"))
objs.append(enemy("Gunman", "Corner Gunman", [-11, 0, -30], 60))
objs.append(enemy("Gunman", "Yard Gunman", [2, 0, -8], 180))
objs.append({"name": "Objective Gate", "transform": {"position": [0, 0, 0]}})
# The inner gate: the boss shows himself.
objs.append(event_zone("Inner Gate", [0, 0, 0], (6, 2.2, 2), [call("Boss Cutscene", None, "SetActive", True)]))
objs.append({"template": "templates/cutscenes/MidLevelCutscene.json", "name": "Boss Cutscene",
             "transform": {"position": [0, 0, 20], "rotation": [0, 180, 0]},
             "components": [{"type": "MyCutsceneScript", "fields": {"Levelcomp": False, "TestTest": [{
                 "triggereventdelaytime": 1, "cutscenedelaytime": 5, "CutSceneStart_Events": [],
                 "CutSceneEND_Events": [], "CutSceneEvents": view_back()}]}}],
             # The shot sees what the player's camera sees: no radar blips over the figures.
             "overrides": {"EndShot/Hero": actor("Talk"), "EndShot/Boss": actor("Smoke"),
                           "EndShot/Camera": {"components": [{"type": "Camera", "fields": {
                               "cullingMask": PLAYER_VIEW_MASK}}]}}})
# The inner yard: two gunmen who alert each other, the boss's knife and the boss.
objs += partners("Gunman", "Inner Gunman A", [-9, 0, 16], "Gunman", "Inner Gunman B", [9, 0, 14], 0,
                 ("innerA", "innerB"))
objs.append(enemy("MeleeFighter", "Boss Knife", [-4, 0, 24], 180))
# Tomas's guards, before his shed: a miss at them hits its walls.
objs += partners("Thug", "Shed Guard A", [7, 0, 22], "MeleeFighter", "Shed Guard B", [8, 0, 26], -90,
                 ("shedA", "shedB"))
objs.append(enemy("Gunman", "The Boss", [2, 0, 27], 180))
# The boss's porch on the house's west side, away from the shed: two gunmen who alert each other.
objs += partners("Gunman", "Porch Gunman A", [-13, 0, 30.5], "Gunman", "Porch Gunman B", [-9, 0, 31], 150,
                 ("porchA", "porchB"))
for n, (x, z, yaw) in enumerate(((-6, -46, 0), (6, -46, 0), (-14, -30, 90), (14, -8, -90), (-16, 8, 90),
                                 (16, 30, -90))):
    objs.append(lamp(n + 1, x, z, yaw))
write("Level10.json", objs)
