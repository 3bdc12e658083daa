#!/usr/bin/env python3
"""Writes where the body clip `template` (assets/catalogue/figure.json) places
its parts on every frame: the 128 poses and the battle's attack and defeat
frames. A pose is a few joint angles; each part turns about its joint (the
shoulder, elbow, wrist, hip, knee, neck), the weapons stay in the hands, and
the figure stands on the ground unless it jumps. Only the `boxes` of the
template's children change; the rest of the file is left as it stands.

    poses.py           write the boxes into figure.json
    poses.py --check   exit 1 when figure.json holds other boxes than these
"""
import argparse
import json
import math
import pathlib
import sys

FIGURE = pathlib.Path(__file__).resolve().parent.parent.parent / "assets" / "catalogue" / "figure.json"

# ---- The figure at rest: each part's box as drawn standing, and the joint it
# turns about, both in the body clip's space (the feet at 0, up is negative).

REST = {
    "shadow": (-55, -8, 110, 16),
    "cape2": (-50, -206, 100, 175),
    "cape": (-44, -208, 88, 150),
    "backhair": (-44, -292, 88, 120),
    "backthigh": (-26, -120, 24, 72),
    "backfoot": (-28, -50, 28, 50),
    "backbelt": (-36, -132, 72, 34),
    "backshoulder": (-46, -206, 18, 52),
    "backhand": (-46, -158, 18, 48),
    "weaponx": (-50, -226, 16, 125),
    "thigh": (2, -120, 24, 72),
    "foot": (0, -50, 28, 50),
    "body": (-30, -212, 60, 92),
    "belt": (-32, -128, 64, 12),
    "shoulder": (28, -206, 18, 52),
    "hand": (28, -158, 18, 48),
    "weapon": (32, -226, 16, 125),
    "head": (0, -252, 0, 0),
    "chatx": (10, -362, 0, 0),
}
# The head's own art lies around its origin; the other parts start at theirs.
HEAD_ART = (-40, -95, 80, 135)

HIP = (0, -120)
NECK = (0, -212)
JOINTS = {
    "shoulder": (37, -206), "elbow": (37, -158), "wrist": (40, -113),
    "backshoulder": (-37, -206), "backelbow": (-37, -158), "backwrist": (-42, -113),
    "hip": (14, -120), "knee": (14, -50),
    "backhip": (-14, -120), "backknee": (-14, -50),
}

# ---- Rigid transforms: (degrees clockwise, tx, ty), p' = R p + t.


def compose(outer, inner):
    a, ox, oy = outer
    b, ix, iy = inner
    r = math.radians(a)
    c, s = math.cos(r), math.sin(r)
    return (a + b, c * ix - s * iy + ox, s * ix + c * iy + oy)


def about(point, degrees):
    """A turn about a point."""
    r = math.radians(degrees)
    c, s = math.cos(r), math.sin(r)
    x, y = point
    return (degrees, x - (c * x - s * y), y - (s * x + c * y))


def apply(t, p):
    a, tx, ty = t
    r = math.radians(a)
    c, s = math.cos(r), math.sin(r)
    return (c * p[0] - s * p[1] + tx, s * p[0] + c * p[1] + ty)


IDENTITY = (0.0, 0.0, 0.0)

# ---- A pose: angles in degrees. Arms and legs are raised outwards from
# hanging down: the front ones (drawn right of the body) towards the right,
# the back ones towards the left; a forearm or shin adds to its upper part.
# `lean` turns the torso about the hip and `tilt` the head about the neck,
# both clockwise (forwards, to the right); `wrist` turns a weapon in its hand.
# `turn` turns the whole figure about its feet, `lift` raises it off the
# ground, `dx` moves it sideways.
ANGLES = ("arm", "elbow", "wrist", "backarm", "backelbow", "backwrist",
          "leg", "knee", "backleg", "backknee", "lean", "tilt", "turn", "lift", "dx")


