"""Clothes: each frame is one outfit that the eleven body parts share
(FigShoulder, FigHand, FigTorso, FigBelt, FigBackBelt, FigThigh, FigFoot; the back
parts use the same classes). Frames 1-100 are the first set, 101-170 the
second: a garment style (ten per set) in a fabric pattern (ten patterns in the
first set, seven others in the second)."""
import zlib

from figure_shapes import (INK, P, circle, clip, closed, doc, ellipse, frame_file, line_path, path, poly, rect,
                           smooth, star, stripes)

COLOURS = ("#4a78c2", "#2f5490", "#86aee8", "#1c2e52")
METAL = "#c9ced6"
GOLD = "#e0b040"

# Garment styles: per part, the shape of that part of the outfit.
#   shoulder (sleeve length, width at the top, width at the elbow, cap)
#   hand     (sleeve length, width at the top, width at the wrist, cuff)
#   torso    (neckline, waist half width, hem half width, detail)
#   belt     (height, buckle)
#   back     (length, hem, half width)   the back of the skirt or coat, behind the legs
#   thigh    (cloth length, width at the hip, width at the ankle, extra)
#   foot     (top of the shoe, toe, extra)
STYLES = (
    # first set
    dict(name="tee", shoulder=(22, 16, 15, None), hand=(0, 13, 13, "wrist"), torso=("round", 24, 21, None, 28),
         belt=(6, "band"), back=(12, "straight", 28), thigh=(32, 20, 18, "cuff"), foot=(36, "round", "laces")),
    dict(name="dress", shoulder=(20, 18, 16, "puff"), hand=(0, 11, 11, "glove"), torso=("square", 19, 31, "laces", 22),
         belt=(7, "dip"), back=(26, "round", 35), thigh=(0, 14, 12, "stocking"), foot=(40, "round", "straps")),
    dict(name="jacket", shoulder=(52, 15, 15, None), hand=(40, 15, 15, "band"), torso=("v", 29, 26, "lapels", 28),
         belt=(8, "band"), back=(14, "v", 30), thigh=(72, 18, 17, None), foot=(22, "square", None)),
    dict(name="robe", shoulder=(52, 12, 18, None), hand=(40, 18, 18, "frill"), torso=("wrap", 29, 31, "sash", 28),
         belt=(12, "obi"), back=(34, "straight", 31), thigh=(72, 18, 24, None), foot=(44, "square", "platform")),
    dict(name="armour", shoulder=(52, 14, 14, "plate"), hand=(40, 14, 18, "gauntlet"), torso=("high", 29, 21, "plate", 28),
         belt=(11, "double"), back=(22, "plates", 34), thigh=(72, 21, 19, "plates"), foot=(10, "point", "plates")),
    dict(name="sailor", shoulder=(52, 18, 13, "band"), hand=(40, 12, 12, "band"), torso=("sailor", 24, 26, "tie", 22),
         belt=(10, "band"), back=(20, "pleats", 33), thigh=(0, 14, 14, "sock"), foot=(38, "square", "strap1")),
    dict(name="hoodie", shoulder=(52, 18, 18, None), hand=(40, 18, 12, "band"), torso=("hood", 24, 26, "pocket", 28),
         belt=(4, "band"), back=(10, "round", 30), thigh=(72, 18, 12, "cuff"), foot=(30, "round", "laces")),
    dict(name="tank", shoulder=(26, 13, 13, "strap"), hand=(0, 13, 13, "warmer"), torso=("strap", 19, 21, "zip", 22),
         belt=(7, "double"), back=(16, "pleats", 26), thigh=(72, 20, 20, "knee"), foot=(24, "round", "fur")),
    dict(name="gown", shoulder=(52, 12, 12, "puff"), hand=(40, 11, 16, "frill"), torso=("heart", 19, 26, "laces", 28),
         belt=(5, "dip"), back=(34, "scallop", 36), thigh=(72, 24, 24, "drape"), foot=(20, "point", "heel")),
    dict(name="tunic", shoulder=(32, 15, 15, None), hand=(24, 12, 12, None), torso=("collar", 24, 31, "buttons", 22),
         belt=(11, "dip"), back=(28, "tails", 32), thigh=(72, 14, 16, "cuff"), foot=(2, "round", "fur")),
    # second set
    dict(name="suit", shoulder=(52, 13, 13, None), hand=(40, 14, 14, "band"), torso=("v", 24, 21, "tie", 28),
         belt=(5, "band"), back=(20, "tails", 29), thigh=(72, 15, 17, None), foot=(38, "point", None)),
    dict(name="kimono", shoulder=(52, 18, 18, "band"), hand=(28, 18, 18, None), torso=("wrap", 29, 31, None, 28),
         belt=(10, "obi"), back=(32, "straight", 34), thigh=(72, 24, 24, None), foot=(44, "square", "platform")),
    dict(name="overalls", shoulder=(28, 15, 15, None), hand=(0, 13, 13, "wrist"), torso=("bib", 24, 26, "pocket", 28),
         belt=(9, "band"), back=(8, "round", 28), thigh=(72, 19, 19, "cuff"), foot=(26, "square", "laces")),
    dict(name="tabard", shoulder=(52, 16, 14, "plate"), hand=(40, 13, 17, "gauntlet"), torso=("round", 29, 26, "cross", 28),
         belt=(9, "double"), back=(30, "v", 32), thigh=(72, 16, 16, "plates"), foot=(6, "round", "plates")),
    dict(name="coat", shoulder=(52, 18, 17, "epaulette"), hand=(40, 16, 18, "band"), torso=("collar", 24, 31, "buttons", 28),
         belt=(11, "band"), back=(34, "tails", 36), thigh=(72, 22, 16, None), foot=(4, "round", "fold")),
    dict(name="jersey", shoulder=(20, 18, 18, "band"), hand=(0, 11, 11, "warmer"), torso=("v", 29, 21, "number", 28),
         belt=(7, "band"), back=(10, "straight", 30), thigh=(40, 20, 20, "cuff"), foot=(38, "round", "studs")),
    dict(name="pirate", shoulder=(52, 18, 12, "puff"), hand=(40, 17, 12, "frill"), torso=("laced", 19, 26, "vest", 22),
         belt=(12, "dip"), back=(16, "round", 32), thigh=(50, 18, 16, "puff"), foot=(12, "square", "fold")),
    dict(name="mage", shoulder=(52, 12, 18, None), hand=(40, 18, 18, "frill"), torso=("high", 24, 31, "sash", 22),
         belt=(5, "double"), back=(34, "v", 36), thigh=(72, 19, 22, None), foot=(40, "curl", None)),
    dict(name="uniform", shoulder=(52, 14, 14, "epaulette"), hand=(40, 16, 16, None), torso=("high", 24, 21, "buttons", 22),
         belt=(9, "dip"), back=(12, "v", 30), thigh=(72, 16, 11, "knee"), foot=(0, "point", "laces")),
    dict(name="idol", shoulder=(24, 18, 14, "puff"), hand=(0, 11, 14, "glove"), torso=("heart", 19, 31, "frill", 22),
         belt=(6, "dip"), back=(22, "scallop", 34), thigh=(24, 20, 18, "puff"), foot=(10, "curl", "heel")),
)

