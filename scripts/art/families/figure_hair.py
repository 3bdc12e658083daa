"""Hair (FigHair, the front over the forehead) and back hair (FigBackHair, the mass
behind the head). Frames 1-100 are the first group of cuts, mostly long;
101-170 the second, mostly short. A frame is one haircut: its front and back
views come from the same table row."""
import math

from figure_shapes import P, arc_points, circle, doc, ellipse, frame_file, line_path, path, smooth, zigzag

COLOURS = ("#8a5a3c", "#6a4028", "#b07a52", "#3f2616")
FRONT_W, FRONT_H = 78, 34
BACK_W, BACK_H = 88, 120

# First group: fringe = k % 10, the rest of the cut = k // 10.
LONG_FRINGES = ("blunt", "sweep_left", "sweep_right", "centre_part", "wisps", "fine_points",
                "over_eye", "m_shape", "forehead", "curly")
LONG_BACKS = ("straight", "bob", "ponytail", "twin_tails", "buns", "braid", "twin_braids",
              "wavy", "curly", "hime")
# Second group: fringe = k % 7, the rest = k // 7.
SHORT_FRINGES = ("spikes", "messy", "spike_right", "spike_left", "quiff", "short_part", "buzz")
SHORT_BACKS = ("nape", "spiky_nape", "short_tail", "mullet", "shaggy", "low_tail", "low_bun",
               "wild", "shoulder", "curls")


CROWNS = ("round", "tall", "flat", "spiky", "lobes")


def cut(frame):
    """(fringe, back style, side locks 0-1, crown, variation) of a frame."""
    if frame <= 100:
        k = frame - 1
        rest = k // 10
        return LONG_FRINGES[k % 10], LONG_BACKS[rest], rest // 5, CROWNS[rest % 5], k % 10
    k = frame - 101
    rest = k // 7
    return SHORT_FRINGES[k % 7], SHORT_BACKS[rest], rest // 5, CROWNS[rest % 5], k % 7


# ---- the front

CX, CY = 39, 50  # centre of the hair's outer curve, in the front box


def fringe_edge(kind):
    """The lower edge of the fringe from the right temple to the left one."""
    r, l = (73, 30), (5, 30)
    if kind == "blunt":
        return [r, (70, 31), (8, 31), l]
    if kind == "sweep_left":
        return [r, (66, 18), (56, 22), (40, 27), (22, 32), (10, 36), l]
    if kind == "sweep_right":
        return [r, (68, 36), (56, 32), (38, 27), (22, 22), (12, 18), l]
    if kind == "centre_part":
        return [r, (66, 30), (52, 24), (42, 14), (39, 17), (36, 14), (26, 24), (12, 30), l]
    if kind == "wisps":
        return [r] + zigzag(70, 24, 8, 24, 3, -10) + [l]
    if kind == "fine_points":
        return [r] + zigzag(70, 26, 8, 26, 6, -6) + [l]
    if kind == "over_eye":
        return [r, (70, 20), (58, 18), (44, 22), (30, 30), (22, 40), (14, 44), (8, 38), l]
    if kind == "m_shape":
        return [r, (64, 32), (56, 22), (46, 33), (39, 20), (32, 33), (22, 22), (14, 32), l]
    if kind == "forehead":
        return [r, (64, 20), (52, 15), (39, 14), (26, 15), (14, 20), l]
    if kind == "curly":
        out = [r]
        for k in range(6, -1, -1):
            x = 10 + k * 9.7
            out += [(x + 4.8, 30), (x + 2.4, 34), (x, 29)]
        return out + [l]
    if kind == "spikes":
        return [r] + zigzag(70, 20, 8, 20, 4, -14) + [l]
    if kind == "messy":
        return [r] + zigzag(70, 22, 8, 22, 7, -8) + [l]
    if kind == "spike_right":
        return [r, (72, 36), (62, 24), (60, 32), (48, 20), (46, 28), (30, 16), (28, 22), (12, 14), l]
    if kind == "spike_left":
        return [r, (66, 14), (50, 22), (48, 16), (32, 28), (30, 20), (18, 32), (16, 24), (6, 36), l]
    if kind == "quiff":
        return [r, (66, 16), (50, 10), (39, 8), (26, 10), (14, 16), l]
    if kind == "short_part":
        return [r, (64, 24), (50, 22), (30, 16), (26, 12), (18, 20), l]
    # buzz
    return [r, (62, 20), (39, 18), (16, 20), l]


