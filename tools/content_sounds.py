"""The sound files the templates name (written by tools/make-sounds.py and tools/make-music.py), and the
music object a scene plays from its start."""

UI_CLICK = "sounds/ui-click.wav"
UI_CONFIRM = "sounds/ui-confirm.wav"
HIT_BODY = "sounds/hit-body.wav"
BLADE_HIT = "sounds/blade-hit.wav"
ROCKET = "sounds/rocket-launch.wav"
RELOAD = "sounds/reload.wav"
DRAW = "sounds/weapon-draw.wav"
MENU_MUSIC = "sounds/music-menu.ogg"
LEVEL_MUSIC = "sounds/music-tension.ogg"


def music(clip, oid=None):
    """An object that loops `clip` from the scene's start (the settings' music volume sets its volume)."""
    o = {"name": "Music"}
    if oid:
        o["id"] = oid
    o["components"] = [{"type": "AudioSource", "fields": {"clip": clip, "loop": True, "playOnAwake": True,
                                                          "volume": 0.6}}]
    return o