def place(pose):
    """Each part's transform from rest, the figure set on the ground."""
    p = {k: float(pose.get(k, 0)) for k in ANGLES}
    torso = about(HIP, p["lean"])
    head = compose(torso, about(NECK, p["tilt"]))
    arm = compose(torso, about(JOINTS["shoulder"], -p["arm"]))
    hand = compose(arm, about(JOINTS["elbow"], -p["elbow"]))
    weapon = compose(hand, about(JOINTS["wrist"], -p["wrist"]))
    backarm = compose(torso, about(JOINTS["backshoulder"], p["backarm"]))
    backhand = compose(backarm, about(JOINTS["backelbow"], p["backelbow"]))
    weaponx = compose(backhand, about(JOINTS["backwrist"], p["backwrist"]))
    thigh = about(JOINTS["hip"], -p["leg"])
    foot = compose(thigh, about(JOINTS["knee"], -p["knee"]))
    backthigh = about(JOINTS["backhip"], p["backleg"])
    backfoot = compose(backthigh, about(JOINTS["backknee"], p["backknee"]))
    parts = {
        "cape2": torso, "cape": torso, "body": torso, "backhair": head, "head": head,
        "backshoulder": backarm, "backhand": backhand, "weaponx": weaponx,
        "shoulder": arm, "hand": hand, "weapon": weapon,
        "thigh": thigh, "foot": foot, "backthigh": backthigh, "backfoot": backfoot,
        "belt": IDENTITY, "backbelt": IDENTITY,
    }
    whole = about((0, 0), p["turn"])
    parts = {name: compose(whole, t) for name, t in parts.items()}
    # Down onto the ground (or up to the jump's height), and sideways. A cape
    # may sweep the ground, except under a fallen figure.
    lowest = max(y for name, t in parts.items() if p["turn"] or not name.startswith("cape")
                 for _, y in corners(name, t))
    shift = (0.0, p["dx"], -lowest - p["lift"])
    parts = {name: compose(shift, t) for name, t in parts.items()}
    # The bubble holder stays upright, where it stands beside the head at rest.
    parts["chatx"] = (0.0, parts["head"][1] - REST["head"][0], parts["head"][2] - REST["head"][1])
    return parts


def corners(name, t):
    x, y, w, h = REST[name]
    if name == "head":
        ax, ay, w, h = HEAD_ART
        x, y = x + ax, y + ay
    return [apply(t, (cx, cy)) for cx in (x, x + w) for cy in (y, y + h)]


def clean(v, digits):
    v = round(v, digits)
    return 0 if v == 0 else (int(v) if v == int(v) else v)


def box(name, t):
    x, y, w, h = REST[name]
    ox, oy = apply(t, (x, y))
    if name == "chatx":  # placed only: the studio mirrors it by code
        return [clean(ox, 2), clean(oy, 2), w, h]
    return [clean(ox, 2), clean(oy, 2), w, h, 1, 1, clean(t[0] % 360 if t[0] % 360 <= 180 else t[0] % 360 - 360, 2)]


# ---- The poses: sixteen families of eight, two families to a page of the
# editor's pose sheet.

# Arms and legs that the families share.
DOWN = {}
HIPS = {"arm": 30, "elbow": -95, "backarm": 30, "backelbow": -95}
RUN = {"leg": 40, "knee": -55, "backleg": 30, "backknee": -75}
SIT = {"leg": 85, "knee": -85, "backleg": 85, "backknee": -85}
KNEEL = {"leg": 75, "knee": -80, "backleg": -5, "backknee": 95}


def v(*overrides, **angles):
    pose = {}
    for o in overrides:
        pose.update(o)
    pose.update(angles)
    return pose


