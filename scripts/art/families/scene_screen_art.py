"""Small screen art: speech bubbles, element badges, rarity stars, the gacha
machine and its balls, the studio's thirty layout buttons, each a
miniature of where its layout puts the characters, and the tap ripple."""
import json
import math
import pathlib
import re

import scene_shapes as ss
from svg import document, num

ROOT = pathlib.Path(__file__).resolve().parents[3]
INK = "#3b2f3f"
RARITY = ("#d9d9d9", "#8fd18f", "#7fb2f0", "#c08ff0", "#f5c542", "#ff7fb0")  # the rarity colours the gacha screens use
LINE = {"stroke": "#555555", "stroke_width": 2.5, "stroke_linejoin": "round"}


# --- speech bubbles (SpeechBubble, 110x56; the text sits in 6,6-104,50) ------

BUBBLE_W, BUBBLE_H = 110, 56

def bubble_outline(shape, w=BUBBLE_W, h=BUBBLE_H, inset=3):
    x0, y0, x1, y1 = inset, inset, w - inset, h - inset
    if shape == "round":
        return f"M{x0 + 20} {y0} L{x1 - 20} {y0} Q{x1} {y0} {x1} {y0 + 20} L{x1} {y1 - 20} Q{x1} {y1} {x1 - 20} {y1} L{x0 + 20} {y1} Q{x0} {y1} {x0} {y1 - 20} L{x0} {y0 + 20} Q{x0} {y0} {x0 + 20} {y0} Z"
    if shape == "box":
        return f"M{x0} {y0} L{x1} {y0} L{x1} {y1} L{x0} {y1} Z"
    if shape == "oval":
        return f"M{x0} {h / 2} A{(x1 - x0) / 2} {(y1 - y0) / 2} 0 1 1 {x1} {h / 2} A{(x1 - x0) / 2} {(y1 - y0) / 2} 0 1 1 {x0} {h / 2} Z"
    if shape == "cloud":  # a thought: scallops all round
        d, n = f"M{x0 + 10} {y0 + 8}", 7
        step = (x1 - x0 - 20) / n
        d += "".join(f" a{step / 2} {step / 2 * 0.8} 0 0 1 {step} 0" for _ in range(n))
        d += f" a8 10 0 0 1 0 {y1 - y0 - 16}"
        d += "".join(f" a{step / 2} {step / 2 * 0.8} 0 0 1 {-step} 0" for _ in range(n))
        return d + f" a8 10 0 0 1 0 {-(y1 - y0 - 16)} Z"
    if shape == "shout":  # spiky
        pts = []
        for i in range(28):
            a = 2 * math.pi * i / 28
            k = 1.0 if i % 2 == 0 else 0.8
            pts.append((w / 2 + (w / 2 - inset) * k * math.cos(a), h / 2 + (h / 2 - inset) * k * math.sin(a)))
        return "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts) + " Z"
    if shape == "scroll":
        return f"M{x0 + 10} {y0} L{x1 - 10} {y0} Q{x1 - 18} {h / 2} {x1 - 10} {y1} L{x0 + 10} {y1} Q{x0 + 18} {h / 2} {x0 + 10} {y0} Z"
    if shape == "wavy":
        d = f"M{x0} {y0 + 6}" + "".join(f" q{(x1 - x0) / 16} -6 {(x1 - x0) / 8} 0" for _ in range(8))
        d += f" L{x1} {y1 - 6}" + "".join(f" q{-(x1 - x0) / 16} 6 {-(x1 - x0) / 8} 0" for _ in range(8))
        return d + " Z"
    if shape == "ticket":  # notched corners
        r = 9
        return f"M{x0 + r} {y0} L{x1 - r} {y0} A{r} {r} 0 0 0 {x1} {y0 + r} L{x1} {y1 - r} A{r} {r} 0 0 0 {x1 - r} {y1} L{x0 + r} {y1} A{r} {r} 0 0 0 {x0} {y1 - r} L{x0} {y0 + r} A{r} {r} 0 0 0 {x0 + r} {y0} Z"
    raise ValueError(shape)


