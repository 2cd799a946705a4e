#!/usr/bin/env python3
"""Writes the glTF models the renderer's tests load, under tests/fixtures/render/models/:

- SkinnedArm.gltf: a two-joint arm (Shoulder 1 m up, Elbow 1 m above it) skinning a strip from y = 1 to
  y = 3, with two clips: "Idle" (still) and "Walk" (over 1 s the elbow turns 90 degrees about +Z and the
  shoulder slides 2 m along +Z), its buffer embedded as base64.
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
                    "meshes": [{"primitives": [{"attributes": {"POSITION": pos, "NORMAL": nor}, "indices": ind}]}]})


def missing_buffer():
    doc = crate()
    doc["buffers"][0]["uri"] = "nowhere.bin"
    return doc


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, doc in (("SkinnedArm", skinned_arm()), ("Crate", crate()), ("MissingBuffer", missing_buffer())):
        (OUT / f"{name}.gltf").write_text(json.dumps(doc, indent=1) + "\n")
    (OUT / "Broken.gltf").write_text('{"asset": {"version": "2.0"}, "nodes": [\n')
    print(f"wrote {OUT}/SkinnedArm.gltf Crate.gltf MissingBuffer.gltf Broken.gltf")


if __name__ == "__main__":
    main()