FAMILIES = [
    ("standing", [
        v(),
        v(arm=20, backarm=20, leg=8, backleg=8),
        v(HIPS),
        v(arm=15, backarm=60, backelbow=40, tilt=-8),
        v(arm=-20, elbow=-40, backarm=-20, backelbow=-40, leg=15, backleg=15),
        v(HIPS, lean=-8, tilt=10, leg=18, backleg=18),
        v(arm=50, backarm=50, tilt=6),
        v(arm=10, backarm=10, leg=-12, backleg=-12, lean=6),
    ]),
    ("waving", [
        v(arm=120, elbow=40),
        v(arm=150, elbow=20, tilt=8),
        v(backarm=120, backelbow=40, tilt=-8),
        v(arm=100, elbow=70, backarm=30, backelbow=-95),
        v(arm=130, elbow=40, backarm=130, backelbow=40),
        v(arm=90, elbow=90, lean=10, leg=12),
        v(backarm=150, backelbow=20, arm=30, elbow=-95, lean=-8),
        v(arm=130, elbow=40, leg=30, knee=-20, tilt=10),
    ]),
    ("running", [
        v(RUN, arm=50, elbow=70, backarm=40, backelbow=80, lean=12),
        v(RUN, arm=-30, elbow=80, backarm=60, backelbow=60, lean=18),
        v(leg=25, knee=-80, backleg=45, backknee=-30, arm=60, elbow=60, backarm=-20, lean=10),
        v(RUN, arm=90, backarm=90, lean=15),
        v(leg=60, knee=-90, backleg=20, backknee=-40, arm=20, elbow=90, backarm=50, backelbow=90, lean=20, lift=12),
        v(RUN, arm=130, backarm=30, lean=8),
        v(leg=10, knee=-100, backleg=50, backknee=-20, arm=45, elbow=100, backarm=45, backelbow=100, lean=25),
        v(RUN, arm=-40, backarm=-40, lean=22, tilt=10),
    ]),
    ("sitting", [
        v(SIT),
        v(SIT, HIPS),
        v(SIT, arm=60, elbow=60, backarm=60, backelbow=60),
        v(SIT, arm=140, backarm=20, tilt=10),
        v(SIT, lean=-12, arm=40, backarm=40),
        v(leg=90, knee=-20, backleg=90, backknee=-20, arm=30, backarm=30),
        v(leg=90, knee=-20, backleg=90, backknee=-20, arm=150, backarm=150),
        v(SIT, arm=90, elbow=90, backarm=10, tilt=-10, lean=8),
    ]),
    ("jumping", [
        v(arm=160, backarm=160, leg=30, knee=-60, backleg=30, backknee=-60, lift=40),
        v(arm=90, backarm=90, leg=40, backleg=40, lift=50),
        v(arm=140, elbow=30, backarm=20, leg=10, knee=-90, backleg=10, backknee=-90, lift=35),
        v(arm=60, backarm=60, leg=70, knee=-110, backleg=70, backknee=-110, lift=45),
        v(arm=170, backarm=170, lift=60),
        v(arm=20, backarm=150, leg=50, knee=-30, backleg=-10, lift=40, tilt=10),
        v(arm=110, elbow=60, backarm=110, backelbow=60, leg=20, knee=-120, backleg=20, backknee=-120, lift=30),
        v(arm=45, elbow=-60, backarm=45, backelbow=-60, leg=60, backleg=60, lift=55),
    ]),
    ("pointing", [
        v(arm=90),
        v(arm=115, tilt=-6),
        v(backarm=90, tilt=8),
        v(arm=90, backarm=30, backelbow=-95, lean=8),
        v(arm=60, leg=25, knee=-10),
        v(arm=90, lean=15, leg=35, knee=-30, backleg=10),
        v(backarm=115, arm=30, elbow=-95),
        v(arm=140, backarm=-20, lean=-10),
    ]),
    ("cheering", [
        v(arm=150, elbow=-20, backarm=150, backelbow=-20),
        v(arm=135, backarm=135, leg=15, backleg=15),
        v(arm=170, backarm=100, backelbow=80, tilt=10),
        v(arm=110, elbow=60, backarm=110, backelbow=60, lean=-10),
        v(arm=160, backarm=160, leg=40, knee=-60, lift=20),
        v(arm=120, elbow=-40, backarm=20, backelbow=-95, tilt=-10),
        v(arm=90, elbow=80, backarm=90, backelbow=80, leg=20, backleg=20),
        v(arm=150, backarm=150, lean=12, tilt=8, leg=30, knee=-60),
    ]),
    ("thinking", [
        v(arm=-40, elbow=-120, backarm=30, backelbow=-95, tilt=12),
        v(arm=-20, elbow=-140, backarm=50, backelbow=-60, tilt=-12),
        v(backarm=-40, backelbow=-120, arm=30, elbow=-95, tilt=-12),
        v(arm=-40, elbow=-120, backarm=-30, backelbow=-80, lean=-6),
        v(arm=-30, elbow=-150, leg=-20, knee=40, tilt=14),
        v(arm=-40, elbow=-120, backarm=60, lean=8),
        v(SIT, arm=-40, elbow=-120, tilt=12),
        v(arm=-50, elbow=-110, backarm=-50, backelbow=-110, leg=12, backleg=12),
    ]),
    ("walking", [
        v(leg=20, knee=-10, backleg=-15, arm=-15, backarm=15),
        v(leg=-15, backleg=20, backknee=-10, arm=15, backarm=-15),
        v(leg=25, knee=-25, backleg=-10, backknee=-20, arm=-20, elbow=30, backarm=25, lean=5),
        v(leg=20, knee=-10, backleg=-15, arm=90, elbow=80),
        v(leg=-15, backleg=20, arm=30, elbow=-95, backarm=30, backelbow=-95),
        v(leg=30, knee=-30, backleg=-10, arm=-10, backarm=60, backelbow=60, tilt=8),
        v(leg=15, backleg=15, backknee=-50, arm=40, backarm=40, lean=-6),
        v(leg=22, backleg=-18, arm=150, backarm=10, tilt=-6),
    ]),
    ("kneeling", [
        v(KNEEL),
        v(KNEEL, arm=90),
        v(KNEEL, arm=150, backarm=150),
        v(KNEEL, lean=20, tilt=15),
        v(KNEEL, arm=-30, elbow=-80, backarm=40, lean=10),
        v(leg=-5, knee=95, backleg=75, backknee=-80),
        v(leg=80, knee=-100, backleg=80, backknee=-100, arm=30, backarm=30),
        v(KNEEL, arm=60, elbow=90, backarm=60, backelbow=90, tilt=-10),
    ]),
    ("bowing", [
        v(lean=35, tilt=10),
        v(lean=50, tilt=15, arm=20, backarm=20),
        v(lean=35, arm=80, backarm=80),
        v(lean=40, arm=-30, backarm=-30, leg=10, backleg=10),
        v(lean=30, arm=120, elbow=40),
        v(lean=-20, tilt=-15),
        v(lean=-25, arm=60, backarm=60, tilt=-10),
        v(lean=45, arm=45, elbow=45, backarm=45, backelbow=45, leg=-10, backleg=-10),
    ]),
    ("dancing", [
        v(arm=150, backarm=30, leg=60, knee=-90, tilt=10),
        v(arm=30, backarm=150, backleg=60, backknee=-90, tilt=-10),
        v(arm=90, elbow=-90, backarm=90, backelbow=90, leg=30, backleg=-10, lean=10),
        v(arm=120, backarm=120, leg=90, knee=-60, lean=-10),
        v(arm=45, elbow=90, backarm=135, leg=20, knee=-80, backleg=20, backknee=-80),
        v(arm=170, elbow=-30, backarm=-20, backleg=80, backknee=-120, lean=15),
        v(arm=60, elbow=-120, backarm=60, backelbow=-120, leg=45, backleg=45, tilt=12),
        v(arm=100, backarm=10, leg=-20, backleg=40, backknee=-60, lean=-15, tilt=-12),
    ]),
    ("guarding", [
        v(arm=45, elbow=75, backarm=40, backelbow=70, leg=20, backleg=20),
        v(arm=20, elbow=110, wrist=-40, leg=25, knee=-30, backleg=15),
        v(arm=60, elbow=40, wrist=50, backarm=60, backelbow=40, leg=30, knee=-40, backleg=30, backknee=-40),
        v(arm=100, elbow=60, wrist=30, backarm=20, backelbow=90, leg=20, backleg=20, lean=-5),
        v(arm=30, elbow=60, wrist=-60, backarm=80, backelbow=90, leg=35, knee=-40, backleg=10, lean=10),
        v(arm=140, elbow=20, wrist=20, backarm=30, backelbow=100),
        v(arm=75, elbow=20, wrist=70, backarm=75, backelbow=20, backwrist=70, leg=20, backleg=20),
        v(KNEEL, arm=70, elbow=60, wrist=30, backarm=40),
    ]),
    ("kicking", [
        v(leg=90, arm=40, backarm=60, lean=-10),
        v(leg=60, knee=-70, arm=90, backarm=90),
        v(backleg=90, arm=60, backarm=40, lean=10),
        v(leg=110, arm=150, backarm=20, lean=-20),
        v(leg=45, knee=-100, arm=30, elbow=-95, backarm=30, backelbow=-95),
        v(leg=80, knee=30, arm=20, elbow=100, backarm=20, backelbow=100, lift=20),
        v(backleg=60, backknee=-70, arm=140, backarm=140),
        v(leg=130, knee=-40, arm=-20, backarm=100, lean=-25),
    ]),
    ("stretching", [
        v(arm=180, backarm=180, lift=24),
        v(arm=175, backarm=175, lean=-15),
        v(arm=90, backarm=90, leg=35, backleg=35),
        v(arm=160, elbow=-60, backarm=30, lean=-20, leg=20),
        v(backarm=160, backelbow=60, arm=30, lean=20, backleg=20),
        v(lean=60, arm=60, backarm=60, leg=20, backleg=20),
        v(arm=170, backarm=170, leg=50, knee=-90, backleg=5),
        v(arm=135, elbow=-80, backarm=135, backelbow=80, tilt=12),
    ]),
    ("relaxing", [
        v(arm=-30, elbow=-90, backarm=-30, backelbow=-90, tilt=6),
        v(arm=120, elbow=120, backarm=120, backelbow=120),
        v(arm=60, elbow=-50, backarm=60, backelbow=-50, tilt=-10),
        v(leg=-20, knee=30, backleg=15, arm=40, elbow=40, backarm=120, backelbow=120, lean=-5),
        v(arm=80, elbow=-90, backarm=20, tilt=15, leg=10, backleg=10),
        v(SIT, arm=120, elbow=120, backarm=120, backelbow=120),
        v(arm=130, elbow=130, backarm=-20, leg=-15, backleg=-15, lean=-8),
        v(lean=-15, arm=30, elbow=-60, backarm=30, backelbow=-60, leg=25, backleg=25, tilt=-12),
    ]),
]
assert len(FAMILIES) == 16 and all(len(vs) == 8 for _, vs in FAMILIES)
POSES = [pose for _, variants in FAMILIES for pose in variants]

