"""The face: eyes (FigEye), eyebrows (FigEyebrow), mouths (FigMouth), blush
(FigBlush, with its single cheek FigCheek) and the skin (FigSkin)."""
import math

from figure_shapes import (INK, P, circle, doc, ellipse, empty, frame_file, line_path, path, poly,
                           polyline, star)

EYE_COLOURS = ("#4a7ac8", "#2f5a9e", "#8fb4ec", "#1f2f55")
BROW_COLOURS = ("#8a5a3c", "#6a4028", "#b07a52", "#3f2616")
WHITE = "#ffffff"
LIP = "#a8323e"
LIP_LINE = "#5a1e26"
TONGUE = "#e8788a"
TEAR = "#8fd0ff"
CHEEK = "#f26d8f"

# ---- eyes: 15 x 15. Frames 1-80 open (shape x look), 81-120 closed expressions.

EYE_SHAPES = ("round", "almond", "tall", "cat", "droopy", "anime", "sleepy", "narrow")
PUPILS = ("dark", "big", "slit", "ring", "star")
CLOSED = ("happy", "closed", "line", "wink", "cross", "heart", "star", "spiral")


def sclera(kind):
    """The eye's white as a path, centred at (7.5, 8)."""
    if kind == "round":
        return str(P().M(2, 8).C(2, 0.5, 13, 0.5, 13, 8).C(13, 15.5, 2, 15.5, 2, 8).Z())
    if kind == "almond":
        return str(P().M(0.8, 8).Q(7.5, -1, 14.2, 8).Q(7.5, 15.5, 0.8, 8).Z())
    if kind == "tall":
        return str(P().M(3.2, 7.5).C(3.2, -1, 11.8, -1, 11.8, 7.5).C(11.8, 16, 3.2, 16, 3.2, 7.5).Z())
    if kind == "cat":
        return str(P().M(0.8, 10).Q(5, 1.5, 14.4, 2.5).Q(11, 14.5, 0.8, 10).Z())
    if kind == "droopy":
        return str(P().M(0.6, 3).Q(10, 1.5, 14.2, 10.5).Q(5, 15, 0.6, 3).Z())
    if kind == "anime":
        return str(P().M(0.6, 4).Q(7.5, -0.5, 14.4, 4).L(14, 10).Q(7.5, 16, 1, 10).Z())
    if kind == "sleepy":
        return str(P().M(1, 7).L(14, 7).C(14, 15.5, 1, 15.5, 1, 7).Z())
    return str(P().M(0.5, 8).Q(7.5, 1.5, 14.5, 8).Q(7.5, 13.5, 0.5, 8).Z())


def pupil(kind, shape):
    cy = 9.5 if shape == "sleepy" else 8
    ry = 1 if shape == "narrow" else 0
    out = []
    if kind == "dark":
        out += [ellipse(7.5, cy, 4.2, 4.6 - ry, None, fill=INK), ellipse(7.5, cy + 1.6, 2.6, 1.6, "c-main")]
    elif kind == "big":
        out += [ellipse(7.5, cy, 4.4, 4.8 - ry, "c-main"), ellipse(7.5, cy, 3, 3.3 - ry * 0.6, None, fill=INK)]
    elif kind == "slit":
        out += [ellipse(7.5, cy, 4, 4.6 - ry, "c-main"), ellipse(7.5, cy, 1.3, 4.4 - ry, None, fill=INK)]
    elif kind == "ring":
        out += [ellipse(7.5, cy, 4.2, 4.6 - ry, "c-main"),
                ellipse(7.5, cy, 4, 4.4 - ry, None, fill="none", stroke=INK, stroke_width=1.5),
                circle(7.5, cy, 1.4, None, fill=INK)]
    else:
        out += [ellipse(7.5, cy, 4.2, 4.6 - ry, "c-main"),
                poly(star(7.5, cy, 3.6, 1.4, 4, -90), None, fill=WHITE, stroke=INK, stroke_width=0.7)]
    if kind != "star":
        out.append(circle(9.3, cy - 1.8, 1.2, None, fill=WHITE))
    return out


