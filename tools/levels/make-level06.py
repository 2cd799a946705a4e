"""Level 6, Iron Yard at dusk: the Steel Hand's armoured column parked in a depot. Three vehicles to wreck
with the rocket launcher (the level's pedestrian-type objective counts them): a parked tank to learn on,
the police car at the west gate, the gate tank by the north sheds, a gunman of the crew by each of the
last two; then the depot's own tank in the north-west corner and the crewman who keeps it. Each tank's cannon kills in one shell
inside its 25 m ring, so the level is lost by walking into a ring in the open; the concrete blocks on the
approaches are the cover. The rockets shake the player's camera."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit_b import box, core, look, basics, sun, cameras, player, talk, enemy, drink_stand, save

START = (0, -48)
VEHICLES = ["Parked Tank", "Police Car", "Gate Tank", "Depot Tank"]
CREW = ["Crewman West", "Crewman East", "Crewman North"]
CONCRETE = [0.55, 0.54, 0.5, 1]
SHED = [[0.36, 0.38, 0.32, 1], [0.42, 0.4, 0.34, 1], [0.3, 0.33, 0.3, 1]]

objs = [core("LEVEL 6  -  IRON YARD",
             "The Steel Hand parks its armour in the old depot. Wreck the column: three tanks and their police car.",
             "0/4", {"Levelpedestrian": len(VEHICLES), "allKilledPedComplete": True}, caption="Wrecked")]
objs += basics()
objs.append(look([0.42, 0.36, 0.34, 1], [0.5, 0.32, 0.22, 1], ([0.45, 0.33, 0.26, 1], 60, 170)))
objs.append(sun("Sun", [18, -60, 0], 0.9, [1.0, 0.72, 0.5, 1]))
objs += cameras(START, {"waitTime": 0, "ShakeTime": 0.6, "bigRadius": 0.4, "smallRadius": 0.1})
# The launcher joins the shipped inventory as its seventh weapon (W_ID 6).
weapons = [{"ref": f"Player/Weapons/{w}"} for w in
           ("BareHands", "Katana", "Pistol", "Flamer", "ThrowingBlades", "GrenadeBelt")]
objs.append(player(START, 0, VEHICLES + CREW, ["Objective Column"],
                   components=[{"type": "PlayerScript", "fields": {
                       "PlayerWeapons": weapons + [{"ref": "Player/RocketLauncher"}]}}],
                   children=[{"template": "templates/weapons/RocketLauncher.json", "name": "RocketLauncher",
                              "components": [{"type": "PlayerWeaponObject", "fields": {"W_ID": 6}}]}]))
# The depot: a ground, the road north, sheds round the yard, a perimeter wall.
objs.append(box("Ground", [0, -0.5, 0], [120, 1, 150], [0.36, 0.34, 0.3, 1]))
objs.append(box("Depot Road", [0, 0.005, -20], [8, 0.01, 60], [0.22, 0.22, 0.22, 1], collider=False))
objs.append(box("Yard Apron", [0, 0.006, 22], [50, 0.01, 30], [0.3, 0.3, 0.29, 1], collider=False))
for n, (x, z, w, d, h) in enumerate(((-26, 44, 14, 10, 8), (0, 46, 16, 8, 10), (26, 44, 14, 10, 7),
                                     (-30, 0, 10, 20, 6), (30, -4, 10, 16, 9))):
    objs.append(box(f"Shed {n + 1}", [x, h / 2, z], [w, h, d], SHED[n % 3]))
for name, pos, scale in (("Wall West", [-45, 2, 0], [1, 4, 150]), ("Wall East", [45, 2, 0], [1, 4, 150]),
                         ("Wall North", [0, 2, 58], [90, 4, 1]), ("Wall South", [0, 2, -62], [90, 4, 1])):
    objs.append(box(name, pos, scale, [0.5, 0.48, 0.44, 1]))
# Concrete blocks on the approaches: cover from the cannons.
for n, (x, z) in enumerate(((-4, -26), (5, -22), (-10, 6), (12, 8), (-27, 10), (10, 20))):
    objs.append(box(f"Concrete Block {n + 1}", [x, 0.9, z], [3, 1.8, 1.2], CONCRETE))
# The column. The parked tank faces away and its crew is asleep: a first shot from beyond its ring.
objs.append({"template": "templates/hazards/Tank.json", "name": "Parked Tank",
             "transform": {"position": [0, 0, -5], "rotation": [0, 0, 0]}})
objs.append({"template": "templates/hazards/PoliceCar.json", "name": "Police Car",
             "transform": {"position": [-22, 0, 22], "rotation": [0, 120, 0]}})
objs.append({"template": "templates/hazards/Tank.json", "name": "Gate Tank",
             "transform": {"position": [20, 0, 32], "rotation": [0, 210, 0]}})
# The column's crew: a gunman by each of the further vehicles, for the pistol.
# Not counted: the HUD's counter is the column's.
objs.append(enemy("Gunman", "Crewman West", [-14, 0, 12], 200, {"incrementEnemiesKilled": False}))
objs.append(enemy("Gunman", "Crewman East", [12, 0, 24], 160, {"incrementEnemiesKilled": False}))
# The depot's own tank in the north-west corner, its crewman in front of it: from the yard's middle both
# are in sight beyond the tank's ring.
objs.append({"template": "templates/hazards/Tank.json", "name": "Depot Tank",
             "transform": {"position": [-32, 0, 34], "rotation": [0, 150, 0]}})
objs.append(enemy("Gunman", "Crewman North", [-22, 0, 30], 120, {"incrementEnemiesKilled": False}))
objs.append({"name": "Objective Column", "transform": {"position": [0, 0, 20]}})
# The sergeant at the gate teaches the launcher before the column is in reach.
objs.append(talk("Talk Sergeant", (0, -43), "Sgt. Vale", [0.35, 0.5, 0.3, 1], [
    "Bullets won't scratch that armour. The launcher will.",
    "I opens your weapons. Pick the tube, hold F to fire. One rocket a load, R reloads.",
    "Every tank has a cannon that kills in one shell inside about 25 metres. Shoot from further.",
    "The first tank ahead is parked, crew asleep. Practise on it. Then the police car, the gate tank, and the depot's own in the far corner.",
    "Their crewmen carry pistols. Yours is in the same panel: a bullet is cheaper than a rocket."],
    summary="Wreck the column with rockets"))
objs.append(drink_stand("Depot DrinkStand", [-3.2, 0, -54], 90))
objs.append({"template": "templates/shop/AmmoPickup.json", "transform": {"position": [3, 0, -52]}})
# Pistol rounds left on the road by the depot's crew, for the gunmen.
for n, z in enumerate((-38, -28)):
    objs.append({"template": "templates/shop/AmmoPickup.json", "name": f"Road Rounds {n + 1}",
                 "transform": {"position": [0, 0, z]}})
save(6, objs)
