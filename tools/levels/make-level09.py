"""Level 9, the river in a night storm: clear the gang's gunmen from the south bank, board the old raft at
the jetty and paddle it north to the finishing gate past more shooters on both banks, under thunder. A
boatman by the start tells how to paddle and warns of the banks. Lost when the gunmen shoot the player down,
on foot or on the raft (the rider is in the open: the banks see, aim at and hit whoever is aboard)."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit_c import *  # noqa: F401,F403
from levelkit import drink_stand

JETTY = ["Bank Gunman 1", "Bank Gunman 2", "Jetty Thug A", "Jetty Thug B"]
FAR = ["Far Gunman 1", "Far Gunman 2", "Far Gunman 3", "Far Gunman 4", "Far Gunman 5", "Far Gunman 6"]
GRASS = [0.22, 0.3, 0.2, 1]
FAR_DAMAGE = 2
FAR_BURST = 2
RAFT_BUTTONS = ["WalkRun", "MoveStick", "WeaponPanels", "WeaponButtons", "SwitchMelee", "SwitchRanged",
                "SwitchThrowable", "WeaponSwitcherButton"]
# The slot buttons' counts under them go with them.
SLOT_COUNTS = [hud_ref("InGameUI/GunAmmoCount"), hud_ref("InGameUI/ThrowCount")]


def door(enter):
    return {"components": [{"type": "Button", "fields": {"onClick": [
        call("Raft/BoardingTrigger", "EnterRaft", "EnterExitRaft", enter)]}}]}


objs = [core("LEVEL 9  -  THE RIVER",
             "The storm has the gang's boats moored. Take the old raft down the river before they find you.",
             "0 / 4", {"car_Cam": {"ref": "PlayerCamera"}, "levelEnemies": 4, "thunder": True},
             {"UIController/Controls/EnterCarDoor": door(True), "UIController/Controls/ExitCarDoor": door(False)},
             caption="Jetty gang")]
objs += night([0.24, 0.27, 0.36, 1], [0.04, 0.05, 0.1, 1], [0.07, 0.08, 0.13, 1], 25, 95, moon=0.55)
objs.append(player_camera([-10, 3.6, -92], follow=True))
objs.append(minimap([-10, 45, -85]))
objs.append(player([-10, 0.65, -85], 0, JETTY + FAR, ["Objective Jetty", "Objective Gate"]))
# The river (x -7..7, z -40..120, two stretches) between its banks; the land round it at the banks'
# height (0.6).
objs.append({"template": "templates/vehicles/River.json", "name": "River"})
objs.append({"template": "templates/vehicles/River.json", "name": "River Lower", "transform": {"position": [0, 0, 80]}})
objs.append(box("South Bank", [-33.5, 0.1, -70], [53, 1, 60], GRASS))
objs.append(box("South Shore", [3, 0.1, -70], [20, 1, 60], GRASS))
objs.append(box("West Land", [-36.5, 0.1, 40], [47, 1, 160], GRASS))
objs.append(box("East Land", [36.5, 0.1, 40], [47, 1, 160], GRASS))
objs.append(box("North Land", [0, 0.1, 132], [120, 1, 24], GRASS))
objs.append(box("Mill", [-22, 4, 70], [10, 8, 12], BRICK[2]))
objs.append(box("Barn", [24, 3, 95], [12, 6, 9], BRICK[0]))
objs.append(box("Weir", [0, 0.1, -40.5], [14, 2, 1], WALL))
objs.append(box("Jetty", [-7.2, 0.5, -34], [1.6, 0.2, 3], [0.45, 0.32, 0.2, 1]))
objs.append(box("Boathouse", [-24, 3, -50], [10, 6, 8], BRICK[3]))
# Fen's drink stall by the boathouse, on the way to the jetty: health before the river.
objs.append(drink_stand("Fen's DrinkStand", [-17.5, 0.6, -46], 90))
objs.append(box("Shed", [-22, 2, -70], [6, 4, 5], BRICK[0]))
objs.append(box("Fence", [-20, 1, -62], [0.3, 2, 10], WALL))
objs.append(box("Crates", [-13.5, 0.6 + 0.5, -56], [1.2, 1, 1.2], [0.62, 0.42, 0.2, 1]))
objs.append(box("Road closed: the gang's camp is behind you", [-20, 2, -100.5], [40, 4, 1], [0.75, 0.25, 0.2, 1],
                tag="blockedArea"))
# The boatman, the gang on the south bank and the jetty's pair, who alert each other.
objs.append(talk("Talk Fen", [-10, 0.6, -79], "Fen", [
    "They moored their boats for the storm. My old raft is tied at the jetty, up the bank.",
    "Two gunmen watch the bank and two more wait by the jetty. Clear them before you board.",
    "On the raft push ahead to paddle and left or right to turn. Keep to the middle of the water.",
    "More of them sit on both banks downstream, and they will shoot at you on the raft. You cannot shoot back from it.",
    "So do not stop: keep paddling down the middle. Hurt from the jetty? My drink stall by the boathouse puts you right (T).",
    "The finishing gate is at the north bend."],
    "Clear the jetty and board the raft"))
objs += rounds("Rounds", ((-10, -83), (-10, -81)), 0.6)
objs.append(enemy("Gunman", "Bank Gunman 1", [-17, 0.6, -60], 200))
objs.append(enemy("Gunman", "Bank Gunman 2", [-9, 0.6, -50], 180))
objs += partners("Thug", "Jetty Thug A", [-12, 0.6, -42], "MeleeFighter", "Jetty Thug B", [-15, 0.6, -40], 180,
                 ("thugA", "thugB"))
objs.append({"name": "Objective Jetty", "transform": {"position": [-7.6, 0.6, -34]}})
# The raft by the jetty and the gate at the north bend; the shooters on the banks between.
objs.append({"template": "templates/vehicles/Raft.json", "name": "Raft", "transform": {"position": [-4.6, -0.2, -34]},
             "overrides": {"BoardingTrigger": {"components": [{"type": "EnterRaft", "fields": {
                 "uicontroller": {"ref": HUD}, "gm": GM, "riderSeat": {"ref": "Raft/Rider"},
                 "enabledObjects_Enter": [hud_ref("Controls/ExitCarDoor")],
                 "disabledObjects_Enter": [hud_ref("Controls/EnterCarDoor")] + [hud_ref(f"Controls/{n}") for n in RAFT_BUTTONS]
                 + SLOT_COUNTS,
                 "enabledObjects_Exit": [hud_ref(f"Controls/{n}") for n in RAFT_BUTTONS] + SLOT_COUNTS,
                 "disabledObjects_Exit": [hud_ref("Controls/ExitCarDoor")]}}]},
                 # The one aboard is the player to the banks: seen, aimed at and hurt there.
                 "Rider": {"tag": "Player", "layer": "Player", "components": [{"type": "BoxCollider", "fields": {
                     "size": [0.9, 2, 0.9], "center": [0, 1, 0]}}]}}})
objs.append(event_zone("Board Hint", [-9, 0.6, -37], (4, 2.2, 4), [summary("Paddle to the finishing gate")]))
objs.append({"template": "templates/vehicles/FinishPoint.json", "name": "FinishPoint", "transform": {"position": [0, 0, 112]}})
objs.append({"name": "Objective Gate", "transform": {"position": [0, 0, 112]}})
for name, pos, yaw in zip(FAR, ([10, 0.6, -12], [-10, 0.6, 6], [11, 0.6, 20], [-11, 0.6, 50], [10, 0.6, 72],
                                [-10, 0.6, 96]), (-90, 90, -90, 90, -90, 90)):
    # Awake from the start: the player's sight volume, which wakes the others, stays ashore with a player aboard.
    # Their shots at the raft hurt less than the jetty's and come two to a burst: a rider who keeps paddling
    # gets through with about half the health left, one who stops or runs aground under a bank is shot down
    # within a minute.
    far = enemy("Gunman", name, pos, yaw, {"incrementEnemiesKilled": False, "Optimized_AI": "NO"})
    far["overrides"] = {"RightForearm/Pistol": {"components": [{"type": "WeaponScript", "fields": {
        "damage": FAR_DAMAGE, "attack_Per_Busts": FAR_BURST, "remainingBurst": FAR_BURST}}]}}
    objs.append(far)
for n, (x, z, yaw) in enumerate(((-8, -82, 90), (-8, -60, 90), (-8, -38, 90))):
    objs.append(lamp(n + 1, x, z, yaw, 0.6))
write("Level09.json", objs)
