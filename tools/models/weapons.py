"""The weapons, held at the origin (the grip), the muzzle or blade pointing +z, sizes in metres."""
from shapes import box, cylinder, sphere


def pistol():
    return [("metal-dark", box((0.032, 0.04, 0.19), (0, 0.035, 0.04))),
            ("metal-dark", cylinder(0.009, 0.03, (0, 0.04, 0.135), (90, 0, 0), segments=10)),
            ("leather", box((0.03, 0.11, 0.045), (0, -0.03, -0.01), (-15, 0, 0))),
            ("metal-dark", box((0.008, 0.03, 0.04), (0, -0.005, 0.035)))]


def rifle():
    return [("metal-dark", box((0.045, 0.07, 0.42), (0, 0.03, 0.12))),
            ("metal-dark", cylinder(0.012, 0.32, (0, 0.04, 0.33), (90, 0, 0), segments=10)),
            ("metal-dark", box((0.03, 0.16, 0.06), (0, -0.06, 0.2), (12, 0, 0))),
            ("wood-dark", box((0.04, 0.1, 0.05), (0, -0.04, 0.0), (-15, 0, 0))),
            ("wood-dark", box((0.045, 0.09, 0.3), (0, 0.0, -0.22))),
            ("metal-dark", box((0.025, 0.04, 0.12), (0, 0.08, 0.1)))]


def shotgun():
    return [("metal-dark", cylinder(0.016, 0.62, (0, 0.05, 0.08), (90, 0, 0), segments=12)),
            ("metal-dark", cylinder(0.014, 0.5, (0, 0.02, 0.1), (90, 0, 0), segments=12)),
            ("metal-dark", box((0.045, 0.07, 0.2), (0, 0.03, 0.0))),
            ("wood", box((0.05, 0.045, 0.18), (0, 0.015, 0.35))),
            ("wood", box((0.045, 0.1, 0.34), (0, -0.02, -0.24), (8, 0, 0)))]


def rocket_launcher():
    return [("olive", cylinder(0.055, 1.1, (0, 0.1, -0.45), (90, 0, 0), segments=16)),
            ("metal-dark", cylinder(0.065, 0.08, (0, 0.1, 0.6), (90, 0, 0), segments=16)),
            ("metal-dark", cylinder(0.065, 0.06, (0, 0.1, -0.48), (90, 0, 0), segments=16)),
            ("metal-dark", box((0.03, 0.1, 0.04), (0, 0.0, 0.0), (-10, 0, 0))),
            ("metal-dark", box((0.03, 0.1, 0.04), (0, 0.0, 0.25))),
            ("metal-dark", box((0.02, 0.05, 0.08), (-0.07, 0.14, 0.12)))]


def grenade():
    return [("olive", sphere(0.035, (0, 0.04, 0), rings=8, segments=12, scale=(1, 1.25, 1))),
            ("metal-dark", cylinder(0.012, 0.025, (0, 0.08, 0), segments=8)),
            ("metal-dark", box((0.008, 0.012, 0.06), (0, 0.085, -0.03), (-20, 0, 0))),
            ("metal", cylinder(0.01, 0.003, (0.02, 0.09, 0), (0, 0, 90), segments=10))]


def knife():
    return [("leather", box((0.025, 0.03, 0.11), (0, 0, 0))),
            ("metal", box((0.06, 0.01, 0.012), (0, 0, 0.06))),
            ("steel-blade", box((0.004, 0.028, 0.17), (0, 0.003, 0.15)))]


def katana():
    return [("cloth-dark", box((0.03, 0.034, 0.26), (0, 0, 0.02))),
            ("metal", cylinder(0.04, 0.008, (0, 0, 0.15), (90, 0, 0), segments=12)),
            ("steel-blade", box((0.006, 0.03, 0.7), (0, 0.004, 0.51), (-2, 0, 0))),
            ("steel-blade", box((0.006, 0.021, 0.03), (0, 0.016, 0.87), (-35, 0, 0)))]


def smoke_bomb():
    return [("metal", cylinder(0.032, 0.13, segments=14)),
            ("metal-dark", cylinder(0.034, 0.015, (0, 0.13, 0), segments=14)),
            ("metal-dark", box((0.01, 0.012, 0.07), (0, 0.145, -0.03)))]


def molotov():
    return [("glass", cylinder(0.04, 0.14, segments=14)),
            ("glass", cylinder(0.04, 0.06, (0, 0.14, 0), top=0.014, segments=14)),
            ("glass", cylinder(0.014, 0.05, (0, 0.2, 0), segments=10)),
            ("cloth", box((0.03, 0.08, 0.02), (0.01, 0.27, 0), (0, 0, 15)))]


def c4():
    return [("olive", box((0.16, 0.05, 0.1), (0, 0.025, 0))),
            ("metal-dark", box((0.06, 0.02, 0.04), (0, 0.06, 0))),
            ("light-red", box((0.012, 0.006, 0.012), (0.018, 0.072, 0))),
            ("plastic-red", cylinder(0.004, 0.08, (-0.03, 0.06, 0), (0, 0, 90), segments=6)),
            ("paint-blue", cylinder(0.004, 0.08, (-0.03, 0.06, 0.012), (0, 0, 90), segments=6))]


def flamer():
    return [("metal-dark", cylinder(0.025, 0.55, (0, 0.05, -0.15), (90, 0, 0), segments=12)),
            ("metal", cylinder(0.035, 0.06, (0, 0.05, 0.4), (90, 0, 0), segments=12)),
            ("metal-red", cylinder(0.06, 0.3, (0, -0.06, -0.2), (90, 0, 0), segments=14)),
            ("metal-dark", box((0.03, 0.11, 0.045), (0, -0.02, 0.0), (-15, 0, 0))),
            ("metal-dark", box((0.03, 0.1, 0.04), (0, -0.01, 0.22)))]


WEAPONS = {"pistol": pistol, "rifle": rifle, "shotgun": shotgun, "rocket-launcher": rocket_launcher,
           "grenade": grenade, "knife": knife, "katana": katana, "smoke-bomb": smoke_bomb, "molotov": molotov,
           "c4": c4, "flamer": flamer}