def outer_top(crown):
    """The top curve from the left temple over to the right one."""
    ry = {"round": 42, "tall": 49, "flat": 36, "spiky": 42, "lobes": 44}[crown]
    rx = 40 if crown == "flat" else 38.5
    pts = arc_points(CX, CY, rx, ry, 168, 372, 16)
    if crown == "spiky":
        out = []
        for k, (x, y) in enumerate(pts):
            if 2 <= k <= 14 and k % 2 == 0:
                a = math.atan2(y - CY, x - CX)
                out.append((x + 8 * math.cos(a), y + 8 * math.sin(a)))
            else:
                out.append((x, y))
        return out
    if crown == "lobes":
        return [(x, y + 7 * math.exp(-((x - CX) / 7) ** 2)) for x, y in pts]
    return pts


def sides_shape(sides):
    """Locks in front of the ears, left side (mirrored for the right)."""
    if sides == 0:
        return []
    return [(0, 12), (14, 14), (16, 34), (12, 46), (6, 50), (1, 44), (-1, 28)]


def front(frame):
    fringe, back, sides, crown, _ = cut(frame)
    top = outer_top(crown)
    edge = fringe_edge(fringe)
    outline = list(top) + edge
    body = []
    # Side locks go under the cap so the cap's outline stays on top.
    lock = sides_shape(sides)
    if lock:
        right = [(FRONT_W - x, y) for x, y in lock]
        for shape in (lock, right):
            body.append(path(smooth(shape), "c-main"))
            body.append(path(smooth(shape), "c-line", fill="none", stroke_width=1))
        if frame > 100:
            for y in (30, 36, 42):
                body.append(line_path(str(P().M(1.5, y).Q(6, y + 3, 10.5, y)), 0.9))
                body.append(line_path(str(P().M(FRONT_W - 1.5, y).Q(FRONT_W - 6, y + 3, FRONT_W - 10.5, y)), 0.9))
    if back in ("buns", "top_knot"):
        centres = [(12, 8), (66, 8)] if back == "buns" else [(39, 1)]
        for x, y in centres:
            body.append(circle(x, y, 9, "c-main"))
            body.append(circle(x, y, 9, "c-line", fill="none", stroke_width=1))
            body.append(line_path(str(P().M(x - 5, y + 1).Q(x, y - 5, x + 5, y + 1)), 0.8))
    body.append(path(smooth(outline), "c-main"))
    # Shade under the crown's shine band, then the shine itself.
    body.append(path(str(P().M(10, 20).Q(39, 4 if crown == "tall" else 8, 68, 20).Q(39, 12, 10, 20).Z()), "c-light"))
    body.append(path(smooth(outline), "c-line", fill="none", stroke_width=1.2, stroke_linejoin="round"))
    # Strands: from the crown down to the fringe's points.
    tips = [p for k, p in enumerate(edge[1:-1]) if k % 2 == 0][:7]
    for x, y in tips:
        body.append(line_path(str(P().M(CX + (x - CX) * 0.35, 12).Q(x + (CX - x) * 0.1, (y + 12) / 2, x, y - 2)), 0.8))
    if fringe in ("centre_part", "short_part"):
        px = 39 if fringe == "centre_part" else 26
        body.append(line_path(str(P().M(px + 2, 6).Q(px + 1, 10, px, 14)), 1))
    return doc(FRONT_W, FRONT_H, body, COLOURS)


# ---- the back

BX, BY = 44, 40  # head centre in the back box


def curtain(length, half, tip, top=30):
    """The hanging part: a shape from the head's sides down to `length`."""
    left, right = BX - half, BX + half
    pts = [(right - 6, top - 14), (right, top + 12)]
    if tip == "points":
        pts += [(right, length - 6)] + zigzag(right, length - 6, left, length - 6, 4, -9) + [(left, length - 6)]
    elif tip == "round":
        pts += [(right - 1, length - 12), (BX, length + 4), (left + 1, length - 12)]
    elif tip == "v":
        pts += [(right, length - 16), (BX, length + 4), (left, length - 16)]
    elif tip == "flare":
        pts += [(right - 2, length - 20), (right + 6, length - 4), (right - 4, length), (BX, length - 4),
                (left + 4, length), (left - 6, length - 4), (left + 2, length - 20)]
    elif tip == "layers":
        pts += [(right, length - 18), (right - 9, length - 8), (BX + 12, length - 2), (BX, length + 2),
                (BX - 12, length - 2), (left + 9, length - 8), (left, length - 18)]
    elif tip == "wave":
        pts += [(right + 4, top + (length - top) * 0.45), (right - 3, top + (length - top) * 0.75),
                (right + 2, length), (BX + 14, length - 7), (BX, length + 2), (BX - 14, length - 7),
                (left - 2, length), (left + 3, top + (length - top) * 0.75),
                (left - 4, top + (length - top) * 0.45)]
    else:
        pts += [(right, length), (left, length)]
    pts += [(left, top + 12), (left + 6, top - 14)]
    return pts


