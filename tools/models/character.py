"""The people as skinned glTF models: one figure of solids (shirt, trousers, skin, hair, shoes), each part bound
whole to one joint of a 19-joint armature (weights of 1), dressed and built per look (the player, the enemies'
thug, gunman and guard, police, pedestrians of several builds, skin tones and clothes), with one keyed clip for
each state of the look's animator graphs (assets/animators/*.json: its own, the cutscene actor's and, for the
player, the raft's rider and the driver), named and timed as the state is (each name once, the first graph's).
Standing on y = 0, facing +z; its left is +x."""
import json
import math
import os

import scene_poses
from gltf import Gltf
from shapes import box, cylinder, sphere

GRAPH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "animators", "Player.json")

# name, parent, rest position in the model's space
JOINTS = [
    ("Hips", None, (0, 0.95, 0)), ("Spine", "Hips", (0, 1.08, 0)), ("Chest", "Spine", (0, 1.25, 0)),
    ("Neck", "Chest", (0, 1.48, 0)), ("Head", "Neck", (0, 1.56, 0)),
    ("UpperArm.L", "Chest", (0.21, 1.44, 0)), ("ForeArm.L", "UpperArm.L", (0.21, 1.16, 0)),
    ("Hand.L", "ForeArm.L", (0.21, 0.92, 0)),
    ("UpperArm.R", "Chest", (-0.21, 1.44, 0)), ("ForeArm.R", "UpperArm.R", (-0.21, 1.16, 0)),
    ("Hand.R", "ForeArm.R", (-0.21, 0.92, 0)),
    ("Thigh.L", "Hips", (0.1, 0.9, 0)), ("Shin.L", "Thigh.L", (0.1, 0.5, 0)), ("Foot.L", "Shin.L", (0.1, 0.08, 0)),
    ("Thigh.R", "Hips", (-0.1, 0.9, 0)), ("Shin.R", "Thigh.R", (-0.1, 0.5, 0)),
    ("Foot.R", "Shin.R", (-0.1, 0.08, 0)),
]
INDEX = {name: i for i, (name, _, _) in enumerate(JOINTS)}
DOWN = (180, 0, 0)  # a cylinder hanging from its joint


def body():
    """The parts by role (shirt, trousers, skin, hair, eyes, shoes); a look gives each role its material."""
    j = INDEX
    parts = [("trousers", box((0.32, 0.2, 0.2), (0, 0.94, 0), joint=j["Hips"])),
             ("shirt", box((0.3, 0.2, 0.19), (0, 1.14, 0), joint=j["Spine"])),
             ("shirt", box((0.4, 0.26, 0.22), (0, 1.36, 0), joint=j["Chest"])),
             ("skin", cylinder(0.045, 0.1, (0, 1.47, 0), joint=j["Neck"])),
             ("skin", sphere(0.105, (0, 1.67, 0.005), scale=(0.95, 1.15, 1), joint=j["Head"])),
             ("hair", sphere(0.11, (0, 1.7, -0.01), scale=(0.97, 1.0, 1.02), rings=6, joint=j["Head"])),
             ("skin", box((0.025, 0.04, 0.03), (0, 1.66, 0.11), joint=j["Head"])),
             ("eyes", box((0.025, 0.015, 0.01), (0.04, 1.69, 0.1), joint=j["Head"])),
             ("eyes", box((0.025, 0.015, 0.01), (-0.04, 1.69, 0.1), joint=j["Head"]))]
    for side, x in (("L", 1), ("R", -1)):
        sx = 0.21 * x
        parts += [("shirt", cylinder(0.055, 0.3, (sx, 1.46, 0), DOWN, top=0.048, segments=10,
                                     joint=j["UpperArm." + side])),
                  ("skin", cylinder(0.045, 0.25, (sx, 1.17, 0), DOWN, top=0.038, segments=10,
                                    joint=j["ForeArm." + side])),
                  ("skin", box((0.06, 0.1, 0.035), (sx, 0.87, 0), joint=j["Hand." + side])),
                  ("trousers", cylinder(0.075, 0.42, (0.1 * x, 0.92, 0), DOWN, top=0.06, segments=10,
                                          joint=j["Thigh." + side])),
                  ("trousers", cylinder(0.058, 0.42, (0.1 * x, 0.5, 0), DOWN, top=0.045, segments=10,
                                          joint=j["Shin." + side])),
                  ("shoes", box((0.1, 0.08, 0.24), (0.1 * x, 0.04, 0.05), joint=j["Foot." + side]))]
    return parts


