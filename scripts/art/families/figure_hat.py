"""Hats (FigHat, the crown above the head) and hat bands (FigHatBand, what sits
on the hair line): layers `hat` and `hat2`. Frames 1 and 2 are the empty
choice; 3-120 are twenty styles in six looks (three heights, plain or trimmed)."""
import math

from svg import num
from figure_shapes import (INK, P, circle, closed, doc, outlined, ellipse, empty, frame_file, group, line_path, path, poly,
                           polyline, rect, smooth, star, table_entry)

COLOURS = ("#5a6fc8", "#3c4c96", "#9aaaf0", "#1e264e")
GOLD = "#f2c84b"
GEM = "#e0405a"
WHITE = "#ffffff"

HW, HH = 68, 48       # the hat's box
CX, BASE = 34, 48     # centre line and where the hat meets the hair

HATS = ("cap", "beret", "crown", "witch", "top_hat", "beanie", "big_bow", "flower", "helmet", "hood",
        "cat_ears", "bunny_ears", "horns", "cowboy", "sun_hat", "chef", "party", "wizard", "fez", "halo")


def sym(half):
    """A closed outline from the right half's points, mirrored about the centre line."""
    return half + [(2 * CX - x, y) for x, y in reversed(half)]


def filled(points, cls="c-main", rounded=True, width=1.2):
    return outlined(smooth(points) if rounded else closed(points), cls, width)


def oval(cx, cy, rx, ry, cls="c-main", width=1.2):
    return [ellipse(cx, cy, rx, ry, cls), ellipse(cx, cy, rx, ry, "c-line", fill="none", stroke_width=width)]


def band(y, h, half, cls="c-shade"):
    return filled([(CX - half, y), (CX + half, y), (CX + half, y + h), (CX - half, y + h)], cls, False, 1)


def pompom(x, y, r):
    return oval(x, y, r, r, "c-light", 1)


