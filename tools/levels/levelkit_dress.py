"""Dressing a greybox level with the surface textures and the models (assets/models): textured boxes, props
that are only looked at (no collider, so they change nobody's way) and models on solid greybox objects."""
from levelkit import box

# Tints over the textures' own colours (the textures are already brick red, plaster cream and so on).
PLAIN = [1, 1, 1, 1]


def surfaced(o, surface, tint=PLAIN):
    """A levelkit box drawn with a surface texture (materials.json: Surface/NAME) tinted by `tint`."""
    o["components"][0]["fields"].update({"material": "Surface/" + surface, "color": tint})
    return o


def textured(name, pos, scale, surface, tint=PLAIN, **kw):
    return surfaced(box(name, pos, scale, tint, **kw), surface, tint)


def prop(model, name, pos, yaw=0):
    """A model standing on `pos`, turned `yaw` degrees: scenery with no collider."""
    return {"name": name, "transform": {"position": pos, "rotation": [0, yaw, 0]},
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "model": f"models/props/{model}.glb"}}]}


def modelled(o, model, foot):
    """A solid greybox object drawn as a model: the box's renderer moves to a child standing `foot` m below the
    object's centre (where the model stands), the object keeps its collider and whatever else it does."""
    renderer = o["components"].pop(0)
    renderer["fields"]["model"] = model
    scale = o["transform"].get("scale", [1, 1, 1])
    o.setdefault("children", []).append({"name": "Look", "transform": {"position": [0, -foot / scale[1], 0]},
                                         "components": [renderer]})
    return o
