"""The 161 profile wallpapers (edwallpic in the profile's thumbnails, and the
creation screen's `bgx`, creationbg, behind the figure): patterns in many
colourways. Each frame has its own tile size and slant, so no two share a
shape even where the motif repeats."""
import scene_shapes as ss
from svg import document, num

W, H = 1280, 720
FRAMES = 161

# (ground, motif, second motif)
COLOURWAYS = [
    ("#ffe0ec", "#ff6f9c", "#ffffff"), ("#e0f0ff", "#5a8fc0", "#ffffff"), ("#eaffe0", "#5ab04a", "#ffe066"),
    ("#fff4d0", "#ffb42a", "#ff8a6a"), ("#f0e8ff", "#8a5ac0", "#ffd6f0"), ("#2e2a5a", "#fff06a", "#8ad0ff"),
    ("#e0fffa", "#3ab8a8", "#ffffff"), ("#ffe8e0", "#e0405a", "#ffd6a0"), ("#1e1a2e", "#ff9ad8", "#b8a8ff"),
    ("#fffff0", "#a8744a", "#8fd18f"), ("#e8f4ff", "#ff9ad8", "#7fc8f0"),
]


def motif(kind, x, y, s, colour, second):
    if kind == "stars":
        return [ss.star(x, y, s * 0.32, colour)]
    if kind == "dots":
        return [ss.circle(x, y, s * 0.2, colour)]
    if kind == "hearts":
        return [ss.heart(x, y, s * 0.26, colour)]
    if kind == "flowers":
        return [ss.circle(x + s * 0.16 * c, y + s * 0.16 * d, s * 0.12, colour) for c, d in ((1, 0), (-1, 0), (0, 1), (0, -1))] + [ss.circle(x, y, s * 0.09, second)]
    if kind == "moons":
        return [ss.path(f"M{x} {y - s * 0.3} a{s * 0.3} {s * 0.3} 0 1 0 {s * 0.26} {s * 0.45} a{s * 0.24} {s * 0.24} 0 1 1 {-s * 0.26} {-s * 0.45} Z", colour)]
    if kind == "diamonds":
        return [ss.poly([(x, y - s * 0.35), (x + s * 0.22, y), (x, y + s * 0.35), (x - s * 0.22, y)], colour)]
    if kind == "clouds":
        return [ss.cloud(x, y, s * 0.7, colour)]
    if kind == "rings":
        return [ss.circle(x, y, s * 0.26, "none", stroke=colour, stroke_width=s * 0.08)]
    if kind == "crosses":
        return [ss.path(f"M{x - s * 0.2} {y} L{x + s * 0.2} {y} M{x} {y - s * 0.2} L{x} {y + s * 0.2}", "none", stroke=colour, stroke_width=s * 0.09, stroke_linecap="round")]
    if kind == "triangles":
        return [ss.poly([(x - s * 0.25, y + s * 0.2), (x, y - s * 0.25), (x + s * 0.25, y + s * 0.2)], colour)]
    if kind == "sparkles":
        return [ss.star(x, y, s * 0.3, colour, points=4, inner=0.3)]
    return []


def tiled(kind, r, cw, size, slant, offset_rows):
    ground, colour, second = cw
    out = []
    cols, rows = int(W / size) + 3, int(H / size) + 3
    for row in range(-1, rows):
        for col in range(-1, cols):
            x = col * size + (size / 2 if offset_rows and row % 2 else 0) + size / 2
            y = row * size + size / 2
            use = second if (row + col) % 3 == 0 and kind not in ("flowers",) else colour
            out += motif(kind, x, y, size, use, second)
    return [f'<g transform="rotate({num(slant)} {W // 2} {H // 2})">'] + out + ["</g>"]


def stripes(r, cw, size, slant, _):
    ground, colour, second = cw
    out = [f'<g transform="rotate({num(slant)} {W // 2} {H // 2})">']
    for i, x in enumerate(range(-W, 2 * W, int(size))):
        out.append(ss.rect(x, -H, size * 0.45, 3 * H, colour if i % 2 else second))
    return out + ["</g>"]


