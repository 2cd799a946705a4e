"""Primitive solids for the model scripts, in metres, +y up, +z forward: boxes, cylinders (capsule-free),
cones and spheres with normals and UVs in metres (so the surface textures tile at their size), placed by a
rotation in degrees about x, then y, then z, and a translation."""
import math

from gltf import Geometry


def _rotation(deg):
    ax, ay, az = (math.radians(d) for d in deg)
    cx, sx, cy, sy, cz, sz = math.cos(ax), math.sin(ax), math.cos(ay), math.sin(ay), math.cos(az), math.sin(az)
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return _matmul(rz, _matmul(ry, rx))


def _matmul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def _apply(m, v):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3))


def place(geo, at=(0, 0, 0), rot=(0, 0, 0), joint=None):
    m = _rotation(rot)
    return geo.transformed(lambda p: tuple(a + b for a, b in zip(_apply(m, p), at)), lambda n: _apply(m, n), joint)


def box(size, at=(0, 0, 0), rot=(0, 0, 0), joint=None):
    sx, sy, sz = (s / 2 for s in size)
    g = Geometry()
    faces = [((1, 0, 0), (0, 0, -1), (0, 1, 0), sx, sz, sy), ((-1, 0, 0), (0, 0, 1), (0, 1, 0), sx, sz, sy),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1), sy, sx, sz), ((0, -1, 0), (1, 0, 0), (0, 0, 1), sy, sx, sz),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0), sz, sx, sy), ((0, 0, -1), (-1, 0, 0), (0, 1, 0), sz, sx, sy)]
    for n, u, v, d, hu, hv in faces:
        base = len(g.positions)
        for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = tuple(n[i] * d + u[i] * a * hu + v[i] * b * hv for i in range(3))
            g.vertex(p, n, ((a + 1) * hu, (b + 1) * hv))
        g.indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return place(g, at, rot, joint)


def cylinder(radius, height, at=(0, 0, 0), rot=(0, 0, 0), segments=16, top=None, joint=None):
    """Along +y from y = 0 to `height`; `top` narrows it into a truncated cone. Capped at both ends."""
    top = radius if top is None else top
    g = Geometry()
    slope = (radius - top) / height
    for i in range(segments + 1):
        a = 2 * math.pi * i / segments
        c, s = math.cos(a), math.sin(a)
        k = 1 / math.sqrt(1 + slope * slope)
        n = (c * k, slope * k, s * k)
        g.vertex((c * radius, 0, s * radius), n, (a * radius, 0))
        g.vertex((c * top, height, s * top), n, (a * radius, height))
    for i in range(segments):
        b = 2 * i
        g.indices += [b, b + 1, b + 3, b, b + 3, b + 2]
    for y, r, ny in ((0, radius, -1), (height, top, 1)):
        centre = g.vertex((0, y, 0), (0, ny, 0), (0, 0))
        ring = [g.vertex((math.cos(2 * math.pi * i / segments) * r, y, math.sin(2 * math.pi * i / segments) * r),
                         (0, ny, 0), (math.cos(2 * math.pi * i / segments) * r, math.sin(2 * math.pi * i / segments) * r))
                for i in range(segments)]
        for i in range(segments):
            a, b = ring[i], ring[(i + 1) % segments]
            g.indices += [centre, b, a] if ny > 0 else [centre, a, b]
    return place(g, at, rot, joint)


def sphere(radius, at=(0, 0, 0), rot=(0, 0, 0), rings=8, segments=12, scale=(1, 1, 1), joint=None):
    g = Geometry()
    for j in range(rings + 1):
        t = math.pi * j / rings
        for i in range(segments + 1):
            a = 2 * math.pi * i / segments
            n = (math.sin(t) * math.cos(a), math.cos(t), math.sin(t) * math.sin(a))
            p = tuple(radius * c * s for c, s in zip(n, scale))
            nn = tuple(c / s for c, s in zip(n, scale))
            k = 1 / math.sqrt(sum(c * c for c in nn))
            g.vertex(p, tuple(c * k for c in nn), (a * radius, t * radius))
    for j in range(rings):
        for i in range(segments):
            a, b = j * (segments + 1) + i, (j + 1) * (segments + 1) + i
            g.indices += [a, a + 1, b + 1, a, b + 1, b]
    return place(g, at, rot, joint)
