"""The fight's look under assets/templates/effects/: the muzzle's flash, a wall's sparks and dust, blood. Written
by make-level-templates.py, which passes its helpers in (`h`); the level core's CombatFeedback names them."""


def burst(h, name, color, lifetime, speed, size, count, angle, gravity=0.0, radius=0.02):
    """A one-off burst along the template's forward (+Z): the feedback turns it to face the surface or shot."""
    o = h.particles(name, color, lifetime, speed, size, burst=count, duration=0.05, gravity=gravity, angle=angle,
                    radius=radius)
    o["transform"] = {"rotation": [0, 0, 0]}
    return o


def muzzle_flash(h):
    return {"root": h.obj("MuzzleBurst", [], [
        burst(h, "Flash", [1, 0.85, 0.35, 1], 0.06, 4, 0.22, 14, 18),
        burst(h, "Glow", [1, 0.6, 0.2, 0.7], 0.05, 0.5, 0.4, 2, 5)])}


def sparks(h):
    return {"root": h.obj("Sparks", [], [burst(h, "Sparks", [1, 0.8, 0.4, 1], 0.25, 5, 0.06, 16, 55, gravity=1.0)])}


def dust(h):
    return {"root": h.obj("Dust", [], [burst(h, "Dust", [0.62, 0.58, 0.52, 0.6], 0.7, 0.8, 0.35, 8, 40, gravity=-0.05,
                                             radius=0.08)])}


def blood(h):
    return {"root": h.obj("BloodSpray", [], [burst(h, "Spray", [0.6, 0.03, 0.03, 1], 0.5, 2.5, 0.16, 26, 50, gravity=1.0,
                                                   radius=0.1)])}


FILES = {"effects/MuzzleBurst.json": muzzle_flash, "effects/Sparks.json": sparks, "effects/Dust.json": dust,
         "effects/BloodSpray.json": blood}


def combat_feedback():
    """The level core's CombatFeedback, pointed at the templates above."""
    return {"type": "CombatFeedback", "fields": {
        "muzzleFlash": "templates/effects/MuzzleBurst.json", "sparks": "templates/effects/Sparks.json",
        "dust": "templates/effects/Dust.json", "blood": "templates/effects/BloodSpray.json"}}


def aim_marker(h):
    """The mark over the enemy the player's shots go to: a turning red diamond, hidden until there is one."""
    mark = h.obj("Mark", [{"type": "MeshRenderer", "enabled": False, "fields": {
        "mesh": "Box", "material": "Unlit", "overrideColor": True, "color": [1, 0.2, 0.15, 1], "castShadows": False}}])
    mark["transform"] = {"rotation": [0, 0, 45], "scale": [0.42, 0.42, 0.08]}
    return h.obj("AimMarker", [{"type": "AimMarker"}], [mark])


def write_all(h):
    for name, make in FILES.items():
        h.write(name, make(h))
