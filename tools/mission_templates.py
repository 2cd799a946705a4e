"""The mission templates under assets/templates/missions/: the zones, the breakable prop and the tree. Written
by make-level-templates.py, which passes its helpers in (`h`).

References inside a template stay inside it, so each zone's buttons and events act on the zone and its own
panel; a level adds what reaches its manager (the conversation's relays, freezing the player) in its
instance's overrides."""
import content_sounds

PORTRAIT = [0.86, 0.55, 0.25, 1]
NAME = [0.95, 0.78, 0.25, 1]
SHEET = [0.08, 0.09, 0.11, 0.96]  # opaque enough that the HUD's buttons do not show through
TALK_KEYS = {"Next": ("N", "GamepadDpadRight"), "OK": ("Return", "GamepadSouth"), "Close": ("Return", "GamepadSouth")}


def keyed(h, name, caption, r, on_click, color=None, oid=None):
    b = h.button(name, caption, r, on_click, oid=oid, color=color or h.BUTTON)
    key, pad = TALK_KEYS[name]
    for c in b["components"]:
        if c["type"] == "Button":
            c["fields"]["key"] = key
            c["fields"]["gamepadButton"] = pad
    return b


def screen_canvas(h, name, order, children):
    return h.obj(name, [
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpace", "scaleMode": "ScaleWithScreenSize",
                                      "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                                      "sortingOrder": order}},
        {"type": "RectTransform"},
    ], children)


def trigger_box(size, centre):
    return {"type": "BoxCollider", "fields": {"isTrigger": True, "size": size, "center": centre}}


def ground_ring(h, color):
    """A flat mark on the ground so the player sees where a zone begins."""
    return h.part("Mark", "Cylinder", [0, 0.02, 0], [3.0, 0.02, 3.0], color)


def conversation_zone(h):
    """The talk panel along the bottom of the screen: the typed text (the panel's first text, which the zone
    clears between pages), the speaker's name over a portrait colour, Next and OK."""
    bottom = ([0.5, 0], [0.5, 0])
    zone = "ConversationZone"
    panel = h.obj("Panel", [h.rect(*bottom, [-560, 24], [560, 244]), h.image(SHEET)], [
        h.obj("Story", [h.rect([0, 0], [1, 1], [190, 70], [-24, -20]),
                        h.text("", 26, "UpperLeft"), {"type": "AutoType"}], oid="story"),
        h.obj("Portrait", [h.rect([0, 0.5], [0, 0.5], [24, -70], [164, 70]), h.image(PORTRAIT, raycast=False)],
              oid="portrait"),
        h.label("Speaker", "Stranger", 22, ([0, 1], [0, 1], [24, -46], [164, -10]), color=NAME, oid="speaker"),
        keyed(h, "Next", "NEXT", ([1, 0], [1, 0], [-300, 14], [-164, 60]),
              [h.action(zone, "TriggerActionScript_Old", "UpdatePointText")]),
        keyed(h, "OK", "OK", ([1, 0], [1, 0], [-150, 14], [-24, 60]),
              [h.action(zone, "TriggerActionScript_Old", "ConversationCompleted_OK")], color=[0.16, 0.45, 0.22, 0.95]),
    ], active=False, oid="talkPanel")
    fields = {"PointUI": {"ref": "#talkPanel"}, "PointText": ["..."], "activatorTags": ["Player"],
              "TriggerEnter_Events": [h.action("#talkPanel", None, "SetActive", True)],
              "Trigger_ConversationDone_OK": [h.action("#talkPanel", None, "SetActive", False),
                                              h.action(zone, None, "SetActive", False)]}
    return {"root": h.obj(zone, [trigger_box([3, 2.2, 3], [0, 1.1, 0]),
                                 {"type": "TriggerActionScript_Old", "fields": fields}],
                          [ground_ring(h, [0.95, 0.78, 0.25, 0.8]), screen_canvas(h, "TalkCanvas", 5, [panel])])}


