#!/usr/bin/env python3
"""Writes the glTF models the renderer's tests load, under tests/fixtures/render/models/:

- SkinnedArm.gltf: a two-joint arm (Shoulder 1 m up, Elbow 1 m above it) skinning a strip from y = 1 to
  y = 3, with two clips: "Idle" (still) and "Walk" (over 1 s the elbow turns 90 degrees about +Z and the
  shoulder slides 2 m along +Z), its buffer embedded as base64.
- Walker.gltf: a humanoid of 19 joints (hips, spine, chest, neck, head; shoulder, upper arm, forearm and
  hand a side; thigh, shin, foot a side), a box on each, with clips "Idle", "Walk" and "Run" of 31 keys
  turning every joint: the figure the skinning benchmark poses.
- Crate.gltf: a static unit box under a node placed 2 m up (no skin, no clips).
- Broken.gltf: not JSON at all. MissingBuffer.gltf: a mesh whose buffer names a file that is not there.

Run from the repository's root: python3 tools/make-gltf-fixtures.py
"""
import base64
import json
import math
import struct
from pathlib import Path

OUT = Path("tests/fixtures/render/models")


class Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, fmt, values, kind, component, count, target=None, minmax=False):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        self.data += struct.pack("<" + fmt * len(values), *values)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target:
            view["target"] = target
        self.views.append(view)
        acc = {"bufferView": len(self.views) - 1, "componentType": component, "count": count, "type": kind}
        if minmax:
            xs = [values[i::3] for i in range(3)]
            acc["min"] = [min(v) for v in xs]
            acc["max"] = [max(v) for v in xs]
        self.accessors.append(acc)
        return len(self.accessors) - 1


FLOAT, USHORT, UBYTE = 5126, 5123, 5121