def hat_body(kind, hs, trim):
    t = lambda y: BASE - (BASE - y) * hs   # scale a height above the base
    out = []
    if kind == "cap":
        out += filled(sym([(CX, t(20)), (CX + 22, t(28)), (CX + 30, BASE - 4)]))
        out += filled([(CX + 8, BASE - 6), (CX + 38, BASE - 7), (CX + 40, BASE - 2), (CX + 6, BASE)], "c-shade")
        out += [line_path(str(P().M(CX, t(20)).Q(CX - 4, t(34), CX - 2, BASE - 5)), 0.9)]
        if trim:
            out += oval(CX - 16, t(34), 6, 6, "c-light", 0.9)
    elif kind == "beret":
        out += filled([(CX - 32, t(40)), (CX - 10, t(24)), (CX + 22, t(26)), (CX + 34, t(38)), (CX + 24, BASE - 4),
                       (CX - 22, BASE - 4)])
        out += filled([(CX - 3, t(24)), (CX - 1, t(18)), (CX + 2, t(24))], "c-shade", False, 0.9)
        if trim:
            out += filled(star(CX + 14, t(34), 6, 2.6, 5), "c-light", False, 0.8)
    elif kind == "crown":
        n = 3 if trim else 4
        pts = [(CX + 26, BASE - 4), (CX + 28, t(18))]
        for k in range(n):
            x = CX + 28 - (k + 1) * 56 / n
            pts += [(x + 28 / n, t(4) if trim and k == 1 else t(32)), (x, t(18))]
        out += filled(pts + [(CX - 26, BASE - 4)], "c-main", False)
        out += [rect(CX - 26, BASE - 12, 52, 7, None, fill=GOLD, stroke=INK, stroke_width=0.8)]
        for k in range(n + 1):
            out.append(circle(CX - 28 + k * 56 / n, t(18) - 1, 2.2, None, fill=GEM if trim else WHITE, stroke=INK, stroke_width=0.6))
    elif kind in ("witch", "wizard"):
        tip = (CX + 16, t(4)) if kind == "witch" else ((CX - 14, t(6)) if trim else (CX, t(2)))
        cone = [(CX - 16, BASE - 6), tip, (CX + 16, BASE - 6)]
        out += filled(cone, "c-main", kind == "witch" or trim)
        out += filled([(CX - 34, BASE - 2), (CX - 16, BASE - 9), (CX + 16, BASE - 9), (CX + 34, BASE - 2),
                       (CX, BASE + 1)], "c-shade")
        if kind == "witch" and trim:
            out += band(BASE - 14, 5, 15, "c-light")
        if kind == "wizard":
            for k, (x, y) in enumerate(((CX - 6, t(32)), (CX + 5, t(22)), (CX - 1, t(12)))):
                if trim or k == 0:
                    out.append(poly(star(x, y, 3.5, 1.4, 5), None, fill=GOLD, stroke=INK, stroke_width=0.5))
    elif kind == "top_hat":
        out += filled([(CX - 16, BASE - 6), (CX - 18, t(8)), (CX + 18, t(8)), (CX + 16, BASE - 6)], "c-main", False)
        out += oval(CX, BASE - 4, 30, 5, "c-shade")
        out += band(BASE - 14, 6, 16.5, "c-light" if trim else "c-shade")
        if trim:
            out += filled([(CX + 10, BASE - 14), (CX + 20, t(14)), (CX + 14, BASE - 12)], "c-light", True, 0.8)
    elif kind == "beanie":
        out += filled(sym([(CX, t(14)), (CX + 22, t(22)), (CX + 30, BASE - 8)]) , "c-main")
        out += band(BASE - 10, 9, 31, "c-shade")
        for k in range(7):
            x = CX - 26 + k * 52 / 6
            out.append(line_path(str(P().M(x, BASE - 9).L(x, BASE - 2)), 0.8))
        if trim:
            out += pompom(CX, t(12), 11)
    elif kind == "big_bow":
        w = 30 * (0.7 + hs * 0.3)
        out += filled([(CX, t(34)), (CX - w, t(20)), (CX - w + 4, t(44)), (CX, t(36)), (CX + w - 4, t(44)),
                       (CX + w, t(20))], "c-main")
        out += oval(CX, t(36), 6, 6, "c-shade", 1)
        if trim:
            out += filled([(CX - 3, t(40)), (CX - 12, BASE + 2), (CX - 6, BASE + 2), (CX, t(42)), (CX + 6, BASE + 2),
                           (CX + 12, BASE + 2), (CX + 3, t(40))], "c-shade", False, 1)
    elif kind == "flower":
        r = 9 * (0.7 + hs * 0.3)
        cy = t(30)
        petals = 6 if trim else 5
        for k in range(petals):
            a = 2 * math.pi * k / petals - math.pi / 2
            out += oval(CX + r * 1.1 * math.cos(a), cy + r * 1.1 * math.sin(a), r * 0.8, r * 0.8, "c-main", 1)
        out += oval(CX, cy, r * 0.7, r * 0.7, None, 1)
        out[-2] = ellipse(CX, cy, r * 0.7, r * 0.7, None, fill=GOLD)
        out += filled([(CX + r, cy + r), (CX + r * 2.6, cy + r * 0.6), (CX + r * 1.8, cy + r * 1.8)], "c-shade", True, 0.8)
    elif kind == "helmet":
        out += filled(sym([(CX, t(8)), (CX + 24, t(14)), (CX + 32, t(36)), (CX + 32, BASE)]), "c-main")
        out += band(BASE - 10, 6, 32, "c-shade")
        for k in range(5):
            x = CX - 20 + k * 10
            out.append(circle(x, BASE - 7, 1.2, None, fill=INK))
        if trim:
            out += filled([(CX - 30, t(22)), (CX - 20, max(2, t(4))), (CX, max(1, t(0))), (CX + 20, max(2, t(2))),
                           (CX + 30, t(20)), (CX + 4, t(10))], "c-light", True, 0.8)
        else:
            out.append(line_path(str(P().M(CX, t(9)).L(CX, BASE - 10)), 1.6))
    elif kind == "hood":
        out += filled(sym([(CX, t(10)), (CX + 24, t(16)), (CX + 34, t(38)), (CX + 36, BASE + 6), (CX + 26, BASE + 6),
                           (CX + 24, BASE - 4), (CX, BASE - 8)]), "c-main")
        out.append(line_path(str(P().M(CX - 24, BASE - 2).Q(CX, BASE - 14, CX + 24, BASE - 2)), 1.2))
        if trim:
            for sign in (-1, 1):
                out += filled([(CX + sign * 8, t(14)), (CX + sign * 24, t(-2)), (CX + sign * 28, t(20))], "c-shade", False, 0.9)
    elif kind in ("cat_ears", "bunny_ears"):
        for sign in (-1, 1):
            x = CX + sign * 18
            if kind == "cat_ears":
                ear = [(x - 10, BASE - 4), (x + sign * 4, t(14)), (x + 10, BASE - 4)]
                inner = [(x - 5, BASE - 6), (x + sign * 3, t(22)), (x + 5, BASE - 6)]
            else:
                ear = [(x - 6, BASE - 2), (x - 8 + sign * 2, t(14)), (x + sign * 2, t(0)), (x + 8 + sign * 2, t(14)),
                       (x + 6, BASE - 2)]
                inner = [(x - 3, BASE - 6), (x - 4 + sign * 2, t(16)), (x + sign * 2, t(6)), (x + 4 + sign * 2, t(16)),
                         (x + 3, BASE - 6)]
            out += filled(ear, "c-main", kind == "bunny_ears")
            out += filled(inner, "c-light", kind == "bunny_ears", 0.7)
        if trim:
            out += filled([(CX - 8, BASE - 4), (CX, BASE - 8), (CX + 8, BASE - 4), (CX, BASE)], "c-shade", True, 0.8)
    elif kind == "horns":
        for sign in (-1, 1):
            x = CX + sign * 16
            curl = 10 if trim else 0
            out += filled([(x - 5, BASE - 2), (x + sign * (6 + curl), t(20)), (x + sign * (14 + curl), t(8)),
                           (x + sign * (4 + curl), t(18)), (x + 5, BASE - 2)], "c-main")
            out.append(line_path(str(P().M(x - 3, BASE - 8).L(x + 3, BASE - 9)), 0.8))
    elif kind == "cowboy":
        out += filled(sym([(CX, t(20)), (CX + 8, t(16)), (CX + 16, t(18)), (CX + 18, BASE - 6)]), "c-main")
        lip = t(24) if trim else t(36)
        out += filled([(CX - 36, lip), (CX - 26, BASE - 4), (CX + 26, BASE - 4), (CX + 36, lip), (CX + 30, BASE + 2),
                       (CX - 30, BASE + 2)], "c-shade")
        if trim:
            out += band(BASE - 12, 5, 17, "c-light")
            out.append(poly(star(CX, BASE - 9.5, 3.5, 1.4, 5), None, fill=GOLD, stroke=INK, stroke_width=0.5))
    elif kind == "sun_hat":
        out += filled(sym([(CX, t(26)), (CX + 14, t(28)), (CX + 18, BASE - 6)]), "c-main")
        out += oval(CX, BASE - 4, 36, 6 + hs * 2, "c-shade")
        if trim:
            out += filled([(CX + 12, BASE - 8), (CX + 30, t(16)), (CX + 34, t(22)), (CX + 18, BASE - 10)], "c-light", True, 0.8)
            out += oval(CX + 14, BASE - 10, 5, 5, "c-light", 0.8)
    elif kind == "chef":
        w = 30 if trim else 22
        puff = [(CX - 14, BASE - 8), (CX - w, t(24)), (CX - 12, t(8)), (CX, t(12)), (CX + 12, t(8)),
                (CX + w, t(24)), (CX + 14, BASE - 8)]
        out += filled(puff, "c-light")
        out += band(BASE - 12, 10, 15, "c-main")
        if trim:
            out.append(line_path(str(P().M(CX - 8, t(20)).Q(CX, t(26), CX + 8, t(20))), 0.9))
            out.append(line_path(str(P().M(CX, t(14)).L(CX, BASE - 12)), 0.9))
    elif kind == "party":
        cone = [(CX - 16, BASE - 2), (CX, t(6)), (CX + 16, BASE - 2)]
        out += filled(cone, "c-main", False)
        for k in range(1, 4):
            y = BASE - 2 - k * (BASE - 2 - t(6)) / 4
            w = 16 * (1 - k / 4)
            out.append(line_path(str(P().M(CX - w, y + 3).L(CX + w, y - 3)), 1.2))
        if trim:
            out += pompom(CX, t(6), 7)
            for sign in (-1, 1):
                out.append(line_path(str(P().M(CX, t(8)).Q(CX + sign * 14, max(1, t(0)), CX + sign * 24, t(16))), 2.4))
    elif kind == "fez":
        out += filled([(CX - 16, BASE - 2), (CX - 12, t(22)), (CX + 12, t(22)), (CX + 16, BASE - 2)], "c-main", False)
        out.append(line_path(str(P().M(CX, t(22)).Q(CX + 14, t(24), CX + 14 + (4 if trim else 0), t(38))), 1.2, None, stroke=GOLD))
        if trim:
            out += band(BASE - 12, 6, 15.5, "c-light")
        out += oval(CX + 14 + (4 if trim else 0), t(38) + 2, 2.5, 3.5, None, 0.8)
        out[-2] = ellipse(CX + 14 + (4 if trim else 0), t(38) + 2, 2.5, 3.5, None, fill=GOLD)
    else:  # halo
        y = t(20)
        out += [ellipse(CX, y, 22, 6, "c-light", fill_opacity=0.35),
                ellipse(CX, y, 22, 6, "c-line", fill="none", stroke_width=3.2 if trim else 2)]
        out.append(ellipse(CX, y, 22, 6, None, fill="none", stroke=GOLD, stroke_width=1.4 if trim else 0.8))
        if trim:
            for x in (CX - 28, CX + 28):
                out.append(poly(star(x, y - 6, 4, 1.5, 4), None, fill=GOLD, stroke=INK, stroke_width=0.5))
    return out