def quat(x=0.0, y=0.0, z=0.0):
    """Degrees about x, then y, then z, as a glTF quaternion (x, y, z, w)."""
    hx, hy, hz = (math.radians(a) / 2 for a in (x, y, z))
    cx, sx, cy, sy, cz, sz = math.cos(hx), math.sin(hx), math.cos(hy), math.sin(hy), math.cos(hz), math.sin(hz)
    return (sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz)


# A hand's grip node: a held weapon's +z (muzzle, blade) down the fingers, its +y forward.
GRIP_TURN = quat(90, 0, 0)


# Poses: p runs 0..1 through the clip; each returns {joint: (x, y, z) degrees} and a hip offset.
# A limb hanging down swings forward (+z) with a negative angle about x.

def gait(p, swing, knee, arm, lean=0.0, bob=0.02):
    s = math.sin(2 * math.pi * p)
    pose = {"Thigh.L": (-swing * s, 0, 0), "Thigh.R": (swing * s, 0, 0),
            "Shin.L": (knee * max(0.0, s), 0, 0), "Shin.R": (knee * max(0.0, -s), 0, 0),
            "UpperArm.L": (arm * s, 0, 0), "UpperArm.R": (-arm * s, 0, 0),
            "ForeArm.L": (-arm * 0.8 - 10, 0, 0), "ForeArm.R": (-arm * 0.8 - 10, 0, 0), "Spine": (lean, 0, 0)}
    return pose, (0, -bob * abs(math.cos(2 * math.pi * p)), 0)


def idle(p):
    b = math.sin(2 * math.pi * p)
    return {"Chest": (1.5 * b, 0, 0), "UpperArm.L": (0, 0, 4), "UpperArm.R": (0, 0, -4),
            "ForeArm.L": (-8, 0, 0), "ForeArm.R": (-8, 0, 0)}, (0, 0.004 * b, 0)


def crouch(p):
    pose, _ = idle(p)
    pose.update({"Thigh.L": (-75, 0, 0), "Thigh.R": (-75, 0, 0), "Shin.L": (100, 0, 0), "Shin.R": (100, 0, 0),
                 "Foot.L": (-25, 0, 0), "Foot.R": (-25, 0, 0), "Spine": (20, 0, 0)})
    return pose, (0, -0.32, 0)


def strike(side, reach, lift=0.0):
    """A punch (or a swing) thrown with the `side` arm, out and back."""
    def pose(p):
        k = math.sin(math.pi * min(1.0, p * 1.6))
        other = "R" if side == "L" else "L"
        return {"UpperArm." + side: (-reach * k, 0, lift * k), "ForeArm." + side: (-90 * (1 - k), 0, 0),
                "UpperArm." + other: (-30, 0, 0), "ForeArm." + other: (-100, 0, 0),
                "Chest": (0, 25 * k * (1 if side == "R" else -1), 0),
                "Thigh.L": (-15, 0, 0), "Thigh.R": (10, 0, 0)}, (0, -0.04, 0)
    return pose


def kick(p):
    k = math.sin(math.pi * min(1.0, p * 1.5))
    return {"Thigh.R": (-85 * k, 0, 0), "Shin.R": (60 * (1 - k), 0, 0), "Spine": (-10 * k, 0, 0),
            "UpperArm.L": (-30, 0, 20), "UpperArm.R": (-30, 0, -20), "ForeArm.L": (-90, 0, 0),
            "ForeArm.R": (-90, 0, 0)}, (0, 0, 0)