def action_zone(h):
    """A message panel that opens with its tween (the player freezes under it) and pages with Next; Close shuts
    it. The level binds Close to its manager's Player_PauseCharacterController(1) as well."""
    zone = "ActionZone"
    panel = h.panel("MessagePanel", ([0.5, 0.5], [0.5, 0.5], [-420, -170], [420, 170]), h.DARK, [
        h.obj("PointText", [h.rect([0, 0], [1, 1], [30, 80], [-30, -30]), h.text("...", 26, "UpperLeft")]),
        keyed(h, "Next", "NEXT", ([1, 0], [1, 0], [-310, 16], [-170, 64]),
              [h.action(zone, "TriggerActionScript", "UpdatePointText")]),
        keyed(h, "Close", "CLOSE", ([1, 0], [1, 0], [-156, 16], [-16, 64]),
              [h.action("#messagePanel", "UITween", "Toggle")]),
    ], "messagePanel", tween=h.scale_tween(unscaled=True))
    fields = {"PointUI": {"ref": "#messagePanel"}, "PointText": ["..."], "activatorTags": ["Player"],
              "triggerEnterActionObjects": [{"ref": "#messagePanel"}], "trtriggerEnterActionList": ["Enable"],
              "disableOnTriggerEnter": False}
    return {"root": h.obj(zone, [trigger_box([3, 2.2, 3], [0, 1.1, 0]),
                                 {"type": "TriggerActionScript", "fields": fields}],
                          [ground_ring(h, [0.3, 0.6, 0.95, 0.8]), screen_canvas(h, "MessageCanvas", 5, [panel])])}


def event_zone(h):
    return {"root": h.obj("EventZone", [trigger_box([3, 2.2, 3], [0, 1.1, 0]),
                                        {"type": "TriggerActionEvents", "fields": {"activatorTags": ["Player"]}}],
                          [ground_ring(h, [0.85, 0.3, 0.3, 0.8])])}


def delivery_zone(h):
    """A loading bay: carried crates ("D_" in their names) dropped on it count towards its requirement."""
    return {"root": h.obj("DeliveryZone", [trigger_box([4, 2, 4], [0, 1, 0]),
                                           {"type": "DynamicObjectsZone", "fields": {"Requiredcrates": 2}}], [
        h.part("Bay", "Box", [0, 0.01, 0], [4, 0.02, 4], [0.25, 0.45, 0.25, 1]),
        h.part("Stripe", "Box", [0, 0.025, -1.9], [4, 0.02, 0.2], [0.95, 0.78, 0.25, 1]),
    ])}


def breakable_prop(h):
    """A barrel on a stand: four hits and the one after break it, and it topples over."""
    return {"root": h.obj("BreakableProp", [
        {"type": "BoxCollider", "fields": {"size": [0.8, 1.2, 0.8], "center": [0, 0.6, 0]}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "PropHealth", "fields": {"propHealth": 100, "hitSound": content_sounds.HIT_BODY,
                                          "particleOffset": [0, 0.8, 0]}},
        {"type": "RotationTween", "enabled": False, "fields": {"angles": [0, 0, 88], "duration": 0.8}},
    ], [h.modelled(h.part("Barrel", "Cylinder", [0, 0.6, 0], [0.8, 0.6, 0.8], [0.55, 0.22, 0.15, 1]),
                   "models/props/barrel.glb")])}


def tree(h):
    """A tree a melee weapon fells: tagged as the weapons' targets, it falls on the fourth hit."""
    return {"root": dict(h.obj("Tree", [
        {"type": "CapsuleCollider", "fields": {"radius": 0.35, "height": 4, "center": [0, 2, 0]}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "ResourceCollectionItem", "fields": {"ResourceHealth": 100, "DamageAmount": 25,
                                                      "HitAudio": content_sounds.HIT_BODY,
                                                      "FinalHitAudio": content_sounds.BLADE_HIT}},
    ], [h.modelled(h.part("Trunk", "Cylinder", [0, 1.5, 0], [0.5, 1.5, 0.5], [0.4, 0.27, 0.15, 1]),
                   "models/props/tree.glb")]), tag="Target")}


MISSIONS = {"ConversationZone": conversation_zone, "ActionZone": action_zone, "EventZone": event_zone,
            "DeliveryZone": delivery_zone, "BreakableProp": breakable_prop, "Tree": tree}


def write_all(h):
    import os
    os.makedirs(os.path.join(h.ROOT, "missions"), exist_ok=True)
    for name, make in MISSIONS.items():
        h.write(os.path.join("missions", name + ".json"), make(h))
