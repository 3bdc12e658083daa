"""The 161 studio backdrops (studiobackdrop, the studio's `bgx`): places a
scene can be set in, fourteen kinds of place in many colourways, each frame
laid out anew so two never share a shape even where their kind repeats."""
import math

import scene_shapes as ss
from svg import document

W, H = 1280, 720
FRAMES = 161

# (sky top, sky bottom, ground, accent) per colourway
COLOURWAYS = [
    ("#8ecdf5", "#e4f5ff", "#8fd18f", "#ffe066"),
    ("#ffb3c6", "#fff0e0", "#f7c98f", "#ffffff"),
    ("#2e2a5a", "#6a5aa8", "#3a3a6a", "#fff06a"),
    ("#ffd08a", "#fff4d0", "#d8a060", "#ff7a5a"),
    ("#b8a8f0", "#f0e8ff", "#c8a8e8", "#ffd6f0"),
    ("#6ac8c0", "#e0fff8", "#5ab08a", "#fff4c2"),
    ("#ff8a6a", "#ffd6a0", "#a86a5a", "#ffe066"),
    ("#1e1a2e", "#3a3a6a", "#2e2a44", "#b8a8ff"),
    ("#a8e0ff", "#ffffff", "#e8f4ff", "#7fc8f0"),
    ("#c8f0a8", "#fffff0", "#6ab04a", "#ff9db5"),
    ("#f0c8e8", "#fff8fc", "#e0a8c8", "#a8e0ff"),
    ("#5a8ad8", "#b8d8ff", "#4a7ab8", "#ffffff"),
]


