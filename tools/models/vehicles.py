"""The car bodies and the tank, on their wheels at y = 0, the front towards +z, sizes in metres. Wheels are
parts of the body (the game turns no wheel yet)."""
from shapes import box, cylinder


def wheels(track, base, radius, width=0.22):
    return [("rubber", cylinder(radius, width, (x + (width / 2 if x < 0 else -width / 2), radius, z), (0, 0, 90),
                                segments=16))
            for x in (-track / 2, track / 2) for z in (-base / 2, base / 2)]


def car(paint, length, width, height, cabin, extra=()):
    """A body box, a cabin with glass all round (cabin: its length, height and how far back it sits),
    bumpers, lights and four wheels."""
    cab_len, cab_h, cab_back = cabin
    body_h = height - cab_h
    parts = [(paint, box((width, body_h - 0.25, length), (0, 0.25 + (body_h - 0.25) / 2 + 0.05, 0))),
             (paint, box((width * 0.92, cab_h, cab_len), (0, body_h + cab_h / 2, -cab_back))),
             ("glass", box((width * 0.94, cab_h * 0.7, cab_len * 1.03), (0, body_h + cab_h * 0.45, -cab_back))),
             ("metal-dark", box((width + 0.04, 0.14, 0.12), (0, 0.38, length / 2))),
             ("metal-dark", box((width + 0.04, 0.14, 0.12), (0, 0.38, -length / 2))),
             ("glass-lamp", box((0.22, 0.1, 0.03), (-width / 2 + 0.2, body_h - 0.12, length / 2 + 0.005))),
             ("glass-lamp", box((0.22, 0.1, 0.03), (width / 2 - 0.2, body_h - 0.12, length / 2 + 0.005))),
             ("light-red", box((0.2, 0.1, 0.03), (-width / 2 + 0.2, body_h - 0.12, -length / 2 - 0.005))),
             ("light-red", box((0.2, 0.1, 0.03), (width / 2 - 0.2, body_h - 0.12, -length / 2 - 0.005)))]
    return parts + wheels(width - 0.1, length * 0.62, 0.33) + list(extra)


def sedan():
    return car("paint-blue", 4.4, 1.8, 1.45, (2.2, 0.55, 0.25))


def taxi():
    sign = [("paint-yellow", box((0.5, 0.16, 0.22), (0, 1.5, -0.25))),
            ("metal-dark", box((1.82, 0.08, 0.3), (0, 0.75, 0)))]
    return car("paint-yellow", 4.5, 1.8, 1.45, (2.3, 0.55, 0.25), sign)


def van():
    return car("paint-white", 5.0, 1.95, 2.2, (3.9, 1.1, 0.45))


def tank():
    """The hull on its tracks; the turret is a model of its own (it turns to aim)."""
    parts = [("olive", box((2.6, 0.7, 6.2), (0, 0.95, 0))),
             ("olive", box((2.2, 0.3, 5.6), (0, 1.45, 0)))]
    for x in (-1.45, 1.45):
        parts.append(("rubber", box((0.6, 0.9, 6.6), (x, 0.45, 0))))
        parts += [("metal-dark", cylinder(0.36, 0.62, (x - 0.31, 0.42, z), (0, 0, -90), segments=14))
                  for z in (-2.4, -1.2, 0.0, 1.2, 2.4)]
    return parts


def tank_turret():
    """The turret, its pivot at the origin (1.6 m over the hull's foot, where it sits), the gun along +z."""
    return [("olive", cylinder(1.05, 0.6, (0, 0, -0.3), segments=16, top=0.85)),
            ("olive", cylinder(0.1, 3.4, (0, 0.3, 0.6), (90, 0, 0), segments=12)),
            ("metal-dark", cylinder(0.14, 0.5, (0, 0.3, 3.9), (90, 0, 0), segments=12)),
            ("metal-dark", cylinder(0.25, 0.2, (0.4, 0.6, -0.5), segments=10))]


VEHICLES = {"sedan": sedan, "taxi": taxi, "van": van, "tank": tank, "tank-turret": tank_turret}