BUBBLE_SHAPES = ("round", "box", "oval", "cloud", "shout", "scroll", "wavy", "ticket")
# 25 styles: shape, fill, outline kind, decoration
BUBBLES = [
    ("round", "#ffffff", "solid", None), ("cloud", "#ffffff", "solid", "dots"), ("shout", "#fff6a8", "solid", None),
    ("box", "#ffffff", "solid", None), ("oval", "#ffffff", "solid", None), ("round", "#ffe0ec", "solid", "hearts"),
    ("round", "#e0f0ff", "dashed", None), ("scroll", "#fff4d0", "solid", None), ("wavy", "#eaffe0", "solid", None),
    ("ticket", "#f0e8ff", "solid", None), ("round", "#ffffff", "double", None), ("oval", "#fff0e0", "dashed", "stars"),
    ("box", "#2e2a5a", "solid", "stars"), ("cloud", "#e0fffa", "solid", None), ("shout", "#ffd6d6", "double", None),
    ("round", "#fffff0", "solid", "flowers"), ("wavy", "#e8f4ff", "dashed", None), ("ticket", "#ffe8e0", "double", None),
    ("scroll", "#f0ffe8", "solid", "leaves"), ("oval", "#ffe0ec", "double", "hearts"), ("box", "#fff6a8", "dashed", None),
    ("round", "#1e1a2e", "solid", "sparkles"), ("cloud", "#f0e8ff", "dashed", "stars"), ("wavy", "#fff4d0", "double", "dots"),
    ("shout", "#e0f0ff", "solid", "sparkles"),
]


def bubble(frame):
    shape, fill, outline, deco = BUBBLES[frame - 1]
    ink = "#f0f0ff" if fill in ("#2e2a5a", "#1e1a2e") else "#555555"
    d = bubble_outline(shape)
    parts = [ss.path(d, fill, stroke=ink, stroke_width=2.5, stroke_linejoin="round",
                     **({"stroke_dasharray": "7 4"} if outline == "dashed" else {}))]
    if outline == "double":
        parts.append(ss.path(bubble_outline(shape, inset=7), "none", stroke=ink, stroke_width=1.2))
    spots = ((12, 10), (BUBBLE_W - 12, 10), (12, 46), (BUBBLE_W - 12, 46))
    marks = {
        "hearts": [ss.heart(x, y, 4, "#ff6f9c") for x, y in spots[:2]],
        "stars": [ss.star(x, y, 5, "#ffd34d") for x, y in spots[1:3]],
        "sparkles": [ss.star(x, y, 5, "#fff06a", points=4, inner=0.3) for x, y in spots],
        "dots": [ss.circle(x, y, 2.5, "#7fc8f0") for x, y in spots],
        "flowers": [ss.circle(x + 3 * math.cos(a), y + 3 * math.sin(a), 2.2, "#ff9db5") for x, y in spots[::3] for a in (0, 1.26, 2.51, 3.77, 5.03)],
        "leaves": [ss.ellipse(x, y, 5, 2.5, "#5ab04a", transform=f"rotate(-30 {x} {y})") for x, y in spots[1:3]],
    }.get(deco, [])
    return document(BUBBLE_W, BUBBLE_H, ss.body(parts + marks))  # the tail is its own clip, bubbletail


# --- element badges ----------------------------------------------------------