def sky(top, bottom, gid):
    return [f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>', ss.rect(0, 0, W, H, f"url(#{gid})")]


def shade(hexcolour, k):
    """The colour k of the way to black (k > 0) or white (k < 0)."""
    r, g, b = (int(hexcolour[i:i + 2], 16) for i in (1, 3, 5))
    t = 0 if k > 0 else 255
    k = abs(k)
    return "#" + "".join(f"{round(v + (t - v) * k):02x}" for v in (r, g, b))


def hills(r, ground, n, base):
    out = []
    for i in range(n):
        cx = r.uniform(-100, W + 100)
        rx, ry = r.uniform(260, 520), r.uniform(120, 260)
        out.append(ss.ellipse(cx, base + 40, rx, ry, shade(ground, 0.08 * (n - i) / n)))
    out.append(ss.rect(0, base, W, H - base, ground))
    return out


def sun(r, accent, x=None, y=None):
    x = r.uniform(120, W - 120) if x is None else x
    y = r.uniform(80, 220) if y is None else y
    rad = r.uniform(50, 90)
    return [ss.circle(x, y, rad * 1.5, accent, opacity="0.3"), ss.circle(x, y, rad, accent)]


def clouds(r, n, ymax=300):
    return [ss.cloud(r.uniform(0, W), r.uniform(60, ymax), r.uniform(160, 320), "#ffffff", opacity="0.85") for _ in range(n)]


def tree(x, ground_y, h, leaf, kind):
    trunk = ss.rect(x - h * 0.06, ground_y - h * 0.45, h * 0.12, h * 0.45, "#8a5a3a")
    if kind == 0:  # round
        return [trunk, ss.circle(x, ground_y - h * 0.65, h * 0.32, leaf)]
    if kind == 1:  # pine
        return [trunk] + [ss.poly([(x - h * (0.34 - i * 0.07), ground_y - h * (0.3 + i * 0.22)), (x, ground_y - h * (0.72 + i * 0.22)),
                                   (x + h * (0.34 - i * 0.07), ground_y - h * (0.3 + i * 0.22))], leaf) for i in range(3)]
    return [trunk, ss.ellipse(x, ground_y - h * 0.7, h * 0.22, h * 0.38, leaf)]  # poplar


def meadow(r, cw):
    top, bottom, ground, accent = cw
    out = sun(r, accent) + clouds(r, r.randint(2, 5)) + hills(r, ground, r.randint(2, 4), r.uniform(470, 560))
    for _ in range(r.randint(12, 30)):
        x, y = r.uniform(0, W), r.uniform(580, 700)
        out += [ss.circle(x, y, 9, r.choice(["#ff9db5", "#ffffff", "#ffe066", "#c8a8ff"])), ss.circle(x, y, 3.5, "#ffb42a")]
    return out


def beach(r, cw):
    top, bottom, ground, accent = cw
    sea_y = r.uniform(380, 470)
    out = sun(r, accent, y=r.uniform(100, 250)) + clouds(r, r.randint(1, 3), 200)
    out.append(ss.rect(0, sea_y, W, H - sea_y, "#4aa8d8"))
    for i in range(r.randint(2, 4)):
        y = sea_y + 30 + i * 40
        out.append(ss.path(f"M0 {y} " + " ".join(f"q40 -18 80 0 t80 0" for _ in range(1)) + "".join(" t80 0" for _ in range(16)), "none",
                           stroke="#ffffff", stroke_width=5, opacity="0.6"))
    sand_top = r.uniform(540, 610)
    out.append(ss.path(f"M0 {sand_top} Q{W / 2} {sand_top - r.uniform(30, 90)} {W} {sand_top + r.uniform(-30, 30)} L{W} {H} L0 {H} Z", "#f7dca0"))
    px = r.uniform(100, W - 100)
    out += [ss.path(f"M{px} {H - 40} Q{px + 30} {H - 200} {px + 10} {H - 320}", "none", stroke="#8a5a3a", stroke_width=22)]
    out += [ss.ellipse(px + 10 + 90 * math.cos(a), H - 320 + 30 * math.sin(a) + 20, 100, 24, "#4f9b4f",
                       transform=f"rotate({round(math.degrees(a))} {px + 10 + 90 * math.cos(a):.0f} {H - 300 + 30 * math.sin(a):.0f})") for a in (-2.6, -1.9, -1.2, -0.5, 0.2)]
    for _ in range(r.randint(2, 5)):
        out.append(ss.star(r.uniform(0, W), r.uniform(sand_top + 40, H - 20), 16, "#ff8a6a"))
    return out


def forest(r, cw):
    top, bottom, ground, accent = cw
    base = r.uniform(540, 620)
    out = [ss.rect(0, base, W, H - base, ground)]
    kind = r.randint(0, 2)
    for layer in range(3):
        leaf = shade("#4f9b4f", 0.15 * (2 - layer))
        for _ in range(r.randint(5, 10)):
            out += tree(r.uniform(-40, W + 40), base + layer * 30, r.uniform(220, 420) + layer * 40, leaf, (kind + layer) % 3)
    for _ in range(r.randint(3, 8)):  # mushrooms
        x, y = r.uniform(0, W), r.uniform(base + 60, H - 10)
        out += [ss.rect(x - 6, y - 20, 12, 20, "#fff4e6"), ss.path(f"M{x - 22} {y - 18} Q{x} {y - 50} {x + 22} {y - 18} Z", "#e0405a")]
    return out


def city(r, cw, night=False):
    top, bottom, ground, accent = cw
    out = sun(r, accent) if not night else [ss.circle(r.uniform(100, W - 100), r.uniform(80, 180), 50, "#fff4c2")]
    if night:
        out += [ss.circle(r.uniform(0, W), r.uniform(0, 360), r.uniform(1.5, 3.5), "#ffffff") for _ in range(40)]
    x = -20
    while x < W:
        w, h = r.uniform(90, 180), r.uniform(180, 480)
        colour = shade(ground, r.uniform(0.0, 0.35))
        out.append(ss.rect(x, 640 - h, w, h, colour))
        if r.random() < 0.3:
            out.append(ss.poly([(x, 640 - h), (x + w / 2, 640 - h - 60), (x + w, 640 - h)], colour))
        lit = "#fff06a" if night else "#dff0fb"
        for wy in range(int(640 - h + 24), 620, 44):
            for wx in range(int(x + 14), int(x + w - 24), 34):
                if r.random() < 0.7:
                    out.append(ss.rect(wx, wy, 18, 24, lit, opacity="0.9"))
        x += w + r.uniform(4, 30)
    out.append(ss.rect(0, 640, W, 80, "#6a6a78"))
    out += [ss.rect(x, 676, 60, 8, "#ffffff") for x in range(40, W, 140)]
    return out


def castle(r, cw):
    top, bottom, ground, accent = cw
    out = clouds(r, r.randint(2, 4)) + hills(r, ground, 2, 600)
    stone = r.choice(["#d8d0e0", "#f0e0d0", "#c8d8e8", "#ffe0ec"])
    cx, cw_ = r.uniform(420, 860), r.uniform(300, 460)
    wall_top = r.uniform(320, 400)
    out.append(ss.rect(cx - cw_ / 2, wall_top, cw_, 600 - wall_top, stone))
    out += [ss.rect(cx - cw_ / 2 + i * 40, wall_top - 30, 24, 30, stone) for i in range(int(cw_ // 40) + 1) if cx - cw_ / 2 + i * 40 + 24 <= cx + cw_ / 2]
    for k in range(r.randint(2, 4)):
        tx = cx - cw_ / 2 - 40 + k * (cw_ + 80) / max(1, r.randint(1, 3))
        th = r.uniform(300, 440)
        out += [ss.rect(tx - 45, 600 - th, 90, th, shade(stone, 0.08)),
                ss.poly([(tx - 60, 600 - th), (tx, 600 - th - 130), (tx + 60, 600 - th)], r.choice(["#e0567a", "#5a8fc0", "#8a5ac0"])),
                ss.path(f"M{tx} {600 - th - 130} l0 -40 l40 12 l-40 12", "#ffe066")]
        out.append(ss.path(f"M{tx - 14} {600 - th + 80} l0 -20 a14 14 0 0 1 28 0 l0 20 Z", "#3b2f3f"))
    out.append(ss.path(f"M{cx - 60} 600 l0 -90 a60 60 0 0 1 120 0 l0 90 Z", "#8a5a3a"))
    return out


def night(r, cw):
    top, bottom, ground, accent = cw
    out = [ss.circle(r.uniform(0, W), r.uniform(0, 560), r.uniform(1.5, 4), "#ffffff") for _ in range(r.randint(60, 120))]
    out += [ss.star(r.uniform(0, W), r.uniform(0, 460), r.uniform(10, 22), accent) for _ in range(r.randint(4, 10))]
    mx, my = r.uniform(150, W - 150), r.uniform(100, 240)
    out.append(ss.path(f"M{mx} {my - 80} a80 80 0 1 0 70 120 a64 64 0 1 1 -70 -120 Z", "#fff4c2"))
    out += hills(r, shade(ground, 0.3), r.randint(2, 4), r.uniform(560, 640))
    return out


def space(r, cw):
    top, bottom, ground, accent = cw
    out = [ss.rect(0, 0, W, H, "#14102a")]
    out += [ss.circle(r.uniform(0, W), r.uniform(0, H), r.uniform(1, 3.5), "#ffffff") for _ in range(140)]
    for _ in range(r.randint(2, 4)):
        x, y, rad = r.uniform(100, W - 100), r.uniform(100, H - 100), r.uniform(40, 140)
        col = r.choice(["#ff9ad8", "#8ad0ff", "#ffd34d", "#a8e0a0", "#c8a8ff", "#ff8a6a"])
        out.append(ss.circle(x, y, rad, col))
        if r.random() < 0.5:
            out.append(ss.ellipse(x, y, rad * 1.8, rad * 0.35, "none", stroke="#ffffff", stroke_width=8, opacity="0.7",
                                  transform=f"rotate({r.randint(-30, 30)} {x:.0f} {y:.0f})"))
    x, y = r.uniform(200, W - 200), r.uniform(150, H - 150)
    out += [ss.path(f"M{x} {y - 60} Q{x + 30} {y - 20} {x + 30} {y + 40} L{x - 30} {y + 40} Q{x - 30} {y - 20} {x} {y - 60} Z", "#f0f0f4"),
            ss.circle(x, y - 5, 12, "#7fc8f0"), ss.path(f"M{x - 18} {y + 40} l-8 30 l20 -14 l12 14 l12 -14 l20 14 l-8 -30 Z", "#ff8a3a")]
    return out


def mountains(r, cw):
    top, bottom, ground, accent = cw
    out = sun(r, accent) + clouds(r, r.randint(1, 3), 220)
    for layer in range(3):
        col = shade("#8a94c8", 0.15 * layer)
        x = -200
        while x < W + 100:
            w, h = r.uniform(300, 560), r.uniform(240, 460) - layer * 60
            base = 560 + layer * 50
            out.append(ss.poly([(x, base), (x + w / 2, base - h), (x + w, base)], col))
            out.append(ss.poly([(x + w / 2 - w * 0.09, base - h * 0.82), (x + w / 2, base - h), (x + w / 2 + w * 0.09, base - h * 0.82)], "#ffffff"))
            x += w * r.uniform(0.5, 0.9)
    out.append(ss.rect(0, 660, W, 60, ground))
    return out


def room(r, cw):
    top, bottom, ground, accent = cw
    wall = shade(bottom, 0.05)
    floor_y = r.uniform(470, 540)
    out = [ss.rect(0, 0, W, floor_y, wall)]
    stripe_w = r.choice([0, 40, 60, 90])
    if stripe_w:
        out += [ss.rect(x, 0, stripe_w / 2, floor_y, top, opacity="0.35") for x in range(0, W, stripe_w)]
    out.append(ss.rect(0, floor_y, W, H - floor_y, "#c8946a"))
    out += [ss.path(f"M{x} {floor_y} L{x + (x - W / 2) * 0.4} {H}", "none", stroke="#a8744a", stroke_width=4) for x in range(0, W + 1, 160)]
    wx, ww = r.uniform(120, W - 420), r.uniform(220, 320)
    out += [ss.rect(wx, 110, ww, 220, "#8ecdf5", stroke="#ffffff", stroke_width=14),
            ss.path(f"M{wx + ww / 2} 110 L{wx + ww / 2} 330 M{wx} 220 L{wx + ww} 220", "none", stroke="#ffffff", stroke_width=10),
            ss.rect(wx - 30, 100, 40, 250, accent), ss.rect(wx + ww - 10, 100, 40, 250, accent)]
    fx = (wx + ww + 80) if wx < W / 2 else (wx - 300)
    kind = r.randint(0, 2)
    if kind == 0:  # a shelf of books
        out.append(ss.rect(fx, floor_y - 260, 220, 260, "#a8744a"))
        for shelf in range(3):
            y = floor_y - 250 + shelf * 84
            x = fx + 10
            while x < fx + 200:
                bw = r.uniform(14, 26)
                out.append(ss.rect(x, y + r.uniform(0, 20), bw, 60, r.choice(["#e0567a", "#5a8fc0", "#ffe066", "#8fd18f", "#c8a8ff"])))
                x += bw + 3
    elif kind == 1:  # a plant and a picture
        out += [ss.path(f"M{fx + 60} {floor_y} l-24 -90 l88 0 l-24 90 Z", "#e0805a")] + [
            ss.ellipse(fx + 80 + 40 * math.cos(a), floor_y - 130 + 40 * math.sin(a), 20, 48, "#4f9b4f",
                       transform=f"rotate({round(math.degrees(a) + 90)} {fx + 80 + 40 * math.cos(a):.0f} {floor_y - 130 + 40 * math.sin(a):.0f})") for a in (-2.6, -2.0, -1.4, -0.8)]
        out += [ss.rect(fx + 20, 140, 160, 120, "#ffffff", stroke="#a8744a", stroke_width=10), ss.circle(fx + 100, 200, 30, accent)]
    else:  # a sofa
        out += [ss.rect(fx, floor_y - 150, 260, 110, "#e0567a", rx=30), ss.rect(fx - 20, floor_y - 100, 300, 80, shade("#e0567a", 0.15), rx=24),
                ss.rect(fx + 10, floor_y - 20, 20, 20, "#6a4a3a"), ss.rect(fx + 230, floor_y - 20, 20, 20, "#6a4a3a")]
    rug = r.uniform(300, 900)
    out.append(ss.ellipse(rug, floor_y + 110, r.uniform(160, 280), 50, accent, opacity="0.8"))
    return out


def snow(r, cw):
    top, bottom, ground, accent = cw
    out = hills(r, "#ffffff", r.randint(2, 4), r.uniform(500, 580))
    for _ in range(r.randint(3, 7)):
        out += tree(r.uniform(0, W), r.uniform(560, 640), r.uniform(180, 300), "#3a7a6a", 1)
    x = r.uniform(200, W - 200)
    out += [ss.circle(x, 600, 60, "#ffffff", stroke="#c8d8e8", stroke_width=4), ss.circle(x, 510, 42, "#ffffff", stroke="#c8d8e8", stroke_width=4),
            ss.poly([(x, 505), (x + 40, 512), (x, 518)], "#ff8a3a"), ss.circle(x - 14, 496, 5, "#3b2f3f"), ss.circle(x + 12, 496, 5, "#3b2f3f")]
    out += [ss.circle(r.uniform(0, W), r.uniform(0, H), r.uniform(3, 8), "#ffffff", opacity="0.9") for _ in range(70)]
    return out


def desert(r, cw):
    top, bottom, ground, accent = cw
    out = sun(r, accent)
    for layer in range(3):
        y = 460 + layer * 70 + r.uniform(-20, 20)
        col = shade("#f0c070", 0.07 * layer)
        out.append(ss.path(f"M0 {y} Q{r.uniform(200, 500)} {y - r.uniform(40, 120)} {r.uniform(600, 800)} {y} T{W} {y + r.uniform(-30, 30)} L{W} {H} L0 {H} Z", col))
    for _ in range(r.randint(1, 3)):
        x, y, h = r.uniform(80, W - 80), r.uniform(560, 660), r.uniform(120, 220)
        out += [ss.rect(x - 18, y - h, 36, h, "#5ab04a", rx=18), ss.path(f"M{x - 18} {y - h * 0.5} l-30 0 l0 -50", "none", stroke="#5ab04a", stroke_width=24, stroke_linecap="round"),
                ss.path(f"M{x + 18} {y - h * 0.65} l30 0 l0 -40", "none", stroke="#5ab04a", stroke_width=24, stroke_linecap="round")]
    if r.random() < 0.6:
        px = r.uniform(200, W - 200)
        out.append(ss.poly([(px - 200, 520), (px, 300), (px + 200, 520)], "#e0b060"))
    return out


def underwater(r, cw):
    top, bottom, ground, accent = cw
    out = [ss.rect(0, 0, W, H, "#3a8ac8", opacity="0.55")]
    out += [ss.path(f"M{x} 0 L{x + 120} 0 L{x + 260} {H} L{x + 180} {H} Z", "#ffffff", opacity="0.12") for x in range(-100, W, r.randint(240, 360))]
    base = r.uniform(600, 660)
    out.append(ss.path(f"M0 {base} Q{W / 3} {base - 40} {W / 2} {base} T{W} {base} L{W} {H} L0 {H} Z", "#f0d8a0"))
    for _ in range(r.randint(4, 9)):
        x, h = r.uniform(0, W), r.uniform(120, 300)
        out.append(ss.path(f"M{x} {base + 10} q-30 {-h / 3} 0 {-h * 2 / 3} q30 {-h / 6} 0 {-h / 3}", "none", stroke="#4f9b4f", stroke_width=16, stroke_linecap="round"))
    for _ in range(r.randint(3, 6)):
        x, y = r.uniform(60, W - 60), r.uniform(120, 500)
        col = r.choice(["#ff8a6a", "#ffe066", "#ff9ad8", "#8ad0ff"])
        out += [ss.ellipse(x, y, 40, 24, col), ss.poly([(x - 36, y), (x - 66, y - 22), (x - 66, y + 22)], col), ss.circle(x + 20, y - 5, 5, "#3b2f3f")]
    out += [ss.circle(r.uniform(0, W), r.uniform(0, 560), r.uniform(6, 16), "none", stroke="#ffffff", stroke_width=3, opacity="0.8") for _ in range(20)]
    return out


def garden(r, cw):
    top, bottom, ground, accent = cw
    out = sun(r, accent) + clouds(r, 2) + [ss.rect(0, 520, W, 200, ground)]
    fence_y = r.uniform(440, 500)
    out += [ss.path(f"M{x} 560 l0 {fence_y - 560} l18 -24 l18 24 l0 {560 - fence_y} Z", "#ffffff") for x in range(0, W, 56)]
    out.append(ss.rect(0, fence_y + 30, W, 14, "#ffffff"))
    for _ in range(r.randint(8, 16)):
        x, y, h = r.uniform(20, W - 20), r.uniform(600, 700), r.uniform(60, 140)
        col = r.choice(["#ff6f9c", "#ffe066", "#c8a8ff", "#ff8a6a", "#8ad0ff"])
        out += [ss.path(f"M{x} {y} l0 {-h}", "none", stroke="#4f9b4f", stroke_width=6)] + [
            ss.circle(x + 18 * math.cos(a), y - h + 18 * math.sin(a), 14, col) for a in [i * math.pi * 2 / 5 for i in range(5)]] + [ss.circle(x, y - h, 10, "#ffb42a")]
    return out


def city_night(r, cw):
    return city(r, cw, night=True)


KINDS = [meadow, beach, forest, city, castle, night, space, mountains, room, snow, desert, underwater, garden, city_night]
DARK = {night, space, city_night}


def backdrop(frame):
    r = ss.rng("backdrop", frame)
    kind = KINDS[(frame - 1) % len(KINDS)]
    cw = COLOURWAYS[((frame - 1) // len(KINDS) + (frame - 1)) % len(COLOURWAYS)]
    if kind in DARK and cw[0] not in ("#2e2a5a", "#1e1a2e"):
        cw = (shade(cw[0], 0.75), shade(cw[1], 0.6)) + cw[2:]
    parts = sky(cw[0], cw[1], "sky") + kind(r, cw)
    return document(W, H, ss.body(parts))


def generate():
    for frame in range(1, FRAMES + 1):
        yield f"studiobackdrop/{frame:03d}.svg", backdrop(frame)
