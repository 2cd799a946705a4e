"""The cutscene and training templates: assets/templates/cutscenes/ (an opening chain of three shots with their
captions, a single animated opening, a mid-level cutscene that ends the level's playable part) and
assets/templates/training/ (a punching bag, a dummy, a sword dummy and their hit dust). Written by
make-level-templates.py, which passes its helpers in (`h`).

A template's references stay inside it: the opening sequencer sits on the level manager's object, so a level
sets its lists (`Intro_CutScenes`, `cutscenes_Texts_Cam`, `cutscenes_Texts_Black`) to the shots and captions of
its placed OpeningChain, and binds a mid-level cutscene's end events to its manager (LevelComplete_Direct)."""

ACTOR = "animators/CutsceneActor.json"
# The actor graph's states as the greybox figures show them.
POSES = [{"state": "Talk", "pose": "Idle"}, {"state": "Cheer", "pose": "Fall"}, {"state": "Smoke", "pose": "Idle"},
         {"state": "Carried", "pose": "Crouch"}, {"state": "Fall", "pose": "Lie"}]
FANS = ["thug", "pedestrian-student", "pedestrian-shopper", "pedestrian-office", "pedestrian-elder"]
CAPTION_SHEET = [0.05, 0.05, 0.07, 0.82]
GOLD = [0.95, 0.78, 0.25, 1]
STREET = [0.3, 0.31, 0.33, 1]
BRICK = [0.55, 0.3, 0.22, 1]


def fade(duration):
    return {"type": "UITween", "fields": {"open": {"kind": "Fade", "duration": duration},
                                          "close": {"kind": "Fade", "duration": duration}}}


def shot_camera(h, move):
    """The shot's camera, drawn over the player's (depth 5); `move` is the CutsceneCamera's fields."""
    cam = h.obj("Camera", [{"type": "Camera", "fields": {"fieldOfView": 50, "depth": 5}},
                           {"type": "CutsceneCamera", "fields": move}])
    cam["transform"] = {"position": move.get("from", [0, 2, -6])}
    return cam


def actor(h, name, position, look, state, yaw=0, height=1.78, extra=None, oid=None):
    """A figure of `look` (a character model) playing `state` of the actor graph while its shot runs."""
    o = h.obj(name, [{"type": "Animator", "fields": {"graph": ACTOR}},
                     {"type": "CharacterFigure", "fields": {**h.character_model(look), "height": height, "poses": POSES}},
                     {"type": "PlayAnimationScript", "fields": {"stateName": state}}] + (extra or []), oid=oid)
    o["transform"] = {"position": position, "rotation": [0, yaw, 0]}
    return o


def walker(h, name, start, end, look, speed=1.3):
    """An actor that walks from `start` to `end` over the shot, on a path of its own."""
    route = h.obj(name + "Route", [{"type": "WaypointPath", "fields": {
        "waypoints": [{"ref": "#%sA" % name}, {"ref": "#%sB" % name}], "cornerRadius": 0}}], [
        dict(h.obj("A", [], oid=name + "A"), transform={"position": start}),
        dict(h.obj("B", [], oid=name + "B"), transform={"position": end}),
    ])
    who = actor(h, name, start, look, "Walk", extra=[{"type": "WaypointFollower", "fields": {
        "path": {"ref": "#%sRoute" % name}, "speed": speed, "acceleration": 20}}])
    route["id"] = name + "Route"
    return [route, who]


def shot(h, name, move, children):
    """One cutscene of the chain: switched off until the sequencer shows it."""
    return h.obj(name, [], [shot_camera(h, move)] + children, active=False, oid=name.lower())


def street(h):
    return [h.part("Road", "Box", [0, 0.01, 0], [8, 0.02, 30], STREET),
            h.part("WallWest", "Box", [-6, 2, 0], [1, 4, 30], BRICK),
            h.part("WallEast", "Box", [6, 2.5, 4], [1, 5, 14], [0.42, 0.44, 0.5, 1]),
            h.part("Van", "Box", [3, 1, 8], [2, 2, 4.5], [0.85, 0.85, 0.82, 1])]