def element_symbol(kind, cx, cy, r):
    if kind == "fire":
        return [ss.path(f"M{cx} {cy + r * 0.8} Q{cx - r * 0.8} {cy + r * 0.6} {cx - r * 0.6} {cy} Q{cx - r * 0.4} {cy - r * 0.4} {cx - r * 0.1} {cy - r * 0.85} "
                        f"Q{cx + r * 0.1} {cy - r * 0.3} {cx + r * 0.3} {cy - r * 0.5} Q{cx + r * 0.8} {cy} {cx + r * 0.6} {cy + r * 0.4} Q{cx + r * 0.4} {cy + r * 0.8} {cx} {cy + r * 0.8} Z", "#ff6a2a"),
                ss.path(f"M{cx} {cy + r * 0.7} Q{cx - r * 0.35} {cy + r * 0.5} {cx - r * 0.2} {cy + r * 0.1} Q{cx} {cy - r * 0.2} {cx + r * 0.1} {cy - r * 0.05} Q{cx + r * 0.35} {cy + r * 0.4} {cx} {cy + r * 0.7} Z", "#ffe066")]
    if kind == "water":
        return [ss.path(f"M{cx} {cy - r * 0.85} Q{cx + r * 0.7} {cy} {cx + r * 0.55} {cy + r * 0.35} A{r * 0.58} {r * 0.58} 0 0 1 {cx - r * 0.55} {cy + r * 0.35} Q{cx - r * 0.7} {cy} {cx} {cy - r * 0.85} Z", "#3a8ad8"),
                ss.ellipse(cx - r * 0.2, cy + r * 0.25, r * 0.12, r * 0.22, "#ffffff", opacity="0.8")]
    if kind == "leaf":
        return [ss.path(f"M{cx - r * 0.7} {cy + r * 0.7} Q{cx - r * 0.8} {cy - r * 0.6} {cx + r * 0.7} {cy - r * 0.7} Q{cx + r * 0.6} {cy + r * 0.8} {cx - r * 0.7} {cy + r * 0.7} Z", "#4f9b4f"),
                ss.path(f"M{cx - r * 0.7} {cy + r * 0.7} L{cx + r * 0.3} {cy - r * 0.3}", "none", stroke="#d8f0c0", stroke_width=r * 0.1)]
    if kind == "wind":
        return [ss.path(f"M{cx - r * 0.75} {cy - r * 0.3} L{cx + r * 0.3} {cy - r * 0.3} A{r * 0.25} {r * 0.25} 0 1 0 {cx + r * 0.1} {cy - r * 0.7} "
                        f"M{cx - r * 0.75} {cy + r * 0.05} L{cx + r * 0.55} {cy + r * 0.05} A{r * 0.25} {r * 0.25} 0 1 1 {cx + r * 0.35} {cy + r * 0.5} "
                        f"M{cx - r * 0.55} {cy + r * 0.4} L{cx} {cy + r * 0.4}", "none", stroke="#3ab8a8", stroke_width=r * 0.16, stroke_linecap="round")]
    if kind == "light":
        return [ss.star(cx, cy, r * 0.85, "#ffd34d", points=8, inner=0.5), ss.circle(cx, cy, r * 0.32, "#fff6c0")]
    if kind == "darkness":
        return [ss.path(f"M{cx + r * 0.1} {cy - r * 0.8} A{r * 0.8} {r * 0.8} 0 1 0 {cx + r * 0.75} {cy + r * 0.35} A{r * 0.6} {r * 0.6} 0 1 1 {cx + r * 0.1} {cy - r * 0.8} Z", "#6a4a9a"),
                ss.star(cx + r * 0.45, cy - r * 0.3, r * 0.18, "#fff06a")]
    if kind == "neutral":
        return [ss.circle(cx, cy, r * 0.55, "none", stroke="#8a8a92", stroke_width=r * 0.16), ss.circle(cx, cy, r * 0.18, "#8a8a92")]
    return []


BADGE_RING = {"fire": "#ffe0c8", "water": "#d8ecff", "leaf": "#e0f4d0", "wind": "#d8fff4", "light": "#fff8d8", "darkness": "#e8dcff", "neutral": "#f0f0f4"}


def badge(kind, size):
    c, r = size / 2, size / 2 - 1.5
    if kind is None:  # no element picked yet
        return document(size, size, ss.body([ss.circle(c, c, r, "#eeeeee", stroke="#bbbbbb", stroke_width=1.5)]))
    parts = [ss.circle(c, c, r, BADGE_RING[kind], stroke=INK, stroke_width=max(1.2, size / 30))] + element_symbol(kind, c, c, r * 0.85)
    return document(size, size, ss.body(parts))


# --- rarity stars ------------------------------------------------------------

def star_row(count, width, height, slots=6):
    """`count` gold stars of six, the rest as empty outlines."""
    step = width / slots
    r = min(step, height) * 0.44
    parts = []
    for i in range(slots):
        filled = i < count
        parts.append(ss.star(step * (i + 0.5), height / 2 + r * 0.08, r, "#f7d44c" if filled else "#ffffff",
                             stroke="#c08a00" if filled else "#d0c0a0", stroke_width=1.5, stroke_linejoin="round"))
    return document(width, height, ss.body(parts))


def tier_star(tier, size):
    """One big star in the tier's colour, with a pip for each star of rarity."""
    c = size / 2
    parts = [ss.star(c, c + size * 0.04, size * 0.47, RARITY[tier - 1], stroke="#8a6a20", stroke_width=size / 30, stroke_linejoin="round")]
    pr = size * 0.055
    parts += [ss.circle(c + (i - (tier - 1) / 2) * pr * 2.6, c + size * 0.08, pr, "#ffffff", stroke="#8a6a20", stroke_width=size / 60) for i in range(tier)]
    return document(size, size, ss.body(parts))


# --- the gacha machine -------------------------------------------------------

