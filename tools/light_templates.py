"""The street lamp under assets/templates/city/: a pole with its lamp head, dark until the player comes near.
Written by make-level-templates.py, which passes its helpers in (`h`).

The lamp head carries the light, the bulb's glow and the trigger volume that the streetLight component watches;
it sits on "Ignore Raycast" so that shots and sight lines pass through the volume, and nothing of the lamp is
solid, so it changes no one's way through the street."""

POLE = [0.2, 0.21, 0.23, 1]
BULB = [1.0, 0.86, 0.6, 1]
HEIGHT = 5.16  # the lamp head's glass above the ground (models/props/street-lamp.glb)
HEAD = 1.2     # how far the arm reaches it forward
REACH = 9.0    # the volume's radius round the foot of the lamp


def street_lamp(h):
    return {"root": {"name": "StreetLamp", "children": [
        # The post, arm and head are the lamp's model (its greybox a plain pole where the model cannot be drawn).
        {"name": "Pole", "transform": {"scale": [0.16, HEIGHT / 2, 0.16]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "overrideColor": True, "color": POLE,
                                                            "model": "models/props/street-lamp.glb"}}]},
        {"name": "Lamp", "layer": "Ignore Raycast", "transform": {"position": [0, HEIGHT, HEAD]}, "components": [
            {"type": "Light", "enabled": False, "fields": {"type": "Point", "color": [1, 0.84, 0.6, 1],
                                                            "intensity": 2.4, "range": 15}},
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": REACH, "center": [0, 1 - HEIGHT, -HEAD]}},
            {"type": "streetLight", "fields": {"bulb": {"ref": "#bulb"}}},
        ], "children": [
            {"name": "Bulb", "id": "bulb", "layer": "Ignore Raycast", "transform": {"position": [0, -0.03, 0], "scale": [0.26, 0.05, 0.44]},
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Sphere", "overrideColor": True, "color": BULB}}]},
        ]},
    ]}}


def write_all(h):
    import os
    h.write(os.path.join("city", "StreetLamp.json"), street_lamp(h))
