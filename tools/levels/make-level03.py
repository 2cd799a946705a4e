"""Level 3, the night market: the Razor gang's collectors took the stallholders' takings. Four bundles of notes
lie by the collectors along the market street; the fifth went out of the warehouse's back door with their
runner, to the van in the back lot where two more gunmen wait. Picking one up adds its cash and counts toward
the level's objective (pedestrian-type, 5). Drinks at two stalls, pistol rounds in boxes. Lost when the collectors shoot or
beat the player down."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import (box, conversation, drink_stand, enemy, event_zone, gm_call, level_core, look, minimap_camera, player,
                      player_camera, screenshots, services, sun, write)

BUNDLES = [("Takings 1", [-6, 0, -7]), ("Takings 2", [7.5, 0, 4]), ("Takings 3", [-7, 0, 20]),
           ("Takings 4", [0, 0, 36]), ("Takings 5", [0, 0, 52])]
COLLECTORS = ["Collector Knife", "Collector East", "Collector West", "Collector Bruiser", "Collector Boss",
              "Van Gunman West", "Van Gunman East"]
RADAR_RANGE = 32
AWNINGS = [[0.75, 0.22, 0.2, 1], [0.2, 0.45, 0.7, 1], [0.85, 0.65, 0.2, 1], [0.3, 0.6, 0.35, 1]]
WOOD = [0.42, 0.3, 0.2, 1]

objs = [level_core("LEVEL 3  -  THE NIGHT MARKET",
                   "The Razor collectors took the market's takings. Recover the five bundles of notes. "
                   "The weapons panel (I) holds your pistol: F fires, R reloads. Stalls sell drinks (T).",
                   "0/5", {"Levelpedestrian": len(BUNDLES), "allKilledPedComplete": True}, caption="Takings")]
objs += services()
objs.append(look([0.32, 0.28, 0.34, 1], [0.1, 0.07, 0.14, 1],
                 {"enabled": True, "color": [0.12, 0.08, 0.14, 1], "mode": "Linear", "start": 30, "end": 110}))
objs.append(sun("Moon", [60, 20, 0], 0.7, [0.9, 0.8, 0.95, 1]))
objs.append(player_camera([0, 3, -37]))
objs.append(minimap_camera([0, 45, -30]))
objs.append(player([0, 0.05, -30], COLLECTORS, [n for n, _ in BUNDLES], RADAR_RANGE))

# The market street (x -4..4) from the south gate to the warehouse, stalls on both sides.
objs.append(box("Ground", [0, -0.5, 0], [120, 1, 120], [0.28, 0.27, 0.26, 1]))
objs.append(box("Market Street", [0, 0.005, 2], [10, 0.01, 70], [0.36, 0.33, 0.3, 1], collider=False))
for side in (-1, 1):
    objs.append(box(f"Row {'West' if side < 0 else 'East'}", [side * 14, 4, 2], [8, 8, 70], [0.4, 0.36, 0.34, 1]))
i = 0
for z in (-16, -2, 12, 26):
    for side in (-1, 1):
        x = side * 8.6
        objs.append(box(f"Stall {i + 1}", [x, 0.5, z], [1.6, 1, 4], WOOD))
        objs.append(box(f"Awning {i + 1}", [side * 8.2, 2.6, z], [2.6, 0.1, 4.4], AWNINGS[i % 4], collider=False))
        i += 1
# The warehouse at the north end, open to the street; the boss and the last bundle inside.
# Its back door (x -2..2) gives onto the back lot and the gang's van.
objs.append(box("Warehouse North West", [-5.5, 4, 42], [7, 8, 1], [0.35, 0.33, 0.3, 1]))
objs.append(box("Warehouse North East", [5.5, 4, 42], [7, 8, 1], [0.35, 0.33, 0.3, 1]))
objs.append(box("Gang Van", [3.5, 1.2, 58], [2.4, 2.4, 5], [0.2, 0.22, 0.26, 1]))
for name, pos, scale in (("Lot Wall West", [-10, 1.5, 52], [0.6, 3, 20]), ("Lot Wall East", [10, 1.5, 52], [0.6, 3, 20]),
                         ("Lot Wall North", [0, 1.5, 62], [20.6, 3, 0.6])):
    objs.append(box(name, pos, scale, [0.3, 0.29, 0.28, 1]))
objs.append(box("Warehouse West", [-8.5, 4, 36], [1, 8, 12], [0.35, 0.33, 0.3, 1]))
objs.append(box("Warehouse East", [8.5, 4, 36], [1, 8, 12], [0.35, 0.33, 0.3, 1]))
objs.append(box("Warehouse Roof", [0, 8.2, 36], [18, 0.4, 12], [0.25, 0.24, 0.22, 1]))
for n, (x, z) in enumerate(((-3, 24), (3.5, 14), (-2.5, 2), (5, 31))):
    objs.append(box(f"Market Crate {n + 1}", [x, 0.5, z], [1, 1, 1], [0.62, 0.42, 0.2, 1]))
objs.append(box("Road closed: the market is up the street", [0, 1.5, -36], [10, 3, 0.6], [0.75, 0.25, 0.2, 1],
                tag="blockedArea"))

# Auntie Wen by the gate: what happened, the pistol, the stalls.
objs.append(conversation("Auntie Wen", [0, 0, -26], "Auntie Wen", [
    "They came at closing time, five of the Razor's collectors, and took every stall's takings.",
    "Five bundles of notes. They sit on them along the street, their boss waits in the warehouse, and their runner took one out the back.",
    "Open the weapons panel with I and take your pistol. F fires at the nearest one you can see; R reloads.",
    "The boxes by the stalls hold rounds. If they hurt you, my stall sells drinks: stand at it and press T."],
    "Recover the five bundles of takings", colour=[0.8, 0.4, 0.6, 1]))
objs.append(drink_stand("Wen's DrinkStand", [-4.2, 0, -20], 0))
objs.append({"template": "templates/shop/AmmoPickup.json", "name": "Rounds Gate", "transform": {"position": [3.5, 0, -21]}})

# The collectors. A knife man with his back turned over the first bundle; gunmen facing the street.
# Not counted: the HUD's counter is the takings'.
UNCOUNTED = {"incrementEnemiesKilled": False}
objs.append(enemy("MeleeFighter", "Collector Knife", [-5, 0, -4], 0, UNCOUNTED))
objs.append(enemy("Gunman", "Collector East", [6, 0, 6], 200, UNCOUNTED))
objs.append(enemy("Gunman", "Collector West", [-6, 0, 22], 160, UNCOUNTED))
objs.append(enemy("Thug", "Collector Bruiser", [3, 0, 20], 180, UNCOUNTED))
objs.append(enemy("Gunman", "Collector Boss", [0, 0, 38], 180, UNCOUNTED))
# The back lot: two gunmen by the van, facing the warehouse's back door.
objs.append(enemy("Gunman", "Van Gunman West", [-5, 0, 55], 180, UNCOUNTED))
objs.append(enemy("Gunman", "Van Gunman East", [5, 0, 55], 180, UNCOUNTED))

# The bundles: each pickup adds its cash; a trigger of its own under it counts the bundle as recovered,
# once (it goes with its first count; the pickup itself is gone 2 s later).
def takings(name, pos):
    count = {"name": "Recovered", "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.8, "center": [0, 0.5, 0]}},
        {"type": "OnTrigger", "fields": {"NameToDetect": ["Player"], "triggerEnter": [
            gm_call("PedestrianKilled"), {"target": {"ref": f"{name}/Recovered"}, "operation": "SetActive", "argument": False}]}}]}
    return {"template": "templates/shop/CashPickup.json", "name": name, "transform": {"position": pos},
            "children": [count]}
for name, pos in BUNDLES:
    objs.append(takings(name, pos))

# Halfway: the fishmonger tells of the warehouse; another drink stall and a box of rounds.
objs.append(conversation("Fishmonger Talk", [0, 0, 5], "Old Sun", [
    "Two more up the street, by the fish stalls, and a gunman on the west side. Keep to cover.",
    "One is with their boss in the warehouse; their runner took the last out its back door, to the van. Two guns wait there.",
    "Take rounds from the box, and a drink if you need one."],
    "Two bundles by the fish stalls, one in the warehouse, one at the van behind it", colour=[0.35, 0.55, 0.75, 1]))
objs.append(drink_stand("Sun's DrinkStand", [-4.2, 0, 4], 0))
objs.append({"template": "templates/shop/AmmoPickup.json", "name": "Rounds Fish", "transform": {"position": [-2, 0, 7]}})
objs.append({"template": "templates/shop/AmmoPickup.json", "name": "Rounds Warehouse", "transform": {"position": [-3, 0, 35]}})
objs.append(event_zone("Back Door Notice", [0, 0, 34], [gm_call("SummaryPointUpdate", "The last bundle: the van out the back door")]))
objs.append(screenshots())
write("Level03.json", objs)
