"""Building blocks on a 4 m grid from which levels are assembled: walls 4 m wide, 3 m tall (one storey) and
0.25 m thick standing on y = 0 centred on x, their outside towards +z; roofs 4 x 4 m set on top of a storey."""
import math

from shapes import box

W, H, T = 4.0, 3.0, 0.25


def wall_with_hole(face, x0, x1, y0, y1):
    """A wall with one rectangular opening from x0..x1 (across) and y0..y1 (up)."""
    return [(face, box((x0 + W / 2, H, T), ((x0 - W / 2) / 2, H / 2, 0))),
            (face, box((W / 2 - x1, H, T), ((x1 + W / 2) / 2, H / 2, 0))),
            (face, box((x1 - x0, y0, T), ((x0 + x1) / 2, y0 / 2, 0))),
            (face, box((x1 - x0, H - y1, T), ((x0 + x1) / 2, (H + y1) / 2, 0)))] if y0 > 0 else [
            (face, box((x0 + W / 2, H, T), ((x0 - W / 2) / 2, H / 2, 0))),
            (face, box((W / 2 - x1, H, T), ((x1 + W / 2) / 2, H / 2, 0))),
            (face, box((x1 - x0, H - y1, T), ((x0 + x1) / 2, (H + y1) / 2, 0)))]


def frame(x0, x1, y0, y1, material="wood-dark", depth=0.08):
    t = 0.06
    z = T / 2 + depth / 2 - 0.04
    return [(material, box((x1 - x0 + 2 * t, t, depth), ((x0 + x1) / 2, y1 + t / 2, z))),
            (material, box((x1 - x0 + 2 * t, t, depth), ((x0 + x1) / 2, y0 - t / 2, z))),
            (material, box((t, y1 - y0, depth), (x0 - t / 2, (y0 + y1) / 2, z))),
            (material, box((t, y1 - y0, depth), (x1 + t / 2, (y0 + y1) / 2, z)))]


def wall():
    return [("brick", box((W, H, T), (0, H / 2, 0)))]


def wall_window():
    x0, x1, y0, y1 = -0.7, 0.7, 0.9, 2.3
    return (wall_with_hole("brick", x0, x1, y0, y1) + frame(x0, x1, y0, y1) +
            [("glass", box((x1 - x0, y1 - y0, 0.02), (0, (y0 + y1) / 2, 0))),
             ("concrete", box((x1 - x0 + 0.2, 0.06, 0.18), (0, y0 - 0.03, T / 2 + 0.05)))])


def wall_door():
    x0, x1, y1 = -0.55, 0.55, 2.2
    return (wall_with_hole("plaster", x0, x1, 0, y1) + frame(x0, x1, 0.0, y1)[:1] + frame(x0, x1, 0.0, y1)[2:] +
            [("wood", box((x1 - x0, y1, 0.05), (0, y1 / 2, 0))),
             ("metal", box((0.04, 0.04, 0.1), (x1 - 0.12, 1.0, 0.06)))])


def shop_front():
    x0, x1, y0, y1 = -1.7, 1.7, 0.5, 2.4
    return (wall_with_hole("plaster", x0, x1, y0, y1) + frame(x0, x1, y0, y1, "metal-dark") +
            [("glass", box((x1 - x0, y1 - y0, 0.02), (0, (y0 + y1) / 2, 0))),
             ("cloth", box((3.8, 0.05, 1.1), (0, 2.65, T / 2 + 0.5), (-18, 0, 0))),
             ("paint-white", box((2.6, 0.35, 0.06), (0, 2.85, T / 2 + 0.04))),
             ("metal-red", box((2.5, 0.25, 0.07), (0, 2.85, T / 2 + 0.05)))])


def roof_flat():
    parts = [("concrete", box((W, 0.2, W), (0, 0.1, 0)))]
    parts += [("concrete", box((W, 0.5, 0.2), (0, 0.45, z))) for z in (-W / 2 + 0.1, W / 2 - 0.1)]
    parts += [("concrete", box((0.2, 0.5, W - 0.4), (x, 0.45, 0))) for x in (-W / 2 + 0.1, W / 2 - 0.1)]
    return parts


def roof_pitched():
    """Two slopes of tiles meeting 1.4 m up along the ridge (x), over a 4 x 4 m storey, gables stepped shut."""
    rise, half = 1.4, W / 2
    slope = math.degrees(math.atan2(rise, half))
    length = math.hypot(rise, half) + 0.3
    parts = [("roof-tile", box((W + 0.3, 0.1, length), (0, rise / 2, s * half / 2), (s * slope, 0, 0)))
             for s in (-1, 1)]
    for x in (-half + 0.05, half - 0.05):
        for k in range(4):
            w = W * (1 - (k + 1) / 4) + 0.05
            parts.append(("plaster", box((0.1, rise / 4, w), (x, rise * (k + 0.5) / 4, 0))))
    return parts


BUILDINGS = {"wall": wall, "wall-window": wall_window, "wall-door": wall_door, "shop-front": shop_front,
             "roof-flat": roof_flat, "roof-pitched": roof_pitched}