def aim(recoil):
    def pose(p):
        kick_back = recoil * max(0.0, 1 - 4 * (p % 0.25) / 0.25 * 0.25) if recoil else 0.0
        return {"UpperArm.R": (-85 + kick_back, 0, 0), "ForeArm.R": (-5, 0, 0),
                "UpperArm.L": (-70, 0, -30), "ForeArm.L": (-40, 0, 0), "Head": (5, 0, 0),
                "Thigh.L": (-12, 0, 0), "Thigh.R": (8, 0, 0)}, (0, -0.02, 0)
    return pose


def reload_(p):
    k = math.sin(math.pi * p)
    return {"UpperArm.R": (-50, 0, 0), "ForeArm.R": (-60, 0, 0), "UpperArm.L": (-40 - 20 * k, 0, -25),
            "ForeArm.L": (-70 - 30 * k, 0, 0), "Head": (15, 0, 0)}, (0, 0, 0)


def throw(p):
    """Wound back over the shoulder, then thrown overhand to in front."""
    a = 150 * p / 0.3 if p < 0.3 else 150 - 210 * (p - 0.3) / 0.7
    return {"UpperArm.R": (a, 0, 0), "ForeArm.R": (-40, 0, 0), "UpperArm.L": (-50, 0, 0),
            "Chest": (0, -20 + 40 * p, 0), "Thigh.L": (-20, 0, 0)}, (0, 0, 0)


def draw_(p):
    k = math.sin(math.pi * p)
    return {"UpperArm.R": (40 * k, 0, -20 * k), "ForeArm.R": (-110 * k, 0, 0)}, (0, 0, 0)


def fall_down(p):
    k = min(1.0, p * 1.5)
    return {"Hips": (-85 * k, 0, 0), "UpperArm.L": (-30 * k, 0, 60 * k), "UpperArm.R": (-30 * k, 0, -60 * k),
            "Thigh.L": (-20 * k, 0, 5), "Thigh.R": (-5 * k, 0, -5), "Head": (-20 * k, 0, 0)}, (0, -0.8 * k, 0)


def flinch(p):
    k = math.sin(math.pi * p)
    return {"Spine": (-20 * k, 0, 0), "Head": (-25 * k, 0, 0), "UpperArm.L": (-40 * k, 0, 20 * k),
            "UpperArm.R": (-40 * k, 0, -20 * k), "ForeArm.L": (-80 * k, 0, 0), "ForeArm.R": (-80 * k, 0, 0)}, (0, 0, 0)


def swim(p):
    a = 360 * p
    s = math.sin(2 * math.pi * p * 3)
    return {"Hips": (80, 0, 0), "UpperArm.L": (-a, 0, 10), "UpperArm.R": (-a - 180, 0, -10),
            "Thigh.L": (15 * s, 0, 0), "Thigh.R": (-15 * s, 0, 0), "Head": (-60, 0, 0)}, (0, -0.6, 0)


def carry(p):
    pose, hip = gait(p, 20, 30, 0)
    pose.update({"UpperArm.L": (-70, 0, -10), "UpperArm.R": (-70, 0, 10), "ForeArm.L": (-30, 0, 0),
                 "ForeArm.R": (-30, 0, 0)})
    return pose, hip


def sit(p):
    pose, _ = idle(p)
    pose.update({"Thigh.L": (-90, 0, 0), "Thigh.R": (-90, 0, 0), "Shin.L": (90, 0, 0), "Shin.R": (90, 0, 0)})
    return pose, (0, -0.45, 0)


def guard(p):
    b = math.sin(2 * math.pi * p)
    return {"UpperArm.L": (-45, 0, -10), "UpperArm.R": (-45, 0, 10), "ForeArm.L": (-100, 0, 0),
            "ForeArm.R": (-100, 0, 0), "Thigh.L": (-15, 0, 0), "Thigh.R": (10, 0, 0),
            "Chest": (3 * b, 0, 0)}, (0, -0.04 + 0.01 * b, 0)