def captions(h, cam_texts, black_texts):
    """The captions' own screen canvas, over the HUD and its fade (sorting order 10): one along the bottom per
    camera caption (inside the letterbox's bar), one on black in the middle per cutscene."""
    cams = [h.obj("CamCaption%d" % (i + 1), [h.rect([0.5, 0], [0.5, 0], [-460, 100], [460, 170]), h.image(CAPTION_SHEET, raycast=False),
                                           fade(0.4)],
                  [h.label("Text", t, 28, h.STRETCH)], active=False, oid="cam%d" % (i + 1))
            for i, t in enumerate(cam_texts)]
    blacks = [h.obj("BlackCaption%d" % (i + 1), [h.rect([0.5, 0.5], [0.5, 0.5], [-520, -60], [520, 60]), fade(0.6)],
                    [h.label("Text", t, 40, h.STRETCH, color=GOLD)], active=False, oid="black%d" % (i + 1))
              for i, t in enumerate(black_texts)]
    return h.obj("Captions", [
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpace", "scaleMode": "ScaleWithScreenSize",
                                      "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                                      "sortingOrder": 10}},
        {"type": "RectTransform"}], cams + blacks)


def opening_chain(h):
    """Three short shots: a dolly along the street to two men by the van, an orbit round the boss, a dolly up to
    the hero. The first two have a caption over them; each has one on black after it."""
    boss = actor(h, "Boss", [0, 0, 12], "gunman", "Talk", yaw=180, oid="boss")
    one = shot(h, "Shot1", {"move": "Dolly", "duration": 9, "from": [0, 1.8, -4], "to": [0, 1.8, 2],
                            "subject": {"ref": "#lookout"}}, street(h) + [
        actor(h, "Lookout", [1.2, 0, 6], "thug", "Smoke", yaw=-90, oid="lookout"),
        actor(h, "Driver", [2.2, 0, 5.6], "pedestrian-office", "Talk", yaw=-60)] + walker(h, "Courier", [-2.6, 0, 3], [-2.6, 0, 12], "pedestrian-student"))
    two = shot(h, "Shot2", {"move": "Orbit", "duration": 9, "subject": {"ref": "#boss"}, "radius": 5, "height": 2.2,
                            "startAngle": 200, "endAngle": 150, "lookOffset": [0, 1.4, 0]}, street(h) + [
        boss, actor(h, "Guard", [-1.4, 0, 11.5], "guard", "Cheer", yaw=160),
        actor(h, "Guard2", [1.4, 0, 11.5], "guard", "Idle", yaw=200)])
    three = shot(h, "Shot3", {"move": "Dolly", "duration": 9, "from": [0, 1.5, -8], "to": [0, 1.7, -4.5],
                              "subject": {"ref": "#hero"}, "lookOffset": [0, 1.5, 0]}, street(h) + [
        actor(h, "Hero", [0, 0, -1], "player", "Idle", yaw=180, oid="hero")])
    texts = captions(h, ["The harbour gang moves its goods at night.", "Their boss never leaves the block."],
                     ["Old Town, 2 a.m.", "Three streets. One way in.", "Time to end it."])
    return {"root": h.obj("OpeningChain", [], [one, two, three, texts])}


def opening_animated(h):
    """One long animated opening (70 s): a slow orbit over the street while a crowd cheers the boss, skippable
    from the HUD's overlay."""
    cam = shot_camera(h, {"move": "Orbit", "duration": 70, "subject": {"ref": "#filmBoss"}, "radius": 9,
                          "height": 3.5, "startAngle": 160, "endAngle": 520, "lookOffset": [0, 1.2, 0]})
    crowd = [actor(h, "Fan%d" % i, [round(-3 + 1.5 * i, 2), 0, 9 if i % 2 else 10.5], FANS[i % len(FANS)], "Cheer")
             for i in range(5)]
    film = h.obj("OpeningFilm", [
        {"type": "LegacyAnimation", "fields": {"clips": [{"name": "Opening", "length": 70}], "clip": "Opening"}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}}],
        [cam] + street(h) + [actor(h, "Boss", [0, 0, 13], "gunman", "Talk", yaw=180, oid="filmBoss")] + crowd
        + walker(h, "Runner", [-3, 0, -4], [-3, 0, 20], "player", speed=0.4),
        active=False)
    return {"root": film}


def mid_level_cutscene(h):
    """The level's last scene: switched on by a zone's event, it fades to its shot (an orbit round the beaten boss
    and the hero), runs 6 s and leaves the shot on screen with the player locked; the level binds the entry's
    CutSceneEND_Events to its manager's LevelComplete_Direct."""
    end_shot = h.obj("EndShot", [], [
        shot_camera(h, {"move": "Orbit", "duration": 7, "subject": {"ref": "#endHero"}, "radius": 5, "height": 2,
                        "startAngle": 30, "endAngle": 90}),
        actor(h, "Hero", [0, 0, 0], "player", "Cheer", oid="endHero"),
        actor(h, "Boss", [1.2, 0, 1.0], "gunman", "Fall")], active=False, oid="endShot")
    entry = {"triggereventdelaytime": 1, "cutscenedelaytime": 5, "CutSceneStart_Events": [], "CutSceneEND_Events": [],
             "CutSceneEvents": []}
    return {"root": h.obj("MidLevelCutscene", [{"type": "MyCutsceneScript", "fields": {
        "PlayCutscene": True, "My_TotalCutscenes": [{"ref": "#endShot"}], "No_Of_Cutscenes": 1, "Levelcomp": True,
        "TestTest": [entry]}}], [end_shot], active=False)}


