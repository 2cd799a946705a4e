#!/usr/bin/env python3
"""Writes assets/textures/ClayShader.png: the clay look's backdrop, a 4 x 4 sheet of 128 px tiles of kneaded clay
(each its own colour and its own marks: fine grain, thumb prints, spatula strokes, pitted), which the clay effect
presses into the picture. The effect picks a tile by its lower left corner in 0.25 steps (v from the bottom
row up). Each tile repeats without a seam: its noise is periodic over the tile."""
import math
import os
import struct
import zlib

TILE = 128
SHEET = 4
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "ClayShader.png")

# Clays, bottom row first (row 0 is v 0-0.25), left to right.
COLOURS = [
    [(0.78, 0.45, 0.3), (0.86, 0.7, 0.46), (0.55, 0.62, 0.48), (0.5, 0.56, 0.66)],
    [(0.9, 0.84, 0.72), (0.8, 0.55, 0.56), (0.52, 0.38, 0.28), (0.45, 0.48, 0.52)],
    [(0.84, 0.76, 0.56), (0.7, 0.42, 0.34), (0.62, 0.66, 0.6), (0.93, 0.78, 0.62)],
    [(0.6, 0.5, 0.62), (0.74, 0.62, 0.4), (0.4, 0.5, 0.42), (0.82, 0.66, 0.52)],
]
MARKS = ["grain", "prints", "strokes", "pits"]


def lattice(ix, iy, period, seed):
    ix %= period
    iy %= period
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise(x, y, period, seed):
    """Smooth value noise over [0, period) that wraps at the period."""
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = lattice(ix, iy, period, seed) * (1 - sx) + lattice(ix + 1, iy, period, seed) * sx
    b = lattice(ix, iy + 1, period, seed) * (1 - sx) + lattice(ix + 1, iy + 1, period, seed) * sx
    return a * (1 - sy) + b * sy


def fbm(u, v, seed, base=4, octaves=4):
    total, weight, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        p = base << o
        total += weight * noise(u * p, v * p, p, seed + o)
        norm += weight
        weight *= 0.5
    return total / norm


def shade(mark, u, v, seed):
    """The tile's relief at (u, v) in 0-1: about 0.5 flat, higher raised."""
    n = fbm(u, v, seed)
    if mark == "grain":
        return 0.35 + 0.3 * n + 0.25 * fbm(u, v, seed + 9, base=16, octaves=2)
    if mark == "prints":
        # Rings round a few thumbs, warped by the noise.
        best = 1.0
        for k in range(3):
            cx, cy = lattice(k, 1, 7, seed), lattice(k, 2, 7, seed)
            dx = min(abs(u - cx), 1 - abs(u - cx))
            dy = min(abs(v - cy), 1 - abs(v - cy))
            best = min(best, math.hypot(dx, dy))
        return 0.5 + 0.22 * math.sin(best * 70 + n * 6) * max(0.0, 1 - best * 2.5) + 0.2 * (n - 0.5)
    if mark == "strokes":
        return 0.5 + 0.25 * math.sin((u * 2 + v) * 2 * math.pi * 3 + n * 5) + 0.2 * (n - 0.5)
    pits = fbm(u, v, seed + 5, base=8, octaves=2)
    return 0.55 + 0.25 * (n - 0.5) - (0.35 if pits > 0.68 else 0.0)


def sheet():
    size = TILE * SHEET
    rows = []
    for py in range(size):
        row = bytearray()
        ty = SHEET - 1 - py // TILE  # image rows run from the top; the sheet's rows from the bottom
        for px in range(size):
            tx = px // TILE
            u, v = (px % TILE) / TILE, (TILE - 1 - py % TILE) / TILE
            seed = 11 + ty * SHEET + tx
            h = shade(MARKS[(tx + ty) % len(MARKS)], u, v, seed)
            # Light from the upper left over the relief.
            dh = shade(MARKS[(tx + ty) % len(MARKS)], (u + 1.0 / TILE) % 1, (v + 1.0 / TILE) % 1, seed) - h
            lum = max(0.0, min(1.3, 0.75 + 0.5 * h - 6.0 * dh))
            row += bytes(max(0, min(255, int(c * lum * 255))) for c in COLOURS[ty][tx])
        rows.append(bytes(row))
    return size, rows


def png(path, size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    size, rows = sheet()
    png(OUT, size, rows)
    print(f"wrote {os.path.normpath(OUT)} ({size}x{size})")