# ---- The battle. Each attack swings the weapon hand through its keys, the
# frames between them moving evenly; the body stands in a guard before and
# after. The defeat lies on the ground with the weapon still in the hand.

GUARD = v(arm=45, elbow=75, backarm=40, backelbow=70, leg=20, backleg=20)
ATTACKS = {
    # an overhead slash: up and back, then down in front with a step
    151: [(151, GUARD), (154, v(arm=170, elbow=40, wrist=30, backarm=40, backelbow=70, leg=10, backleg=25, lean=-12)),
          (158, v(arm=70, elbow=-10, wrist=-20, backarm=60, backelbow=40, leg=40, knee=-40, backleg=10, lean=18,
                  dx=20)),
          (163, GUARD)],
    # a thrust: drawn back, then straight out with a lunge
    164: [(164, GUARD), (166, v(arm=10, elbow=100, wrist=-60, backarm=70, backelbow=30, leg=20, backleg=30,
                                lean=-10)),
          (170, v(arm=90, elbow=0, wrist=90, backarm=80, leg=55, knee=-50, backleg=25, lean=15, dx=30)),
          (175, GUARD)],
    # a leap and a cut from above
    176: [(176, v(GUARD, leg=45, knee=-90, backleg=45, backknee=-90)),
          (180, v(arm=175, elbow=10, wrist=10, backarm=150, leg=30, knee=-70, backleg=30, backknee=-70, lift=60)),
          (184, v(arm=40, elbow=-30, wrist=-40, backarm=100, leg=60, knee=-90, backleg=10, lean=25, dx=25)),
          (189, GUARD)],
    # staggered by a blow, then back on guard
    190: [(190, v(arm=70, elbow=30, backarm=90, backelbow=30, lean=-18, tilt=-15, backleg=20, dx=-10)),
          (193, v(arm=90, elbow=20, backarm=110, lean=-10, tilt=-8, leg=10, backleg=30, dx=-20)),
          (196, GUARD)],
    # a cheer with a hop
    197: [(197, v(arm=160, elbow=-20, backarm=160, backelbow=-20, lift=30, leg=20, knee=-40, backleg=20,
                  backknee=-40)),
          (200, v(arm=130, backarm=130, lift=10)),
          (204, GUARD)],
}
DEFEAT = v(arm=20, elbow=20, backarm=30, backelbow=-20, leg=8, knee=-10, backleg=-4, tilt=-10, turn=-90)