def hat(frame):
    entry = table_entry(frame, HATS, 6)
    if entry is None:
        return empty(HW, HH)
    kind, look = entry
    hs = (0.8, 1.0, 1.2)[look % 3]
    trim = look >= 3
    body = hat_body(kind, hs, trim)
    if trim and kind in ("cap", "beret", "witch", "fez"):
        body = [group(body, f"matrix(-1 0 0 1 {HW} 0)")]
    elif trim and kind == "top_hat":
        body = [group(body, f"rotate(-14 {CX} {BASE})")]
    elif trim and kind == "cat_ears":
        body = [group(body, f"translate(0 {BASE}) scale(1.25 0.8) translate({-CX * 0.2} {-BASE})")]
    elif trim and kind == "bunny_ears":
        body = [group(body, f"rotate(18 {CX} {BASE})")]
    return doc(HW, HH, body, COLOURS)


# ---- hat bands: 80 x 14 on the hair line (head top at about y 15)

BW, BH = 80, 14
BANDS = ("headband", "bow", "two_bows", "tiara", "flower_crown", "clips", "bandana", "ribbon", "goggles",
         "laurel", "pearls", "chain", "stars", "hearts", "side_flower", "braid", "hair_sticks", "pins",
         "scarf", "spikes")
BX = 40
LEAF = "#4f9a4a"


