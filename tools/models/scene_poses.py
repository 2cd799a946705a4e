"""The poses of the people who do not fight: the cutscene actors (talk, cheer, smoke, carried), the raft's rider
(kneeling, the paddle's stroke) and the car's driver (seated, hands on the wheel). Each takes p (0..1 through
the clip) and returns {joint: (x, y, z) degrees} and a hip offset, as character.py's poses do: a limb hanging
down swings forward (+z) with a negative angle about x; the figure's left is +x."""
import math


def wave(p, cycles=1):
    return math.sin(2 * math.pi * p * cycles)


def talk(p):
    """Standing easy, the right hand out and turning as it makes a point, the head nodding with it."""
    s = wave(p, 2)
    return {"UpperArm.R": (-35 - 10 * s, 0, -12), "ForeArm.R": (-70 + 15 * s, 0, 0), "Hand.R": (0, 20 * s, 0),
            "UpperArm.L": (0, 0, 5), "ForeArm.L": (-10, 0, 0), "Head": (4 * s, 8 * wave(p), 0),
            "Chest": (0, 6 * wave(p), 0)}, (0, 0, 0)


def cheer(p):
    """Both fists pumped over the head."""
    k = 0.5 + 0.5 * wave(p)
    return {"UpperArm.L": (-160 + 25 * k, 0, 15), "UpperArm.R": (-160 + 25 * k, 0, -15),
            "ForeArm.L": (-30 * k, 0, 0), "ForeArm.R": (-30 * k, 0, 0), "Head": (-10, 0, 0),
            "Chest": (-5 * k, 0, 0)}, (0, 0.03 * k, 0)


def smoke(p):
    """Weight on one leg, the right hand brought up to the mouth once a clip and down again."""
    k = max(0.0, math.sin(math.pi * min(1.0, p * 2.5)))
    return {"UpperArm.R": (-30 - 20 * k, 0, -25 * k), "ForeArm.R": (-50 - 85 * k, 0, 0),
            "UpperArm.L": (-10, 0, 8), "ForeArm.L": (-35, 0, 0), "Head": (6 - 10 * k, 0, 0),
            "Thigh.L": (-6, 0, 4), "Shin.L": (10, 0, 0), "Hips": (0, 0, -3)}, (0, -0.01, 0)


def carried(p):
    """Limp, folded at the waist, the arms and head hanging, swaying with the carrier's steps."""
    s = wave(p)
    return {"Spine": (70, 0, 0), "Chest": (15, 0, 0), "Head": (20, 0, 0),
            "UpperArm.L": (-60 + 8 * s, 0, 0), "UpperArm.R": (-60 - 8 * s, 0, 0),
            "Thigh.L": (-10 + 5 * s, 0, 0), "Thigh.R": (-10 - 5 * s, 0, 0), "Shin.L": (20, 0, 0),
            "Shin.R": (20, 0, 0)}, (0, 0, 0)


def kneel(p):
    """On the right knee, the left foot planted, the hands resting on the left thigh."""
    b = wave(p)
    return {"Thigh.L": (-88, 0, 0), "Shin.L": (88, 0, 0), "Thigh.R": (-5, 0, 0), "Shin.R": (95, 0, 0),
            "Foot.R": (40, 0, 0), "Spine": (8 + 1.5 * b, 0, 0),
            "UpperArm.L": (-35, 0, 0), "ForeArm.L": (-40, 0, 0), "UpperArm.R": (-35, 0, 0),
            "ForeArm.R": (-40, 0, -25)}, (0, -0.43, 0)


def stroke(p):
    """The paddle's stroke on the upper body: reached forward and down, pulled back along the side, lifted."""
    s = wave(p)
    pull = 0.5 - 0.5 * s
    return {"Spine": (25 - 15 * pull, 0, 0), "Chest": (0, -25 + 30 * pull, -8),
            "UpperArm.L": (-95 + 45 * pull, 0, 25), "ForeArm.L": (-20 - 40 * pull, 0, 0),
            "UpperArm.R": (-55 + 60 * pull, 0, -10), "ForeArm.R": (-15 - 20 * pull, 0, 0)}, (0, 0, 0)


def drive(p):
    """Seated: the thighs out level, the shins down to the pedals, the back leant a little back and both hands
    forward on the wheel, turning it a touch now and then."""
    s = wave(p)
    return {"Thigh.L": (-80, 0, 4), "Thigh.R": (-80, 0, -4), "Shin.L": (65, 0, 0), "Shin.R": (65, 0, 0),
            "Foot.L": (-10, 0, 0), "Foot.R": (-10, 0, 0), "Spine": (-8, 0, 0), "Head": (8, 0, 0),
            "UpperArm.L": (-60 + 4 * s, 0, -12), "UpperArm.R": (-60 - 4 * s, 0, 12),
            "ForeArm.L": (-35, 0, 0), "ForeArm.R": (-35, 0, 0)}, (0, -0.45, 0)


# A state's name holding the key gets its pose; looked up before the fighters' table.
TABLE = [("talk", talk), ("cheer", cheer), ("smoke", smoke), ("carried", carried), ("kneel", kneel),
         ("stroke", stroke), ("drive", drive)]
