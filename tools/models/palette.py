"""The models' materials: a colour and finish each, named after the surface texture that suits them
(docs/content.md), so the renderer can put assets/textures/surfaces/NAME.png on a material of that name."""

MATERIALS = {
    "wood": ((0.55, 0.38, 0.22), 0.0, 0.85),
    "wood-dark": ((0.33, 0.22, 0.13), 0.0, 0.9),
    "metal": ((0.62, 0.63, 0.66), 0.85, 0.4),
    "metal-dark": ((0.16, 0.17, 0.19), 0.8, 0.5),
    "metal-red": ((0.62, 0.12, 0.08), 0.5, 0.55),
    "metal-green": ((0.16, 0.32, 0.2), 0.4, 0.6),
    "bark": ((0.3, 0.21, 0.14), 0.0, 0.95),
    "leaves": ((0.2, 0.42, 0.15), 0.0, 0.9),
    "glass-lamp": ((1.0, 0.93, 0.75), 0.0, 0.2),
    "concrete": ((0.55, 0.55, 0.53), 0.0, 0.95),
    "rope": ((0.62, 0.52, 0.34), 0.0, 0.95),
    "olive": ((0.3, 0.33, 0.2), 0.1, 0.7),
    "steel-blade": ((0.82, 0.84, 0.88), 1.0, 0.2),
    "cloth": ((0.22, 0.3, 0.52), 0.0, 0.95),
    "cloth-dark": ((0.12, 0.12, 0.14), 0.0, 0.95),
    "skin": ((0.78, 0.58, 0.45), 0.0, 0.7),
    "hair": ((0.12, 0.09, 0.07), 0.0, 0.8),
    "leather": ((0.25, 0.16, 0.1), 0.0, 0.7),
    "glass": ((0.18, 0.26, 0.3), 0.2, 0.1),
    "brick": ((0.6, 0.28, 0.19), 0.0, 0.9),
    "plaster": ((0.84, 0.8, 0.7), 0.0, 0.9),
    "roof-tile": ((0.45, 0.2, 0.15), 0.0, 0.85),
    "paint-blue": ((0.15, 0.28, 0.55), 0.3, 0.4),
    "paint-yellow": ((0.92, 0.72, 0.12), 0.3, 0.4),
    "paint-white": ((0.88, 0.88, 0.86), 0.3, 0.4),
    "rubber": ((0.05, 0.05, 0.05), 0.0, 0.9),
    "light-red": ((0.8, 0.08, 0.05), 0.0, 0.3),
    "plastic-red": ((0.7, 0.1, 0.08), 0.0, 0.5),
}
EMISSIVE = {"glass-lamp": (1.0, 0.85, 0.55), "light-red": (0.6, 0.05, 0.02)}


def material(g, name):
    rgb, metallic, roughness = MATERIALS[name]
    return g.material(name, rgb, metallic, roughness, EMISSIVE.get(name))


def model(generator, name, parts):
    """A one-mesh model: parts are (material name, Geometry)."""
    from gltf import Gltf
    g = Gltf(generator)
    g.node(name, mesh=g.mesh(name, [(material(g, m), geo) for m, geo in parts]))
    return g
