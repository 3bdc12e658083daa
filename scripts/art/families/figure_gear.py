"""Weapons (FigWeapon, layers `weapon` and `weaponx`, with their grip FigGrip) and
capes (FigCape, layers `cape` and `cape2`). Frames 1 and 2 of both are the
empty choice. A weapon is held at its grip, at the bottom of its box."""
import math

from figure_shapes import (INK, P, circle, closed, doc, ellipse, empty, frame_file, line_path, path, poly,
                           rect, smooth, star, table_entry, zigzag)
from figure_shapes import outlined as shaped

COLOURS = ("#c8ccd8", "#8a90a0", "#f4f6fa", "#3a3f4c")
CAPE_COLOURS = ("#b8323c", "#7e1e26", "#e8646e", "#3e0c10")
WOOD = "#8a5a34"
GOLD = "#e0b040"
GEM = "#3fb0e0"
LEATHER = "#6b4423"

WW, WH = 16, 125
CX = 8
GRIP = 100        # where the hand holds the weapon

WEAPONS = ("sword", "katana", "broadsword", "rapier", "dagger", "spear", "trident", "axe", "hammer", "mace",
           "staff", "wand", "bow", "shield")


def outlined(d, cls="c-main", width=0.9):
    return shaped(d, cls, width)


def handle(top, colour=LEATHER):
    return [rect(CX - 2, top, 4, WH - top, None, fill=colour, stroke=INK, stroke_width=0.6)]


def guard(y, half, kind):
    if kind == 0:
        return [rect(CX - half, y - 2, 2 * half, 4, None, fill=GOLD, stroke=INK, stroke_width=0.6)]
    if kind == 1:
        return [path(str(P().M(CX - half, y - 4).Q(CX, y + 2, CX + half, y - 4).L(CX + half, y).Q(CX, y + 5, CX - half, y).Z()),
                     None, fill=GOLD, stroke=INK, stroke_width=0.6)]
    return [ellipse(CX, y, half, 3, None, fill=GOLD, stroke=INK, stroke_width=0.6), circle(CX, y, 2, None, fill=GEM)]