def pose_for(state):
    """The pose program for a state of a look's graphs, chosen by its name."""
    n = state.lower()
    table = [("flame", aim(2)), ("getknockout", fall_down), ("getcounter", fall_down), ("gethit", flinch), ("down", fall_down),
             ("lie", fall_down), ("sit", sit), ("guard", guard), ("alert", guard), ("punchb", strike("L", 90)),
             ("punch", strike("R", 90)), ("aim", aim(0)), ("crouch", crouch), ("run", lambda p: gait(p, 45, 90, 50, lean=12, bob=0.05)),
             ("walk", lambda p: gait(p, 25, 35, 20)),
             ("swim", swim), ("carry", carry), ("dead", fall_down), ("fall", fall_down),
             ("flinch", flinch), ("reload", reload_), ("throw", throw), ("draw", draw_), ("holster", draw_),
             ("fire", aim(8)), ("shoot", aim(8)), ("rifle", aim(5)),
             ("weaponattackb", strike("R", 120, lift=40)), ("weaponattack", strike("R", 150)),
             ("attackc", kick), ("attackb", strike("L", 90)), ("attacka", strike("R", 90)),
             ("counter", kick), ("knockout", strike("R", 110))]
    for key, fn in scene_poses.TABLE + table:
        if key in n.replace(" ", ""):
            return fn
    return idle


# Looks: the graph its clips follow, its build (width, height) and a colour for each role.
SKIN = {"light": (0.86, 0.67, 0.54), "medium": (0.72, 0.52, 0.38), "dark": (0.42, 0.28, 0.2)}
LOOKS = {
    "player": ("Player", (1.0, 1.0), {"shirt": (0.2, 0.3, 0.55), "trousers": (0.12, 0.12, 0.14),
                                      "skin": SKIN["medium"], "hair": (0.12, 0.09, 0.07)}),
    "thug": ("Enemy", (1.15, 0.98), {"shirt": (0.62, 0.16, 0.12), "trousers": (0.22, 0.3, 0.45),
                                     "skin": SKIN["light"], "hair": (0.3, 0.22, 0.15)}),
    "gunman": ("Enemy", (1.0, 1.02), {"shirt": (0.1, 0.1, 0.1), "trousers": (0.18, 0.18, 0.2),
                                      "skin": SKIN["dark"], "hair": (0.05, 0.05, 0.05)}),
    "guard": ("Enemy", (1.08, 1.04), {"shirt": (0.42, 0.44, 0.4), "trousers": (0.25, 0.27, 0.22),
                                      "skin": SKIN["medium"], "hair": (0.1, 0.08, 0.06)}),
    "police": ("Humanoid", (1.05, 1.03), {"shirt": (0.12, 0.16, 0.32), "trousers": (0.1, 0.12, 0.22),
                                          "skin": SKIN["light"], "hair": (0.35, 0.25, 0.15)}),
    "pedestrian-office": ("Enemy", (0.95, 1.0), {"shirt": (0.85, 0.85, 0.82), "trousers": (0.25, 0.25, 0.3),
                                                    "skin": SKIN["dark"], "hair": (0.08, 0.06, 0.05)}),
    "pedestrian-student": ("Enemy", (0.9, 0.96), {"shirt": (0.9, 0.6, 0.15), "trousers": (0.3, 0.4, 0.6),
                                                     "skin": SKIN["light"], "hair": (0.55, 0.38, 0.2)}),
    "pedestrian-shopper": ("Enemy", (0.92, 0.95), {"shirt": (0.72, 0.3, 0.42), "trousers": (0.2, 0.2, 0.24),
                                                   "skin": SKIN["dark"], "hair": (0.1, 0.07, 0.05)}),
    "pedestrian-elder": ("Enemy", (1.05, 0.93), {"shirt": (0.45, 0.35, 0.28), "trousers": (0.4, 0.38, 0.34),
                                                    "skin": SKIN["medium"], "hair": (0.78, 0.78, 0.76)}),
}
FIXED = {"eyes": (0.05, 0.05, 0.06), "shoes": (0.25, 0.16, 0.1)}
# Every look also acts in the cutscenes; the player rides the raft and drives the car too.
ACTING = ("CutsceneActor",)
MORE_GRAPHS = {"player": ("Rafter", "Driver")}


