"""The raft templates under assets/templates/vehicles/: the raft (logs lashed together, a paddle, the rider shown
while it is boarded, its boarding volume and its on-screen stick), a finishing point and a stretch of river with
its banks. Written by make-level-templates.py, which passes its helpers in (`h`).

A level sets the boarding volume's `uicontroller` and `gm` (EnterRaft) in its instance's overrides, and routes the
HUD's enter and exit buttons to EnterExitRaft; the raft's camera is the level's car_Cam with a FollowCamera."""

LOG_DARK = [0.36, 0.23, 0.13, 1]
BLADE = [0.62, 0.45, 0.26, 1]
EARTH = [0.38, 0.29, 0.2, 1]
GRASS = [0.3, 0.5, 0.22, 1]
BED = [0.3, 0.27, 0.2, 1]
SPLASHES = ["sounds/splash1.wav", "sounds/splash2.wav", "sounds/splash3.wav"]

RAFT_WIDTH = 2.6   # five logs side by side
RAFT_LENGTH = 3.4
LOG_DIAMETER = 0.44


def cylinder(h, name, pos, diameter, length, colour, rot):
    """A cylinder `length` m long along the axis `rot` turns its y onto."""
    return h.part(name, "Cylinder", pos, [diameter, length / 2, diameter], colour, rot=rot)


def deck(h):
    """The logs as one upright part: the raft's model stands on it as it is (the logs' own parts are turned to lie
    down, which would stand the model on end); drawn as a flat box when the model cannot be."""
    return h.part("Deck", "Box", [0, LOG_DIAMETER / 2, 0], [RAFT_WIDTH, LOG_DIAMETER, RAFT_LENGTH], LOG_DARK)


def paddle(h):
    """The paddle, lying across the deck beside the rider: a shaft and a flat blade."""
    return h.obj("Paddle", [], [
        cylinder(h, "Shaft", [0, 0, 0], 0.06, 1.9, LOG_DARK, [0, 0, 90]),
        h.part("Blade", "Box", [1.05, 0, 0], [0.5, 0.04, 0.24], BLADE),
    ]) | {"transform": {"position": [0.55, LOG_DIAMETER + 0.08, 0.5], "rotation": [0, 28, 0]}}


def stick_controls(h):
    """The raft's screen controls, shown while it is boarded: the stick in the lower left (its centre at 150, 240 of
    1280 x 720), over the HUD's walk button."""
    knob = h.obj("Knob", [h.rect([0.5, 0.5], [0.5, 0.5], [-50, -50], [50, 50]), h.image([1, 1, 1, 0.8], raycast=False)], oid="knob")
    pad = h.obj("Stick", [h.rect([0, 0], [0, 0], [40, 130], [260, 350]), h.image([1, 1, 1, 0.3]),
                          {"type": "TouchStick", "fields": {"knob": {"ref": "#knob"}, "radius": 80, "deadZone": 0.15}}],
                [knob], oid="stick")
    return h.obj("RaftControls", [
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpace", "scaleMode": "ScaleWithScreenSize",
                                      "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 1}},
        {"type": "RectTransform"},
    ], [pad, h.label("Hint", "Paddle with the stick (or W A S D)", 18, ([0, 0], [0, 0], [40, 360], [420, 390]))],
        active=False, oid="controls")


def raft(h):
    rider = {"name": "Rider", "id": "rider", "active": False, "transform": {"position": [0, LOG_DIAMETER, -0.5]},
             "components": [{"type": "Animator", "fields": {"graph": "animators/Rafter.json"}},
                            {"type": "CharacterFigure", "fields": {**h.character_model("player"), "poses": [
                                {"state": "Kneel", "pose": "Crouch"}, {"state": "Stroke", "pose": "Punch"}]}}]}
    splash = h.particles("Splash", [0.8, 0.9, 1, 0.8], 0.6, 3.0, 0.18, burst=24, duration=0.5, gravity=1.0,
                         angle=35, radius=0.6)
    splash["id"] = "splash"
    splash["components"][0]["fields"]["playOnAwake"] = False
    splash["transform"]["position"] = [0, 0.3, RAFT_LENGTH / 2 + 0.1]
    boarding = {"name": "BoardingTrigger", "id": "boarding", "layer": "Ignore Raycast",
                "transform": {"position": [0, 0.8, 0]},
                "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [RAFT_WIDTH + 4, 3, RAFT_LENGTH + 3]}},
                               {"type": "EnterRaft", "fields": {"raftControllers": [{"ref": "#rider"}, {"ref": "#controls"}]}}]}
    root = h.obj("Raft", [
        {"type": "Rigidbody", "fields": {"mass": 100, "drag": 0.9, "angularDrag": 1.2}},
        {"type": "BoxCollider", "fields": {"size": [RAFT_WIDTH, LOG_DIAMETER, RAFT_LENGTH], "center": [0, LOG_DIAMETER / 2, 0]}},
        {"type": "AudioSource", "fields": {"playOnAwake": False, "volume": 0.8}},
        {"type": "Buoyancy", "fields": {"floatLine": LOG_DIAMETER / 2}},
        {"type": "RaftController", "fields": {"leftStick": {"ref": "#stick"}, "player": {"ref": "#rider"},
                                              "splashAudio": SPLASHES, "splash": {"ref": "#splash"}}},
    ], [h.modelled(deck(h), "models/props/raft.glb")] + [paddle(h), rider, splash, boarding,
                                {"name": "CameraFollowTransform", "transform": {"position": [0, 1, 0]}, "components": []},
                                stick_controls(h)])
    return {"root": root}


