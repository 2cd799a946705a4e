"""The player's cars under assets/templates/vehicles/: a drivable car (PlayerCar.json, unlocked) and its locked
variant (PlayerCarLocked.json, the same car with its door locked), and a car stop (CarStop.json), plus the HUD's
three door buttons (enter, exit, pick lock) that make-level-templates.py puts on the HUD. Written by
make-level-templates.py, which passes its helpers in (`h`).

The car stands on its origin, nose to +z: a 1200 kg body (kinematic while parked) with one box for body and
cabin, the vehicle package's controller, input and sounds (off while parked), four wheels hung 0.55 m up at a
2.6 m wheelbase (the front ones steer, the rear ones are driven), lamps at both ends, the door on the left with
its trigger, and a driver (shown only while the car is driven) seated at the wheel. A level points `PlayerVehicles_Holder` at where its parked cars live."""

PAINT = [0.62, 0.1, 0.12]
TRIM = [0.1, 0.1, 0.11]
GLASS = [0.2, 0.28, 0.34]
HANG_Y = 0.55
HALF_BASE = 1.3
TRACK = 0.8


def part(name, pos, scale, colour, mesh="Box", material="Default", rotation=None, children=None):
    o = {"name": name, "transform": {"position": pos, "scale": scale},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "material": material, "overrideColor": True, "color": colour}}]}
    if rotation:
        o["transform"]["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def point(name, pos, oid):
    return {"name": name, "id": oid, "transform": {"position": pos}}


def wheel(name, x, z):
    """A wheel pivot where the suspension hangs it (the controller moves, steers and spins it), the tyre and a
    pale spoke across the hub so that its turning shows."""
    side = 1 if x > 0 else -1
    return {"name": name, "id": name.replace(" ", ""), "transform": {"position": [x, HANG_Y, z]}, "children": [
        part("Tyre", [0, 0, 0], [0.68, 0.24, 0.68], TRIM, mesh="Cylinder", rotation=[0, 0, 90]),
        part("Spoke", [side * 0.125, 0, 0], [0.02, 0.5, 0.1], [0.78, 0.78, 0.8], material="Vehicle"),
    ]}


def lamp(name, pos, colour, spot):
    o = part(name, pos, [0.3, 0.14, 0.04], colour, material="Target")
    if spot:
        o["transform"]["rotation"] = [12, 0, 0]
        o["components"].append({"type": "Light", "fields": {"type": "Spot", "color": [1, 0.95, 0.8], "intensity": 2.2,
                                                               "range": 20, "spotAngle": 50}})
    return o


def driver():
    """The driver in the seat: the player's model seated (the driver graph's one state, Drive), its hands forward on
    the wheel; drawn as the greybox humanoid crouched (the nearest pose to sitting) when the model cannot be, whose
    hands and feet then reach the wheel's grips and the pedals."""
    return {"name": "Driver", "id": "driver", "active": False, "transform": {"position": [-0.38, 0.3, -0.35]},
            "components": [
                {"type": "Animator", "fields": {"graph": "animators/Driver.json"}},
                {"type": "CharacterFigure", "fields": {"height": 1.7, "color": [1, 1, 1, 1],
                                                       "model": "models/characters/player.glb",
                                                       "poses": [{"state": "Drive", "pose": "Crouch"}]}},
                {"type": "VehiclePlayerAnimator", "fields": {
                    "PlayerBodyMesh": {"ref": "#driver"},
                    "IKPoints": {"Hand_Right": {"ref": "#gripR"}, "Hand_Left": {"ref": "#gripL"},
                                 "Foot_Right": {"ref": "#pedalR"}, "Foot_Left": {"ref": "#pedalL"}}}}]}


def player_car(name="PlayerCar"):
    wheels = [wheel("Wheel FL", -TRACK, HALF_BASE), wheel("Wheel FR", TRACK, HALF_BASE),
              wheel("Wheel RL", -TRACK, -HALF_BASE), wheel("Wheel RR", TRACK, -HALF_BASE)]
    steering = {"name": "SteeringWheel", "transform": {"position": [-0.38, 1.05, 0.25], "rotation": [-25, 0, 0]},
                "children": [part("Rim", [0, 0, 0], [0.36, 0.03, 0.36], TRIM, mesh="Cylinder", rotation=[90, 0, 0]),
                             point("Grip L", [-0.17, 0, 0], "gripL"), point("Grip R", [0.17, 0, 0], "gripR")]}
    # The door: its sound on the part, the trigger (2 m out to the car's left, 2.4 m along it) below it.
    door = {"name": "Door", "transform": {"position": [-0.91, 0.75, 0.05]}, "components": [
        {"type": "AudioSource", "fields": {"clip": "sounds/car-door.wav", "playOnAwake": False}}], "children": [
        part("Panel", [0, 0, 0], [0.04, 0.55, 1.1], PAINT, material="Vehicle"),
        {"name": "DoorTrigger", "id": "door", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2, 2, 2.4], "center": [-1, 0.25, 0]}},
            {"type": "AudioSource", "fields": {"clip": "sounds/car-lockpick.wav", "playOnAwake": False}},
            {"type": "EnterCar", "fields": {"PlayerVehicleRoot": {"ref": "#car"}, "carControllers": [{"ref": "#driver"}]}}]}]}
    sound = lambda n, clip, oid: {"name": n, "id": oid, "components": [
        {"type": "AudioSource", "fields": {"clip": clip, "loop": True, "playOnAwake": False, "volume": 0}}]}
    return {"root": {"name": name, "id": "car", "tag": "PlayerCar", "components": [
        {"type": "Rigidbody", "fields": {"mass": 1200, "angularDrag": 0.5, "isKinematic": True}},
        {"type": "BoxCollider", "fields": {"size": [1.8, 0.9, 4.2], "center": [0, 0.85, 0]}},
        {"type": "CarInput", "enabled": False},
        {"type": "CarController", "enabled": False, "fields": {"wheels": [
            {"wheel": {"ref": "#WheelFL"}, "steers": True}, {"wheel": {"ref": "#WheelFR"}, "steers": True},
            {"wheel": {"ref": "#WheelRL"}, "driven": True}, {"wheel": {"ref": "#WheelRR"}, "driven": True}]}},
        {"type": "CarSounds", "enabled": False, "fields": {"engine": {"ref": "#engine"}, "tyres": {"ref": "#tyres"}}},
    ], "children": [
        part("Body", [0, 0.72, 0], [1.8, 0.55, 4.3], PAINT, material="Vehicle"),
        part("Cabin", [0, 1.28, -0.3], [1.6, 0.56, 2.1], GLASS, material="Glass"),
        part("Bumper F", [0, 0.5, 2.17], [1.84, 0.18, 0.1], TRIM),
        part("Bumper R", [0, 0.5, -2.17], [1.84, 0.18, 0.1], TRIM),
        lamp("Headlight L", [-0.62, 0.82, 2.16], [1, 0.97, 0.85], True),
        lamp("Headlight R", [0.62, 0.82, 2.16], [1, 0.97, 0.85], True),
        lamp("Taillight L", [-0.62, 0.86, -2.16], [0.9, 0.08, 0.06], False),
        lamp("Taillight R", [0.62, 0.86, -2.16], [0.9, 0.08, 0.06], False),
        door, steering,
        point("Pedal L", [-0.5, 0.45, 0.3], "pedalL"), point("Pedal R", [-0.26, 0.45, 0.3], "pedalR"),
        driver(),
        sound("EngineSound", "sounds/car-engine.wav", "engine"),
        sound("TyreSound", "sounds/car-tyres.wav", "tyres"),
    ] + wheels}}


