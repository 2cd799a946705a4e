"""The city's props, each standing on y = 0 facing +z, sizes in metres."""
from shapes import box, cylinder, sphere


def crate():
    """A 0.9 m wooden crate: a board box inside a frame of darker battens on every edge."""
    s, t = 0.9, 0.07
    parts = [("wood", box((s - 0.02, s - 0.02, s - 0.02), (0, s / 2, 0)))]
    for a in (-1, 1):
        for b in (-1, 1):
            parts.append(("wood-dark", box((t, s, t), (a * (s - t) / 2, s / 2, b * (s - t) / 2))))
            parts.append(("wood-dark", box((s, t, t), (0, s / 2 + a * (s - t) / 2, b * (s - t) / 2))))
            parts.append(("wood-dark", box((t, t, s), (a * (s - t) / 2, s / 2 + b * (s - t) / 2, 0))))
    parts.append(("wood-dark", box((s * 1.3, t, t * 0.8), (0, s / 2, s / 2), (0, 0, 45))))
    return parts


def barrel():
    """A 200-litre steel drum, 0.88 m tall, with two rolled hoops and a lid rim."""
    r, h = 0.29, 0.88
    parts = [("metal-red", cylinder(r, h, segments=20))]
    for y in (0.29, 0.59):
        parts.append(("metal-dark", cylinder(r + 0.012, 0.03, (0, y, 0), segments=20)))
    parts.append(("metal-dark", cylinder(r + 0.006, 0.02, (0, h - 0.01, 0), segments=20)))
    return parts


def street_lamp():
    """A 5 m post on a base, an arm reaching 1.2 m forward and a lamp head whose glass glows."""
    return [("concrete", cylinder(0.18, 0.4, segments=12)),
            ("metal-dark", cylinder(0.08, 5.0, (0, 0.4, 0), top=0.055, segments=12)),
            ("metal-dark", box((0.08, 0.08, 1.3), (0, 5.3, 0.6))),
            ("metal-dark", box((0.35, 0.14, 0.6), (0, 5.25, 1.2))),
            ("glass-lamp", box((0.3, 0.04, 0.5), (0, 5.16, 1.2)))]


def bench():
    """A 1.8 m park bench: five slats to sit on, three for the back, iron legs."""
    parts = [("wood", box((1.8, 0.04, 0.09), (0, 0.45, z))) for z in (-0.2, -0.1, 0.0, 0.1, 0.2)]
    parts += [("wood", box((1.8, 0.09, 0.035), (0, y, -0.27), (-12, 0, 0))) for y in (0.62, 0.74, 0.86)]
    for x in (-0.75, 0.75):
        parts.append(("metal-dark", box((0.05, 0.45, 0.05), (x, 0.225, 0.18))))
        parts.append(("metal-dark", box((0.05, 0.9, 0.05), (x, 0.45, -0.24), (-10, 0, 0))))
        parts.append(("metal-dark", box((0.05, 0.05, 0.5), (x, 0.42, -0.02))))
    return parts


def bin_():
    """A street litter bin: a green drum on a post-less base, a domed lid with a slot."""
    return [("metal-green", cylinder(0.26, 0.85, segments=18)),
            ("metal-dark", cylinder(0.28, 0.04, (0, 0.85, 0), segments=18)),
            ("metal-green", sphere(0.27, (0, 0.89, 0), rings=6, segments=18, scale=(1, 0.35, 1))),
            ("metal-dark", box((0.2, 0.06, 0.02), (0, 0.92, 0.25)))]


def fence():
    """A 2 m section of picket fence, 1.1 m tall: two posts, two rails, nine pickets."""
    parts = [("wood-dark", box((0.1, 1.2, 0.1), (x, 0.6, 0))) for x in (-0.95, 0.95)]
    parts += [("wood-dark", box((2.0, 0.08, 0.04), (0, y, 0.05))) for y in (0.3, 0.85)]
    for i in range(9):
        x = -0.8 + i * 0.2
        parts.append(("wood", box((0.1, 1.0, 0.025), (x, 0.52, 0.085))))
        parts.append(("wood", box((0.0707, 0.0707, 0.025), (x, 1.02, 0.085), (0, 0, 45))))
    return parts


def tree():
    """A 5 m broadleaf tree: a tapering trunk, two boughs and a crown of overlapping leaf balls."""
    parts = [("bark", cylinder(0.2, 3.2, top=0.12, segments=10)),
             ("bark", cylinder(0.07, 1.2, (0, 2.4, 0), (0, 0, 40), segments=8)),
             ("bark", cylinder(0.07, 1.1, (0, 2.6, 0), (0, 0, -45), segments=8))]
    for i, (x, y, z, r) in enumerate([(0, 4.0, 0, 1.3), (0.9, 3.5, 0.3, 0.9), (-0.9, 3.6, -0.2, 0.95),
                                      (0.2, 3.4, 0.9, 0.85), (-0.3, 3.5, -0.9, 0.85), (0.1, 4.8, 0.1, 0.8)]):
        parts.append(("leaves", sphere(r, (x, y, z), rings=7, segments=10, rot=(0, 37 * i, 0))))
    return parts


def raft():
    """A 2.6 x 3.4 m raft (the river level's): five 0.44 m logs along z, every other one a little shorter, lashed
    by two cross poles, rope turns where they meet."""
    parts = []
    for i in range(5):
        x, length = -1.3 + 0.52 * (i + 0.5), 3.4 - (0.12 if i % 2 else 0)
        parts.append(("bark", cylinder(0.22, length, (x, 0.22, -length / 2), (90, 0, 0), segments=12)))
        for z in (-1.2, 1.2):
            parts.append(("rope", cylinder(0.228, 0.08, (x, 0.22, z - 0.04), (90, 0, 0), segments=12)))
    for z in (-1.2, 1.2):
        parts.append(("wood-dark", cylinder(0.06, 2.7, (-1.35, 0.49, z), (0, 0, -90), segments=8)))
    return parts


PROPS = {"crate": crate, "barrel": barrel, "street-lamp": street_lamp, "bench": bench, "bin": bin_,
         "fence": fence, "tree": tree, "raft": raft}