def skull():
    return [circle(BX, BY - 4, 33, "c-main"), circle(BX, BY - 4, 33, "c-line", fill="none", stroke_width=1.2)]


def shape(points, shade=False):
    d = smooth(points)
    return [path(d, "c-shade" if shade else "c-main"), path(d, "c-line", fill="none", stroke_width=1.2)]


def strands(length, half, count):
    out = []
    for k in range(count):
        x = BX - half + 6 + k * (2 * half - 12) / max(1, count - 1)
        out.append(line_path(str(P().M(x, 70).Q(x + (x - BX) * 0.1, (70 + length) / 2, x, length - 8)), 0.9))
    return out


def tail(x0, y0, x1, y1, width, braided=False, curl=0):
    """A tail hanging from its tie at (x0, y0) down to (x1, y1)."""
    mx = (x0 + x1) / 2 + curl
    pts = [(x0 - width * 0.3, y0), (x0 + width * 0.3, y0), (mx + width / 2, (y0 + y1) / 2),
           (x1 + width * 0.3, y1 - 6), (x1, y1 + 3), (x1 - width * 0.3, y1 - 6), (mx - width / 2, (y0 + y1) / 2)]
    out = shape(pts)
    if braided:
        steps = max(3, int((y1 - y0) / 9))
        for k in range(1, steps):
            t = k / steps
            x = (1 - t) ** 2 * x0 + 2 * t * (1 - t) * mx + t * t * x1
            y = y0 + (y1 - y0) * t
            w = width * 0.4
            out.append(line_path(str(P().M(x - w, y - 3).Q(x, y + 3, x + w, y - 3)), 0.9))
    else:
        out.append(line_path(str(P().M(x0, y0 + 5).Q(mx, (y0 + y1) / 2, x1, y1 - 6)), 0.9))
    out.append(ellipse(x0, y0, width * 0.35, 3.5, "c-shade"))
    return out


# Tails: (tie x, tie y, tip x, tip y, curl), in the back box; mirrored where a cut has two.
PONYTAILS = ((44, -4, 44, 122, 0), (74, 4, 80, 106, 6), (14, 4, 8, 106, -6), (44, -4, 76, 116, 18),
             (44, -4, 12, 116, -18))
TWIN_TAILS = ((12, 6, 10, 112, -4), (12, 6, 2, 120, -14), (10, 50, 12, 100, -4), (14, 6, 16, 124, 4),
              (8, 30, 4, 96, -8))
TWIN_BRAIDS = ((26, 66, 20, 120, -4), (30, 60, 6, 110, -12), (20, 40, 16, 96, 0), (34, 70, 34, 124, 0),
               (16, 24, 4, 84, -6))
BRAIDS = ((44, 70, 44, 124, 4), (60, 66, 84, 112, 10), (28, 66, 4, 112, -10), (44, 60, 22, 110, -8),
          (80, 40, 84, 114, 4))
# Buns: (x, y, radius, a tail hangs from it to this y or 0).
BUNS = ((12, 4, 12, 0), (6, 40, 11, 0), (80, 20, 14, 0), (12, 4, 12, 100), (22, 72, 12, 0))


def tails(table, form, wide, braided=False, twin=False):
    tx, ty, px, py, curl = table[form]
    width = 38 if wide else 18
    out = tail(tx, ty, px, py, width, braided, curl)
    if twin:
        out += tail(BACK_W - tx, ty, BACK_W - px, py, width, braided, -curl)
    return out