def mix(a, b, f):
    return {k: a.get(k, 0) * (1 - f) + b.get(k, 0) * f for k in ANGLES}


def battle_frames():
    frames = {}
    for keys in ATTACKS.values():
        for (f0, p0), (f1, p1) in zip(keys, keys[1:]):
            for f in range(f0, f1 + 1):
                frames[f] = mix(p0, p1, (f - f0) / (f1 - f0))
    return frames


def lying():
    parts = place(DEFEAT)
    # Laid down about the feet, then moved back under the shadow's middle.
    xs = [x for name, t in parts.items() if name != "chatx" for x, _ in corners(name, t)]
    middle = (min(xs) + max(xs)) / 2
    return {name: compose((0.0, -middle, 0.0), t) for name, t in parts.items()}


def frames_boxes():
    """Every frame's box of every part, frames 1 to 210."""
    shown = {}
    for f, pose in enumerate(POSES, 1):
        shown[f] = place(pose)
    rest = place({})
    for f in range(129, 151):
        shown[f] = rest
    for f, pose in battle_frames().items():
        shown[f] = place(pose)
    down = lying()
    for f in range(205, 211):
        shown[f] = down
    out = {}
    for f in range(1, 211):
        parts = shown.get(f, rest)
        out[f] = {name: box(name, t) for name, t in parts.items()}
    return out


