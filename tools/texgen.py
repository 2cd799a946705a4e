"""The pieces behind tools/make-textures.py: tileable value noise and fractal sums of it, colour ramps, a
height field's tangent-space normal map and an RGB PNG writer, all in plain Python and seeded, so a run
writes the same bytes every time. Images are flat lists, row by row from the top; every noise wraps at the
image's edges, so the textures tile."""
import math
import random
import struct
import zlib


def smooth(t):
    return t * t * (3 - 2 * t)


def value_noise(w, h, cells_x, cells_y, seed):
    """One octave in 0..1: a random lattice of cells_x by cells_y, smoothly interpolated, wrapping."""
    rng = random.Random(seed)
    lattice = [rng.random() for _ in range(cells_x * cells_y)]
    xs = []
    for x in range(w):
        f = x * cells_x / w
        i = int(f)
        xs.append((i % cells_x, (i + 1) % cells_x, smooth(f - i)))
    out = []
    for y in range(h):
        f = y * cells_y / h
        j = int(f)
        ty = smooth(f - j)
        r0, r1 = (j % cells_y) * cells_x, ((j + 1) % cells_y) * cells_x
        for x0, x1, tx in xs:
            a = lattice[r0 + x0] + (lattice[r0 + x1] - lattice[r0 + x0]) * tx
            b = lattice[r1 + x0] + (lattice[r1 + x1] - lattice[r1 + x0]) * tx
            out.append(a + (b - a) * ty)
    return out


def fbm(w, h, cells, octaves, seed, gain=0.5, stretch=(1, 1)):
    """Octaves of value noise, each twice as fine and `gain` as strong, scaled back into 0..1.
    `stretch` multiplies the cells across and down (streaks, grain)."""
    total = [0.0] * (w * h)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        c = cells * 2 ** o
        layer = value_noise(w, h, c * stretch[0], c * stretch[1], seed * 131 + o)
        for i, v in enumerate(layer):
            total[i] += amp * v
        norm += amp
        amp *= gain
    return [v / norm for v in total]


def contrast(x, lo, hi):
    """Maps lo..hi onto 0..1, clamped."""
    return [min(1.0, max(0.0, (v - lo) / (hi - lo))) for v in x]


def lerp3(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def ramp(t, stops):
    """A colour from (position, (r, g, b)) stops at t in 0..1."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return lerp3(c0, c1, (t - p0) / (p1 - p0))
    return stops[-1][1]


def hash01(*ints):
    """A repeatable number in 0..1 for a cell (a brick, a slab, a plank)."""
    v = 0x9E3779B9
    for i in ints:
        v = ((v ^ (i & 0xFFFFFFFF)) * 0x85EBCA6B) & 0xFFFFFFFF
        v ^= v >> 13
    return (v & 0xFFFFFF) / 0xFFFFFF


def normal_map(height, w, h, strength):
    """Tangent-space normals of a 0..1 height field (OpenGL's convention: green points up the image), as RGB."""
    out = []
    for y in range(h):
        up, down = ((y - 1) % h) * w, ((y + 1) % h) * w
        row = y * w
        for x in range(w):
            left, right = (x - 1) % w, (x + 1) % w
            dx = (height[row + right] - height[row + left]) * strength
            dy = (height[down + x] - height[up + x]) * strength
            inv = 1.0 / math.sqrt(dx * dx + dy * dy + 1.0)
            out.append((0.5 - 0.5 * dx * inv, 0.5 + 0.5 * dy * inv, 0.5 + 0.5 * inv))
    return out


def write_png(path, pixels, w, h):
    """8-bit RGB, each row with the 'sub' filter (noise compresses better so)."""
    raw = bytearray()
    for y in range(h):
        raw.append(1)
        prev = (0, 0, 0)
        for x in range(w):
            r, g, b = pixels[y * w + x]
            c = (_byte(r), _byte(g), _byte(b))
            raw += bytes(((c[0] - prev[0]) & 255, (c[1] - prev[1]) & 255, (c[2] - prev[2]) & 255))
            prev = c

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def _byte(v):
    return max(0, min(255, int(v * 255 + 0.5)))
