"""Shape helpers of the figure's art: paths, primitives and the colour classes.

Colourable paint goes through classes so that the renderer can recolour a part
from its colour clip: `c-main`, `c-shade`, `c-light` and the skin's `s-main`,
`s-shade` set a fill; `c-line` sets a stroke (outlines in a dark tone of the
part's colour). Fixed colours are plain attributes.
"""
import math

from svg import document, num

FILL_CLASSES = ("c-main", "c-shade", "c-light", "s-main", "s-shade")
LINE_CLASS = "c-line"

SKIN = ("#f7d0ae", "#d9a47e")
INK = "#2b2b2b"


def style(main, shade, light, line, skin=SKIN):
    """Default colours, so that a file renders standalone."""
    return (f".c-main{{fill:{main}}}.c-shade{{fill:{shade}}}.c-light{{fill:{light}}}"
            f".c-line{{stroke:{line}}}.s-main{{fill:{skin[0]}}}.s-shade{{fill:{skin[1]}}}")


def frame_file(family, frame):
    return f"{family}/{frame:03d}.svg"


def doc(width, height, parts, colours):
    return document(width, height, "".join(parts), style(*colours))


def empty(width, height):
    """An empty choice: the frame shows nothing."""
    return document(width, height, "")


def _attrs(cls, extra):
    out = f' class="{cls}"' if cls else ""
    for key, value in extra.items():
        if isinstance(value, (int, float)):
            value = num(value)
        out += f' {key.replace("_", "-")}="{value}"'
    return out


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def path(d, cls=None, **extra):
    return f'<path d="{d}"{_attrs(cls, extra)}/>\n'


def line_path(d, width=1, cls=LINE_CLASS, **extra):
    """An open stroke in the part's line colour (or a fixed `stroke`)."""
    extra.setdefault("fill", "none")
    extra.setdefault("stroke_linecap", "round")
    extra.setdefault("stroke_linejoin", "round")
    return path(d, cls, stroke_width=width, **extra)


def poly(points, cls=None, **extra):
    return f'<polygon points="{pts(points)}"{_attrs(cls, extra)}/>\n'


def polyline(points, width=1, cls=LINE_CLASS, **extra):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return line_path(d, width, cls, **extra)


def ellipse(cx, cy, rx, ry, cls=None, **extra):
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"'
            f'{_attrs(cls, extra)}/>\n')


def circle(cx, cy, r, cls=None, **extra):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{_attrs(cls, extra)}/>\n'


def rect(x, y, w, h, cls=None, rx=0, **extra):
    corner = f' rx="{num(rx)}"' if rx else ""
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{corner}'
            f'{_attrs(cls, extra)}/>\n')


def group(body, transform=None, **extra):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{_attrs(None, extra)}>\n{''.join(body)}</g>\n"


def mirrored(body, cx):
    """`body` and its mirror image about the vertical line x = cx."""
    return "".join(body) + group(body, f"matrix(-1 0 0 1 {num(2 * cx)} 0)")


def clip(cid, shape, body):
    """`body` drawn only inside `shape` (one element), as patterns on cloth."""
    return (f'<clipPath id="{cid}">{shape.strip()}</clipPath>\n'
            + group(body, None, clip_path=f"url(#{cid})"))


class P:
    """A path's d attribute, written with svg.num."""

    def __init__(self):
        self.parts = []

    def _add(self, op, *xy):
        self.parts.append(op + " ".join(num(v) for v in xy))
        return self

    def M(self, x, y):
        return self._add("M", x, y)

    def L(self, x, y):
        return self._add("L", x, y)

    def Q(self, x1, y1, x, y):
        return self._add("Q", x1, y1, x, y)

    def C(self, x1, y1, x2, y2, x, y):
        return self._add("C", x1, y1, x2, y2, x, y)

    def Z(self):
        self.parts.append("Z")
        return self

    def __str__(self):
        return " ".join(self.parts)


def smooth(points, closed=True):
    """A path through `points` with rounded corners (midpoint quadratics)."""
    n = len(points)
    p = P()
    if closed:
        mid = lambda a, b: ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        start = mid(points[-1], points[0])
        p.M(*start)
        for k in range(n):
            m = mid(points[k], points[(k + 1) % n])
            p.Q(points[k][0], points[k][1], m[0], m[1])
        return str(p.Z())
    p.M(*points[0])
    for k in range(1, n - 1):
        m = ((points[k][0] + points[k + 1][0]) / 2, (points[k][1] + points[k + 1][1]) / 2)
        p.Q(points[k][0], points[k][1], m[0], m[1])
    p.L(*points[-1])
    return str(p)


