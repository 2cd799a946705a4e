#!/usr/bin/env python3
"""Draws a .glb written by make-models.py into a PNG, to look at without the game: a flat-shaded, z-buffered
view from the front-left and above. A skinned model is posed at the given clip and time.
    preview.py MODEL.glb OUT.png [CLIP SECONDS]"""
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from texgen import write_png  # noqa: E402

SIZE = 320


def load(path):
    data = open(path, "rb").read()
    n = struct.unpack("<I", data[12:16])[0]
    doc = json.loads(data[20:20 + n])
    return doc, data[20 + n + 8:]


def read(doc, binary, index):
    a = doc["accessors"][index]
    v = doc["bufferViews"][a["bufferView"]]
    width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[a["type"]]
    code = {5126: "f", 5121: "B", 5123: "H", 5125: "I"}[a["componentType"]]
    flat = struct.unpack_from("<%d%s" % (a["count"] * width, code), binary, v["byteOffset"])
    return [flat[i:i + width] for i in range(0, len(flat), width)] if width > 1 else list(flat)


def qmat(q):
    x, y, z, w = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]


def sample(doc, binary, anim, node, path, t, default):
    for ch in anim["channels"] if anim else []:
        if ch["target"]["node"] == node and ch["target"]["path"] == path:
            s = anim["samplers"][ch["sampler"]]
            times, values = read(doc, binary, s["input"]), read(doc, binary, s["output"])
            t = t % times[-1] if times[-1] > 0 else 0
            i = max(0, min(len(times) - 2, max(k for k in range(len(times)) if times[k] <= t)))
            f = (t - times[i]) / (times[i + 1] - times[i])
            v = [a + (b - a) * f for a, b in zip(values[i], values[i + 1])]
            if path == "rotation":
                k = math.sqrt(sum(c * c for c in v))
                v = [c / k for c in v]
            return v
    return default


def joint_transforms(doc, binary, anim, t):
    """World (rotation, translation) of every node."""
    world = {}

    def visit(i, rot, pos):
        n = doc["nodes"][i]
        r = qmat(sample(doc, binary, anim, i, "rotation", t, n.get("rotation", (0, 0, 0, 1))))
        local = sample(doc, binary, anim, i, "translation", t, n.get("translation", (0, 0, 0)))
        p = [pos[k] + sum(rot[k][j] * local[j] for j in range(3)) for k in range(3)]
        m = [[sum(rot[a][k] * r[k][b] for k in range(3)) for b in range(3)] for a in range(3)]
        world[i] = (m, p)
        for c in n.get("children", []):
            visit(c, m, p)
    for root in doc["scenes"][0]["nodes"]:
        visit(root, [[1, 0, 0], [0, 1, 0], [0, 0, 1]], [0, 0, 0])
    return world


def triangles(doc, binary, clip=None, t=0.0):
    anim = next((a for a in doc.get("animations", []) if a["name"] == clip), None)
    world = joint_transforms(doc, binary, anim, t)
    for ni, n in enumerate(doc["nodes"]):
        if "mesh" not in n:
            continue
        skin = doc["skins"][n["skin"]] if "skin" in n else None
        for prim in doc["meshes"][n["mesh"]]["primitives"]:
            at = prim["attributes"]
            pos, nor = read(doc, binary, at["POSITION"]), read(doc, binary, at["NORMAL"])
            colour = doc["materials"][prim["material"]]["pbrMetallicRoughness"]["baseColorFactor"][:3]
            if skin:
                ibm = read(doc, binary, skin["inverseBindMatrices"])
                joints = read(doc, binary, at["JOINTS_0"])
                out_p, out_n = [], []
                for p, nn, j in zip(pos, nor, joints):
                    m, wp = world[skin["joints"][j[0]]]
                    local = [p[k] + ibm[j[0]][12 + k] for k in range(3)]
                    out_p.append([wp[k] + sum(m[k][c] * local[c] for c in range(3)) for k in range(3)])
                    out_n.append([sum(m[k][c] * nn[c] for c in range(3)) for k in range(3)])
                pos, nor = out_p, out_n
            else:
                m, wp = world[ni]
                pos = [[wp[k] + sum(m[k][c] * p[c] for c in range(3)) for k in range(3)] for p in pos]
            idx = read(doc, binary, prim["indices"])
            for i in range(0, len(idx), 3):
                yield [pos[idx[i + k]] for k in range(3)], [nor[idx[i + k]] for k in range(3)], colour


def render(tris):
    yaw, pitch = math.radians(145), math.radians(20)  # from the front-left: the models face +z
    view = lambda p: (p[0] * math.cos(yaw) + p[2] * math.sin(yaw),
                      p[1] * math.cos(pitch) + (-p[0] * math.sin(yaw) + p[2] * math.cos(yaw)) * math.sin(pitch),
                      -(-p[0] * math.sin(yaw) + p[2] * math.cos(yaw)) * math.cos(pitch) + p[1] * math.sin(pitch))
    tris = [([view(p) for p in ps], ns, c) for ps, ns, c in tris]
    xs = [p[0] for ps, _, _ in tris for p in ps]
    ys = [p[1] for ps, _, _ in tris for p in ps]
    span = max(max(xs) - min(xs), max(ys) - min(ys)) * 1.1
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    scr = lambda p: ((p[0] - cx) / span * SIZE + SIZE / 2, SIZE / 2 - (p[1] - cy) / span * SIZE, p[2])
    light = (0.45, 0.8, 0.4)
    img = [(0.75, 0.8, 0.85)] * (SIZE * SIZE)
    depth = [-1e9] * (SIZE * SIZE)
    for ps, ns, c in tris:
        a, b, d = (scr(p) for p in ps)
        area = (b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0])
        if abs(area) < 1e-9:
            continue
        n = [sum(v[k] for v in ns) for k in range(3)]
        k = math.sqrt(sum(v * v for v in n)) or 1
        shade = 0.35 + 0.65 * max(0.0, sum(n[i] / k * light[i] for i in range(3)))
        col = tuple(min(1.0, ch * shade) for ch in c)
        for y in range(max(0, int(min(a[1], b[1], d[1]))), min(SIZE, int(max(a[1], b[1], d[1])) + 1)):
            for x in range(max(0, int(min(a[0], b[0], d[0]))), min(SIZE, int(max(a[0], b[0], d[0])) + 1)):
                w0 = ((b[0] - x) * (d[1] - y) - (b[1] - y) * (d[0] - x)) / area
                w1 = ((d[0] - x) * (a[1] - y) - (d[1] - y) * (a[0] - x)) / area
                w2 = 1 - w0 - w1
                if min(w0, w1, w2) < 0:
                    continue
                z = w0 * a[2] + w1 * b[2] + w2 * d[2]
                if z > depth[y * SIZE + x]:
                    depth[y * SIZE + x] = z
                    img[y * SIZE + x] = col
    return img


if __name__ == "__main__":
    doc, binary = load(sys.argv[1])
    clip = sys.argv[3] if len(sys.argv) > 3 else None
    t = float(sys.argv[4]) if len(sys.argv) > 4 else 0.0
    write_png(sys.argv[2], render(list(triangles(doc, binary, clip, t))), SIZE, SIZE)