def character(generator, name):
    graph, (wide, tall), colours = LOOKS[name]
    colours = {**FIXED, **colours}
    scale = (wide, tall, wide)
    g = Gltf(generator)
    root = g.node(name)
    mats = {role: g.material(f"{name}-{role}", rgb, 0.0, 0.7 if role == "skin" else 0.9)
            for role, rgb in colours.items()}
    grown = lambda p: tuple(a * k for a, k in zip(p, scale))
    parts = [(mats[role], geo.transformed(grown, lambda n: n)) for role, geo in body()]
    body_node = g.node(name + "-body", root, g.mesh(name + "-body", parts, skinned=True))
    rest = {j: grown(at) for j, _, at in JOINTS}
    nodes = {}
    for joint, parent, _ in JOINTS:
        base = rest[parent] if parent else (0, 0, 0)
        nodes[joint] = g.node(joint, nodes[parent] if parent else root,
                              translation=tuple(a - b for a, b in zip(rest[joint], base)))
    g.skin(name + "-skin", [nodes[n] for n, _, _ in JOINTS], [rest[n] for n, _, _ in JOINTS], body_node)
    # Where a held weapon's grip goes: in the palm, its +z (muzzle, blade) down the fingers, its +y forward.
    for side in ("L", "R"):
        nodes["Grip." + side] = g.node("Grip." + side, nodes["Hand." + side], translation=(0, -0.06 * tall, 0.01),
                                       rotation=GRIP_TURN)
    paths = [os.path.join(os.path.dirname(GRAPH), g + ".json") for g in (graph,) + ACTING + MORE_GRAPHS.get(name, ())]
    grip = nodes["Grip.L"]
    for state, length, layer in graphs_states(paths):
        fn = pose_for(state)
        # The first layer and the locomotion play their clips on the whole body, the others on the upper body
        # alone. A later layer at rest (standing, unarmed, steady, the flame cold) leaves the body to the layers
        # below: its one channel holds the hand's grip node where it is.
        if layer != 0 and fn is idle:
            g.animation(state, [(grip, "rotation", [0.0, length], [GRIP_TURN, GRIP_TURN])])
        else:
            clip(g, nodes, rest, state, length, fn, upper=layer not in (0, "Locomotion"))
    return g


def graphs_states(paths):
    """graph_states of each graph in turn, each state name once (the first graph's that has it)."""
    seen = set()
    out = []
    for path in paths:
        for state in graph_states(path):
            if state[0] not in seen:
                seen.add(state[0])
                out.append(state)
    return out


def graph_states(path):
    """(name, length, layer) of every state on every layer of an animator graph, each name once (on the first
    layer that has it), in file order; the layer is 0 for the first, else its name."""
    with open(path) as f:
        layers = json.load(f)["layers"]
    seen = {}
    for i, layer in enumerate(layers):
        for state in layer["states"]:
            seen.setdefault(state["name"], (float(state.get("length", 1.0)), layer["name"] if i else 0))
    return [(name, length, layer) for name, (length, layer) in seen.items()]


LEGS = {"Hips", "Thigh.L", "Shin.L", "Foot.L", "Thigh.R", "Shin.R", "Foot.R"}


def clip(g, nodes, rest_of, name, length, pose, upper=False):
    """One state's clip. An upper layer's (upper) keys the body above the hips alone, so that the walk of the
    layers below goes on under it."""
    keys = max(2, min(25, int(length * 12) + 1))
    times = [length * i / (keys - 1) for i in range(keys)]
    frames = [pose(i / (keys - 1)) for i in range(keys)]
    moved = sorted({j for f, _ in frames for j in f if not (upper and j in LEGS)}, key=lambda j: INDEX[j])
    tracks = [(nodes[j], "rotation", times, [quat(*f.get(j, (0, 0, 0))) for f, _ in frames]) for j in moved]
    if not upper:
        rest = rest_of["Hips"]
        tracks.append((nodes["Hips"], "translation", times, [tuple(a + b for a, b in zip(rest, h)) for _, h in frames]))
    g.animation(name, tracks)