def boxes_of(name, frames):
    """A child's boxes: the first frame and every frame where it moves."""
    result, last = {}, None
    for f in range(1, 211):
        b = frames[f][name]
        if b != last:
            result[str(f)] = b
            last = b
    return result


def with_poses(text):
    lines = text.split("\n")
    prefix = '    "template": '
    at = [i for i, line in enumerate(lines) if line.startswith(prefix)]
    if len(at) != 1:
        raise SystemExit("figure.json: no single line for the class template")
    i = at[0]
    rest = lines[i][len(prefix):]
    comma = "," if rest.endswith(",") else ""
    desc = json.loads(rest[:-1] if comma else rest)
    frames = frames_boxes()
    for child in desc["children"]:
        if child["name"] not in REST:
            raise SystemExit(f"figure.json: template child {child['name']} has no rest box here")
        if child["name"] == "shadow":  # wider under a fallen figure
            child["boxes"] = {"205": [-175, -8, 330, 16]}
            continue
        child["boxes"] = boxes_of(child["name"], frames)
    lines[i] = prefix + json.dumps(desc) + comma
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    text = FIGURE.read_text(encoding="utf-8")
    wanted = with_poses(text)
    if args.check:
        if wanted != text:
            print("the template's boxes in assets/catalogue/figure.json differ from scripts/art/poses.py")
            print("run scripts/art/poses.py and commit figure.json")
            return 1
        return 0
    if wanted != text:
        FIGURE.write_text(wanted, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
