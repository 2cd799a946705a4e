"""The lock mini-game templates under assets/templates/lockgame/: a screen canvas with the container, the game's
panel (closed until the container's Begin) and the two outcome banners. Written by make-level-templates.py,
which passes its helpers in (`h`).

A level lists its HUD objects on the container (`hudObjects`, hidden while the game is up) and binds its
events: onBegin to freeze the player, onSuccess to LevelComplete_Direct(1), onFailure to LevelFailed_Direct(3).
Keys: the arrows (and the stick) steer in every game; the other keys are on the buttons below."""

GREEN = [0.16, 0.55, 0.25, 0.96]
SHEET = [0.07, 0.08, 0.1, 0.97]
FAINT = [0.7, 0.72, 0.78, 1]


def keyed(h, name, caption, r, key, pad, on_click=None, hold=None, color=None, size=24):
    """A button (a click) or, with `hold` (an operation taking a bool), a press-and-hold control."""
    comps = [h.rect(*r), h.image(color or h.BUTTON)]
    if hold:
        comps.append({"type": "PointerEvents", "fields": {"key": key, "gamepadButton": pad,
                                                          "onDown": [dict(hold, argument=True)],
                                                          "onUp": [dict(hold, argument=False)]}})
    else:
        comps.append({"type": "Button", "fields": {"key": key, "gamepadButton": pad, "onClick": on_click}})
    return h.obj(name, comps, [h.label("Label", caption, size, h.STRETCH)])


def arrows(h, game_type, y):
    call = lambda op: h.action("#game", game_type, op)
    return [keyed(h, "Left", "<", ([0.5, 0], [0.5, 0], [-420, y], [-330, y + 70]), "LeftArrow", "None", hold=call("HoldLeft"), size=36),
            keyed(h, "Right", ">", ([0.5, 0], [0.5, 0], [330, y], [420, y + 70]), "RightArrow", "None", hold=call("HoldRight"), size=36)]


def banner(h, name, caption, color, oid):
    return h.obj(name, [h.rect([0.5, 0.5], [0.5, 0.5], [-360, 230], [360, 320]), h.image(color)],
                 [h.label("Caption", caption, 44, h.STRETCH)], active=False, oid=oid)


HINT_LOW = ([0, 0], [1, 0], [20, 96], [-20, 126])


def frame(h, name, title, hint, game, pieces, won, lost, hint_at=HINT_LOW, extra=None):
    """The whole template: canvas, container, the game's panel and the banners."""
    board = h.obj("Game", [h.rect([0.5, 0.5], [0.5, 0.5], [-470, -230], [470, 220]), h.image(SHEET), game] + (extra or []),
                  [h.label("Title", title, 30, ([0, 1], [1, 1], [0, -54], [0, -10]), color=h.ACCENT),
                   h.label("Hint", hint, 18, hint_at, color=FAINT)] + pieces,
                  active=False, oid="game")
    container = {"type": "LockGameContainer", "fields": {"game": {"ref": "#game"}, "successPanel": {"ref": "#won"},
                                                         "failurePanel": {"ref": "#lost"}}}
    root = h.obj(name, [
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpace", "scaleMode": "ScaleWithScreenSize",
                                      "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 6}},
        {"type": "RectTransform"}, container,
    ], [board, banner(h, "SuccessPanel", won, GREEN, "won"), banner(h, "FailurePanel", lost, [0.7, 0.14, 0.12, 0.96], "lost")])
    return {"root": root}


def bar(h, name, y, height, fill_color, oid, back=(0.16, 0.17, 0.2, 1)):
    return h.obj(name + "Back", [h.rect([0.5, 0.5], [0.5, 0.5], [-280, y], [280, y + height]), h.image(list(back), raycast=False)], [
        h.obj(name, [h.rect(*h.STRETCH), h.image(fill_color, raycast=False, fillMethod="Horizontal", fillAmount=0.0)], oid=oid)])


def pin_lock(h):
    game = {"type": "PinLock", "fields": {"pickMark": {"ref": "#pick"}, "cylinderFill": {"ref": "#cylinder"},
                                          "feelLamp": {"ref": "#lamp"}, "strainFill": {"ref": "#strain"},
                                          "picksText": {"ref": "#picks"}}}
    pieces = [
        h.obj("Keyway", [h.rect([0.5, 0.5], [0.5, 0.5], [-280, 60], [280, 84]), h.image([0.2, 0.21, 0.25, 1], raycast=False)]),
        h.obj("Pick", [h.rect([0.5, 0.5], [0.5, 0.5], [-7, 30], [7, 116]), h.image([0.85, 0.87, 0.92, 1], raycast=False)], oid="pick"),
        h.obj("Lamp", [h.rect([0.5, 0.5], [0.5, 0.5], [-420, 42], [-360, 102]), h.image([0.45, 0.12, 0.1, 1], raycast=False)], oid="lamp"),
        bar(h, "Cylinder", -10, 30, [0.95, 0.78, 0.25, 1], "cylinder"),
        bar(h, "Strain", -40, 12, [0.9, 0.2, 0.15, 1], "strain"),
        h.label("Picks", "Picks: 3", 22, ([0.5, 0.5], [0.5, 0.5], [300, -40], [460, 0]), oid="picks"),
        keyed(h, "Turn", "TURN", ([0.5, 0], [0.5, 0], [-90, 14], [90, 84]), "Space", "GamepadSouth",
              hold=h.action("#game", "PinLock", "HoldTension"), color=[0.55, 0.4, 0.12, 0.95]),
    ] + arrows(h, "PinLock", 14)
    return frame(h, "PinLock", "PICK THE LOCK", "Arrows move the pick; hold TURN (Space) to turn. The lamp warms near the spot; "
                 "forcing it breaks the pick.", game, pieces, "LOCK OPEN", "PICKS BROKEN")