def zigzag(x0, y0, x1, y1, teeth, depth):
    """Points of a toothed edge from (x0, y0) to (x1, y1), teeth pointing left of travel."""
    out = []
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1
    nx, ny = dy / length, -dx / length
    for k in range(teeth * 2 + 1):
        t = k / (teeth * 2)
        d = depth if k % 2 else 0
        out.append((x0 + dx * t + nx * d, y0 + dy * t + ny * d))
    return out


def arc_points(cx, cy, rx, ry, a0, a1, steps):
    """Points on an ellipse from angle a0 to a1 (degrees, 0 = right, 90 = down)."""
    out = []
    for k in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * k / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def star(cx, cy, r_out, r_in, points, turn=-90):
    out = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(turn + 180 * k / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def stripes(x, y, w, h, kind, step, width=0.8, cls=LINE_CLASS, opacity=0.55):
    """A cloth pattern of lines over the box (clip it to the cloth's shape)."""
    d = P()
    if kind == "h":
        k = y + step / 2
        while k < y + h:
            d.M(x, k).L(x + w, k)
            k += step
    elif kind == "v":
        k = x + step / 2
        while k < x + w:
            d.M(k, y).L(k, y + h)
            k += step
    elif kind in ("d", "x"):
        k = -h
        while k < w:
            d.M(x + k, y + h).L(x + k + h, y)
            if kind == "x":
                d.M(x + k, y).L(x + k + h, y + h)
            k += step
    elif kind == "grid":
        return (stripes(x, y, w, h, "h", step, width, cls, opacity)
                + stripes(x, y, w, h, "v", step, width, cls, opacity))
    elif kind == "wave":
        k = y + step / 2
        while k < y + h:
            d.M(x, k)
            j = x
            while j < x + w:
                d.Q(j + step / 2, k - step / 3, j + step, k)
                j += step
            k += step
    elif kind == "zig":
        k = y + step
        while k < y + h:
            d.M(x, k)
            j = x
            while j < x + w:
                d.L(j + step / 2, k - step / 2).L(j + step, k)
                j += step
            k += step
    elif kind == "plaid":
        return (stripes(x, y, w, h, "grid", step, width, cls, opacity)
                + stripes(x + 2, y + 2, w, h, "grid", step, width * 0.6, cls, opacity))
    elif kind == "dots":
        body = []
        j = 0
        yy = y + step / 2
        while yy < y + h:
            xx = x + step / 2 + (step / 2 if j % 2 else 0)
            while xx < x + w:
                body.append(circle(xx, yy, step * 0.22, cls, fill="none", stroke_width=width * 0.9,
                                   stroke_opacity=opacity))
                xx += step
            yy += step
            j += 1
        return "".join(body)
    if not d.parts:
        return ""
    return line_path(str(d), width, cls, stroke_opacity=opacity)


def ring(cid, draw, cx, cy, grow, shrink, cls="c-main"):
    """A frame around a shape: `draw(fill)` drawn grown minus drawn shrunk, filled by class."""
    def scaled(s, fill):
        return group([draw(fill)], f"translate({num(cx)} {num(cy)}) scale({num(s)}) translate({num(-cx)} {num(-cy)})")
    return (f'<mask id="{cid}">{scaled(grow, "#ffffff")}{scaled(shrink, "#000000")}</mask>\n'
            f'<rect width="100%" height="100%" class="{cls}" mask="url(#{cid})"/>\n')


def table_entry(frame, styles, looks, first=3):
    """(style, look) of a frame in a catalogue of styles x looks that starts at
    `first`; None for the empty choices before it."""
    if frame < first:
        return None
    k = frame - first
    return styles[k // looks], k % looks


def closed(points):
    """A polygon's path data, corners kept sharp."""
    return "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points) + " Z"


def outlined(d, cls="c-main", width=1):
    """A filled shape with its outline in the part's line colour."""
    return [path(d, cls), path(d, LINE_CLASS, fill="none", stroke_width=width, stroke_linejoin="round")]