def arc_band(width, lift=0):
    """The band over the head: a curved strip from temple to temple."""
    top = 4 - lift
    d = str(P().M(3, 13.5).Q(BX, top - 6, BX * 2 - 3, 13.5).L(BX * 2 - 3 - width, 13.5)
            .Q(BX, top - 6 + width * 1.6, 3 + width, 13.5).Z())
    return [path(d, "c-main"), path(d, "c-line", fill="none", stroke_width=0.9)]


def bow(x, y, s, cls="c-main"):
    out = filled([(x, y), (x - 9 * s, y - 6 * s), (x - 9 * s, y + 6 * s)], cls, True, 0.9)
    out += filled([(x, y), (x + 9 * s, y - 6 * s), (x + 9 * s, y + 6 * s)], cls, True, 0.9)
    out += oval(x, y, 2.4 * s, 2.4 * s, "c-shade", 0.8)
    return out


def heart(x, y, r):
    d = str(P().M(x, y + r).C(x - r * 1.6, y - r * 0.2, x - r, y - r * 1.4, x, y - r * 0.5)
            .C(x + r, y - r * 1.4, x + r * 1.6, y - r * 0.2, x, y + r).Z())
    return [path(d, "c-main"), path(d, "c-line", fill="none", stroke_width=0.8)]


def flower(x, y, r, petals=5):
    out = []
    for k in range(petals):
        a = 2 * math.pi * k / petals - math.pi / 2
        out += oval(x + r * math.cos(a), y + r * math.sin(a), r * 0.75, r * 0.75, "c-main", 0.8)
    out.append(circle(x, y, r * 0.6, None, fill=GOLD, stroke=INK, stroke_width=0.5))
    return out