def gacha_ball(tier):
    colour = RARITY[tier - 1]
    parts = [f'<defs><clipPath id="b"><circle cx="80" cy="80" r="76"/></clipPath></defs>',
             ss.circle(80, 80, 76, "#ffffff"),
             f'<g clip-path="url(#b)">' + ss.rect(0, 0, 160, 80, colour) + "</g>",
             ss.rect(4, 74, 152, 12, "#5a4a60"), ss.circle(80, 80, 16, "#ffffff", stroke="#5a4a60", stroke_width=6),
             ss.circle(80, 80, 76, "none", stroke="#5a4a60", stroke_width=5),
             ss.ellipse(52, 40, 18, 10, "#ffffff", opacity="0.6", transform="rotate(-30 52 40)")]
    parts += [ss.star(80 + (i - (tier - 1) / 2) * 18, 118, 7, "#fff06a", stroke="#8a6a20", stroke_width=1.2) for i in range(tier)]
    return document(160, 160, ss.body(parts))


def gacha_globe():
    parts = [ss.circle(160, 160, 154, "#eaf6ff", opacity="0.92")]
    spots = [(96, 214), (150, 236), (206, 220), (120, 172), (182, 180), (236, 170), (84, 150), (150, 128), (214, 118), (118, 96), (186, 80)]
    for i, (x, y) in enumerate(spots):
        parts += [ss.circle(x, y, 26, RARITY[i % 6], stroke="#5a4a60", stroke_width=2.5), ss.rect(x - 26, y - 2, 52, 4, "#5a4a60", opacity="0.6")]
    parts += [ss.circle(160, 160, 154, "none", stroke="#5a8fc0", stroke_width=8),
              ss.path("M70 90 A110 110 0 0 1 150 44", "none", stroke="#ffffff", stroke_width=12, stroke_linecap="round", opacity="0.8")]
    return document(320, 320, ss.body(parts))


def gacha_base():
    parts = [ss.path("M20 10 L240 10 L256 190 L4 190 Z", "#e0567a", stroke="#8a3b5c", stroke_width=5, stroke_linejoin="round"),
             ss.rect(0, 0, 260, 22, "#c8406a", rx=8, stroke="#8a3b5c", stroke_width=4),
             ss.rect(96, 112, 68, 56, "#3b2f3f", rx=10, stroke="#8a3b5c", stroke_width=4),
             ss.path("M104 150 Q130 130 156 150", "none", stroke="#ffffff", stroke_width=3, opacity="0.5"),
             ss.circle(130, 66, 26, "#f7b267", stroke="#8a3b5c", stroke_width=4), ss.rect(126, 48, 8, 36, "#8a3b5c", rx=4)]
    parts += [ss.star(x, 42, 10, "#fff06a", stroke="#8a6a20", stroke_width=1.2) for x in (40, 220)]
    parts += [ss.circle(x, 172, 5, "#ffe066") for x in range(30, 240, 30)]
    return document(260, 200, ss.body(parts))


def gacha_handle():
    parts = [ss.rect(4, 14, 50, 12, "#c8c8d8", rx=6, stroke="#8a3b5c", stroke_width=2.5),
             ss.circle(54, 20, 15, "#f7b267", stroke="#8a3b5c", stroke_width=3), ss.circle(50, 15, 4, "#ffffff", opacity="0.7")]
    return document(70, 40, ss.body(parts))


# --- the layout chooser's buttons ---------------------------------------------

def layout_table():
    """(places, flips) per layout, read from the studio's own table, and each
    place's spot on the stage from the studio scene's catalogue."""
    header = (ROOT / "src" / "studio" / "studio_layouts.h").read_text(encoding="utf-8")
    rows = re.findall(r"\{\s*(\d+),\s*(\d+),\s*(\d+),\s*\{([\d,\s]+)\}\}", header)
    scene = json.loads((ROOT / "assets" / "catalogue" / "studio.json").read_text(encoding="utf-8"))["classes"]["studioscene"]
    holders = {c["name"]: c for c in scene["children"] if c.get("class") == "FigureHolder"}
    table = []
    for scene_frame, places, _variant, flips in rows:
        f, n = int(scene_frame), int(places)
        spots = [holders[f"char{i}"]["boxes"][str(f)] for i in range(1, n + 1)]
        table.append((n, [int(v) for v in flips.split(",")][:n], spots))
    if len(table) != 30:
        raise SystemExit(f"expected 30 studio layouts, read {len(table)}")
    return table


