"""Level 8, Blackpine Wood in the fog: the gang's logging camp. The road north is closed twice by a rockfall
with one pine standing in its only gap: the katana fells a tree. Two loggers warm their backs at the camp's
brazier, a grenade's work; the lumber boss and his axe man hold the clearing beyond the second pine, and two
sawyers with pistols keep the saw pit behind their log piles. A third rockfall past the pit, its gap held by
a pine too, closes off the charcoal burners' clearing at the wood's far end: two axe men, best blinded with a
smoke bomb and cut down while it holds, and their chief, worn down with throwing blades. The
gang's fuel barrels break under fists and hide rounds; the flame weapon, throwing blades and smoke bombs
are in the pack. The loggers and the boss can kill the player: the level is lost with the player."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit_b import box, mr, core, look, basics, sun, cameras, player, talk, enemy, save

START = (0, -52)
GANG = ["Logger 1", "Logger 2", "Axe Man", "Lumber Boss", "Sawyer West", "Sawyer East",
        "Burner West", "Burner East", "Burner Chief"]
ROCK = [0.32, 0.33, 0.31, 1]
BARK = [0.3, 0.22, 0.14, 1]
NEEDLES = [[0.12, 0.28, 0.16, 1], [0.1, 0.24, 0.14, 1], [0.14, 0.3, 0.18, 1]]

objs = [core("LEVEL 8  -  BLACKPINE WOOD",
             "The gang cuts timber in Blackpine Wood and hides its guns in the camp. Clear the wood of all nine.",
             "0 / 9", {"levelEnemies": len(GANG), "allKilledComplete": True})]
objs += basics()
objs.append(look([0.3, 0.34, 0.32, 1], [0.32, 0.36, 0.36, 1], ([0.38, 0.42, 0.42, 1], 10, 60)))
objs.append(sun("Sun", [35, 20, 0], 0.55, [0.85, 0.9, 0.85, 1]))
objs += cameras(START, {"waitTime": 0, "ShakeTime": 0.5, "bigRadius": 0.3, "smallRadius": 0.08})
# The pack: the flame weapon unpacked, smoke bombs as a seventh weapon (a belt like the grenades'); fists
# break what is tagged a target.
weapons = [{"ref": f"Player/Weapons/{w}"} for w in
           ("BareHands", "Katana", "Pistol", "Flamer", "ThrowingBlades", "GrenadeBelt")]
pack = {"Weapons/Flamer": {"components": [{"type": "PlayerWeaponObject", "fields": {"W_IsAvailable": True}}]},
        "Weapons/BareHands/Fists": {"components": [{"type": "PlayerAttackCheck", "fields": {"targetTags": ["Enemy", "Target"]}}]}}
p = player(START, 0, GANG, ["Objective Clearing"],
           components=[{"type": "PlayerScript", "fields": {"PlayerWeapons": weapons + [{"ref": "Player/SmokeBelt"}]}}],
           children=[{"template": "templates/weapons/GrenadeBelt.json", "name": "SmokeBelt",
                      "components": [{"type": "PlayerWeaponObject", "fields": {
                          "W_ID": 6, "ThrowablePrefab": "templates/weapons/SmokeBomb.json", "TW_CurrentAmmo": 3}}]}])
p["overrides"].update(pack)
objs.append(p)
objs.append(box("Ground", [0, -0.5, 20], [90, 1, 170], [0.2, 0.26, 0.18, 1]))
objs.append(box("Logging Road", [0, 0.005, -10], [5, 0.01, 90], [0.32, 0.27, 0.2, 1], collider=False))
# The wood's edge all round, and the two rockfalls with their single gap at x = 0.
for name, pos, scale in (("Treeline West", [-22, 4, 20], [2, 8, 170]), ("Treeline East", [22, 4, 20], [2, 8, 170]),
                         ("Treeline North", [0, 4, 100], [46, 8, 2]), ("Treeline South", [0, 4, -62], [46, 8, 2])):
    objs.append(box(name, pos, scale, NEEDLES[1]))
for z in (-32, 4, 52):
    objs.append(box(f"Rockfall West {z}", [-11.35, 1.6, z], [21.3, 3.2, 3], ROCK))
    objs.append(box(f"Rockfall East {z}", [11.35, 1.6, z], [21.3, 3.2, 3], ROCK))
objs.append({"template": "templates/missions/Tree.json", "name": "Pass Pine", "transform": {"position": [0, 0, -32]}})
objs.append({"template": "templates/missions/Tree.json", "name": "Clearing Pine", "transform": {"position": [0, 0, 4]}})
objs.append({"template": "templates/missions/Tree.json", "name": "Burners' Pine", "transform": {"position": [0, 0, 52]}})
# Standing pines for the look: trunks and crowns, no colliders but the trunk's.
n = 0
for z in range(-56, 96, 8):
    for x in (-17, -12, 12, 17):
        if abs(z + 32) < 3 or abs(z - 4) < 3 or abs(z - 52) < 3: continue
        dx = ((n * 7) % 5 - 2) * 0.6
        objs.append({"name": f"Pine {n + 1}", "transform": {"position": [x + dx, 0, z + (n % 3)]}, "children": [
            {"name": "Trunk", "transform": {"position": [0, 1.5, 0], "scale": [0.5, 1.5, 0.5]},
             "components": [mr("Cylinder", BARK), {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 2}}]},
            {"name": "Crown", "transform": {"position": [0, 4.2, 0], "scale": [2.6, 3.4, 2.6]},
             "components": [mr("Sphere", NEEDLES[n % 3])]}]})
        n += 1
# The camp: a brazier with two loggers at it, their backs to the road.
objs.append(box("Brazier", [0, 0.4, -10], [0.8, 0.8, 0.8], [0.5, 0.2, 0.1, 1], mesh="Cylinder"))
objs.append(enemy("Thug", "Logger 1", [-1.2, 0, -12], 10))
objs.append(enemy("Thug", "Logger 2", [1.2, 0, -12], -10))
# The gang's fuel barrels by the road's start, out of the camp's sight: they break under fists.
for i, (x, z) in enumerate(((-5, -43), (-6, -41.8))):
    objs.append({"template": "templates/missions/BreakableProp.json", "name": f"Fuel Barrel {i + 1}", "tag": "Target",
                 "transform": {"position": [x, 0, z]},
                 "components": [{"type": "PropHealth", "fields": {"AfterDestroyed": [
                     {"target": {"ref": f"Barrel Rounds {i + 1}"}, "operation": "SetActive", "argument": True}]}}]})
    objs.append({"template": "templates/shop/AmmoPickup.json", "name": f"Barrel Rounds {i + 1}", "active": False,
                 "transform": {"position": [x + 1.2, 0, z]}})
# The clearing beyond the second pine: the axe man ahead of the boss and his pistol.
objs.append(enemy("MeleeFighter", "Axe Man", [3, 0, 16], 180))
objs.append(enemy("Gunman", "Lumber Boss", [-2, 0, 30], 180))
objs.append(box("Timber Stack", [6, 0.8, 26], [6, 1.6, 2], BARK))
# The saw pit at the far end: two sawyers behind log piles, facing the clearing.
objs.append(box("Saw Pit", [0, 0.3, 44], [6, 0.6, 3], BARK))
for name, x in (("West", -7), ("East", 7)):
    objs.append(box(f"Log Pile {name}", [x, 0.5, 39.5], [3, 1, 1.2], BARK))
    objs.append(enemy("Gunman", f"Sawyer {name}", [x, 0, 42], 180))
# The charcoal burners' clearing past the third rockfall: two axe men ahead of their chief, kilns behind.
objs.append(enemy("MeleeFighter", "Burner West", [-3, 0, 66], 180))
objs.append(enemy("MeleeFighter", "Burner East", [3, 0, 68], 180))
objs.append(enemy("Gunman", "Burner Chief", [0, 0, 84], 180))
for name, x in (("West", -8), ("East", 8)):
    objs.append(box(f"Kiln {name}", [x, 1, 88], [3, 2, 3], ROCK, mesh="Cylinder"))
objs.append({"name": "Objective Clearing", "transform": {"position": [0, 0, 22]}})
objs.append(talk("Talk Ranger", (0, -47), "Old Birch", [0.45, 0.6, 0.35, 1], [
    "The road's closed by a rockfall, and one pine stands in the gap. A katana fells it: I, pick the blade, J to strike.",
    "Two loggers at the brazier, backs to you. O opens your throwables: pick the grenades and G lobs one at the nearest.",
    "Their fuel barrels by the road break under fists (J) and hide rounds. Smoke bombs blind a man for a while; the flamer burns close up.",
    "The boss carries a pistol. Keep the blade for the axe man and your gun for him.",
    "Past the clearing two sawyers with pistols keep the saw pit behind their log piles. Shoot over the logs, or smoke them first."],
    summary="Clear the logging camp"))
objs.append(talk("Talk Ranger North", (0, 48), "Old Birch", [0.45, 0.6, 0.35, 1], [
    "You made the saw pit. Past the last rockfall the charcoal burners keep their clearing: two axe men and their chief.",
    "Fell the pine in the gap with the blade. Then smoke first: O, pick the smoke bombs, G drops one by the axe men.",
    "Blinded men cannot strike: cut them down with the katana while the smoke holds.",
    "The chief has a pistol. O, pick the throwing blades, G throws one at him from afar; finish him with your gun."],
    summary="Clear the charcoal burners' clearing", size=[8, 2.2, 3]))
save(8, objs)
