"""Level 1, Old Town at night: the block's greybox geometry dressed with the surface textures (brick and
plaster blocks, asphalt streets, paved ground, concrete walls) and the props' models (street lamps, crates,
benches, bins, barrels, trees, fences by the canal), the level core, the player and the Razor gang."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import (box, drink_stand, enemy, level_core, look, minimap_camera, player, player_camera, screenshots,
                      services, sun, write)
from levelkit_dress import modelled, prop, surfaced, textured

# The radar on the player: a blip for each of the gang, and one for where the job is, seen within 32 m.
ENEMIES = ["Guard South 1", "Guard South 2", "Partner A", "Partner B", "Courtyard Thug 1", "Courtyard Thug 2",
           "Courtyard Knife", "Courtyard Gunman", "Street Gunman", "Canal Thug"]
RADAR_RANGE = 32

WALL = [0.78, 0.76, 0.74, 1]
# The blocks' fronts: (surface, tint) in turn.
FRONTS = [("Brick", [1, 0.92, 0.88, 1]), ("Plaster", [0.78, 0.84, 0.95, 1]), ("Plaster", [1, 0.93, 0.8, 1]),
          ("Brick", [0.8, 0.74, 0.72, 1])]
GROUND = [0.75, 0.75, 0.74, 1]
ROAD = [0.9, 0.9, 0.92, 1]
objs = []
objs.append(level_core("LEVEL 1  -  OLD TOWN", "The Razor gang holds the old town block. Take them down.", "0 / 10",
                       {"levelEnemies": 10, "allKilledComplete": True}))
objs += services()
objs.append(look([0.3, 0.32, 0.42, 1], [0.06, 0.08, 0.16, 1],
                 {"enabled": True, "color": [0.08, 0.1, 0.18, 1], "mode": "Linear", "start": 35, "end": 120}))
objs.append(sun("Moon", [55, -35, 0], 0.75, [0.75, 0.8, 1.0, 1]))
objs.append(player_camera([0, 3, -37]))
objs.append(minimap_camera([0, 45, -30]))
objs.append(player([0, 0.05, -30], ENEMIES, ["Objective Courtyard"], RADAR_RANGE))
# Ground and streets.
objs.append(box("Ground", [0, -0.5, 0], [160, 1, 160], [0.3, 0.31, 0.3, 1]))
objs.append(textured("Main Street", [0, 0.005, -10], [10, 0.01, 60], "Asphalt", ROAD, collider=False))
objs.append(textured("Cross Street", [10, 0.005, 8], [40, 0.01, 8], "Asphalt", ROAD, collider=False))
objs.append(textured("Courtyard Paving", [0, 0.008, 22], [20, 0.01, 16], "Paving", [1, 0.92, 0.8, 1], collider=False))
# Blocks along the main street (x = +-11..+-23), leaving the cross street at z 4..12 open to the east.
i = 0
for side in (-1, 1):
    for z0, z1 in ((-38, -22), (-20, 2)):
        h = 9 + (i * 4) % 10
        objs.append(textured(f"Block {i + 1}", [side * 14, h / 2, (z0 + z1) / 2], [8, h, z1 - z0], *FRONTS[i % 4])); i += 1
# The courtyard (x -10..10, z 14..30): buildings on three sides, open to the south street.
objs.append(textured("Courtyard North", [0, 6, 34], [28, 12, 8], *FRONTS[1]))
objs.append(textured("Courtyard West", [-14, 5, 22], [8, 10, 16], *FRONTS[2]))
objs.append(textured("Courtyard East", [14, 7, 26], [8, 14, 8], *FRONTS[3]))
objs.append(textured("Courtyard Gate Pillar", [10.5, 1.5, 16.5], [1, 3, 1], "Concrete", WALL))
# Walls on the approach that hide a player from the guards' front cones.
objs.append(textured("Low Wall A", [-3, 1.1, -14], [4, 2.2, 0.4], "Concrete", WALL))
objs.append(textured("Low Wall B", [3.5, 1.1, -4], [3, 2.2, 0.4], "Concrete", WALL))
objs.append(textured("Courtyard Wall", [-5, 1.1, 14], [8, 2.2, 0.4], "Concrete", WALL))
# Crates to carry and to hide behind.
for n, (x, z) in enumerate(((4, -16), (-4, 6), (6, 20), (-6, 24))):
    objs.append(modelled(box(f"D_Crate {n + 1}", [x, 0.5, z], [1, 1, 1], [0.62, 0.42, 0.2, 1]), "models/props/crate.glb", 0.5))
# The east end of the cross street is closed: walking into the barricade shows its name.
objs.append(box("Road closed: the gang's block is behind you", [30, 1.5, 8], [0.6, 3, 8], [0.75, 0.25, 0.2, 1],
                tag="blockedArea"))
# The canal on the west, below the ground, with ramps at both ends; its water is a solid the player swims on.
objs.append(textured("Canal Bed", [-30, -2.5, -5], [8, 1, 50], "Concrete", [0.45, 0.48, 0.45, 1]))
objs.append(box("Water", [-30, -0.9, -5], [8, 0.2, 46], [0.12, 0.3, 0.55, 1], tag="Water"))
objs.append(textured("Canal Ramp South", [-30, -1, -32], [6, 0.3, 8], "Concrete", WALL, rot=[-14, 0, 0]))
objs.append(textured("Canal Ramp North", [-30, -1, 22], [6, 0.3, 8], "Concrete", WALL, rot=[14, 0, 0]))
# The ground has a hole for the canal: the ground is split round it.
ground = objs.index([o for o in objs if o.get("name") == "Ground"][0])
objs[ground] = textured("Ground", [7, -0.5, 0], [146, 1, 160], "Paving", GROUND)
objs.insert(ground + 1, textured("Ground West", [-58, -0.5, 0], [44, 1, 160], "Grass", GROUND))
objs.insert(ground + 2, textured("Ground Canal South", [-30, -0.5, -55], [12, 1, 50], "Grass", GROUND))
objs.insert(ground + 3, textured("Ground Canal North", [-30, -0.5, 49], [12, 1, 62], "Grass", GROUND))
# The Razor gang: ten that count, and a bystander who cannot be hurt.
# Two guards on the approach, their backs to the player, each behind a low wall: take-downs.
objs.append(enemy("Thug", "Guard South 1", [-2, 0, -11], 0))
objs.append(enemy("Thug", "Guard South 2", [3.5, 0, -1], 0))
# A pair on the cross street that alert each other.
objs.append(enemy("MeleeFighter", "Partner A", [14, 0, 7], -90,
                  {"partners": [{"ref": "#partnerB"}], "alertPartnersAfter": "Both"}, oid="partnerA"))
objs.append(enemy("Thug", "Partner B", [18, 0, 9], -90,
                  {"partners": [{"ref": "#partnerA"}], "alertPartnersAfter": "Both"}, oid="partnerB"))
# The courtyard's group and its two gunmen.
objs.append(enemy("Thug", "Courtyard Thug 1", [-3, 0, 22], 180))
objs.append(enemy("Thug", "Courtyard Thug 2", [3, 0, 24], 180))
objs.append(enemy("MeleeFighter", "Courtyard Knife", [0, 0, 27], 180))
objs.append(enemy("Gunman", "Courtyard Gunman", [-6, 0, 29], 160))
objs.append(enemy("Gunman", "Street Gunman", [24, 0, 5], -90))
objs.append(enemy("Thug", "Canal Thug", [-22, 0, 6], 90))
objs.append(enemy("Unkillable", "Bystander", [-22, 0, -22], 45, {"incrementEnemiesKilled": False}))
# Where the job is: the gang's courtyard, marked on the minimap.
objs.append({"name": "Objective Courtyard", "transform": {"position": [0, 0, 24]}})
objs.append(screenshots())
# Off the route north, by the start: a night kiosk selling drinks against the west block, and what the gang
# dropped by the east block: a bundle of notes and a box of pistol rounds.
objs.append(drink_stand("Kiosk DrinkStand", [-7.8, 0, -35], -90))
objs.append({"template": "templates/shop/CashPickup.json", "transform": {"position": [8, 0, -37]}})
objs.append({"template": "templates/shop/AmmoPickup.json", "transform": {"position": [8.2, 0, -34.5], "rotation": [0, 30, 0]}})
# Street lamps along the main street, the cross street and in the courtyard: each lights up as the player
# comes near it (templates/city/StreetLamp.json), arm toward the road.
for n, (x, z, yaw) in enumerate(((-5.6, -34, 90), (5.6, -22, -90), (-5.6, -10, 90), (5.6, 2, -90),
                                 (-5.6, 12, 90), (16, 12.6, 180), (26, 3.4, 0), (0, 18, 0))):
    objs.append({"template": "templates/city/StreetLamp.json", "name": f"Street Lamp {n + 1}",
                 "transform": {"position": [x, 0, z], "rotation": [0, yaw, 0]}})
# Street furniture on the sidewalks against the blocks, trees and barrels in the courtyard, a fence along the
# canal's east bank: scenery without colliders, out of the fights' way.
for name, model, pos, yaw in (
        ("Bench 1", "bench", [-9.2, 0, -27], 90), ("Bench 2", "bench", [9.2, 0, -12], -90),
        ("Bench 3", "bench", [-9.2, 0, -8], 90), ("Bin 1", "bin", [-9.3, 0, -24.6], 0),
        ("Bin 2", "bin", [9.3, 0, -29], 0), ("Bin 3", "bin", [9.3, 0, -2.5], 0), ("Bin 4", "bin", [-9.3, 0, 0.5], 0),
        ("Tree 1", "tree", [-8, 0, -21], 0), ("Tree 2", "tree", [8, 0, -21], 40),
        ("Tree 3", "tree", [-8.2, 0, 17], 10), ("Tree 4", "tree", [8.2, 0, 29.5], 70),
        ("Barrel 1", "barrel", [8.6, 0, 15.4], 0), ("Barrel 2", "barrel", [9.2, 0, 16.1], 30),
        ("Barrel 3", "barrel", [-9, 0, 27], 0), ("Barrel 4", "barrel", [5.1, 0, -16.6], 0)):
    objs.append(prop(model, name, pos, yaw))
for n in range(12):
    z = -24 + 2 * n if n < 6 else 2 + 2 * n
    objs.append(prop("fence", f"Canal Fence {n + 1}", [-25.7, 0, z + 1], 90))
# The clay look, ready on the player's camera for a level or a designer to switch on.
camera = [o for o in objs if o.get("name") == "PlayerCamera"][0]
camera["components"].append({"type": "Clay_Shader", "enabled": False, "fields": {"Background": 0, "DotSize": 1.2}})
# Its warnings: the edges pulse red at low health, smoke blurs the picture.
camera["components"].append({"type": "PlayerScreenEffects", "fields": {"player": {"ref": "Player"}}})
write("Level01.json", objs)