def checks(r, cw, size, slant, _):
    ground, colour, second = cw
    out = [f'<g transform="rotate({num(slant)} {W // 2} {H // 2})">']
    n = int(2 * W / size)
    for row in range(-n // 2, n):
        for col in range(-n // 2, n):
            if (row + col) % 2 == 0:
                out.append(ss.rect(col * size, row * size, size, size, colour, opacity="0.7"))
    return out + ["</g>"]


def plaid(r, cw, size, slant, _):
    ground, colour, second = cw
    out = [f'<g transform="rotate({num(slant)} {W // 2} {H // 2})">']
    for x in range(-W, 2 * W, int(size)):
        out += [ss.rect(x, -H, size * 0.3, 3 * H, colour, opacity="0.45"), ss.rect(x + size * 0.55, -H, size * 0.06, 3 * H, second, opacity="0.8")]
    for y in range(-H, 2 * H, int(size)):
        out += [ss.rect(-W, y, 3 * W, size * 0.3, colour, opacity="0.45"), ss.rect(-W, y + size * 0.55, 3 * W, size * 0.06, second, opacity="0.8")]
    return out + ["</g>"]


def waves(r, cw, size, slant, _):
    ground, colour, second = cw
    out = [f'<g transform="rotate({num(slant)} {W // 2} {H // 2})">']
    for i, y in enumerate(range(-H, 2 * H, int(size * 0.6))):
        d = f"M{-W} {y}" + "".join(f" q{size / 2} {-size * 0.35} {size} 0 t{size} 0" for _ in range(int(3 * W / (2 * size)) + 1))
        out.append(ss.path(d, "none", stroke=colour if i % 2 else second, stroke_width=size * 0.14, stroke_linecap="round"))
    return out + ["</g>"]


def zigzag(r, cw, size, slant, _):
    ground, colour, second = cw
    out = [f'<g transform="rotate({num(slant)} {W // 2} {H // 2})">']
    for i, y in enumerate(range(-H, 2 * H, int(size * 0.7))):
        d = f"M{-W} {y}" + "".join(f" l{size / 2} {-size * 0.3} l{size / 2} {size * 0.3}" for _ in range(int(3 * W / size) + 1))
        out.append(ss.path(d, "none", stroke=colour if i % 2 else second, stroke_width=size * 0.12, stroke_linejoin="round"))
    return out + ["</g>"]


def scatter(kind):
    """Confetti-like: the motif thrown about rather than tiled."""
    def draw(r, cw, size, slant, _):
        ground, colour, second = cw
        out = []
        for _ in range(int(W * H / (size * size) * 0.6)):
            x, y, s = r.uniform(0, W), r.uniform(0, H), size * r.uniform(0.6, 1.3)
            out += motif(kind, x, y, s, r.choice((colour, second)), ground)
        return out
    return draw


PATTERNS = [
    ("stars", None), ("stripes", stripes), ("dots", None), ("hearts", None), ("checks", checks), ("waves", waves),
    ("flowers", None), ("zigzag", zigzag), ("diamonds", None), ("plaid", plaid), ("moons", None), ("clouds", None),
    ("rings", None), ("confetti", scatter("sparkles")), ("triangles", None), ("starfield", scatter("stars")),
]


def wallpaper(frame):
    r = ss.rng("wallpaper", frame)
    name, fn = PATTERNS[(frame - 1) % len(PATTERNS)]
    round_ = (frame - 1) // len(PATTERNS)
    cw = COLOURWAYS[(frame - 1 + round_ * 3) % len(COLOURWAYS)]
    size = (60, 150, 90, 200, 75, 120, 170, 105, 135, 240, 85)[round_ % 11]
    slant = (0, 20, -15, 35, 10, -30, 45, -5, 25, -40, 15)[round_ % 11]
    parts = [ss.rect(0, 0, W, H, cw[0])]
    parts += fn(r, cw, size, slant, round_) if fn else tiled(name, r, cw, size, slant, round_ % 2 == 1)
    return document(W, H, ss.body(parts))


def generate():
    for frame in range(1, FRAMES + 1):
        yield f"edwallpic/{frame:03d}.svg", wallpaper(frame)