def figure_icon(x, y, scale, flip, colour):
    """A little standing person, feet at (x, y), facing right or (flip 2) left."""
    s = scale
    d = -1 if flip == 2 else 1
    return [ss.ellipse(x, y - 1, 7 * s, 2 * s, "#000000", opacity="0.15"),
            ss.path(f"M{x - 6 * s} {y} L{x - 5 * s} {y - 16 * s} Q{x} {y - 22 * s} {x + 5 * s} {y - 16 * s} L{x + 6 * s} {y} Z", colour, stroke=INK, stroke_width=1.2, stroke_linejoin="round"),
            ss.circle(x, y - 26 * s, 7 * s, "#ffe3cc", stroke=INK, stroke_width=1.2),
            ss.path(f"M{x - 7 * s} {y - 27 * s} Q{x} {y - 38 * s} {x + 7 * s} {y - 27 * s} Z", "#8a5a3a", stroke=INK, stroke_width=1),
            ss.circle(x + d * 3 * s, y - 26 * s, 1.3 * s, INK),
            ss.path(f"M{x + d * 7 * s} {y - 25 * s} l{d * 3 * s} {1.5 * s} l{-d * 3 * s} {1.5 * s}", INK)]


FIGURE_COLOURS = ("#ff8fb1", "#7fb2f0", "#8fd18f", "#f5c542", "#c08ff0", "#ff9a6a")
LAYOUT_FILLS = ("#e8f2ff", "#e8fbe8", "#fff4dc", "#f6e8ff", "#ffe8ee", "#e8fbfb")  # the chooser's colour per number of places


def layout_button(places, flips, spots):
    w, h = 126, 72
    parts = [ss.rect(1.5, 1.5, w - 3, h - 3, LAYOUT_FILLS[places - 1], rx=12, stroke="#5a8fc0", stroke_width=3),
             ss.rect(8, 50, w - 16, 14, "#000000", rx=5, opacity="0.06")]
    # stage x 200-1200 maps to the button's 10-116; a place further back stands higher
    for i, (spot, flip) in enumerate(sorted(zip(spots, flips), key=lambda t: t[0][1])):
        x = 10 + (spot[0] - 200) * (w - 20) / 1000
        y = 60 - (656 - spot[1]) * 0.6
        parts += figure_icon(x, y, 0.85 if places > 3 else 1.0, flip, FIGURE_COLOURS[i % 6])
    return document(w, h, ss.body(parts))


# --- the tap ripple (TapRipple, 80x80 about the tap) ----------------------------
# A ring that widens over frames 2-11 (the look's alpha fades it); a filled
# disc read as a stray placeholder on the screens.

RIPPLE_FRAMES = range(2, 12)

def tap_ripple(frame):
    grown = (frame - RIPPLE_FRAMES.start) / (len(RIPPLE_FRAMES) - 1)
    r = 14 + 22 * grown
    return document(80, 80, ss.body([
        ss.circle(40, 40, r, "#ffffff", opacity="0.35"),
        ss.circle(40, 40, r, "none", stroke="#e0567a", stroke_width=4 - 2 * grown),
        ss.circle(40, 40, max(r - 5, 1), "none", stroke="#ffffff", stroke_width=1.5, opacity="0.8")]))


ELEMENT_MARKS = (None, "fire", "water", "leaf")  # elementmark: none picked, then the battle's three
CARD_ELEMENTS = ("water", "wind", "fire", "light", "darkness", "neutral")  # edcardelement, in the profile's button order


def generate():
    for frame in range(1, len(BUBBLES) + 1):
        yield f"speech_bubble/{frame:03d}.svg", bubble(frame)
    for frame, kind in enumerate(ELEMENT_MARKS, start=1):
        yield f"elementmark/{frame:03d}.svg", badge(kind, 36)
    for frame, kind in enumerate(CARD_ELEMENTS, start=1):
        yield f"edcardelement/{frame:03d}.svg", badge(kind, 60)
    for n in range(1, 7):
        yield f"edstarpic/{n:03d}.svg", star_row(n, 120, 40)
        yield f"edcardstars/{n:03d}.svg", star_row(n, 200, 40)
        yield f"gachararitystars/{n:03d}.svg", tier_star(n, 36)
        yield f"gachatierstar/{n:03d}.svg", tier_star(n, 60)
        yield f"gachaballlook/{n:03d}.svg", gacha_ball(n)
    yield "gachamachineglobe/001.svg", gacha_globe()
    yield "gachamachinebase/001.svg", gacha_base()
    yield "gachahandle/001.svg", gacha_handle()
    for number, (places, flips, spots) in enumerate(layout_table(), start=1):
        yield f"studiolayoutbt{number}/001.svg", layout_button(places, flips, spots)
    for frame in RIPPLE_FRAMES:
        yield f"tapripple/{frame:03d}.svg", tap_ripple(frame)