def locked_car():
    return {"root": {"template": "templates/vehicles/PlayerCar.json", "name": "PlayerCarLocked", "overrides": {
        "Door/DoorTrigger": {"components": [{"type": "EnterCar", "fields": {"isLocked": True}}]}}}}


def car_stop():
    """A painted bay where the player may get out: a low marking and the trigger volume above it. A level points
    `carDoorButton` at its HUD's exit button."""
    return {"root": {"name": "CarStop", "layer": "Ignore Raycast", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [4, 2.5, 7], "center": [0, 1.25, 0]}},
        {"type": "CarStop"},
    ], "children": [part("Marking", [0, 0.01, 0], [4, 0.02, 7], [0.95, 0.78, 0.25], material="Target")]}}


def door_buttons(h):
    """The HUD's enter, exit and pick-lock buttons, each with its CarDoorButton."""
    def door_button(name, caption, r, oid, operation, argument=None):
        return h.button(name, caption, r, [h.action("#" + oid, "CarDoorButton", operation, argument)], oid=oid,
                        active=False, extra=[{"type": "CarDoorButton"}])
    side = ([1, 0.5], [1, 0.5])
    return [door_button("EnterCarDoor", "Get in", (*side, [-200, 20], [-60, 80]), "enterCar", "enterexit", True),
            door_button("ExitCarDoor", "Get out", (*side, [-200, 20], [-60, 80]), "exitCar", "enterexit", False),
            door_button("LockPick", "Pick lock", (*side, [-200, -50], [-60, 10]), "lockPickButton", "PickCarLock")]


def write_all(h):
    h.write("vehicles/PlayerCar.json", player_car())
    h.write("vehicles/PlayerCarLocked.json", locked_car())
    h.write("vehicles/CarStop.json", car_stop())
