"""Shapes shared by the scene families: stage-sized backdrops and wallpapers,
bubbles, badges and the gacha machine. Every colour here is the art's own."""
import math
import random
import re

from svg import num

NUMBER = re.compile(r"-?\d+(?:\.\d+)?(?:e-?\d+)?")

INK = "#3b2f3f"


def numbers(text):
    """Every number in a path or transform printed through num()."""
    return NUMBER.sub(lambda m: num(float(m.group())), text)


def el(tag, **attrs):
    parts = []
    for key, value in attrs.items():
        key = key.rstrip("_").replace("_", "-")
        if isinstance(value, (int, float)):
            value = num(value)
        elif key in ("d", "transform"):
            value = numbers(value)
        parts.append(f'{key}="{value}"')
    return f"<{tag} {' '.join(parts)}/>"


def rect(x, y, w, h, fill, **kw):
    return el("rect", x=x, y=y, width=w, height=h, fill=fill, **kw)


def circle(cx, cy, r, fill, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)


def path(d, fill, **kw):
    return el("path", d=d, fill=fill, **kw)


def poly(points, fill, **kw):
    return path("M" + " L".join(f"{num(x)} {num(y)}" for x, y in points) + " Z", fill, **kw)


def star_points(cx, cy, r_out, r_in, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star(cx, cy, r, fill, points=5, inner=0.45, turn=-90, **kw):
    return poly(star_points(cx, cy, r, r * inner, points, turn), fill, **kw)


def heart(cx, cy, s, fill, **kw):
    return path(f"M{num(cx)} {num(cy + s * 0.9)} C{num(cx - s * 1.4)} {num(cy)} {num(cx - s * 0.9)} {num(cy - s * 1.1)} {num(cx)} {num(cy - s * 0.4)} "
                f"C{num(cx + s * 0.9)} {num(cy - s * 1.1)} {num(cx + s * 1.4)} {num(cy)} {num(cx)} {num(cy + s * 0.9)} Z", fill, **kw)


def cloud(cx, cy, w, fill, **kw):
    h = w * 0.32
    return path(f"M{num(cx - w / 2)} {num(cy + h / 2)} a{num(h * 0.6)} {num(h * 0.6)} 0 0 1 {num(w * 0.18)} {num(-h * 0.75)} "
                f"a{num(h * 0.8)} {num(h * 0.8)} 0 0 1 {num(w * 0.34)} {num(-h * 0.35)} a{num(h * 0.7)} {num(h * 0.7)} 0 0 1 {num(w * 0.3)} {num(h * 0.45)} "
                f"a{num(h * 0.55)} {num(h * 0.55)} 0 0 1 {num(w * 0.18)} {num(h * 0.65)} Z", fill, **kw)


def rng(family, frame):
    """A fixed seed per frame, so a frame is the same on every run."""
    return random.Random(f"{family}-{frame}")


def body(parts):
    return "".join(p + "\n" for p in parts)