def finish_point(h):
    """A gate across the water: two posts with a chequered banner, and between them the goal, a band of
    bright floats over the volume that completes the level (switched off once it has)."""
    posts = []
    for i, x in enumerate((-6, 6)):
        posts.append(h.part(f"Post {i + 1}", "Cylinder", [x, 2, 0], [0.3, 3, 0.3], [0.85, 0.85, 0.85, 1]))
        posts.append(h.part(f"Flag {i + 1}", "Box", [x + (0.6 if x < 0 else -0.6), 4.5, 0], [1.0, 0.6, 0.04], [0.86, 0.18, 0.16, 1]))
    banner = [h.part(f"Banner {i + 1}", "Box", [-5.25 + 1.5 * i, 4.6, 0], [1.5, 0.8, 0.06],
                     [0.95, 0.95, 0.95, 1] if i % 2 == 0 else [0.08, 0.08, 0.09, 1]) for i in range(8)]
    floats = [h.part(f"Float {i + 1}", "Sphere", [-5.5 + i, 0.1, 0], [0.35, 0.35, 0.35], [0.95, 0.78, 0.25, 1])
              for i in range(12)]
    goal = {"name": "Goal", "tag": "LevelCompleteTarget", "layer": "Ignore Raycast", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [12, 3, 1.5], "center": [0, 0.5, 0]}}],
        "children": floats}
    return {"root": h.obj("FinishPoint", [], posts + banner + [goal])}


def tree(h, name, x, z, height):
    return h.obj(name, [], [
        h.modelled(h.part("Trunk", "Cylinder", [0, height * 0.3, 0], [0.35, height * 0.3, 0.35], [0.35, 0.24, 0.15, 1]),
                   "models/props/tree.glb"),
    ]) | {"transform": {"position": [x, 0.6, z]}}


def river(h, width=14, length=80):
    """A straight stretch of river along +z, centred on the origin: the water (its surface at y 0, the swimming
    volume under it), the bed 2.5 m down and a grassy bank on each side that the raft bumps against."""
    water = {"name": "Water", "tag": "Water", "layer": "Water", "components": [
        {"type": "WaterSurface", "fields": {"size": [width, length], "waveHeight": 0.06, "wavePeriod": 3.2, "waveLength": 14}},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [width, 2.4, length], "center": [0, -1.2, 0]}}],
        "children": [{"name": "Surface", "transform": {"position": [0, -0.01, 0], "scale": [width, 0.02, length]},
                      "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "Water"}}]}]}
    bed = h.part("Bed", "Box", [0, -2.9, 0], [width + 2, 1, length], BED, collider=True)
    banks = []
    for i, side in enumerate((-1, 1)):
        x = side * (width / 2 + 3)
        banks.append(h.part(f"Bank {i + 1}", "Box", [x, -0.9, 0], [6, 3, length], EARTH, collider=True))
        banks.append(h.part(f"Grass {i + 1}", "Box", [x, 0.62, 0], [6, 0.04, length], GRASS))
        for k in range(4):
            banks.append(tree(h, f"Tree {i + 1}.{k + 1}", x + side * (0.5 + k % 2), -length / 2 + 8 + k * (length - 16) / 3, 4 + (k * 3 + i) % 3))
    return {"root": h.obj("River", [], [water, bed] + banks)}


def write_all(h):
    h.write("vehicles/Raft.json", raft(h))
    h.write("vehicles/FinishPoint.json", finish_point(h))
    h.write("vehicles/River.json", river(h))