def safe_dial(h):
    game = {"type": "SafeDial", "fields": {"dialText": {"ref": "#dial"}, "catchLamp": {"ref": "#catch"},
                                           "stepsText": {"ref": "#steps"}, "mistakesText": {"ref": "#mistakes"}}}
    pieces = [
        h.obj("Face", [h.rect([0.5, 0.5], [0.5, 0.5], [-110, -60], [110, 140]), h.image([0.22, 0.23, 0.27, 1], raycast=False)], [
            h.label("Number", "00", 96, h.STRETCH, oid="dial")]),
        h.obj("Catch", [h.rect([0.5, 0.5], [0.5, 0.5], [140, 60], [190, 110]), h.image([0.2, 0.2, 0.22, 1], raycast=False)], oid="catch"),
        h.label("Steps", "--  --  --", 30, ([0.5, 0.5], [0.5, 0.5], [-420, 40], [-160, 100]), oid="steps"),
        h.label("Mistakes", "Mistakes 0 / 3", 20, ([0.5, 0.5], [0.5, 0.5], [200, -40], [440, 0]), oid="mistakes"),
        keyed(h, "Set", "SET", ([0.5, 0], [0.5, 0], [-90, 14], [90, 84]), "Return", "GamepadSouth",
              on_click=[h.action("#game", "SafeDial", "Set")], color=GREEN),
    ] + arrows(h, "SafeDial", 14)
    return frame(h, "SafeDial", "CRACK THE SAFE", "Arrows turn the dial. On the right number it clicks and the lamp lights: "
                 "SET it (Return). Three mistakes jam it.", game, pieces, "SAFE OPEN", "SAFE JAMMED",
                 extra=[{"type": "AudioSource", "fields": {"clip": "sounds/click.wav", "playOnAwake": False}}])


WIRE_KEYS = [("Alpha1", "GamepadDpadLeft"), ("Alpha2", "GamepadDpadUp"), ("Alpha3", "GamepadDpadDown"),
             ("Alpha4", "GamepadDpadRight")]


def bomb_wire(h):
    wires = []
    for i, (key, pad) in enumerate(WIRE_KEYS):
        x = -240 + 160 * i
        w = keyed(h, f"Wire{i + 1}", "", ([0.5, 0.5], [0.5, 0.5], [x - 22, -60], [x + 22, 110]), key, pad,
                  on_click=[h.action("#game", "BombWire", "Cut", i)], color=[0.6, 0.6, 0.6, 1])
        w["id"] = f"wire{i + 1}"
        wires.append(w)
        wires.append(h.label(f"Number{i + 1}", str(i + 1), 22, ([0.5, 0.5], [0.5, 0.5], [x - 30, -94], [x + 30, -64])))
    game = {"type": "BombWire", "fields": {"wires": [{"ref": f"#wire{i + 1}"} for i in range(4)],
                                           "clueText": {"ref": "#clue"}, "timerText": {"ref": "#timer"}}}
    pieces = [h.label("Clue", "", 28, ([0, 1], [1, 1], [20, -100], [-20, -60]), color=[1, 1, 1, 1], oid="clue"),
              h.label("Timer", "30", 44, ([1, 1], [1, 1], [-130, -70], [-20, -10]), color=[0.95, 0.3, 0.25, 1], oid="timer")] + wires
    return frame(h, "BombWire", "DEFUSE THE BOMB", "Read the clue and cut that wire: tap it or press its number (1-4).",
                 game, pieces, "DEFUSED", "BOOM")


def wire_panel(h):
    cells = []
    for y in range(5):
        for x in range(5):
            left, top = -150 + 60 * x, 160 - 60 * y
            cells.append(h.obj(f"Cell{y * 5 + x}", [h.rect([0.5, 0.5], [0.5, 0.5], [left, top - 56], [left + 56, top]),
                                                    h.image([0.14, 0.15, 0.18, 1], raycast=False)], oid=f"cell{y * 5 + x}"))
    game = {"type": "WirePanel", "fields": {"cells": [{"ref": f"#cell{i}"} for i in range(25)], "timerText": {"ref": "#timer"}}}
    pieces = [h.label("Timer", "60", 44, ([1, 1], [1, 1], [-130, -70], [-20, -10]), color=[0.95, 0.3, 0.25, 1], oid="timer"),
              keyed(h, "Grab", "GRAB", ([1, 0], [1, 0], [-200, 14], [-20, 84]), "Space", "GamepadSouth",
                    on_click=[h.action("#game", "WirePanel", "Grab")], color=[0.55, 0.4, 0.12, 0.95])] + cells
    return frame(h, "WirePanel", "REWIRE THE PANEL", "Join each pair. Drag, or arrows and GRAB (Space). No crossing.", game, pieces, "PANEL LIVE", "TIME UP",
                 hint_at=([0, 0], [1, 0], [20, 20], [-220, 50]))


LOCKGAMES = {"PinLock": pin_lock, "SafeDial": safe_dial, "BombWire": bomb_wire, "WirePanel": wire_panel}


def write_all(h):
    import os
    os.makedirs(os.path.join(h.ROOT, "lockgame"), exist_ok=True)
    for name, make in LOCKGAMES.items():
        h.write(os.path.join("lockgame", name + ".json"), make(h))