def back(frame):
    _, style, _, _, var = cut(frame)
    form, wide = var // 2, var % 2
    s = style
    under, over = [], []
    if s in ("straight", "wavy"):
        length = 76 + form * 11
        half = (34 if s == "straight" else 28) + wide * 10
        under += shape(curtain(length, half, "straight" if s == "straight" else "wave"))
        if s == "wavy":
            under += shape(zigzag(BX - half - 10, length - 18, BX + half + 10, length - 18, 3, 24)
                           + [(BX + half - 4, length - 56), (BX - half + 4, length - 56)])
        under += strands(length, half, 3 + wide * 2)
    elif s == "hime":
        length = 84 + form * 9
        under += shape(curtain(length, 24, "straight"))
        lock = 11 + wide * 13
        for x in (0, BACK_W - lock):
            under += shape([(x + 4, 20), (x + lock, 20), (x + lock, 70 + form * 9), (x, 70 + form * 9), (x, 30)])
    elif s == "bob":
        under += shape(curtain(78 + form * 9, 38 + wide * 8, "round", 20))
    elif s == "ponytail":
        under += tails(PONYTAILS, form, wide)
    elif s == "short_tail":
        tx, ty, px, py, curl = ((60, 56, 80, 92, 10), (28, 56, 8, 92, -10), (44, 30, 62, 86, 20),
                                (70, 30, 86, 84, 0), (44, 40, 4, 70, 0))[form]
        under += tail(tx, ty, px, py, 38 if wide else 18, False, curl)
    elif s == "low_tail":
        px, py = ((70, 120), (18, 120), (60, 108, 14), (86, 100), (2, 100))[form][:2]
        under += tail(44, 64, px, py, 38 if wide else 18, False, 14 if form == 2 else 0)
    elif s in ("twin_tails", "twin_braids"):
        under += tails(TWIN_TAILS if s == "twin_tails" else TWIN_BRAIDS, form, wide, s == "twin_braids", True)
    elif s == "braid":
        under += tails(BRAIDS, form, wide, True)
    elif s == "buns":
        bx, by, r, hang = BUNS[form]
        r += wide * 7
        for x in ((bx,) if bx == BX else (bx, BACK_W - bx)):
            if hang:
                under += tail(x, by + r, x, hang, r * 1.4)
            over += [circle(x, by, r, "c-main"), circle(x, by, r, "c-line", fill="none", stroke_width=1.2),
                     line_path(str(P().M(x - r * 0.6, by + 2).Q(x, by - r * 0.6, x + r * 0.6, by + 2)), 0.9)]
    elif s in ("curly", "curls"):
        low = (80 if s == "curly" else 70) + form * 10
        n, r = (9, 12) if s == "curly" else (14, 8)
        half = (36 if s == "curly" else 30) + wide * 8
        cy = (low + 2) / 2
        for k in range(n):
            a = math.pi * 2 * k / n
            x, y = BX + half * math.cos(a), cy + (low - cy - r) * math.sin(a)
            under += [circle(x, y, r, "c-main"), circle(x, y, r, "c-line", fill="none", stroke_width=1)]
        under.append(ellipse(BX, cy, half, low - cy - r, "c-main"))
    elif s == "low_bun":
        r = 13 + form * 4 + wide * 8
        y = 88 + form * 6
        under += shape([(BX - 8, 60), (BX + 8, 60), (BX + 5, y), (BX - 5, y)])
        under += [circle(BX, y, r, "c-main"), circle(BX, y, r, "c-line", fill="none", stroke_width=1.2),
                  line_path(str(P().M(BX - r * 0.6, y + 2).Q(BX, y - r * 0.6, BX + r * 0.6, y + 2)), 0.9)]
    elif s in ("nape", "spiky_nape", "shaggy"):
        tip = {"nape": "round", "spiky_nape": "points", "shaggy": "flare"}[s]
        low = {"nape": 72, "spiky_nape": 80, "shaggy": 84}[s]
        half = {"nape": 22, "spiky_nape": 32, "shaggy": 38}[s]
        under += shape(curtain(low + form * 10, half + wide * (14 if s == "nape" else 10), tip))
        if s == "spiky_nape":
            for sign in (-1, 1):
                under += shape([(BX + sign * 30, 20), (BX + sign * 48, 30), (BX + sign * 36, 40),
                                (BX + sign * 50, 52), (BX + sign * 34, 60)])

    elif s == "mullet":
        under += shape(curtain(88 + form * 11, 28 + wide * 12, "v", 40))
        for sign in (-1, 1):
            under += shape([(BX + sign * 30, 30), (BX + sign * 46, 44), (BX + sign * 32, 50)])
    elif s == "shoulder":
        # Swept to one side: long on the right, short on the left.
        low = 84 + form * 13
        pts = [(40, -2), (78, 10), (88, 50), (86, low), (66, low - 6), (54, 76), (30, 66 + form * 4),
               (10, 56 + form * 4), (6, 30)]
        under += shape([(BACK_W - x, y) for x, y in pts] if wide else pts)
    elif s == "wild":
        pts = []
        for k in range(24):
            a = math.pi * 2 * k / 24 - math.pi / 2
            r = (44 + form * 6) if k % 2 == 0 else 34
            pts.append((BX + r * math.cos(a), BY + 4 + r * math.sin(a) * (1.0 + wide * 0.25)))
        under += shape(pts)
    shine = path(str(P().M(BX - 28, 10).Q(BX, -6, BX + 28, 10).Q(BX, 2, BX - 28, 10).Z()), "c-light")
    return doc(BACK_W, BACK_H, under + skull() + [shine] + over, COLOURS)


def generate():
    for frame in range(1, 171):
        yield frame_file("hair", frame), front(frame)
        yield frame_file("back_hair", frame), back(frame)
