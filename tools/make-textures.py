#!/usr/bin/env python3
"""Writes the surface textures into assets/textures/surfaces/: for each surface NAME.png (the colour, RGB) and
NAME-normal.png (its tangent-space normal map, OpenGL's convention), drawn from seeded tileable noise
(tools/texgen.py), so every one tiles and a run writes the same bytes. docs/content.md lists them with the
size in metres one tile covers. An argument writes into that folder instead; more arguments after it make
only the surfaces named."""
import math
import os
import sys

from texgen import contrast, fbm, hash01, normal_map, ramp, write_png

DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "surfaces")


def tint(c, k):
    return (c[0] * k, c[1] * k, c[2] * k)


def brick(n=512):
    """1 m square: 8 courses of 4 bricks (250 x 125 mm with the joint), each course half a brick along."""
    grain, blotch = fbm(n, n, 16, 4, 1), fbm(n, n, 4, 3, 2)
    colour, height = [], []
    joint = 0.012 * n
    for y in range(n):
        course = y * 8 // n
        yin = y - course * n / 8
        for x in range(n):
            xs = (x + (course % 2) * n / 8) % n
            b = int(xs * 4 // n)
            xin = xs - b * n / 4
            i = y * n + x
            edge = min(yin, n / 8 - yin, xin, n / 4 - xin)
            if edge < joint:
                m = 0.62 + 0.15 * grain[i]
                colour.append((m, m * 0.97, m * 0.92))
                height.append(0.2 * grain[i])
            else:
                k = 0.8 + 0.35 * hash01(course, b) + 0.25 * (grain[i] - 0.5) + 0.15 * (blotch[i] - 0.5)
                base = ramp(hash01(b, course, 7), [(0, (0.55, 0.22, 0.15)), (0.6, (0.66, 0.30, 0.19)),
                                                   (1, (0.48, 0.26, 0.20))])
                colour.append(tint(base, k))
                height.append(0.7 + 0.3 * grain[i] * min(1.0, (edge - joint) / 3))
    return colour, height, n, n, 6.0


def plaster(n=512):
    """2 m square of painted render: broad stains over a fine, lumpy grain."""
    fine, stain = fbm(n, n, 32, 3, 11), contrast(fbm(n, n, 3, 4, 12), 0.35, 0.75)
    colour = [tint((0.86, 0.82, 0.72), 0.92 + 0.1 * f - 0.12 * s) for f, s in zip(fine, stain)]
    return colour, fine, n, n, 2.0


def concrete(n=512):
    """2 m square of cast concrete: grey speckle, darker patches, a formwork seam across the middle."""
    speck, patch = fbm(n, n, 64, 2, 21), contrast(fbm(n, n, 4, 4, 22), 0.3, 0.8)
    colour, height = [], []
    for i, (s, p) in enumerate(zip(speck, patch)):
        seam = abs((i // n) - n // 2) < 2
        g = 0.55 + 0.12 * s - 0.1 * p - (0.12 if seam else 0)
        colour.append((g, g * 0.99, g * 0.96))
        height.append(0.5 * s - (0.3 if seam else 0))
    return colour, height, n, n, 3.0


def asphalt_field(w, h, seed):
    stones, wear = fbm(w, h, 96, 2, seed), fbm(w, h, 4, 3, seed + 1)
    colour = [tint((0.24, 0.24, 0.25), 0.8 + 0.5 * s + 0.2 * (v - 0.5)) for s, v in zip(stones, wear)]
    return colour, stones


def asphalt(n=512):
    """4 m square of road surface: dark aggregate with worn, lighter tracks."""
    colour, height = asphalt_field(n, n, 31)
    return colour, height, n, n, 3.0


def asphalt_lane(w=512, h=1024):
    """4 m across by 8 m along (v): the road with a dashed centre line (0.12 m wide, 3 m dash, 5 m gap) down
    the middle and solid edge lines 0.1 m in from either side."""
    colour, height = asphalt_field(w, h, 33)
    paint = fbm(w, h, 16, 2, 35)
    for y in range(h):
        dash = (y / h * 8) % 8 < 3
        for x in range(w):
            u = x / w * 4
            centre = abs(u - 2) < 0.06 and dash
            edge = abs(u - 0.15) < 0.05 or abs(u - 3.85) < 0.05
            if centre or edge:
                i = y * w + x
                k = 0.75 + 0.25 * paint[i]
                colour[i] = tint((0.92, 0.92, 0.88), k)
                height[i] += 0.15
    return colour, height, w, h, 3.0


def paving(n=512):
    """2 m square of 0.5 m slabs (4 by 4) with sunken joints; each slab a slightly different stone."""
    grain = fbm(n, n, 32, 3, 41)
    colour, height = [], []
    slab = n // 4
    for y in range(n):
        for x in range(n):
            i = y * n + x
            sx, sy = x % slab, y % slab
            edge = min(sx, sy, slab - 1 - sx, slab - 1 - sy)
            if edge < 3:
                colour.append(tint((0.35, 0.34, 0.32), 0.8 + 0.3 * grain[i]))
                height.append(0.1)
            else:
                k = 0.85 + 0.2 * hash01(x // slab, y // slab, 4) + 0.2 * (grain[i] - 0.5)
                colour.append(tint((0.66, 0.63, 0.58), k))
                height.append(0.6 + 0.3 * grain[i] * min(1.0, (edge - 3) / 4))
    return colour, height, n, n, 5.0


def wood(n=512):
    """1 m square of five planks running across (u), grain and rings along them, dark gaps between."""
    grain = fbm(n, n, 4, 4, 51, stretch=(1, 8))
    colour, height = [], []
    for y in range(n):
        p = y * 5 // n
        yin = y - p * n / 5
        for x in range(n):
            i = y * n + x
            ring = 0.5 + 0.5 * math.sin((grain[i] * 18 + hash01(p, 5) * 6) * math.pi)
            gap = yin < 2 or n / 5 - yin < 2
            base = ramp(0.3 * hash01(p, 9) + 0.7 * ring, [(0, (0.42, 0.27, 0.15)), (1, (0.62, 0.44, 0.27))])
            colour.append(tint(base, 0.35 if gap else 1.0))
            height.append(0.0 if gap else 0.6 + 0.2 * ring)
    return colour, height, n, n, 4.0


def metal(n=512):
    """1 m square of brushed steel plate: streaks along u, faint scratches, a seam with rivets 0.5 m apart."""
    brush = fbm(n, n, 8, 3, 61, stretch=(1, 32))
    scratch = contrast(fbm(n, n, 16, 2, 62, stretch=(8, 1)), 0.72, 0.8)
    colour, height = [], []
    for y in range(n):
        for x in range(n):
            i = y * n + x
            seam = y < 3 or y > n - 4
            rivet = min(math.hypot(x - cx, y - 14) for cx in (n / 4, 3 * n / 4)) < 6
            g = 0.58 + 0.16 * brush[i] + 0.08 * scratch[i] - (0.25 if seam else 0) + (0.08 if rivet else 0)
            colour.append((g * 0.96, g * 0.98, g))
            height.append(0.5 + 0.1 * brush[i] - (0.4 if seam else 0) + (0.4 if rivet else 0))
    return colour, height, n, n, 3.0


def grass(n=512):
    """2 m square of short grass: fine blades over patches of yellower, drier ground."""
    blades, patch = fbm(n, n, 128, 2, 71), contrast(fbm(n, n, 4, 3, 72), 0.3, 0.8)
    colour = [ramp(0.6 * b + 0.4 * p, [(0, (0.16, 0.30, 0.09)), (0.55, (0.30, 0.50, 0.16)),
                                       (1, (0.55, 0.58, 0.26))]) for b, p in zip(blades, patch)]
    return colour, blades, n, n, 4.0


def water(n=512):
    """4 m square of open water: ripples from waves of whole periods (so it tiles) over a blue-green deep."""
    ripples = fbm(n, n, 6, 4, 81)
    height = []
    for y in range(n):
        for x in range(n):
            u, v = x / n, y / n
            w = (math.sin(2 * math.pi * (3 * u + 2 * v)) + 0.6 * math.sin(2 * math.pi * (5 * u - 4 * v)) +
                 0.4 * math.sin(2 * math.pi * (-7 * u + 9 * v)))
            height.append(0.5 + 0.15 * w + 0.4 * (ripples[y * n + x] - 0.5))
    colour = [ramp(h, [(0, (0.05, 0.20, 0.26)), (0.5, (0.10, 0.32, 0.38)), (1, (0.30, 0.52, 0.56))])
              for h in height]
    return colour, height, n, n, 2.0


def cloth(n=512):
    """0.25 m square of woven cotton: 64 threads each way over and under, a little uneven dye."""
    dye = fbm(n, n, 8, 3, 91)
    colour, height = [], []
    threads = 64
    for y in range(n):
        for x in range(n):
            tx, ty = x * threads / n, y * threads / n
            over = (int(tx) + int(ty)) % 2 == 0
            across = math.sin(math.pi * (ty % 1)) if over else math.sin(math.pi * (tx % 1))
            h = 0.3 + 0.7 * across
            i = y * n + x
            colour.append(tint((0.22, 0.30, 0.52), 0.7 + 0.3 * h + 0.2 * (dye[i] - 0.5)))
            height.append(h)
    return colour, height, n, n, 1.5


SURFACES = {"brick": brick, "plaster": plaster, "concrete": concrete, "asphalt": asphalt,
            "asphalt-lane": asphalt_lane, "paving": paving, "wood": wood, "metal": metal, "grass": grass,
            "water": water, "cloth": cloth}

if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else DIR
    os.makedirs(folder, exist_ok=True)
    for name in sys.argv[2:] or SURFACES:
        colour, height, w, h, strength = SURFACES[name]()
        write_png(os.path.join(folder, name + ".png"), colour, w, h)
        write_png(os.path.join(folder, name + "-normal.png"), normal_map(height, w, h, strength), w, h)
