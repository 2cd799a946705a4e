"""A small glTF 2.0 writer for the model scripts: meshes of coloured parts, a node tree, skins and keyed
clips, written as one binary .glb file. Plain Python; the same calls write the same bytes."""
import json
import math
import struct

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125
ARRAY, ELEMENTS = 34962, 34963


class Gltf:
    def __init__(self, generator):
        self.doc = {"asset": {"version": "2.0", "generator": generator}, "scene": 0, "scenes": [{"nodes": []}],
                    "nodes": [], "meshes": [], "materials": [], "accessors": [], "bufferViews": [],
                    "buffers": [{"byteLength": 0}]}
        self.bin = bytearray()
        self.materials = {}

    # --- raw data
    def view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        v = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            v["target"] = target
        self.bin += data
        self.doc["bufferViews"].append(v)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, component=FLOAT, target=ARRAY, bounds=False):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        code = {FLOAT: "f", UBYTE: "B", USHORT: "H", UINT: "I"}[component]
        flat = [c for v in values for c in (v if width > 1 else (v,))]
        a = {"bufferView": self.view(struct.pack("<%d%s" % (len(flat), code), *flat), target),
             "componentType": component, "count": len(values), "type": kind}
        if bounds:
            cols = list(zip(*[(v if width > 1 else (v,)) for v in values]))
            a["min"] = [_f32(min(c)) for c in cols]
            a["max"] = [_f32(max(c)) for c in cols]
        self.doc["accessors"].append(a)
        return len(self.doc["accessors"]) - 1

    # --- scene pieces
    def material(self, name, rgb, metallic=0.0, roughness=0.8, emissive=None):
        if name not in self.materials:
            m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": [_f32(c) for c in rgb] + [1.0],
                                                        "metallicFactor": metallic, "roughnessFactor": roughness}}
            if emissive:
                m["emissiveFactor"] = [_f32(c) for c in emissive]
            self.doc["materials"].append(m)
            self.materials[name] = len(self.doc["materials"]) - 1
        return self.materials[name]

    def mesh(self, name, parts, skinned=False):
        """parts: a list of (material index, Geometry). One primitive per material."""
        by_material = {}
        for mat, geo in parts:
            by_material.setdefault(mat, []).append(geo)
        prims = []
        for mat, geos in by_material.items():
            g = Geometry.join(geos)
            attrs = {"POSITION": self.accessor(g.positions, "VEC3", bounds=True),
                     "NORMAL": self.accessor(g.normals, "VEC3"), "TEXCOORD_0": self.accessor(g.uvs, "VEC2")}
            if skinned:
                attrs["JOINTS_0"] = self.accessor([(j, 0, 0, 0) for j in g.joints], "VEC4", UBYTE)
                attrs["WEIGHTS_0"] = self.accessor([(1.0, 0.0, 0.0, 0.0)] * len(g.joints), "VEC4")
            big = len(g.positions) > 65535
            prims.append({"attributes": attrs, "material": mat,
                          "indices": self.accessor(g.indices, "SCALAR", UINT if big else USHORT, ELEMENTS)})
        self.doc["meshes"].append({"name": name, "primitives": prims})
        return len(self.doc["meshes"]) - 1

    def node(self, name, parent=None, mesh=None, translation=None, rotation=None):
        n = {"name": name}
        if mesh is not None:
            n["mesh"] = mesh
        if translation and any(translation):
            n["translation"] = [_f32(c) for c in translation]
        if rotation:
            n["rotation"] = [_f32(c) for c in rotation]
        self.doc["nodes"].append(n)
        i = len(self.doc["nodes"]) - 1
        if parent is None:
            self.doc["scenes"][0]["nodes"].append(i)
        else:
            self.doc["nodes"][parent].setdefault("children", []).append(i)
        return i

    def skin(self, name, joints, world_positions, mesh_node):
        """Joints bound with no rotation: each inverse bind matrix moves its joint's rest position to 0."""
        ibm = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p[0], -p[1], -p[2], 1) for p in world_positions]
        self.doc.setdefault("skins", []).append(
            {"name": name, "joints": joints, "skeleton": joints[0],
             "inverseBindMatrices": self.accessor(ibm, "MAT4", target=None)})
        self.doc["nodes"][mesh_node]["skin"] = len(self.doc["skins"]) - 1

    def animation(self, name, tracks):
        """tracks: (node, "rotation" | "translation", times, values)."""
        samplers, channels = [], []
        for node, path, times, values in tracks:
            inp = self.accessor(times, "SCALAR", target=None, bounds=True)
            out = self.accessor(values, "VEC4" if path == "rotation" else "VEC3", target=None)
            samplers.append({"input": inp, "output": out, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.doc.setdefault("animations", []).append({"name": name, "samplers": samplers, "channels": channels})

    def write(self, path):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["buffers"][0]["byteLength"] = len(self.bin)
        for key in ("materials", "meshes"):
            if not self.doc[key]:
                del self.doc[key]
        text = json.dumps(self.doc, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        body = (struct.pack("<I", len(text)) + b"JSON" + text +
                struct.pack("<I", len(self.bin)) + b"BIN\x00" + bytes(self.bin))
        with open(path, "wb") as f:
            f.write(b"glTF" + struct.pack("<II", 2, 12 + len(body)) + body)


class Geometry:
    """Triangles with normals and UVs; `joints` holds, per vertex, the one joint a skinned part follows."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices, self.joints = [], [], [], [], []

    def vertex(self, p, n, uv, joint=0):
        self.positions.append(tuple(_f32(c) for c in p))
        self.normals.append(tuple(_f32(c) for c in n))
        self.uvs.append(tuple(_f32(c) for c in uv))
        self.joints.append(joint)
        return len(self.positions) - 1

    def transformed(self, fn_point, fn_normal, joint=None):
        g = Geometry()
        for p, n, uv, j in zip(self.positions, self.normals, self.uvs, self.joints):
            g.vertex(fn_point(p), fn_normal(n), uv, j if joint is None else joint)
        g.indices = list(self.indices)
        return g

    @staticmethod
    def join(geos):
        out = Geometry()
        for g in geos:
            base = len(out.positions)
            out.positions += g.positions
            out.normals += g.normals
            out.uvs += g.uvs
            out.joints += g.joints
            out.indices += [i + base for i in g.indices]
        return out


def _f32(v):
    """Rounded to what a 32-bit float holds, so the JSON and the binary agree."""
    return struct.unpack("<f", struct.pack("<f", v))[0] if not math.isnan(v) else 0.0
