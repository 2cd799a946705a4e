"""The HUD's touch-first pieces, written into templates/HUD.json by make-level-templates.py: the on-screen stick
that walks the player on a phone, and the mark of the backdrops that reach under a phone's notch (the HUD's, the
menu's and the test ads')."""


def move_stick(h):
    """The walking stick in the lower left, beside the walk / run button (its centre at 290, 120 of 1280 x 720).
    A thumb's drag feeds the "Horizontal" and "Vertical" axes the keys and the pad's stick feed too."""
    knob = h.obj("Knob", [h.rect([0.5, 0.5], [0.5, 0.5], [-35, -35], [35, 35]), h.image([1, 1, 1, 0.6], raycast=False)],
                 oid="moveKnob")
    return h.obj("MoveStick", [h.rect([0, 0], [0, 0], [200, 30], [380, 210]), h.image([1, 1, 1, 0.18]),
                               {"type": "TouchStick", "fields": {"knob": {"ref": "#moveKnob"}, "radius": 70, "deadZone": 0.15}}],
                 [knob], oid="moveStick")


def full_screen(o):
    """Marks an object's element as a full-screen backdrop (a fade, a dimming, a cutscene's bar): laid out against
    the whole screen, not its safe area, so that it reaches under a phone's notch and rounded corners."""
    for c in o["components"]:
        if c["type"] == "RectTransform":
            c.setdefault("fields", {})["fullScreen"] = True
    return o
