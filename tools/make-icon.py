#!/usr/bin/env python3
"""Draws the game's icon, a katana across a city skyline at dusk on a rounded square, and writes it as PNG
files in the usual hicolor sizes under packaging/icons/hicolor/<N>x<N>/apps/. Pure Python (zlib only): each
size is drawn on its own, with several samples a pixel, so the small ones stay sharp. Run it after changing
the drawing here; the PNG files are what the install and the package ship."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "packaging", "icons", "hicolor")
APP_ID = "com.bladecity.BladeCity"
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]

SKY_TOP, SKY_LOW = (0.42, 0.10, 0.26), (0.95, 0.45, 0.20)
SUN = (1.0, 0.78, 0.35)
CITY, WINDOW = (0.05, 0.05, 0.10), (1.0, 0.82, 0.40)
STEEL, EDGE, SHADE = (0.88, 0.92, 0.97), (1.0, 1.0, 1.0), (0.55, 0.60, 0.70)
GUARD, GRIP, OUTLINE = (0.80, 0.66, 0.25), (0.72, 0.08, 0.12), (0.03, 0.03, 0.06)

# The skyline: (left, right, top) in the unit square, y down; windows on the taller ones.
BUILDINGS = [(0.06, 0.20, 0.62), (0.18, 0.30, 0.50), (0.28, 0.40, 0.68), (0.38, 0.52, 0.44),
             (0.50, 0.62, 0.58), (0.60, 0.74, 0.40), (0.72, 0.84, 0.60), (0.82, 0.95, 0.52)]
# The blade runs from the guard to its point; the grip from the pommel to the guard.
POMMEL, GUARD_AT, POINT = (0.17, 0.86), (0.33, 0.70), (0.84, 0.16)


def rounded_square(x, y, r=0.19, inset=0.02):
    qx = max(abs(x - 0.5) - (0.5 - inset - r), 0.0)
    qy = max(abs(y - 0.5) - (0.5 - inset - r), 0.0)
    return qx * qx + qy * qy <= r * r


def along(p, a, b):
    """The point's place along a-b (0 at a, 1 at b) and its distance from the line."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2
    side = ((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / math.sqrt(length2)
    return t, side


def blade_colour(x, y, grow):
    """The katana's colour at (x, y), or None; `grow` widens every part (the dark outline)."""
    t, side = along((x, y), GUARD_AT, POINT)
    if -0.02 <= t <= 1.0:
        half = 0.034 * min(1.0, (1.0 - t) * 6.0) + grow  # tapers to the point over its last sixth
        if abs(side) <= half:
            if grow:
                return OUTLINE
            return EDGE if side > half - 0.012 else (STEEL if side > -half * 0.2 else SHADE)
    gt, gside = along((x, y), (GUARD_AT[0] - 0.06, GUARD_AT[1] - 0.06), (GUARD_AT[0] + 0.06, GUARD_AT[1] + 0.06))
    if 0.0 <= gt <= 1.0 and abs(gside) <= 0.022 + grow:
        return OUTLINE if grow else GUARD
    ht, hside = along((x, y), POMMEL, GUARD_AT)
    if 0.0 <= ht <= 1.0 and abs(hside) <= 0.03 + grow:
        if grow:
            return OUTLINE
        return GRIP if int(ht * 7) % 2 == 0 else (0.50, 0.05, 0.08)
    return None


def colour(x, y, size):
    """The icon at a point of the unit square: (r, g, b, a)."""
    if not rounded_square(x, y):
        return (0.0, 0.0, 0.0, 0.0)
    k = min(max((y - 0.05) / 0.65, 0.0), 1.0)
    rgb = tuple(SKY_TOP[i] + (SKY_LOW[i] - SKY_TOP[i]) * k for i in range(3))
    if (x - 0.56) ** 2 + (y - 0.50) ** 2 <= 0.22 ** 2:
        rgb = SUN
    for left, right, top in BUILDINGS:
        if left <= x <= right and y >= top:
            rgb = CITY
            if size >= 48 and top < 0.6:
                wx, wy = (x - left) / 0.04, (y - top - 0.03) / 0.06
                if wy >= 0 and (wx % 1.0) < 0.45 and (wy % 1.0) < 0.40 and int(wx + 3 * wy) % 3 != 0:
                    rgb = WINDOW
    grow = 0.45 / size + 0.012  # a dark rim of about a pixel (more on large sizes) keeps the blade clear
    for g in (grow, 0.0):
        c = blade_colour(x, y, g)
        if c is not None:
            rgb = c
    return rgb + (1.0,)


def render(size):
    samples = max(2, min(6, 1536 // size))
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    r, g, b, a = colour((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size, size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes(min(255, round(acc[i] / acc[3] * 255)) for i in range(3))
            else:
                row += b"\0\0\0"
            row.append(round(alpha * 255))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    for size in SIZES:
        folder = os.path.join(OUT, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, APP_ID + ".png")
        with open(path, "wb") as f:
            f.write(png(size, render(size)))
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
