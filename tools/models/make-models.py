#!/usr/bin/env python3
"""Writes the props and weapons into assets/models/ as binary glTF 2.0 (.glb): props/NAME.glb from props.py
and weapons/NAME.glb from weapons.py,
vehicles/NAME.glb (three car bodies and a tank) and buildings/NAME.glb (walls, roofs, a shop front), built from primitive solids (shapes.py) with the materials of
palette.py, and characters/NAME.glb from character.py (skinned figures: the player, the enemies' three looks, police and
pedestrians of several builds, skin tones and clothes, with the clips of their animator graphs). Plain Python,
no other tool: the same run writes the same bytes. An argument writes into that folder instead."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import character  # noqa: E402
from palette import model  # noqa: E402
from props import PROPS  # noqa: E402
from buildings import BUILDINGS  # noqa: E402
from vehicles import VEHICLES  # noqa: E402
from weapons import WEAPONS  # noqa: E402

DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "models")
GENERATOR = "Blade City tools/models"

if __name__ == "__main__":
    root = sys.argv[1] if len(sys.argv) > 1 else DIR
    for folder, table in (("props", PROPS), ("weapons", WEAPONS), ("vehicles", VEHICLES), ("buildings", BUILDINGS)):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        for name, make in table.items():
            model(GENERATOR, name, make()).write(os.path.join(root, folder, name + ".glb"))
    os.makedirs(os.path.join(root, "characters"), exist_ok=True)
    for name in character.LOOKS:
        character.character(GENERATOR, name).write(os.path.join(root, "characters", name + ".glb"))