def weapon_body(kind, reach, variant):
    top = GRIP - reach
    out = []
    if kind in ("sword", "broadsword", "dagger"):
        half = {"sword": 3.5, "broadsword": 6, "dagger": 3}[kind]
        if kind == "dagger":
            top = GRIP - reach * 0.45
        if variant == 1:   # a waved blade
            right = [(CX + half + (1.2 if k % 2 else -0.6), top + 8 + k * (GRIP - 6 - top - 8) / 8) for k in range(9)]
            pts = [(CX, top)] + right + [(CX - x + CX, y) for x, y in reversed(right)]
            d = smooth(pts)
        else:
            d = closed([(CX, top), (CX + half, top + 8), (CX + half, GRIP - 6), (CX - half, GRIP - 6), (CX - half, top + 8)])
        out += outlined(d)
        out.append(line_path(str(P().M(CX, top + 6).L(CX, GRIP - 8)), 0.8))
        out += handle(GRIP - 6)
        out += guard(GRIP - 6, half + 4, variant)
    elif kind == "katana":
        d = str(P().M(CX - 2, GRIP - 4).Q(CX - 3, (top + GRIP) / 2, CX + 3 + variant * 2, top)
                .Q(CX + 3, (top + GRIP) / 2, CX + 2.5, GRIP - 4).Z())
        out += outlined(d)
        out += handle(GRIP - 4, "#2b2b2b")
        out.append(ellipse(CX, GRIP - 4, 4 + variant, 1.6, None, fill=GOLD, stroke=INK, stroke_width=0.5))
        if variant == 2:
            out += [line_path(str(P().M(CX, GRIP + 4).Q(CX + 6, GRIP + 10, CX + 5, GRIP + 18)), 1.2, None, stroke="#e0405a")]
    elif kind == "rapier":
        w = 1.2 + variant * 1.4
        out += outlined(closed([(CX, top), (CX + w, top + 4), (CX + w, GRIP - 8), (CX - w, GRIP - 8), (CX - w, top + 4)]))
        out += handle(GRIP - 8)
        cup = str(P().M(CX - 7, GRIP - 8).Q(CX, GRIP - 16 - variant * 3, CX + 7, GRIP - 8).Q(CX, GRIP - 2, CX - 7, GRIP - 8).Z())
        out += [path(cup, None, fill=GOLD, stroke=INK, stroke_width=0.6)]
        out.append(line_path(str(P().M(CX - 6, GRIP - 6).Q(CX - 8, GRIP + 6, CX, GRIP + 8)), 1, None, stroke=GOLD))
    elif kind in ("spear", "trident"):
        out += handle(top + 18, WOOD)
        if kind == "spear":
            w = (3.5, 5, 6.5)[variant]
            out += outlined(closed([(CX, top), (CX + w, top + 14), (CX, top + 22), (CX - w, top + 14)]))
        else:
            prongs = 3 if variant == 0 else 5
            span = 6.5
            if variant == 2:
                span = 7.5
            for k in range(prongs):
                x = CX - span + k * 2 * span / (prongs - 1)
                out += outlined(closed([(x - 1, top + 16), (x, top - (4 if k == prongs // 2 else 0)), (x + 1, top + 16)]), "c-main", 0.6)
            out += outlined(str(P().M(CX - span - 1, top + 14).Q(CX, top + 24, CX + span + 1, top + 14).L(CX + span, top + 18)
                                .Q(CX, top + 28, CX - span, top + 18).Z()))
        if variant == 1:
            out.append(path(closed([(CX + 2, top + 24), (CX + 8, top + 30), (CX + 7, top + 40), (CX + 2, top + 32)]), "c-light"))
    elif kind in ("axe", "hammer", "mace"):
        out += handle(top + 6, WOOD)
        if kind == "axe":
            beard = (0, 16, 4)[variant]
            out += outlined(str(P().M(CX, top + 4).L(CX + 7.5, top).Q(CX + 5, top + 13, CX + 7.5, top + 22 + beard)
                                .L(CX, top + 16 + beard * 0.6).Z()))
            if variant == 2:
                out += outlined(str(P().M(CX, top + 6).L(CX - 7.5, top).Q(CX - 5, top + 12, CX - 7.5, top + 24).L(CX, top + 18).Z()))
        elif kind == "hammer":
            h = (12, 16, 20)[variant]
            out += outlined(closed([(CX - 7.5, top), (CX + 7.5, top), (CX + 7.5, top + h), (CX - 7.5, top + h)]))
            out.append(line_path(str(P().M(CX - 7, top + h / 2).L(CX + 7, top + h / 2)), 0.8))
        else:
            r = (5, 6.5, 7.5)[variant]
            cy = top + r + 2
            out += outlined(smooth(star(CX, cy, r + 2.5, r, 8)) if variant else str(P().M(CX - r, cy).Q(CX - r, cy - r, CX, cy - r)
                            .Q(CX + r, cy - r, CX + r, cy).Q(CX + r, cy + r, CX, cy + r).Q(CX - r, cy + r, CX - r, cy).Z()))
            for k in range(6 if variant else 4):
                a = 2 * math.pi * k / (6 if variant else 4)
                out.append(poly([(CX + r * math.cos(a) * 0.8, cy + r * math.sin(a) * 0.8),
                                 (CX + (r + 3) * math.cos(a), cy + (r + 3) * math.sin(a)),
                                 (CX + r * math.cos(a + 0.4) * 0.8, cy + r * math.sin(a + 0.4) * 0.8)], None, fill=INK))
    elif kind in ("staff", "wand"):
        if kind == "wand":
            top = GRIP - reach * 0.5
        out += [rect(CX - 1.6, top + 8, 3.2, WH - top - 8, "c-shade"),
                rect(CX - 1.6, top + 8, 3.2, WH - top - 8, "c-line", fill="none", stroke_width=0.6)]
        if variant == 0:
            out += [circle(CX, top + 6, 6, None, fill=GEM, stroke=INK, stroke_width=0.7), circle(CX - 2, top + 4, 1.6, None, fill="#ffffff")]
        elif variant == 1:
            out += outlined(closed(star(CX, top + 6, 7.5, 3.2, 5)), "c-light")
        else:
            out += outlined(str(P().M(CX, top + 14).Q(CX - 9, top + 8, CX - 4, top).Q(CX + 2, top - 2, CX + 1, top + 6)
                                .Q(CX + 6, top + 2, CX + 7, top + 8).Q(CX + 6, top + 14, CX, top + 14).Z()))
            out.append(circle(CX, top + 7, 2.2, None, fill=GEM))
    elif kind == "bow":
        bend = (5, 6.5, 7.5)[variant]
        d = str(P().M(CX - 2, top).Q(CX + bend * 2, (top + GRIP) / 2, CX - 2, GRIP + 14).L(CX, GRIP + 14)
                .Q(CX + bend * 2 + 2.5, (top + GRIP) / 2, CX, top).Z())
        out += outlined(d)
        out.append(line_path(str(P().M(CX - 2, top + 1).L(CX - 2, GRIP + 13)), 0.6, None, stroke="#f0f0f0"))
        if variant == 2:
            out += [line_path(str(P().M(CX - 5, top + 30).L(CX + 6, top + 30 + reach * 0.5)), 1, None, stroke=WOOD),
                    poly([(CX - 6, top + 28), (CX - 3, top + 28), (CX - 5, top + 24)], None, fill=INK)]
        out += handle(GRIP, WOOD)
    else:  # shield
        h = reach * 0.55
        y0 = GRIP - h
        if variant == 0:    # kite
            d = str(P().M(CX - 7.5, y0).Q(CX, y0 - 4, CX + 7.5, y0).L(CX + 7.5, y0 + h * 0.4).L(CX, GRIP + 4)
                    .L(CX - 7.5, y0 + h * 0.4).Z())
        elif variant == 1:  # round
            d = str(P().M(CX - 7.5, y0 + h * 0.5).Q(CX - 7.5, y0 - 6, CX, y0 - 6).Q(CX + 7.5, y0 - 6, CX + 7.5, y0 + h * 0.5)
                    .Q(CX + 7.5, GRIP + 6, CX, GRIP + 6).Q(CX - 7.5, GRIP + 6, CX - 7.5, y0 + h * 0.5).Z())
        else:               # tower
            d = closed([(CX - 7.5, y0 - 14), (CX + 7.5, y0 - 14), (CX + 7.5, GRIP + 4), (CX - 7.5, GRIP + 4)])
        out += outlined(d, "c-main", 1.1)
        if variant == 0:
            out.append(line_path(str(P().M(CX, y0 + 2).L(CX, GRIP)), 1.2))
        elif variant == 1:
            out.append(circle(CX, y0 + h * 0.4, 3.5, None, fill=GOLD, stroke=INK, stroke_width=0.6))
        else:
            out.append(poly(star(CX, y0 + h * 0.4, 5.5, 2.4, 5), None, fill=GOLD, stroke=INK, stroke_width=0.6))
        out += handle(GRIP + 4)
    return out


def weapon(frame):
    entry = table_entry(frame, WEAPONS, 7)
    if entry is None:
        return empty(WW, WH)
    kind, look = entry
    reach = (70, 84, 98)[look % 3] if look < 6 else 60
    variant = look // 3 if look < 6 else 2
    return doc(WW, WH, weapon_body(kind, reach, variant), COLOURS)


def grip():
    """The wrapped grip the hand holds."""
    body = [rect(1, 0, 8, 24, None, rx=2, fill=LEATHER, stroke=INK, stroke_width=0.8)]
    for y in range(3, 22, 4):
        body.append(line_path(str(P().M(1.5, y).L(8.5, y + 2.5)), 0.9, None, stroke="#4a2e16"))
    body.append(circle(5, 22.5, 2.2, None, fill=GOLD, stroke=INK, stroke_width=0.6))
    return doc(10, 24, body, COLOURS)


# ---- capes: 88 x 150, hanging from the shoulders (y 0) behind the figure

CW, CH = 88, 150
MX = 44
CAPES = ("long", "short", "tattered", "scarf", "bat_wings", "feather_wings", "fairy_wings", "hooded", "royal",
         "capelet", "split", "swept", "dragon_wings")


def hem(kind, left, right, y, n=6):
    """Bottom edge points from right to left."""
    if kind == "points":
        return zigzag(right, y, left, y, n, -10)
    if kind == "round":
        return [(right, y - 10), ((left + right) / 2, y + 4), (left, y - 10)]
    if kind == "scallop":
        out = []
        for k in range(n):
            x0 = right - k * (right - left) / n
            out += [(x0, y - 6), (x0 - (right - left) / (2 * n), y + 2)]
        return out + [(left, y - 6)]
    if kind == "tatters":
        out = []
        for k in range(n * 2 + 1):
            x = right - k * (right - left) / (n * 2)
            out.append((x, y - (18 if k % 2 else 0) - (k % 3) * 5))
        return out
    return [(right, y), (left, y)]


def cape_shape(top_half, bottom_half, length, edge, n=6):
    pts = [(MX - top_half, 2), (MX + top_half, 2), (MX + bottom_half, length * 0.7)]
    pts += hem(edge, MX - bottom_half, MX + bottom_half, length, n)
    pts += [(MX - bottom_half, length * 0.7)]
    return pts


def folds(length, half, count):
    out = []
    for k in range(count):
        x = MX - half * 0.7 + k * half * 1.4 / max(1, count - 1)
        out.append(line_path(str(P().M(MX + (x - MX) * 0.4, 10).Q(x, length * 0.5, x + (x - MX) * 0.1, length - 12)), 1))
    return out


def wing(points, feathers, veins):
    out = []
    d = smooth(points)
    out += [path(d, "c-main"), path(d, "c-line", fill="none", stroke_width=1.2)]
    for k in range(veins):
        x, y = points[1 + k % (len(points) - 2)]
        out.append(line_path(str(P().M(MX, 20).Q((MX + x) / 2, (20 + y) / 2 - 6, x, y)), 1))
    for x, y, r in feathers:
        out += [ellipse(x, y, r, r * 0.45, "c-light"), ellipse(x, y, r, r * 0.45, "c-line", fill="none", stroke_width=0.7)]
    return out


def mirror_pts(pts):
    return [(2 * MX - x, y) for x, y in pts]


def cape_body(kind, size, variant):
    out = []
    if kind in ("long", "short", "royal", "hooded", "capelet"):
        length = {"long": 120, "short": 70, "royal": 130, "hooded": 110, "capelet": 44}[kind] + size * 9
        edge = ("straight", "points", "round", "scallop")[variant + (2 if kind in ("capelet", "royal") else 0)]
        pts = cape_shape(24, 24 + size * 3 + variant * 12, length, edge)
        out += [path(closed(pts) if edge != "round" else smooth(pts), "c-main"),
                path(closed(pts) if edge != "round" else smooth(pts), "c-line", fill="none", stroke_width=1.2)]
        out += folds(length, 24 + size * 3 + variant * 12, 3 + size)
        if kind == "royal":
            out += [path(smooth([(MX - 30, 0), (MX + 30, 0), (MX + 26, 16), (MX - 26, 16)]), None, fill="#f4f0e8",
                         stroke=INK, stroke_width=0.8)]
            for k in range(5):
                out.append(path(closed([(MX - 20 + k * 10, 6), (MX - 19 + k * 10, 11), (MX - 21 + k * 10, 11)]), None, fill=INK))
        if kind == "hooded":
            hood = smooth([(MX - 22, 4), (MX - 18, -2), (MX + 18, -2), (MX + 22, 4), (MX + 16, 26), (MX - 16, 26)])
            out += [path(hood, "c-shade"), path(hood, "c-line", fill="none", stroke_width=1)]
        out.append(circle(MX, 6, 3, None, fill=GOLD, stroke=INK, stroke_width=0.7))
    elif kind == "tattered":
        length = 100 + size * 14
        pts = cape_shape(24, 26 + size * 2 + variant * 14, length, "tatters", 4 + variant * 2)
        out += [path(closed(pts), "c-main"), path(closed(pts), "c-line", fill="none", stroke_width=1.2)]
        out += folds(length - 20, 30, 3)
        for k in range(2 + variant):
            x, y = MX - 14 + k * 12, 40 + k * 17
            out.append(line_path(str(P().M(x, y).L(x + 4, y + 6).L(x - 2, y + 8).Z()), 1))
    elif kind == "scarf":
        tail = 60 + size * 18
        out += [path(smooth([(MX - 26, 0), (MX + 26, 0), (MX + 24, 12), (MX - 24, 12)]), "c-main"),
                path(smooth([(MX - 26, 0), (MX + 26, 0), (MX + 24, 12), (MX - 24, 12)]), "c-line", fill="none", stroke_width=1)]
        tails = [(MX + 10, 8, MX + 30, tail)] + ([(MX - 4, 8, MX - 24, tail - 16)] if variant else [])
        for x0, y0, x1, y1 in tails:
            d = str(P().M(x0, y0).Q((x0 + x1) / 2 + 8, y1 * 0.5, x1, y1).L(x1 - 10, y1 - 2).Q((x0 + x1) / 2 - 4, y1 * 0.5, x0 - 10, y0).Z())
            out += [path(d, "c-main"), path(d, "c-line", fill="none", stroke_width=1)]
            for k in range(3):
                out.append(line_path(str(P().M(x1 - 10 + k * 3, y1 - 2).L(x1 - 9 + k * 3, y1 + 5)), 1))
    elif kind in ("bat_wings", "dragon_wings"):
        span = 30 + variant * 13
        drop = 60 + size * 16 + (12 if kind == "dragon_wings" else 0)
        right = [(MX + 6, 14), (MX + span, 2 - variant * 6), (MX + span - 4, drop * 0.5), (MX + span - 14, drop * 0.42),
                 (MX + span - 16, drop * 0.8), (MX + 20, drop * 0.6), (MX + 14, drop), (MX + 6, 40)]
        if kind == "dragon_wings":
            right = [(MX + 6, 12), (MX + span, -2 - variant * 6), (MX + span, drop * 0.62), (MX + span - 12, drop * 0.5),
                     (MX + span - 18, drop), (MX + 24, drop * 0.7), (MX + 16, drop * 0.9), (MX + 6, 44)]
        for pts in (right, mirror_pts(right)):
            d = closed(pts)
            out += [path(d, "c-main"), path(d, "c-line", fill="none", stroke_width=1.2)]
            for x, y in pts[2:6]:
                out.append(line_path(str(P().M(pts[1][0], pts[1][1]).L(x, y)), 0.9))
    elif kind == "feather_wings":
        span = 30 + variant * 12
        drop = 60 + size * 18
        for sign in (1, -1):
            pts = [(MX + sign * 6, 16), (MX + sign * span, 2), (MX + sign * (span + 2), drop * 0.55), (MX + sign * (span - 12), drop),
                   (MX + sign * 14, drop * 0.65)]
            feathers = [(MX + sign * (span - 8 - k * 7), drop * (0.5 + 0.1 * k), 5 + variant * 2) for k in range(3 + variant * 2)]
            out += wing(pts, feathers, 0)
    elif kind == "fairy_wings":
        for sign in (1, -1):
            upper = [(MX + sign * 4, 20), (MX + sign * (24 + size * 6), 2), (MX + sign * (30 + variant * 12), 28 + variant * 8),
                     (MX + sign * 10, 34)]
            lower = [(MX + sign * 4, 34), (MX + sign * (34 + size * 2), 48 + size * 10), (MX + sign * (20 + variant * 8), 70 + size * 12),
                     (MX + sign * 6, 46)]
            for pts in (upper, lower):
                d = smooth(pts)
                out += [path(d, "c-light", fill_opacity=0.8), path(d, "c-line", fill="none", stroke_width=1)]
                out.append(line_path(str(P().M(*pts[0]).Q(pts[2][0], pts[1][1] + 8, pts[1][0], pts[1][1] + 10)), 0.8))
    elif kind == "split":
        length = 96 + size * 14
        for sign in (1, -1):
            pts = [(MX + sign * 2, 2), (MX + sign * 24, 2), (MX + sign * (28 + variant * 14), length),
                   (MX + sign * (14 + variant * 10), length - 12), (MX + sign * 4, length * 0.5)]
            out += [path(closed(pts), "c-main"), path(closed(pts), "c-line", fill="none", stroke_width=1.2)]
        out.append(circle(MX, 6, 3, None, fill=GOLD, stroke=INK, stroke_width=0.7))
    else:  # swept by the wind
        length = 90 + size * 14
        sway = 6 + variant * 24
        pts = [(MX - 24, 2), (MX + 24, 2), (MX + 30 + sway, length * 0.6), (MX + 20 + sway, length),
               (MX - 4 + sway * 0.5, length - 16), (MX - 28, length * 0.7)]
        out += [path(smooth(pts), "c-main"), path(smooth(pts), "c-line", fill="none", stroke_width=1.2)]
        out += [line_path(str(P().M(MX - 10 + k * 10, 10).Q(MX + k * 10 + sway * 0.3, length * 0.5, MX + k * 8 + sway * 0.6,
                                                             length - 16)), 1) for k in range(3)]
    return out


def cape(frame):
    entry = table_entry(frame, CAPES, 6)
    if entry is None:
        return empty(CW, CH)
    kind, look = entry
    return doc(CW, CH, cape_body(kind, look % 3, look // 3), CAPE_COLOURS)


def generate():
    for frame in range(1, 101):
        yield frame_file("weapon", frame), weapon(frame)
    yield frame_file("grip", 1), grip()
    for frame in range(1, 81):
        yield frame_file("cape", frame), cape(frame)
