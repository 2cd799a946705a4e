"""Level 5, Downtown at night: steal the gang's locked car from the lot by the avenue and drive it to the
garage at the avenue's north end, stopping on the way at Joe's, where the gang's plates come off (the garage
takes the car only after). Past Joe's, the gang's lookouts have shut the avenue with a barrier: on foot
through the gap by the west sidewalk, the three put down, the barrier opened from the gap, back to the car. A contact at the start tells how (the pick stand, L at the driver's door, the
yellow markings); two patrols walk the lot; traffic loops the east block and pedestrians walk its
sidewalks. Lost when the patrols beat the player down."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit_c import *  # noqa: F401,F403

PATROLS = ["Lot Patrol 1/Guard", "Lot Patrol 2/Guard", "Lookout 1/Guard", "Lookout 2/Guard", "Lookout 3/Guard"]
CAR = [-10, 0.05, -8]
STOP = [0, 0, 180]
PLATES = [0, 0, 34]
objs = [core("LEVEL 5  -  DOWNTOWN",
             "The Razor gang keeps a fast car in the lot on the avenue. Steal it and bring it to our garage.",
             "0 / 5", {"car_Cam": {"ref": "CarCamera"}, "levelEnemies": 5}, caption="Patrols")]
objs += night([0.3, 0.32, 0.42, 1], [0.05, 0.07, 0.15, 1], [0.08, 0.1, 0.18, 1], 40, 140)
objs.append(player_camera([-7, 3, -67]))
objs.append(car_camera())
objs.append(minimap([-7, 45, -60]))
objs.append(player([-7, 0.05, -60], 0, PATROLS, ["Objective Car", "Objective Garage"]))
# The avenue runs north (x -4..4) from the start to the garage; sidewalks either side.
objs.append(box("Ground", [0, -0.5, 60], [160, 1, 300], GROUND))
objs.append(box("Avenue", [0, 0.005, 60], [8, 0.01, 260], ROAD, collider=False))
objs.append(box("Lot Paving", [-13, 0.008, -10], [10, 0.01, 20], [0.36, 0.36, 0.38, 1], collider=False))
for n, (z0, z1) in enumerate(((-75, -24), (4, 40), (46, 96), (102, 150), (156, 186))):
    h = 10 + n * 4
    objs.append(box(f"West Block {n + 1}", [-26, h / 2, (z0 + z1) / 2], [16, h, z1 - z0], BRICK[n % 4]))
objs.append(box("Lot Wall", [-18.2, 1.1, -10], [0.4, 2.2, 28], WALL))
objs.append(box("East Block", [31, 7, 0], [40, 14, 40], BRICK[3]))
objs.append(box("East Block North", [24, 9, 70], [24, 18, 50], BRICK[1]))
objs.append(box("East Block Far", [24, 8, 142], [24, 16, 80], BRICK[2]))
objs.append(box("Garage", [0, 4, 192], [20, 8, 8], BRICK[2]))
# Roadworks up the avenue, each closing half of it: the car weaves between them.
for n, (x, z) in enumerate(((-2, 60), (2, 85), (-2, 110))):
    objs.append(box(f"Roadworks {n + 1}", [x, 0.6, z], [4, 1.2, 0.6], [0.9, 0.5, 0.1, 1]))
objs.append(box("Road closed", [0, 1.5, -78], [12, 3, 0.6], [0.75, 0.25, 0.2, 1], tag="blockedArea"))
# Traffic round the east block, pedestrians on its sidewalks.
corners = [(6, -27), (6, 27), (56, 27), (56, -27)]
objs.append({"name": "Loop", "components": [{"type": "WaypointPath", "fields": {"cornerRadius": 5, "waypoints": [
    {"ref": f"Loop/Corner {i + 1}"} for i in range(4)]}}],
    "children": [{"name": f"Corner {i + 1}", "transform": {"position": [x, 0, z]}} for i, (x, z) in enumerate(corners)]})
objs.append(box("Loop Road", [6, 0.006, 0], [3.4, 0.01, 58], ROAD, collider=False))
for i, (car, start) in enumerate((("Sedan", 8), ("Taxi", 60), ("Van", 120), ("Sedan", 170))):
    objs.append({"template": f"templates/city/{car}.json", "name": f"Traffic {i + 1}",
                 "components": [{"type": "WaypointFollower", "fields": {"path": {"ref": "Loop"}, "startDistance": start}}]})
objs.append({"template": "templates/city/BlockNodes.json", "name": "Sidewalk", "transform": {"position": [31, 0, 0]}})
objs.append({"name": "PedestrianManager", "components": [{"type": "PedestrianManager", "fields": {"noOfPeds": 6,
    "pedsToPool": [f"templates/city/Pedestrian{k}.json" for k in ("Office", "Shopper", "Student", "Elder")]}}]})
# The contact and the pick stand by the start.
objs.append(talk("Talk Rico", [-7, 0, -55], "Rico", [
    "Their red car stands in the lot up the avenue, on the left. It is locked.",
    "Buy a pick at the stand just ahead. At the driver's door press L: the pick opens it. Return gets you in.",
    "Two of theirs walk the lot. Put them down first, or they will beat you senseless.",
    "Drive north. Halfway, before the roadworks, stop on Joe's yellow marking and get out: he swaps the plates.",
    "Then on to our garage at the end of the avenue: roadworks close half the road here and there.",
    "At the garage stop on the yellow marking and get out."],
    "Buy a lock pick at the stand"))
objs += rounds("Rounds", ((-7, -51.5), (-7, -49.5)))
objs.append({"template": "templates/shop/LockPickStand.json", "name": "Pick Stand",
             "transform": {"position": [-8.6, 0, -46], "rotation": [0, -90, 0]}, "overrides": buy_overrides()})
objs.append(event_zone("Lot Approach", [-7, 0, -34], (6, 2.2, 3), [summary("Clear the lot, pick the car's lock (L)")]))
# The lot: the locked car and its two patrols.
objs.append({"name": "ParkedCars", "children": [{"template": "templates/vehicles/PlayerCarLocked.json", "name": "Red Car",
    "transform": {"position": CAR}, "overrides": {"Door/DoorTrigger": {"components": [{"type": "EnterCar", "fields": {
        "PlayerVehicles_Holder": {"ref": "ParkedCars"},
        "disabledObjects_Enter": [hud_ref(f"Controls/{n}") for n in ON_FOOT],
        "enabledObjects_Exit": [hud_ref(f"Controls/{n}") for n in ON_FOOT]}}]}}}]})
objs.append({"name": "Objective Car", "transform": {"position": CAR}})
for n, (x, z) in enumerate(((-16, -20), (-16, 2))):
    objs.append({"template": "templates/city/PatrolGuard.json", "name": f"Lot Patrol {n + 1}",
                 "transform": {"position": [x, 0, z]},
                 "overrides": {"Route/Waypoint 1": {"transform": {"position": [0, 0, 6]}},
                               "Route/Waypoint 2": {"transform": {"position": [-1, 0, 8]}},
                               "Route/Waypoint 3": {"transform": {"position": [-1, 0, 2]}}}})
# The garage: the car stop on the avenue, and its door, which the player walks into on getting out.
objs.append({"template": "templates/vehicles/CarStop.json", "name": "CarStop", "transform": {"position": STOP},
             "components": [{"type": "CarStop", "fields": {"carDoorButton": hud_ref("Controls/ExitCarDoor")}}]})
objs.append({"name": "Objective Garage", "transform": {"position": STOP}})
garage = event_zone("Garage Door", [-4, 0, STOP[2]], (6, 2.2, 10), [
    summary("The car is ours"), call(GM, "GameManager", "LevelComplete_Direct", 1)])
garage["active"] = False  # open once Joe has changed the plates
objs.append(garage)
# Joe's on the way: a car stop of its own; getting out walks the player into his talk, whose OK opens the
# garage and puts the stop's get-out button away (the car still stands in the stop), so that Return gets
# the player back in.
objs.append({"template": "templates/vehicles/CarStop.json", "name": "Plate Stop", "transform": {"position": PLATES},
             "components": [{"type": "CarStop", "fields": {"carDoorButton": hud_ref("Controls/ExitCarDoor")}}]})
objs.append(talk("Talk Joe", [-4, 0, PLATES[2]], "Joe", [
    "Rico said you'd come. Hold still... their plates off, ours on. Nobody will know the car now.",
    "Bad news: three of their lookouts have shut the avenue past my shop with a barrier. Leave the car here.",
    "Walk through the gap at the barrier's west end, by the sidewalk, and put them down before they reach you.",
    "The gap works the barrier: once you are through, it opens. Then back here; Return gets you in again.",
    "Up the avenue weave round the roadworks, do not stop. The garage is at the end."],
    "Put down the three lookouts past the barrier", size=(6, 2.2, 10), after=[call("Garage Door", None, "SetActive", True),
                                                    call(f"{HUD}/Controls/ExitCarDoor", None, "SetActive", False)]))
# The lookouts' barrier past Joe's: across the avenue and both sidewalks but for a gap at the west end too
# narrow for the car; walking into the gap opens it. The three lookouts walk short loops beyond.
objs.append(box("Barrier West", [-12.25, 0.6, 47], [11.5, 1.2, 0.6], [0.85, 0.75, 0.1, 1]))
objs.append(box("Lookout Barrier", [3.5, 0.6, 47], [17, 1.2, 0.6], [0.85, 0.75, 0.1, 1]))
objs.append(box("Barrier Post", [-6.9, 0.9, 46.4], [0.3, 1.8, 0.3], [0.9, 0.2, 0.15, 1]))
objs.append(event_zone("Barrier Gap", [-5.75, 0, 47], (1.5, 2.2, 1.6), [
    call("Lookout Barrier", None, "SetActive", False), summary("Barrier open: back to the car, on to the garage")]))
for n, (x, z) in enumerate(((5, 60), (-6.5, 56), (6, 78))):
    objs.append({"template": "templates/city/PatrolGuard.json", "name": f"Lookout {n + 1}",
                 "transform": {"position": [x, 0, z]},
                 "overrides": {"Route/Waypoint 1": {"transform": {"position": [0, 0, 6]}},
                               "Route/Waypoint 2": {"transform": {"position": [-1, 0, 8]}},
                               "Route/Waypoint 3": {"transform": {"position": [-1, 0, 2]}}}})
for n, (x, z, yaw) in enumerate(((-5.6, -50, 90), (-5.6, -20, 90), (5.6, -5, -90), (-5.6, 15, 90), (5.6, 35, -90),
                                 (-5.6, 55, 90), (5.6, 75, -90), (-5.6, 95, 90), (5.6, 120, -90),
                                 (-5.6, 145, 90), (5.6, 170, -90))):
    objs.append(lamp(n + 1, x, z, yaw))
write("Level05.json", objs)