def open_eye(shape, look):
    pupil_kind, lashes = PUPILS[look // 2], look % 2
    d = sclera(shape)
    clip_id = "e"
    body = [f'<clipPath id="{clip_id}"><path d="{d}"/></clipPath>\n',
            path(d, None, fill=WHITE),
            f'<g clip-path="url(#{clip_id})">\n{"".join(pupil(pupil_kind, shape))}</g>\n',
            path(d, None, fill="none", stroke=INK, stroke_width=1.1, stroke_linejoin="round")]
    if lashes:
        top = {"round": 2.2, "tall": 1, "sleepy": 7, "narrow": 5.5, "droopy": 2, "cat": 3}.get(shape, 3)
        body.append(line_path(str(P().M(1, top + 2.5).Q(7.5, top - 2.5, 14, top + 1.5)), 2.4, None, stroke=INK))
        for x, y, dx in ((13.2, top + 1.4, 1.8), (11.2, top - 0.3, 1.4), (3.2, top + 0.6, -1.4)):
            body.append(line_path(str(P().M(x, y).L(x + dx, y - 1.8)), 1.1, None, stroke=INK))
    return doc(15, 15, body, EYE_COLOURS)


def closed_eye(kind, look):
    thick = (1.3, 2.4, 1.8, 1.6, 1.6)[look]
    half = 3.5 if look == 2 else 5.5
    body = []
    if kind == "happy":
        body.append(line_path(str(P().M(7.5 - half, 10).Q(7.5, 1, 7.5 + half, 10)), thick, None, stroke=INK))
    elif kind == "closed":
        body.append(line_path(str(P().M(7.5 - half, 6).Q(7.5, 14, 7.5 + half, 6)), thick, None, stroke=INK))
    elif kind == "line":
        body.append(line_path(str(P().M(7.5 - half, 8).L(7.5 + half, 8)), thick + 0.4, None, stroke=INK))
    elif kind == "wink":
        body.append(polyline([(7.5 - half, 3.5), (7.5 + half * 0.7, 8), (7.5 - half, 12.5)], thick, None, stroke=INK))
    elif kind == "cross":
        body.append(line_path(str(P().M(7.5 - half, 3).L(7.5 + half, 13).M(7.5 + half, 3).L(7.5 - half, 13)),
                              thick, None, stroke=INK))
    elif kind == "heart":
        s = half / 5.5
        d = str(P().M(7.5, 8 + 5 * s).C(7.5 - 8 * s, 8 - 1 * s, 7.5 - 5 * s, 8 - 7.5 * s, 7.5, 8 - 3.5 * s)
                .C(7.5 + 5 * s, 8 - 7.5 * s, 7.5 + 8 * s, 8 - 1 * s, 7.5, 8 + 5 * s).Z())
        body += [path(d, "c-main"), path(d, None, fill="none", stroke=INK, stroke_width=thick * 0.7)]
    elif kind == "star":
        pts = star(7.5, 8, half + 1.5, (half + 1.5) * 0.45, 5)
        body += [poly(pts, "c-main"), poly(pts, None, fill="none", stroke=INK, stroke_width=thick * 0.7)]
    else:
        d = P().M(7.5, 8)
        for k in range(1, 22):
            a = k * 0.5
            r = half * k / 21
            d.L(7.5 + r * math.cos(a), 8 + r * math.sin(a))
        body.append(line_path(str(d), thick * 0.8, None, stroke=INK))
    if look == 3:
        for x, y in ((1.5, 4), (13.5, 4), (7.5, 1.5)):
            body.append(line_path(str(P().M(7.5 + (x - 7.5) * 0.6, 4 + (y - 4) * 0.4).L(x, y - 1.5)), 1, None, stroke=INK))
    if look == 4:
        d = str(P().M(12.5, 9).Q(14.5, 12.5, 12.5, 14).Q(10.5, 12.5, 12.5, 9).Z())
        body.append(path(d, None, fill=TEAR, stroke="#3a7ab0", stroke_width=0.6))
    return doc(15, 15, body, EYE_COLOURS)


def eye(frame):
    k = frame - 1
    if k < 80:
        return open_eye(EYE_SHAPES[k // 10], k % 10)
    k -= 80
    return closed_eye(CLOSED[k // 5], k % 5)


# ---- eyebrows: 16 x 4

def eyebrow(frame):
    shapes = {
        1: [(1, 2.6), (15, 2.6), (15, 1.6), (1, 1.6)],
        2: [(0.5, 3.6), (15.5, 3.6), (15.5, 0.6), (0.5, 0.6)],
        3: [(0.5, 3.8), (4, 0.6), (12, 0.6), (15.5, 3.8), (12, 2), (4, 2)],
        4: [(0.5, 0.4), (15.5, 2.8), (15.5, 3.9), (0.5, 2)],
        5: [(0.5, 3.9), (15.5, 0.4), (15.5, 2), (0.5, 3.9)],
        6: [(5, 3.6), (11, 3.6), (11, 0.6), (5, 0.6)],
        7: [(0.5, 2.5), (4.5, 0.8), (8, 2.5), (11.5, 0.8), (15.5, 2.5), (15.5, 3.6), (11.5, 2),
            (8, 3.7), (4.5, 2), (0.5, 3.6)],
        8: [(0.5, 4), (3, 0), (13, 0), (15.5, 4), (11, 2.4), (5, 2.4)],
        9: [(0.5, 4), (2, 0.5), (4, 2), (6, 0.2), (8, 1.8), (10, 0.2), (12, 1.8), (14, 0.4), (15.5, 4)],
        10: [(0.5, 3.4), (8, 0.2), (15.5, 2.2), (8, 1.4)],
    }
    pts = shapes[frame]
    body = [poly(pts, "c-main"), poly(pts, "c-line", fill="none", stroke_width=0.5, stroke_linejoin="round")]
    return doc(16, 4, body, BROW_COLOURS)


# ---- mouths: 18 x 8. Nine kinds, ten looks each (width x weight).

MOUTHS = ("smile", "grin", "frown", "open", "cat", "flat", "wavy", "tongue", "fang")


def mouth(frame):
    k = frame - 1
    kind, look = MOUTHS[k // 10], k % 10
    half = (3, 5.5, 8.5)[look % 3] if look < 9 else 7
    thick = (1, 1.8, 1.4)[look // 3 % 3] if look < 9 else 1.4
    tilt = 2 if look == 9 else 0
    cx = 9
    body = []
    ink = dict(stroke=LIP_LINE)
    if kind == "smile":
        body.append(line_path(str(P().M(cx - half, 3 - tilt).Q(cx, 7.5, cx + half, 3 + tilt)), thick, None, **ink))
    elif kind == "frown":
        body.append(line_path(str(P().M(cx - half, 6.5 + tilt).Q(cx, 1, cx + half, 6.5 - tilt)), thick, None, **ink))
    elif kind == "flat":
        body.append(line_path(str(P().M(cx - half, 4 - tilt).L(cx + half, 4 + tilt)), thick + 0.4, None, **ink))
    elif kind == "wavy":
        d = P().M(cx - half, 4)
        steps = 2 + look % 3
        for j in range(steps):
            x0 = cx - half + 2 * half * j / steps
            x1 = cx - half + 2 * half * (j + 1) / steps
            d.Q((x0 + x1) / 2, 1.5 if j % 2 == 0 else 6.5, x1, 4 + tilt * (j + 1) / steps)
        body.append(line_path(str(d), thick, None, **ink))
    elif kind == "cat":
        w = half / 2
        d = P().M(cx - 2 * w, 3).Q(cx - w, 7, cx, 3.5).Q(cx + w, 7, cx + 2 * w, 3 - tilt)
        body.append(line_path(str(d), thick, None, **ink))
    elif kind == "open":
        ry = (1.6, 2.6, 3.4)[look // 3 % 3] if look < 9 else 3
        body += [ellipse(cx, 4, max(1.6, half * 0.6), ry, None, fill=LIP),
                 ellipse(cx, 4, max(1.6, half * 0.6), ry, None, fill="none", stroke=LIP_LINE, stroke_width=0.8)]
    else:
        depth = (4.5, 6, 7.8)[look // 3 % 3] if look < 9 else 6
        d = str(P().M(cx - half, 1.5 + tilt).L(cx + half, 1.5)
                .Q(cx + half * 0.8, depth, cx, depth).Q(cx - half * 0.8, depth, cx - half, 1.5).Z())
        body.append(path(d, None, fill=LIP))
        if kind == "grin":
            body.append(path(str(P().M(cx - half + 0.4, 1.6).L(cx + half - 0.4, 1.6).L(cx + half * 0.8, 3)
                                  .L(cx - half * 0.8, 3).Z()), None, fill=WHITE))
        elif kind == "tongue":
            body.append(ellipse(cx + (look % 2) * half * 0.3, depth - 1.2, half * 0.5, 1.6, None, fill=TONGUE))
        else:
            for x in ((cx - half * 0.55,) if look % 2 else (cx - half * 0.55, cx + half * 0.55)):
                body.append(poly([(x - 1.5, 1.6), (x + 1.5, 1.6), (x, 4.6)], None, fill=WHITE))
        body.append(path(d, None, fill="none", stroke=LIP_LINE, stroke_width=0.8, stroke_linejoin="round"))
    return doc(18, 8, body, EYE_COLOURS)


# ---- blush: 60 x 14, frames 1-3 growing, 4 none. The cheek is one blush oval.

def cheek_oval(cx, cy, rx, ry, hatch):
    out = [ellipse(cx, cy, rx, ry, None, fill=CHEEK, fill_opacity=0.55)]
    for j in range(hatch):
        x = cx - rx * 0.5 + j * rx * 0.5
        out.append(line_path(str(P().M(x + 1, cy - ry * 0.45).L(x - 1, cy + ry * 0.45)), 0.8, None,
                             stroke="#d9435f", stroke_opacity=0.8))
    return out


def blush(frame):
    if frame == 4:
        return empty(60, 14)
    box = {1: (2, 3, 12, 6), 2: (0, 2, 16, 8), 3: (-2, 0, 20, 11)}[frame]
    x, y, w, h = box
    body = []
    for left in (x, 60 - x - w):
        body += cheek_oval(left + w / 2, y + h / 2, w / 2, h / 2, frame)
    if frame == 3:
        for sx in (8, 52):
            body.append(poly(star(sx, 2.5, 2.5, 0.9, 4), None, fill=WHITE))
    return doc(60, 14, body, EYE_COLOURS)


def cheek():
    return doc(12, 7, cheek_oval(6, 3.5, 6, 3.5, 2), EYE_COLOURS)


def skin():
    """The face and the skin showing elsewhere: one shaded round shape."""
    body = [ellipse(10, 10, 10, 10, "s-main"),
            path(str(P().M(2, 13).Q(10, 21, 18, 13).Q(10, 18.5, 2, 13).Z()), "s-shade")]
    return doc(20, 20, body, EYE_COLOURS)


def generate():
    for frame in range(1, 121):
        yield frame_file("eye", frame), eye(frame)
    for frame in range(1, 11):
        yield frame_file("eyebrow", frame), eyebrow(frame)
    for frame in range(1, 91):
        yield frame_file("mouth", frame), mouth(frame)
    for frame in range(1, 5):
        yield frame_file("blush", frame), blush(frame)
    yield frame_file("cheek", 1), cheek()
    yield frame_file("skin", 1), skin()