# ---- the training level's targets ----

def hit_dust(h):
    dust = h.particles("Dust", [0.85, 0.78, 0.6, 0.9], 0.5, 2.5, 0.12, burst=14, duration=0.5, gravity=0.4, angle=40,
                       radius=0.2)
    return {"root": h.obj("HitDust", [], [dust])}


def target(h, name, health, damage, parts, collider, punching=False, sword=False, extra=None):
    fields = {"damage": damage, "punching": punching, "sword": sword}
    if punching:
        fields["particle"] = "templates/training/HitDust.json"
    o = h.obj(name, [collider, {"type": "HealthManager", "fields": {"health": health}},
                     {"type": "Training", "fields": fields}] + (extra or []), parts)
    o["tag"] = "Target"
    return o


def punching_bag(h):
    """A bag hanging from a frame: four punches of 25 bring it down, each with a puff of dust."""
    return {"root": target(h, "PunchingBag", 100, 25, [
        h.part("Bag", "Cylinder", [0, 1.2, 0], [0.55, 0.55, 0.55], [0.55, 0.16, 0.12, 1]),
        h.part("Chain", "Cylinder", [0, 2.1, 0], [0.05, 0.35, 0.05], h.STEEL),
        h.part("Beam", "Box", [0, 2.45, 0], [1.4, 0.12, 0.12], h.WOOD),
        h.part("PostL", "Box", [-0.7, 1.2, 0], [0.12, 2.5, 0.12], h.WOOD),
        h.part("PostR", "Box", [0.7, 1.2, 0], [0.12, 2.5, 0.12], h.WOOD)],
        {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.1, "center": [0, 1.2, 0]}}, punching=True)}


def dummy(h):
    """A straw dummy on a post: two blows and it is done."""
    return {"root": target(h, "Dummy", 100, 50, [
        h.part("Post", "Cylinder", [0, 0.5, 0], [0.1, 0.5, 0.1], h.WOOD),
        h.part("Body", "Capsule", [0, 1.25, 0], [0.5, 0.5, 0.35], [0.8, 0.7, 0.4, 1]),
        h.part("Head", "Sphere", [0, 1.9, 0], [0.3, 0.3, 0.3], [0.8, 0.7, 0.4, 1])],
        {"type": "BoxCollider", "fields": {"size": [0.5, 1.8, 0.4], "center": [0, 1.0, 0]}})}


def sword_dummy(h):
    """A dummy holding a wooden sword: defeated, it topples back, counts as a kill of the level and goes 3 s
    later."""
    return {"root": target(h, "SwordDummy", 100, 50, [
        h.part("Post", "Cylinder", [0, 0.5, 0], [0.1, 0.5, 0.1], h.WOOD),
        h.part("Body", "Capsule", [0, 1.25, 0], [0.5, 0.5, 0.35], [0.55, 0.58, 0.62, 1]),
        h.part("Head", "Sphere", [0, 1.9, 0], [0.3, 0.3, 0.3], [0.55, 0.58, 0.62, 1]),
        h.part("Sword", "Box", [0.35, 1.45, 0.2], [0.06, 0.9, 0.06], h.WOOD, rot=[30, 0, 0])],
        {"type": "BoxCollider", "fields": {"size": [0.5, 1.8, 0.4], "center": [0, 1.0, 0]}}, sword=True,
        extra=[{"type": "Rigidbody", "fields": {"isKinematic": True, "mass": 20}},
               {"type": "RotationTween", "enabled": False, "fields": {"angles": [-85, 0, 0], "duration": 0.7}}])}


CUTSCENES = {"OpeningChain": opening_chain, "OpeningAnimated": opening_animated, "MidLevelCutscene": mid_level_cutscene}
TRAINING = {"HitDust": hit_dust, "PunchingBag": punching_bag, "Dummy": dummy, "SwordDummy": sword_dummy}


def write_all(h):
    import os
    for folder, makers in (("cutscenes", CUTSCENES), ("training", TRAINING)):
        os.makedirs(os.path.join(h.ROOT, folder), exist_ok=True)
        for name, make in makers.items():
            h.write(os.path.join(folder, name + ".json"), make(h))