def on_curve(t):
    """A point on the hair line, t from 0 (left temple) to 1 (right)."""
    return 6 + t * 68, 12 - 8 * math.sin(math.pi * t)


def band_body(kind, pos, trim):
    """pos 0-2: the look's size or place; trim adds an outlined ornament."""
    out = []
    xs = (16, 40, 64)[pos]
    if kind == "headband":
        out += arc_band((2, 3.5, 5.5)[pos])
        if trim:
            out += bow(62, 6, 0.6)
    elif kind == "bow":
        out += bow(xs, 7, 0.9 if trim else 0.6)
    elif kind == "two_bows":
        for x in (14, 66):
            out += bow(x, 7, (0.45, 0.65, 0.85)[pos])
        if trim:
            out += arc_band(2)
    elif kind == "tiara":
        h = (5, 8, 11)[pos]
        pts = [(BX - 18, 13), (BX - 12, 13 - h * 0.6), (BX - 6, 12), (BX, 13 - h), (BX + 6, 12), (BX + 12, 13 - h * 0.6),
               (BX + 18, 13), (BX, 14)]
        out += filled(pts, "c-main", False, 0.9)
        out.append(circle(BX, 13 - h * 0.55, 1.8, None, fill=GEM, stroke=INK, stroke_width=0.5))
        if trim:
            for sign in (-1, 1):
                out += filled([(BX + sign * 18, 13), (BX + sign * 30, 6), (BX + sign * 26, 13)], "c-light", True, 0.8)
    elif kind == "flower_crown":
        n = (4, 6, 8)[pos]
        if trim:
            for k in range(n - 1):
                x, y = on_curve((k + 0.5) / (n - 1))
                out.append(group([ellipse(x, y, 3.6, 1.6, None, fill=LEAF, stroke=INK, stroke_width=0.5)],
                                 f"rotate(-20 {num(x)} {num(y)})"))
        for k in range(n):
            x, y = on_curve(k / (n - 1))
            out += oval(x, y, 3.4, 3.4, "c-main", 0.8)
            out.append(circle(x, y, 1.1, None, fill=GOLD))
    elif kind in ("clips", "pins"):
        for side in ((1, -1) if trim else (1,)):
            for k in range(pos + 1):
                x = BX + side * (22 - k * 6)
                if kind == "clips":
                    body = filled([(x - 2.2, 2), (x + 2.2, 2), (x + 2.2, 12), (x - 2.2, 12)], "c-main", False, 0.8)
                else:
                    body = [line_path(str(P().M(x - 1, 1).L(x - 1, 12).M(x + 1, 1).Q(x + 3, 6, x + 1, 12)), 1.1)]
                out.append(group(body, f"rotate({side * 30} {x} 7)"))
    elif kind == "bandana":
        out += arc_band((4, 6, 8)[pos])
        knot = [filled([(72, 12), (79, 14), (77, 7)], "c-shade", False, 0.9),
                filled([(72, 12), (80, 9), (74, 4)], "c-shade", False, 0.9)]
        knot = knot[0] + knot[1]
        out += [group(knot, f"matrix(-1 0 0 1 {BW} 0)")] if trim else knot
    elif kind == "ribbon":
        out += arc_band(2)
        w = (3, 5, 7)[pos]
        for sign in (-1, 1):
            x = BX + sign * 33
            out += filled([(x - w / 2, 7), (x + w / 2, 7), (x + w / 2 + sign * 2, 14), (x - w / 2 + sign * 2, 14)],
                          "c-main", False, 0.8)
        if trim:
            out += bow(BX, 3, 0.5)
    elif kind == "goggles":
        out += [rect(2, 5, 76, 3 + trim * 2, "c-shade"), rect(2, 5, 76, 3 + trim * 2, "c-line", fill="none", stroke_width=0.8)]
        r = (4, 5, 6)[pos]
        for x in (BX - 10, BX + 10):
            out += oval(x, 7, r + 1.2, r, "c-main", 1)
            out.append(ellipse(x, 7, r * 0.7, r * 0.6, None, fill="#23232e" if trim else "#dff2ff"))
    elif kind == "laurel":
        n = (3, 4, 5)[pos]
        for sign in (-1, 1):
            for k in range(n):
                x, y = on_curve(0.5 + sign * (0.08 + k * 0.42 / n))
                out.append(group(oval(x, y, 3.4, 1.5, "c-main", 0.7), f"rotate({sign * 25} {num(x)} {num(y)})"))
                if trim:
                    out.append(circle(x, y + 2.8, 1.2, None, fill=GEM, stroke=INK, stroke_width=0.4))
    elif kind == "pearls":
        n = (7, 10, 14)[pos]
        for k in range(n):
            x, y = on_curve(k / (n - 1))
            out.append(circle(x, y, 2.2 if n < 14 else 1.8, None, fill="#f4f0ff", stroke=INK, stroke_width=0.5))
        if trim:
            out += filled([(BX - 3, 5), (BX + 3, 5), (BX, 12)], "c-main", False, 0.8)
    elif kind == "chain":
        n = (6, 9, 12)[pos]
        for row in ((0, 3) if trim else (0,)):
            pts = []
            for k in range(n * 2 + 1):
                x, y = on_curve(k / (n * 2))
                pts.append((x, y + row + (1.5 if k % 2 else -1.5)))
            out.append(polyline(pts, 1.2))
    elif kind in ("stars", "hearts"):
        for side in ((1, -1) if trim else (1,)):
            for k in range(pos + 1):
                x, y = BX + side * (24 - k * 9), 6 + k * 1.5
                if kind == "stars":
                    out += filled(star(x, y, 5, 2.2, 5), "c-main", False, 0.8)
                else:
                    out += heart(x, y, 4.2)
    elif kind == "side_flower":
        x = (14, 40, 66)[pos]
        if trim:
            for sign in (-1, 1):
                out.append(group([ellipse(x + sign * 7, 10, 4, 1.8, None, fill=LEAF, stroke=INK, stroke_width=0.5)],
                                 f"rotate({sign * 20} {x + sign * 7} 10)"))
        out += flower(x, 6, 3.2)
    elif kind == "braid":
        n = (6, 8, 10)[pos]
        for k in range(n):
            x, y = on_curve(k / (n - 1))
            out.append(group(oval(x, y, 68 / n * 0.7, 2.6, "c-main", 0.8), f"rotate(-25 {num(x)} {num(y)})"))
        if trim:
            out += flower(62, 5, 2.6)
    elif kind == "hair_sticks":
        x = (16, 40, 64)[pos]
        for a in (-30, 20):
            out.append(group([rect(x - 1, -2, 2.4, 16, "c-main"), rect(x - 1, -2, 2.4, 16, "c-line", fill="none", stroke_width=0.6)],
                             f"rotate({a} {x} 8)"))
        if trim:
            for k in range(3):
                out.append(circle(x + 6 + k * 2.5, 9 + k * 1.5, 1.3, None, fill=GEM, stroke=INK, stroke_width=0.4))
    elif kind == "scarf":
        h = (5, 8, 11)[pos]
        d = str(P().M(2, 14).Q(BX, -4, 78, 14).L(78 - h * 0.4, 14).Q(BX, -4 + h * 1.8, 2 + h * 0.4, 14).Z())
        out += [path(d, "c-main"), path(d, "c-line", fill="none", stroke_width=0.9)]
        out.append(line_path(str(P().M(6, 13).Q(BX, -1 + h, 74, 13)), 0.7))
        if trim:
            out += bow(BX + 24, 6, 0.8)
    else:  # spikes
        n = (5, 7, 9)[pos]
        pts = [(6, 14)]
        for k in range(n):
            x0 = 6 + k * 68 / n
            pts += [(x0 + 34 / n, 1 if trim else 6), (x0 + 68 / n, 12)]
        out += filled(pts + [(74, 14)], "c-main", False, 0.8)
    return out


def hat_band(frame):
    entry = table_entry(frame, BANDS, 6)
    if entry is None:
        return empty(BW, BH)
    kind, look = entry
    return doc(BW, BH, band_body(kind, look % 3, look >= 3), COLOURS)


def generate():
    for frame in range(1, 121):
        yield frame_file("hat", frame), hat(frame)
        yield frame_file("hat_band", frame), hat_band(frame)