def gltf(buf, body):
    doc = {"asset": {"version": "2.0", "generator": "make-gltf-fixtures.py"}, "scene": 0}
    doc.update(body)
    doc["buffers"] = [{"byteLength": len(buf.data),
                       "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(buf.data)).decode()}]
    doc["bufferViews"] = buf.views
    doc["accessors"] = buf.accessors
    return doc


def skinned_arm():
    b = Buffer()
    positions, normals, joints, weights = [], [], [], []
    for y in (1.0, 2.0, 3.0):
        for x in (-0.1, 0.1):
            positions += [x, y, 0.0]
            normals += [0.0, 0.0, 1.0]
            joints += [0, 1, 0, 0]
            w = {1.0: (1.0, 0.0), 2.0: (0.5, 0.5), 3.0: (0.0, 1.0)}[y]
            weights += [w[0], w[1], 0.0, 0.0]
    indices = [0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4]
    pos = b.add("f", positions, "VEC3", FLOAT, 6, 34962, minmax=True)
    nor = b.add("f", normals, "VEC3", FLOAT, 6, 34962)
    jnt = b.add("B", joints, "VEC4", UBYTE, 6, 34962)
    wgt = b.add("f", weights, "VEC4", FLOAT, 6, 34962)
    idx = b.add("H", indices, "SCALAR", USHORT, len(indices), 34963)
    # Inverse bind matrices (column major): the joints' rest places taken back to the origin.
    ibm = b.add("f", [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1,
                      1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -2, 0, 1], "MAT4", FLOAT, 2)
    times = b.add("f", [0.0, 1.0], "SCALAR", FLOAT, 2)
    b.accessors[times]["min"], b.accessors[times]["max"] = [0.0], [1.0]
    still = b.add("f", [0, 0, 0, 1, 0, 0, 0, 1], "VEC4", FLOAT, 2)
    s = math.sin(math.radians(45)); c = math.cos(math.radians(45))
    turn = b.add("f", [0, 0, 0, 1, 0, 0, s, c], "VEC4", FLOAT, 2)
    slide = b.add("f", [0, 1, 0, 0, 1, 2], "VEC3", FLOAT, 2)
    return gltf(b, {
        "scenes": [{"nodes": [0, 3]}],
        "nodes": [
            {"name": "Root", "children": [1]},
            {"name": "Shoulder", "translation": [0, 1, 0], "children": [2]},
            {"name": "Elbow", "translation": [0, 1, 0]},
            {"name": "Arm", "mesh": 0, "skin": 0},
        ],
        "meshes": [{"name": "Arm", "primitives": [{"attributes": {"POSITION": pos, "NORMAL": nor, "JOINTS_0": jnt,
                                                                  "WEIGHTS_0": wgt}, "indices": idx}]}],
        "skins": [{"joints": [1, 2], "inverseBindMatrices": ibm, "skeleton": 0}],
        "animations": [
            {"name": "Idle", "samplers": [{"input": times, "output": still}],
             "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}]},
            {"name": "Walk", "samplers": [{"input": times, "output": turn}, {"input": times, "output": slide}],
             "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}},
                          {"sampler": 1, "target": {"node": 1, "path": "translation"}}]},
        ],
    })


def quat(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return [axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h)]


def walker():
    # name, parent, offset from the parent
    bones = [("Hips", -1, (0, 1.0, 0)), ("Spine", 0, (0, 0.15, 0)), ("Chest", 1, (0, 0.2, 0)),
             ("Neck", 2, (0, 0.25, 0)), ("Head", 3, (0, 0.1, 0))]
    for side, x in (("L", 1), ("R", -1)):
        bones += [(side + "Shoulder", 2, (0.1 * x, 0.2, 0)), (side + "UpperArm", 5 if x > 0 else 9, (0.12 * x, 0, 0)),
                  (side + "Forearm", 6 if x > 0 else 10, (0, -0.28, 0)), (side + "Hand", 7 if x > 0 else 11, (0, -0.25, 0))]
    for side, x in (("L", 1), ("R", -1)):
        bones += [(side + "Thigh", 0, (0.1 * x, -0.05, 0)), (side + "Shin", 13 if x > 0 else 16, (0, -0.45, 0)),
                  (side + "Foot", 14 if x > 0 else 17, (0, -0.42, 0))]
    assert len(bones) == 19
    b = Buffer()
    world = []
    for name, parent, off in bones:
        base = world[parent] if parent >= 0 else (0, 0, 0)
        world.append(tuple(base[i] + off[i] for i in range(3)))
    positions, normals, joints, weights, indices = [], [], [], [], []
    for j, centre in enumerate(world):
        first = len(positions) // 3
        for dx in (-0.05, 0.05):
            for dy in (-0.05, 0.05):
                for dz in (-0.05, 0.05):
                    positions += [centre[0] + dx, centre[1] + dy, centre[2] + dz]
                    n = math.sqrt(3)
                    normals += [math.copysign(1 / n, dx), math.copysign(1 / n, dy), math.copysign(1 / n, dz)]
                    joints += [j, 0, 0, 0]
                    weights += [1.0, 0.0, 0.0, 0.0]
        for f in ((0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)):
            indices += [first + f[0], first + f[1], first + f[2], first + f[0], first + f[2], first + f[3]]
    count = len(positions) // 3
    pos = b.add("f", positions, "VEC3", FLOAT, count, 34962, minmax=True)
    nor = b.add("f", normals, "VEC3", FLOAT, count, 34962)
    jnt = b.add("B", joints, "VEC4", UBYTE, count, 34962)
    wgt = b.add("f", weights, "VEC4", FLOAT, count, 34962)
    idx = b.add("H", indices, "SCALAR", USHORT, len(indices), 34963)
    ibm_values = []
    for c in world:
        ibm_values += [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -c[0], -c[1], -c[2], 1]
    ibm = b.add("f", ibm_values, "MAT4", FLOAT, len(world))
    keys = [i / 30 for i in range(31)]
    animations = []
    for clip, length, swing in (("Idle", 2.0, 4), ("Walk", 1.0, 30), ("Run", 0.7, 55)):
        t = b.add("f", [k * length for k in keys], "SCALAR", FLOAT, len(keys))
        b.accessors[t]["min"], b.accessors[t]["max"] = [0.0], [length]
        samplers, channels = [], []
        for j in range(len(bones)):
            phase = 0.5 if bones[j][0].startswith("R") else 0.0
            values = []
            for k in keys:
                values += quat((1, 0, 0), swing * math.sin(2 * math.pi * (k + phase)))
            samplers.append({"input": t, "output": b.add("f", values, "VEC4", FLOAT, len(keys))})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": j, "path": "rotation"}})
        values = []
        for k in keys:
            values += [0, 1.0 + 0.02 * math.sin(4 * math.pi * k), 0]
        samplers.append({"input": t, "output": b.add("f", values, "VEC3", FLOAT, len(keys))})
        channels.append({"sampler": len(samplers) - 1, "target": {"node": 0, "path": "translation"}})
        animations.append({"name": clip, "samplers": samplers, "channels": channels})
    nodes = []
    for j, (name, parent, off) in enumerate(bones):
        node = {"name": name, "translation": list(off)}
        kids = [k for k, bone in enumerate(bones) if bone[1] == j]
        if kids:
            node["children"] = kids
        nodes.append(node)
    nodes.append({"name": "Body", "mesh": 0, "skin": 0})
    return gltf(b, {"scenes": [{"nodes": [0, len(bones)]}], "nodes": nodes,
                    "meshes": [{"name": "Body", "primitives": [{"attributes": {"POSITION": pos, "NORMAL": nor,
                                                                               "JOINTS_0": jnt, "WEIGHTS_0": wgt},
                                                                "indices": idx}]}],
                    "skins": [{"joints": list(range(len(bones))), "inverseBindMatrices": ibm, "skeleton": 0}],
                    "animations": animations})


def crate():
    b = Buffer()
    p, n, idx = [], [], []
    for axis in range(3):
        for sign in (-0.5, 0.5):
            base = len(p) // 3
            u, v = (axis + 1) % 3, (axis + 2) % 3
            for a, bb in ((-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)):
                q = [0.0, 0.0, 0.0]
                q[axis], q[u], q[v] = sign, a, bb
                p += q
                nn = [0.0, 0.0, 0.0]
                nn[axis] = 1.0 if sign > 0 else -1.0
                n += nn
            idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    pos = b.add("f", p, "VEC3", FLOAT, len(p) // 3, 34962, minmax=True)
    nor = b.add("f", n, "VEC3", FLOAT, len(n) // 3, 34962)
    ind = b.add("H", idx, "SCALAR", USHORT, len(idx), 34963)
    return gltf(b, {"scenes": [{"nodes": [0]}],
                    "nodes": [{"name": "Crate", "mesh": 0, "translation": [0, 2, 0]}],
                    "materials": [{"name": "wood", "pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.25, 0.125, 1]},
                                   "emissiveFactor": [0.25, 0.5, 0]}],
                    "meshes": [{"primitives": [{"attributes": {"POSITION": pos, "NORMAL": nor}, "indices": ind,
                                                "material": 0}]}]})


def missing_buffer():
    doc = crate()
    doc["buffers"][0]["uri"] = "nowhere.bin"
    return doc


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, doc in (("SkinnedArm", skinned_arm()), ("Walker", walker()), ("Crate", crate()),
                      ("MissingBuffer", missing_buffer())):
        (OUT / f"{name}.gltf").write_text(json.dumps(doc, indent=1) + "\n")
    (OUT / "Broken.gltf").write_text('{"asset": {"version": "2.0"}, "nodes": [\n')
    print(f"wrote {OUT}/SkinnedArm.gltf Walker.gltf Crate.gltf MissingBuffer.gltf Broken.gltf")


if __name__ == "__main__":
    main()