FIRST_PATTERNS = (None, ("h", 4), ("zig", 5), ("v", 4), ("plaid", 7), ("d", 5), ("x", 6), ("grid", 5),
                  ("dots", 4), ("wave", 5))
SECOND_PATTERNS = (("d", 3.5), ("grid", 4), ("plaid", 5), ("h", 3), ("x", 4.5), ("wave", 4), ("v", 3))


def outfit(frame):
    """(style, pattern, pattern's place in its set) of a clothes frame."""
    if frame <= 100:
        k = frame - 1
        return STYLES[k % 10], FIRST_PATTERNS[k // 10], k // 10
    k = frame - 101
    return STYLES[10 + k % 10], SECOND_PATTERNS[k // 10], k // 10


def cloth(d, pattern, box, cls="c-main", width=1, scale=1, weight=1.5):
    """A piece of cloth: filled, patterned inside its outline, outlined."""
    out = [path(d, cls)]
    if pattern:
        kind, step = pattern[0], pattern[1] * scale
        cid = f"p{zlib.crc32(d.encode()):08x}"
        out.append(clip(cid, f'<path d="{d}"/>', [stripes(*box, kind, step, weight, "c-line", 0.85)]))
    out.append(path(d, "c-line", fill="none", stroke_width=width, stroke_linejoin="round"))
    return out


def skin(d):
    return [path(d, "s-main")]


def tube(cx, y0, y1, w0, w1):
    """A sleeve or trouser leg: a rounded trapezoid centred on cx."""
    return str(P().M(cx - w0 / 2, y0 + 2).Q(cx - w0 / 2, y0, cx, y0).Q(cx + w0 / 2, y0, cx + w0 / 2, y0 + 2)
               .L(cx + w1 / 2, y1).L(cx - w1 / 2, y1).Z())


# ---- arms

def shoulder(style, pattern):
    length, w0, w1, cap = style["shoulder"]
    cx = 9
    body = skin(tube(cx, 0, 52, 11, 10))
    if length:
        body += cloth(tube(cx, 0, length, w0, w1 if length < 52 else w1), pattern, (0, 0, 18, 52))
    if cap == "puff":
        body += cloth(str(P().M(0.5, 14).Q(-1, 0, 9, 0).Q(19, 0, 17.5, 14).Q(9, 19, 0.5, 14).Z()), pattern, (0, 0, 18, 52), "c-light")
    elif cap == "plate":
        d = str(P().M(0, 22).Q(-1, 0, 9, 0).Q(19, 0, 18, 22).Q(9, 16, 0, 22).Z())
        body += [path(d, None, fill=METAL), path(d, None, fill="none", stroke=INK, stroke_width=1),
                 line_path(str(P().M(1.5, 14).Q(9, 9, 16.5, 14)), 0.9, None, stroke=INK)]
    elif cap == "epaulette":
        body += [rect(0, 0, 18, 6, None, rx=2, fill=GOLD, stroke=INK, stroke_width=0.8)]
        for x in range(2, 17, 3):
            body.append(line_path(str(P().M(x, 6).L(x, 11)), 1, None, stroke=GOLD))
    elif cap == "strap":
        body += cloth(str(P().M(6, 0).L(12, 0).L(12, 8).L(6, 8).Z()), pattern, (0, 0, 18, 52))
    elif cap == "band" and length:
        body += cloth(tube(cx, length - 5, length, w1 + 1.5, w1 + 1.5), None, (0, 0, 18, 52), "c-light")
    return doc(18, 52, body, COLOURS)


def hand(style, pattern):
    length, w0, w1, cuff = style["hand"]
    cx = 9
    body = skin(tube(cx, 0, 46, 10, 9))
    if length:
        body += cloth(tube(cx, 0, length, w0, w1), pattern, (0, 0, 18, 48))
    y = length if length else 36
    if cuff in ("wrist", "warmer", "glove"):
        start = {"wrist": 18, "warmer": 6, "glove": 24}[cuff]
        body += cloth(tube(cx, start, 42, w0, w1), pattern, (0, 0, 18, 48))
    if cuff == "band":
        body += cloth(tube(cx, y - 6, y, (w1 if length else 11) + 2, (w1 if length else 11) + 2), None, (0, 0, 18, 48), "c-light")
    elif cuff == "gauntlet":
        d = tube(cx, y - 16, y + 2, 13, 18)
        body += [path(d, None, fill=METAL), path(d, None, fill="none", stroke=INK, stroke_width=1),
                 line_path(str(P().M(3, y - 8).L(15, y - 8)), 0.9, None, stroke=INK)]
    elif cuff == "frill":
        pts = [(cx - w1 / 2 - 1, y - 4), (cx + w1 / 2 + 1, y - 4)]
        for k in range(5):
            x = cx + w1 / 2 + 1 - (k + 0.5) * (w1 + 2) / 5
            pts.append((x, y + 5))
        body += cloth(smooth(pts + [(cx - w1 / 2 - 1, y + 2)]), None, (0, 0, 18, 48), "c-light")
    return doc(18, 48, body, COLOURS)


# ---- torso: 60 x 92, shoulders at the top, hips at the bottom

def torso(style, pattern):
    neck, waist, hem, detail, top = style["torso"]
    cx = 30
    box = (0, 0, 60, 92)
    outline = [(cx - top, 6), (cx - top + 6, 0), (cx + top - 6, 0), (cx + top, 6), (cx + waist - 1, 50), (cx + hem, 91),
               (cx - hem, 91), (cx - waist + 1, 50)]
    d = smooth(outline)
    body = skin(str(P().M(cx - 12, 0).L(cx + 12, 0).L(cx + 10, 20).L(cx - 10, 20).Z()))
    body += cloth(d, pattern, box)
    ink = lambda dd, w=1.1: line_path(dd, w)
    if neck == "round":
        body += skin(str(P().M(cx - 9, 0).Q(cx, 12, cx + 9, 0).Z()))
    elif neck == "v":
        body += skin(str(P().M(cx - 10, 0).L(cx, 22).L(cx + 10, 0).Z()))
    elif neck == "square":
        body += skin(str(P().M(cx - 14, 0).L(cx - 14, 12).L(cx + 14, 12).L(cx + 14, 0).Z()))
    elif neck == "heart":
        body += skin(str(P().M(cx - 28, 0).L(cx - 24, 16).Q(cx - 12, 26, cx, 18).Q(cx + 12, 26, cx + 24, 16)
                         .L(cx + 28, 0).Z()))
    elif neck == "strap":
        body += skin(str(P().M(cx - 28, 0).L(cx - 24, 18).Q(cx, 24, cx + 24, 18).L(cx + 28, 0).Z()))
        body += cloth(str(P().M(cx - 18, 0).L(cx - 14, 0).L(cx - 14, 20).L(cx - 18, 20).Z()), None, box, "c-shade")
        body += cloth(str(P().M(cx + 14, 0).L(cx + 18, 0).L(cx + 18, 20).L(cx + 14, 20).Z()), None, box, "c-shade")
    elif neck == "wrap":
        body += skin(str(P().M(cx - 8, 0).L(cx + 2, 18).L(cx + 8, 0).Z()))
        body.append(ink(str(P().M(cx - 14, 0).L(cx + 8, 34).L(cx + 14, 50)), 1.4))
        body.append(ink(str(P().M(cx + 14, 0).L(cx + 2, 18)), 1.4))
    elif neck == "collar":
        body += cloth(str(P().M(cx - 14, 0).L(cx, 14).L(cx + 14, 0).L(cx + 6, 16).L(cx, 12).L(cx - 6, 16).Z()),
                      None, box, "c-light")
    elif neck == "sailor":
        body += cloth(str(P().M(cx - 26, 0).L(cx - 24, 20).L(cx, 30).L(cx + 24, 20).L(cx + 26, 0).Z()), None, box, "c-light")
        body += skin(str(P().M(cx - 10, 0).L(cx, 22).L(cx + 10, 0).Z()))
        body.append(ink(str(P().M(cx - 22, 14).L(cx, 24).L(cx + 22, 14)), 1))
    elif neck == "high":
        body += cloth(str(P().M(cx - 12, 0).L(cx + 12, 0).L(cx + 12, 8).L(cx - 12, 8).Z()), None, box, "c-light")
    elif neck == "hood":
        body += cloth(str(P().M(cx - 26, 0).Q(cx, -2, cx + 26, 0).Q(cx + 18, 18, cx, 16).Q(cx - 18, 18, cx - 26, 0).Z()),
                      None, box, "c-shade")
        body += skin(str(P().M(cx - 9, 0).Q(cx, 10, cx + 9, 0).Z()))
        for x in (cx - 6, cx + 6):
            body.append(ink(str(P().M(x, 14).L(x + (x - cx) * 0.2, 30)), 1.2))
    elif neck == "bib":
        body = skin(str(P().M(cx - 12, 0).L(cx + 12, 0).L(cx + 10, 20).L(cx - 10, 20).Z()))
        body += cloth(d, None, box, "c-light")
        body += cloth(str(P().M(cx - 16, 18).L(cx + 16, 18).L(cx + waist - 2, 56).L(cx + hem, 91).L(cx - hem, 91)
                          .L(cx - waist + 2, 56).Z()), pattern, box)
        for x in (cx - 20, cx + 14):
            body += cloth(str(P().M(x, 0).L(x + 6, 0).L(x + 6, 20).L(x, 20).Z()), None, box)
    elif neck == "laced":
        body += skin(str(P().M(cx - 7, 0).L(cx, 30).L(cx + 7, 0).Z()))
        for y in range(6, 28, 6):
            body.append(ink(str(P().M(cx - 5, y).L(cx + 5, y + 4).M(cx + 5, y).L(cx - 5, y + 4)), 0.8))
    if detail == "buttons":
        for y in range(20, 86, 12):
            body.append(circle(cx, y, 1.8, None, fill=GOLD, stroke=INK, stroke_width=0.6))
        body.append(ink(str(P().M(cx - 3, 14).L(cx - 3, 91)), 0.9))
    elif detail == "zip":
        body.append(ink(str(P().M(cx, 22).L(cx, 91)), 1.6))
        body.append(rect(cx - 2, 22, 4, 6, None, fill=METAL, stroke=INK, stroke_width=0.6))
    elif detail == "lapels":
        body += cloth(str(P().M(cx - 10, 0).L(cx - 2, 30).L(cx - 14, 16).L(cx - 16, 2).Z()), None, box, "c-shade")
        body += cloth(str(P().M(cx + 10, 0).L(cx + 2, 30).L(cx + 14, 16).L(cx + 16, 2).Z()), None, box, "c-shade")
        body.append(ink(str(P().M(cx, 30).L(cx, 91)), 0.9))
    elif detail == "plate":
        d2 = str(P().M(cx - 22, 8).Q(cx, 2, cx + 22, 8).L(cx + 20, 44).Q(cx, 52, cx - 20, 44).Z())
        body += [path(d2, None, fill=METAL), path(d2, None, fill="none", stroke=INK, stroke_width=1.1),
                 line_path(str(P().M(cx, 6).L(cx, 48)), 1, None, stroke=INK)]
        for y in (60, 72):
            body.append(ink(str(P().M(cx - waist + 3, y).Q(cx, y + 4, cx + waist - 3, y)), 1.1))
    elif detail == "tie":
        body += cloth(str(P().M(cx - 3, 14).L(cx + 3, 14).L(cx + 5, 44).L(cx, 50).L(cx - 5, 44).Z()), None, box, "c-shade")
    elif detail == "laces":
        for y in range(30, 56, 6):
            body.append(ink(str(P().M(cx - 4, y).L(cx + 4, y + 3).M(cx + 4, y).L(cx - 4, y + 3)), 0.8))
    elif detail == "pocket":
        body.append(ink(str(P().M(cx - 16, 84).L(cx - 12, 62).L(cx + 12, 62).L(cx + 16, 84)), 1.1))
    elif detail == "sash":
        body += cloth(str(P().M(cx - 26, 6).L(cx - 18, 2).L(cx + waist, 70).L(cx + waist - 8, 76).Z()), None, box, "c-shade")
    elif detail == "cross":
        body += cloth(str(P().M(cx - 4, 24).L(cx + 4, 24).L(cx + 4, 38).L(cx + 14, 38).L(cx + 14, 46).L(cx + 4, 46)
                          .L(cx + 4, 72).L(cx - 4, 72).L(cx - 4, 46).L(cx - 14, 46).L(cx - 14, 38).L(cx - 4, 38).Z()),
                      None, box, "c-light")
    elif detail == "number":
        body += cloth(str(P().M(cx - 28, 30).L(cx + 28, 30).L(cx + 27, 40).L(cx - 27, 40).Z()), None, box, "c-light")
        body.append(ink(str(P().M(cx - 16, 50).L(cx, 62).L(cx + 16, 50)), 2.4))
    elif detail == "vest":
        for sign in (-1, 1):
            body += cloth(str(P().M(cx + sign * 8, 0).L(cx + sign * 26, 4).L(cx + sign * (waist - 1), 50)
                              .L(cx + sign * hem, 91).L(cx + sign * 6, 91).L(cx + sign * 10, 40).Z()), pattern, box, "c-shade")
    elif detail == "frill":
        body.append(ink(str(P().M(cx - 22, 18).Q(cx - 16, 24, cx - 10, 18).Q(cx - 4, 24, cx, 18)
                            .Q(cx + 4, 24, cx + 10, 18).Q(cx + 16, 24, cx + 22, 18)), 1.2))
    return doc(60, 92, body, COLOURS)


# ---- belt: 64 x 12

HARDWARE = ("plain", "square", "round", "studs", "knot", "chain", "gem", "double_buckle", "rings", "star")


def belt(style, pattern, hardware):
    """The band's height and form come with the garment; its buckle or trim
    with the frame, so that no two outfits share a belt."""
    h, form = style["belt"]
    y0 = 6 - h / 2
    box = (0, 0, 64, 12)
    dip = 2.5 if form == "dip" else 0.5
    strips = ((y0, y0 + h / 2 - 0.5), (y0 + h / 2 + 1.5, y0 + h + 1)) if form == "double" else ((y0, y0 + h),)
    body = []
    for top, bottom in strips:
        band = str(P().M(1, top + 1).Q(32, top + 1 + dip * 2, 63, top + 1).L(63, bottom - 1)
                   .Q(32, bottom - 1 + dip * 2, 1, bottom - 1).Z())
        body += cloth(band, pattern, box, scale=0.75, weight=1)
    if form == "obi":
        body += cloth(str(P().M(1, 5).L(63, 5).L(63, 7).L(1, 7).Z()), None, box, "c-light")
    kind = HARDWARE[hardware if style in STYLES[:10] else (hardware + 5) % len(HARDWARE)]
    if kind == "square":
        body.append(rect(26, y0 - 1, 12, h + 2, None, fill="none", stroke=GOLD, stroke_width=2))
    elif kind == "round":
        body.append(circle(32, 6, h / 2 + 1.6, None, fill="none", stroke=GOLD, stroke_width=2))
    elif kind == "studs":
        for x in range(6, 62, 8):
            body.append(circle(x, 6, 1.8, None, fill=METAL, stroke=INK, stroke_width=0.8))
    elif kind == "knot":
        body += cloth(str(P().M(40, 6).L(50, 0).L(52, 12).Z()), None, box, "c-shade")
        body += cloth(str(P().M(40, 6).L(30, 0).L(28, 12).Z()), None, box, "c-shade")
    elif kind == "chain":
        for x in range(4, 62, 6):
            body.append(ellipse(x, 6 + (x % 12 == 4) * 2, 3, 1.8, None, fill="none", stroke=GOLD, stroke_width=1.1))
    elif kind == "gem":
        body.append(poly([(32, 0), (38, 6), (32, 12), (26, 6)], None, fill="#e0405a", stroke=INK, stroke_width=0.8))
    elif kind == "double_buckle":
        for x in (14, 44):
            body.append(rect(x, y0 - 1, 7, h + 2, None, fill="none", stroke=METAL, stroke_width=1.8))
    elif kind == "rings":
        for x in (10, 22, 42, 54):
            body.append(circle(x, 6, 3.2, None, fill="none", stroke=INK, stroke_width=1.2))
    elif kind == "star":
        body.append(poly(star(32, 6, 6.5, 2.8, 5), None, fill=GOLD, stroke=INK, stroke_width=0.7))
    return doc(64, 12, body, COLOURS)


# ---- back of the skirt or coat: 72 x 34

def back_belt(style, pattern):
    length, hem, half = style["back"]
    cx = 36
    box = (0, 0, 72, 34)
    bottom = length
    top = [(cx - half + 6, 0), (cx + half - 6, 0)]
    if hem == "straight":
        pts = top + [(cx + half, bottom), (cx - half, bottom)]
    elif hem == "round":
        pts = top + [(cx + half, bottom - 4), (cx, bottom + 2), (cx - half, bottom - 4)]
    elif hem == "v":
        pts = top + [(cx + half, bottom - 10), (cx, bottom), (cx - half, bottom - 10)]
    elif hem == "tails":
        pts = top + [(cx + half, bottom), (cx + 4, bottom - 4), (cx, bottom * 0.5), (cx - 4, bottom - 4), (cx - half, bottom)]
    elif hem == "pleats" or hem == "scallop":
        pts = top + [(cx + half, bottom - 3)]
        n = 8
        for k in range(n):
            x = cx + half - (k + 1) * 2 * half / n
            pts += [(x + half / n, bottom + (3 if hem == "pleats" else 4)), (x, bottom - 3)]
    else:  # plates
        pts = top + [(cx + half, bottom), (cx + half - 12, bottom), (cx + half - 12, bottom - 6), (cx - half + 12, bottom - 6),
                     (cx - half + 12, bottom), (cx - half, bottom)]
    d = smooth(pts) if hem in ("round", "scallop") else closed(pts)
    body = cloth(d, pattern, box, "c-shade")
    if hem == "pleats":
        for k in range(1, 8):
            x = cx - half + k * 2 * half / 8
            body.append(line_path(str(P().M(cx + (x - cx) * 0.8, 2).L(x, bottom - 1)), 0.9))
    if hem == "plates":
        body.append(line_path(str(P().M(cx - half + 3, bottom * 0.5).L(cx + half - 3, bottom * 0.5)), 1, None, stroke=INK))
    return doc(72, 34, body, COLOURS)


# ---- legs: thigh 24 x 72 (hip to ankle), foot 28 x 50 (to the ground)

def thigh(style, pattern):
    length, w0, w1, extra = style["thigh"]
    cx = 12
    box = (0, 0, 24, 72)
    body = skin(tube(cx, 0, 72, 15, 11))
    if length:
        body += cloth(tube(cx, 0, length, w0, w1 if length == 72 else w0 - 1), pattern, box)
    if extra == "cuff":
        y = length
        body += cloth(tube(cx, y - 6, y, w1 + 2, w1 + 2), None, box, "c-light")
    elif extra == "sock":
        body += cloth(tube(cx, 28, 72, 13, 11), pattern, box, "c-light")
    elif extra == "stocking":
        body += cloth(tube(cx, 4, 72, w0, w1), pattern, box, "c-light")
        body.append(line_path(str(P().M(cx - w0 / 2, 10).Q(cx, 12, cx + w0 / 2, 10)), 1))
    elif extra == "drape":
        body += cloth(str(P().M(0, 0).L(24, 0).L(24, 66).Q(12, 72, 0, 66).Z()), pattern, box)
        body.append(line_path(str(P().M(8, 4).Q(6, 40, 8, 66).M(16, 4).Q(18, 40, 16, 68)), 0.9))
    elif extra == "knee":
        body += cloth(str(P().M(cx - 7, 30).Q(cx, 24, cx + 7, 30).Q(cx + 8, 40, cx, 42).Q(cx - 8, 40, cx - 7, 30).Z()),
                      None, box, "c-shade")
    elif extra == "plates":
        for y in (26, 52):
            d = tube(cx, y, y + 10, w0 + 2, w1 + 2)
            body += [path(d, None, fill=METAL), path(d, None, fill="none", stroke=INK, stroke_width=0.9)]
    elif extra == "puff":
        body += cloth(str(P().M(cx - 11, 2).Q(cx - 13, 24, cx - 8, length).L(cx + 8, length).Q(cx + 13, 24, cx + 11, 2).Z()),
                      pattern, box)
    return doc(24, 72, body, COLOURS)


def foot(style, pattern):
    top, toe, extra = style["foot"]
    box = (0, 0, 28, 50)
    body = skin(str(P().M(7, 0).L(19, 0).L(19, 40).L(27, 44).L(27, 50).L(6, 50).Z()))
    if top > 4:
        # Above the shoe: the trouser leg when the outfit has one, else a sock.
        wide = style["thigh"][0] == 72 and style["thigh"][3] != "drape"
        w = style["thigh"][2] if wide else 13
        body += cloth(tube(13, 0 if wide else 6, min(top + 4, 44), w, w), pattern, box, "c-main" if wide else "c-light")
    sole = 50
    tip = {"round": [(27, 42), (28, 50)], "point": [(26, 46), (28, 50)], "square": [(28, 40), (28, 50)],
           "curl": [(26, 44), (30, 38), (27, 50)]}[toe]
    if extra == "platform":
        sole = 44
    pts = [(6, top), (20, top), (20, min(max(top, 36), 40))] + tip + [(5, sole)]
    if toe == "curl":
        pts = [(6, top), (20, top), (20, 40), (26, 43), (28, 36), (27, 46), (5, sole)]
    d = closed(pts)
    if extra == "straps":
        for y in (max(top, 28), 36, 42):
            body += cloth(str(P().M(5, y).L(23, y + 1).L(23, y + 5).L(5, y + 4).Z()), pattern, box)
        body += cloth(str(P().M(5, 48).L(28, 48).L(28, 50).L(5, 50).Z()), None, box, "c-shade")
        return doc(28, 50, body, COLOURS)
    if extra == "strap1":
        body += cloth(d, None, box, "c-shade")
        body += cloth(tube(13, 10, 34, 14, 13), pattern, box, "c-light")
        body.append(line_path(str(P().M(8, 42).L(20, 40)), 1.6))
        return doc(28, 50, body, COLOURS)
    body += cloth(d, pattern, box)
    if extra == "laces":
        for y in range(top + 3, 44, 3):
            body.append(line_path(str(P().M(12, y).L(19, y + 1.5)), 0.8))
        body += [rect(4, 47, 24, 3, None, fill="#f4f4f4", stroke=INK, stroke_width=0.6)]
    elif extra == "heel":
        body.append(poly([(5, 44), (9, 44), (8, 54), (6, 54)], None, fill=INK))
    elif extra == "fur":
        body += cloth(smooth([(4, top - 2), (22, top - 2), (23, top + 6), (3, top + 6)]), None, box, "c-light")
    elif extra == "plates":
        for y in range(top + 6, 46, 8):
            body.append(line_path(str(P().M(6, y).L(21, y + 1)), 1, None, stroke=INK))
        body.append(poly([(6, top), (20, top), (22, top + 6), (4, top + 6)], None, fill=METAL, stroke=INK, stroke_width=0.8))
    elif extra == "platform":
        body += [rect(4, 44, 23, 6, None, fill="#8a5a3c", stroke=INK, stroke_width=0.8)]
    elif extra == "studs":
        for x in (8, 14, 20, 25):
            body.append(poly([(x - 1.5, 50), (x + 1.5, 50), (x, 53)], None, fill=INK))
        body.append(line_path(str(P().M(6, 44).L(26, 44)), 1.4))
    elif extra == "fold":
        body += cloth(smooth([(3, top), (23, top), (24, top + 12), (2, top + 12)]), None, box, "c-shade")
    return doc(28, 50, body, COLOURS)


PARTS = (("shoulder", shoulder), ("hand", hand), ("torso", torso), ("belt", belt), ("back_belt", back_belt),
         ("thigh", thigh), ("foot", foot))


def generate():
    for frame in range(1, 171):
        style, pattern, place = outfit(frame)
        for family, draw in PARTS:
            if family == "belt":
                yield frame_file(family, frame), belt(style, pattern, place)
            else:
                yield frame_file(family, frame), draw(style, pattern)
