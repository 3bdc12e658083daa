"""A small kit of creature bodies for the pet pictures, drawn in the pet's
70x64 box. A creature is a dict of parameters (see families/pet_creatures.py);
draw() turns it into SVG elements. Colours are the art's own: pets take no
colour clip, so every fill is a plain attribute."""
import math

from scene_shapes import el, star_points
from svg import num

INK = "#3b2f3f"
W = 1.5  # outline width, thick enough to survive a 64 px cell


def line_attrs(fill, stroke=INK, width=W):
    return {"fill": fill, "stroke": stroke, "stroke_width": width, "stroke_linejoin": "round"}


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=W, rot=0):
    extra = {"transform": f"rotate({num(rot)} {num(cx)} {num(cy)})"} if rot else {}
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **line_attrs(fill, stroke, width), **extra)


def circle(cx, cy, r, fill, stroke=INK, width=W):
    return el("circle", cx=cx, cy=cy, r=r, **line_attrs(fill, stroke, width))


def path(d, fill, stroke=INK, width=W):
    return el("path", d=d, **line_attrs(fill, stroke, width), stroke_linecap="round")


def poly(points, fill, stroke=INK, width=W):
    return path("M" + " L".join(f"{num(x)} {num(y)}" for x, y in points) + " Z", fill, stroke, width)


def stroke_path(d, stroke=INK, width=W):
    return path(d, "none", stroke, width)


# --- faces -----------------------------------------------------------------

def eyes(cx, cy, gap, size, kind="round"):
    out = []
    for s in (-1, 1):
        x = cx + s * gap
        if kind == "sleepy":
            out.append(stroke_path(f"M{num(x - size)} {num(cy)} Q{num(x)} {num(cy + size)} {num(x + size)} {num(cy)}",
                                   width=1.6))
        elif kind == "happy":
            out.append(stroke_path(f"M{num(x - size)} {num(cy + 1)} Q{num(x)} {num(cy - size)} {num(x + size)} {num(cy + 1)}",
                                   width=1.6))
        else:
            out.append(el("ellipse", cx=x, cy=cy, rx=size * 0.8, ry=size, fill="#241c26"))
            out.append(el("circle", cx=x + size * 0.3, cy=cy - size * 0.4, r=size * 0.35, fill="#ffffff"))
    return out


def cheeks(cx, cy, gap, colour="#ff9db5"):
    return [el("ellipse", cx=cx + s * gap, cy=cy, rx=2.6, ry=1.6, fill=colour, opacity="0.8") for s in (-1, 1)]


def muzzle(kind, cx, cy, c):
    nose = c.get("nose", "#3b2f3f")
    if kind == "snout":
        return [ellipse(cx, cy + 1, 6.5, 4.6, c.get("muzzle", "#fff4e6")),
                el("ellipse", cx=cx, cy=cy - 1, rx=2.4, ry=1.7, fill=nose),
                stroke_path(f"M{num(cx - 2.5)} {num(cy + 3)} Q{num(cx)} {num(cy + 4.5)} {num(cx + 2.5)} {num(cy + 3)}", width=1)]
    if kind == "cat":
        return [poly([(cx - 1.8, cy - 1), (cx + 1.8, cy - 1), (cx, cy + 1)], c.get("nose", "#ff8fa8"), width=0.8)] + [
            stroke_path(f"M{num(cx + s * 5)} {num(cy + dy)} L{num(cx + s * 13)} {num(cy + dy * 2 - 1)}", width=0.8)
            for s in (-1, 1) for dy in (0, 2)]
    if kind == "beak":
        return [poly([(cx - 3.5, cy - 1.5), (cx + 3.5, cy - 1.5), (cx, cy + 4)], c.get("beak", "#f5a623"), width=1.1)]
    if kind == "bigbeak":
        return [path(f"M{num(cx - 4)} {num(cy - 3)} Q{num(cx + 18)} {num(cy - 4)} {num(cx + 16)} {num(cy + 6)} "
                     f"Q{num(cx + 6)} {num(cy + 5)} {num(cx - 3)} {num(cy + 2)} Z", c.get("beak", "#f5a623"), width=1.2),
                stroke_path(f"M{num(cx + 12)} {num(cy - 3)} L{num(cx + 14)} {num(cy + 5)}", width=0.8)]
    if kind == "bill":
        return [ellipse(cx, cy + 1, 6, 2.8, c.get("beak", "#f5a623"), width=1.1),
                stroke_path(f"M{num(cx - 5)} {num(cy + 1)} L{num(cx + 5)} {num(cy + 1)}", width=0.7)]
    if kind == "pig":
        return [ellipse(cx, cy + 1, 5, 3.6, c.get("muzzle", "#ffb3c6"), width=1.1),
                el("ellipse", cx=cx - 1.7, cy=cy + 1, rx=0.9, ry=1.3, fill=INK),
                el("ellipse", cx=cx + 1.7, cy=cy + 1, rx=0.9, ry=1.3, fill=INK)]
    if kind == "long":  # horse, deer and kin
        return [ellipse(cx, cy + 2.5, 7, 5.5, c.get("muzzle", "#fff4e6")),
                el("ellipse", cx=cx - 2.6, cy=cy + 3, rx=1, ry=1.4, fill=INK),
                el("ellipse", cx=cx + 2.6, cy=cy + 3, rx=1, ry=1.4, fill=INK)]
    if kind == "trunk":
        return [path(f"M{num(cx - 4)} {num(cy - 2)} Q{num(cx - 4)} {num(cy + 9)} {num(cx + 2)} {num(cy + 11)} "
                     f"L{num(cx + 4)} {num(cy + 8)} Q{num(cx + 3)} {num(cy + 4)} {num(cx + 4)} {num(cy - 2)} Z",
                     c.get("muzzle", c["body"]), width=1.1)]
    if kind == "smile":
        return [stroke_path(f"M{num(cx - 3)} {num(cy)} Q{num(cx)} {num(cy + 3)} {num(cx + 3)} {num(cy)}", width=1.1)]
    if kind == "wide":  # frogs and newts
        return [stroke_path(f"M{num(cx - 8)} {num(cy)} Q{num(cx)} {num(cy + 4)} {num(cx + 8)} {num(cy)}", width=1.1)]
    if kind == "fangs":
        return [stroke_path(f"M{num(cx - 5)} {num(cy)} Q{num(cx)} {num(cy + 3)} {num(cx + 5)} {num(cy)}", width=1.1),
                poly([(cx - 3, cy + 1), (cx - 1.5, cy + 1.5), (cx - 2.4, cy + 4)], "#ffffff", width=0.7),
                poly([(cx + 3, cy + 1), (cx + 1.5, cy + 1.5), (cx + 2.4, cy + 4)], "#ffffff", width=0.7)]
    return []


def ears(kind, cx, cy, r, c):
    """Ears on a head of radius r centred at (cx, cy)."""
    body, inner = c["ear"], c.get("inner", "#ffc4d4")
    out = []
    for s in (-1, 1):
        if kind == "round":
            out += [circle(cx + s * r * 0.75, cy - r * 0.75, r * 0.38, body),
                    el("circle", cx=cx + s * r * 0.75, cy=cy - r * 0.75, r=r * 0.2, fill=inner)]
        elif kind == "biground":  # koala
            out += [circle(cx + s * r * 0.95, cy - r * 0.55, r * 0.5, body),
                    el("circle", cx=cx + s * r * 0.95, cy=cy - r * 0.55, r=r * 0.28, fill=inner)]
        elif kind == "point":
            b1, b2, tip = (cx + s * r * 0.25, cy - r * 0.8), (cx + s * r * 0.95, cy - r * 0.35), (cx + s * r * 0.85, cy - r * 1.35)
            out += [poly([b1, tip, b2], body),
                    poly([(b1[0] + s * 2, b1[1] + 0.5), (tip[0] - s * 0.5, tip[1] + 4), (b2[0] - s * 1.5, b2[1] - 1.5)], inner, width=0)]
        elif kind == "tuft":  # lynx: pointed with a black brush
            b1, b2, tip = (cx + s * r * 0.25, cy - r * 0.8), (cx + s * r * 0.95, cy - r * 0.35), (cx + s * r * 0.8, cy - r * 1.4)
            out += [poly([b1, tip, b2], body), stroke_path(f"M{num(tip[0])} {num(tip[1])} L{num(tip[0] + s * 1)} {num(tip[1] - 5)}", width=2)]
        elif kind == "big":  # fennec
            b1, b2, tip = (cx + s * r * 0.2, cy - r * 0.75), (cx + s * r * 1.05, cy - r * 0.2), (cx + s * r * 1.35, cy - r * 1.6)
            out += [poly([b1, tip, b2], body), poly([(b1[0] + s * 3, b1[1]), (tip[0] - s * 1.5, tip[1] + 5), (b2[0] - s * 2, b2[1] - 3)], inner, width=0)]
        elif kind == "tall":  # rabbits
            x = cx + s * r * 0.42
            out += [ellipse(x + s * 1.5, cy - r * 1.35, r * 0.3, r * 0.8, body, rot=s * 10),
                    el("ellipse", cx=x + s * 1.5, cy=cy - r * 1.3, rx=r * 0.14, ry=r * 0.6, fill=inner,
                       transform=f"rotate({num(s * 10)} {num(x + s * 1.5)} {num(cy - r * 1.3)})")]
        elif kind == "lop":  # floppy rabbit ears hanging by the cheeks
            out.append(ellipse(cx + s * r * 0.95, cy + r * 0.1, r * 0.3, r * 0.75, body, rot=-s * 15))
        elif kind == "floppy":  # puppies
            out.append(path(f"M{num(cx + s * r * 0.45)} {num(cy - r * 0.85)} Q{num(cx + s * r * 1.35)} {num(cy - r * 0.9)} "
                            f"{num(cx + s * r * 1.15)} {num(cy + r * 0.35)} Q{num(cx + s * r * 0.85)} {num(cy + r * 0.4)} "
                            f"{num(cx + s * r * 0.8)} {num(cy - r * 0.3)} Z", body))
        elif kind == "small":  # horse, deer: leaf ears to the side
            out.append(ellipse(cx + s * r * 0.95, cy - r * 0.75, r * 0.2, r * 0.42, body, rot=s * 45))
        elif kind == "side":  # sheep and cows
            out.append(ellipse(cx + s * r * 1.05, cy - r * 0.2, r * 0.42, r * 0.2, body, rot=s * 20))
        elif kind == "fin":  # axolotl gills
            for k in range(3):
                out.append(ellipse(cx + s * (r * 0.95 + 2), cy - r * 0.35 + k * 4.5, 4.2, 1.8, c.get("gill", "#ff7fa8"), width=1, rot=s * (k * 25 - 25)))
    return out


def horns(kind, cx, cy, r, c):
    col = c.get("horn", "#f4e3c1")
    out = []
    if kind == "unicorn":
        out += [poly([(cx - 3, cy - r * 0.8), (cx, cy - r * 1.9), (cx + 3, cy - r * 0.8)], col),
                stroke_path(f"M{num(cx - 1.8)} {num(cy - r * 1.1)} L{num(cx + 1.8)} {num(cy - r * 1.25)} M{num(cx - 1)} {num(cy - r * 1.45)} L{num(cx + 1.2)} {num(cy - r * 1.55)}", width=0.8)]
    for s in (-1, 1):
        if kind == "antlers":
            x0, y0 = cx + s * r * 0.45, cy - r * 0.8
            out.append(stroke_path(f"M{num(x0)} {num(y0)} L{num(x0 + s * 6)} {num(y0 - 12)} L{num(x0 + s * 13)} {num(y0 - 17)} "
                                   f"M{num(x0 + s * 4)} {num(y0 - 8)} L{num(x0 + s * 11)} {num(y0 - 8)} "
                                   f"M{num(x0 + s * 6)} {num(y0 - 12)} L{num(x0 + s * 5)} {num(y0 - 20)}", stroke=col, width=2.6))
        elif kind == "nubs":  # fawns, giraffe-like nubs
            out.append(circle(cx + s * r * 0.35, cy - r * 0.95, 2.2, col))
        elif kind == "ram":
            x0, y0 = cx + s * r * 0.55, cy - r * 0.55
            out.append(path(f"M{num(x0)} {num(y0)} Q{num(x0 + s * 12)} {num(y0 - 10)} {num(x0 + s * 11)} {num(y0 + 4)} "
                            f"Q{num(x0 + s * 10)} {num(y0 + 9)} {num(x0 + s * 5)} {num(y0 + 6)} Q{num(x0 + s * 8)} {num(y0 + 2)} "
                            f"{num(x0 + s * 5)} {num(y0 - 2)} Z", col))
        elif kind == "dragon":
            x0, y0 = cx + s * r * 0.45, cy - r * 0.75
            out.append(poly([(x0 - s * 2, y0), (x0 + s * 7, y0 - 10), (x0 + s * 3.5, y0 + 1)], col))
        elif kind == "yak":
            x0, y0 = cx + s * r * 0.7, cy - r * 0.6
            out.append(path(f"M{num(x0)} {num(y0)} Q{num(x0 + s * 10)} {num(y0 - 1)} {num(x0 + s * 9)} {num(y0 - 9)} "
                            f"Q{num(x0 + s * 5)} {num(y0 - 3)} {num(x0 - s * 1)} {num(y0 - 4)} Z", col))
        elif kind == "antennae":
            x0, y0 = cx + s * r * 0.3, cy - r * 0.85
            out += [stroke_path(f"M{num(x0)} {num(y0)} Q{num(x0 + s * 3)} {num(y0 - 8)} {num(x0 + s * 7)} {num(y0 - 10)}", width=1.2),
                    el("circle", cx=x0 + s * 7, cy=y0 - 10, r=1.8, fill=INK)]
        elif kind == "feelers":  # moths: feathery
            x0, y0 = cx + s * r * 0.3, cy - r * 0.85
            out.append(path(f"M{num(x0)} {num(y0)} Q{num(x0 + s * 2)} {num(y0 - 10)} {num(x0 + s * 9)} {num(y0 - 12)} "
                            f"Q{num(x0 + s * 6)} {num(y0 - 5)} {num(x0)} {num(y0)} Z", col, width=1))
        elif kind == "stalks":  # snails
            x0, y0 = cx + s * r * 0.3, cy - r * 0.8
            out += [stroke_path(f"M{num(x0)} {num(y0)} L{num(x0 + s * 3)} {num(y0 - 9)}", width=1.3),
                    circle(x0 + s * 3, y0 - 9, 2, c["body"], width=1)]
        elif kind == "qilin":
            x0, y0 = cx + s * r * 0.35, cy - r * 0.85
            out.append(path(f"M{num(x0)} {num(y0)} Q{num(x0 + s * 1)} {num(y0 - 10)} {num(x0 + s * 7)} {num(y0 - 13)} "
                            f"Q{num(x0 + s * 4)} {num(y0 - 7)} {num(x0 + s * 3)} {num(y0)} Z", col))
    return out


# --- the body kit ------------------------------------------------------------

def critter(p):
    """A sitting four-legged chibi seen from the front: mammals, most pets."""
    c = p["c"]
    hx, hy, hr = 35, 27 + p.get("head_dy", 0), p.get("head_r", 15)
    out = []
    out += tail(p.get("tail"), c, p)
    out += wings(p.get("wings"), c, 35, 40)
    bw, bh = p.get("body_w", 15), p.get("body_h", 13)
    out.append(ellipse(35, 48, bw, bh, c["body"]))
    if p.get("belly", True):
        out.append(el("ellipse", cx=35, cy=50, rx=bw * 0.55, ry=bh * 0.65, fill=c.get("belly", "#fff4e6")))
    out += body_marks(p.get("body_marks"), c, bw, bh)
    feet = p.get("feet", "paws")
    for s in (-1, 1):
        if feet == "hooves":
            out.append(path(f"M{num(35 + s * 9 - 3.5)} {num(55)} L{num(35 + s * 9 - 3.5)} {num(61)} L{num(35 + s * 9 + 3.5)} {num(61)} L{num(35 + s * 9 + 3.5)} {num(55)} Z", c["body"]))
            out.append(el("rect", x=35 + s * 9 - 3.5, y=59, width=7, height=2.5, fill=c.get("hoof", "#5a4636")))
        elif feet != "none":
            out.append(ellipse(35 + s * 8, 59.5, 5, 3, c.get("paw", c["body"])))
    out += ears(p.get("ears", "round"), hx, hy, hr, c)
    if p.get("mane") == "spiky":  # hedgehogs: a ring of quills behind the face
        out.append(poly(star_points(hx, hy + 2, hr + 11, hr + 2, 13), c["mane"]))
    elif p.get("mane"):
        out.append(circle(hx, hy + 1, hr + 5, c["mane"]))
        out += [el("circle", cx=hx + (hr + 4) * math.cos(a), cy=hy + 1 + (hr + 4) * math.sin(a), r=3.4, fill=c["mane"])
                for a in [math.radians(i * 30) for i in range(12)]]
    if p.get("forelock"):
        out.append(path(f"M{num(hx - 4)} {num(hy - hr + 1)} Q{num(hx + 2)} {num(hy - hr - 7)} {num(hx + 8)} {num(hy - hr + 3)} "
                        f"Q{num(hx + 3)} {num(hy - hr + 5)} {num(hx - 4)} {num(hy - hr + 1)} Z", c["mane_c"]))
    if p.get("wool"):
        out += [circle(hx + (hr + 1) * math.cos(a), hy + (hr + 1) * math.sin(a), 4.5, c["wool"], width=1.2)
                for a in [math.radians(200 + i * 28) for i in range(6)]]
    out.append(ellipse(hx, hy, hr * p.get("head_wide", 1.08), hr, c["head"]))
    out += head_marks(p.get("marks"), c, hx, hy, hr)
    if p.get("wool"):
        out += [circle(hx - 6 + i * 6, hy - hr + 2, 4.2, c["wool"], width=1.1) for i in range(3)]
    out += horns(p.get("horns"), hx, hy, hr, c)
    ey = hy + p.get("eye_dy", 0)
    out += eyes(hx, ey, hr * 0.42, 2.6, p.get("eye", "round"))
    if p.get("cheeks", True):
        out += cheeks(hx, ey + 5, hr * 0.62)
    out += muzzle(p.get("muzzle", "smile"), hx, ey + 5.5, c)
    return out


def bird(p):
    """A round bird standing, seen from the front: sparrows to griffins."""
    c = p["c"]
    out = []
    out += tail(p.get("tail", "feathers"), c, p)
    if p.get("legs") == "long":
        out += [stroke_path(f"M{num(35 + s * 4)} 44 L{num(35 + s * 4)} 61 L{num(35 + s * 7)} 62", stroke=c.get("leg", "#f08c3a"), width=2) for s in (-1, 1)]
    out += wings(p.get("wings", "feather"), c, 35, 38)
    neck = p.get("neck", 0)
    body_y = 42 if p.get("legs") != "long" else 38
    out.append(ellipse(35, body_y, p.get("body_w", 17), p.get("body_h", 17), c["body"]))
    out.append(el("ellipse", cx=35, cy=body_y + 5, rx=p.get("body_w", 17) * 0.6, ry=10, fill=c.get("belly", "#fff4e6")))
    if p.get("legs") != "long":
        out += [stroke_path(f"M{num(35 + s * 5)} 57 L{num(35 + s * 5)} 61 M{num(35 + s * 3)} 62 L{num(35 + s * 5)} 61 L{num(35 + s * 7)} 62",
                            stroke=c.get("leg", "#f08c3a"), width=1.6) for s in (-1, 1)]
    hy = 20 - neck
    if neck:
        out.append(path(f"M31 {num(body_y - 10)} Q29 {num(hy + 6)} 31 {num(hy + 4)} L39 {num(hy + 4)} Q41 {num(hy + 6)} 39 {num(body_y - 10)} Z", c["body"]))
    hr = p.get("head_r", 11)
    if p.get("crest"):
        out += [poly([(35 + dx, hy - hr + 3), (35 + dx * 2.2 + 2, hy - hr - 7 + abs(dx)), (35 + dx + 3, hy - hr + 3)], c.get("crest_c", c["head"]), width=1.1)
                for dx in (-3, 0, 3)]
    if p.get("ears"):
        out += ears(p["ears"], 35, hy, hr, c)
    out.append(circle(35, hy, hr, c["head"]))
    out += head_marks(p.get("marks"), c, 35, hy, hr)
    out += horns(p.get("horns"), 35, hy, hr, c)
    out += eyes(35, hy - 1, hr * 0.45, 2.2, p.get("eye", "round"))
    out += muzzle(p.get("muzzle", "beak"), 35, hy + 3, c)
    return out


def owl(p):
    c = p["c"]
    out = wings(p.get("wings", "feather"), c, 35, 40)
    out.append(path("M16 40 Q16 14 35 14 Q54 14 54 40 Q54 60 35 60 Q16 60 16 40 Z", c["body"]))
    out += [poly([(18 + s * 0, 18), (20, 6), (27, 15)], c["body"]) if s < 0 else poly([(52, 18), (50, 6), (43, 15)], c["body"]) for s in (-1, 1)]
    out.append(el("ellipse", cx=35, cy=46, rx=11, ry=11, fill=c.get("belly", "#fff4e6")))
    out += [stroke_path(f"M{num(31 + dx)} {num(43 + dy)} q2 2 4 0", width=0.9) for dx, dy in ((-3, 0), (3, 0), (0, 5), (-4, 9), (4, 9))]
    for s in (-1, 1):
        out.append(circle(35 + s * 7.5, 28, 7, c.get("face", "#fff4e6")))
    out += eyes(35, 28, 7.5, 3.2, p.get("eye", "round"))
    out += muzzle("beak", 35, 33, c)
    out += [stroke_path(f"M{num(35 + s * 4)} 59 L{num(35 + s * 4)} 62", stroke=c.get("leg", "#f08c3a"), width=2) for s in (-1, 1)]
    return out


def fish(p):
    """Seen from the side, facing right: fish, whales, dolphins, rays."""
    c = p["c"]
    kind = p.get("shape", "fish")
    out = []
    if kind == "ray":
        out.append(path("M35 16 Q52 24 66 34 Q50 40 38 52 L35 60 L32 52 Q20 40 4 34 Q18 24 35 16 Z", c["body"]))
        out.append(stroke_path("M35 52 Q33 58 30 63", width=1.6))
        out.append(el("ellipse", cx=35, cy=36, rx=8, ry=10, fill=c.get("belly", "#fff4e6")))
        out += eyes(35, 28, 5, 2.2)
        out += muzzle("smile", 35, 38, c)
        return out
    if kind == "whale":
        out.append(path("M6 30 Q2 18 10 14 Q12 22 14 28 Z", c["body"]))
        out.append(path("M6 30 Q2 44 10 46 Q12 38 14 32 Z", c["body"]))
        out.append(path("M12 32 Q14 12 40 12 Q66 12 66 36 Q66 56 40 56 Q18 56 12 32 Z", c["body"]))
        out.append(path("M24 46 Q40 58 62 44 Q58 54 40 56 Q28 56 24 46 Z", c.get("belly", "#fff4e6"), width=1))
        out += [stroke_path(f"M{num(34 + i * 6)} 48 L{num(35 + i * 6)} 54", width=0.8) for i in range(4)]
        out.append(stroke_path("M40 10 Q38 4 34 3 M40 10 Q42 4 46 3", stroke="#7fc8f0", width=1.6))
        out += [el("ellipse", cx=52, cy=32, rx=2, ry=2.6, fill="#241c26"), el("circle", cx=52.7, cy=31, r=0.8, fill="#ffffff")]
        out.append(path("M36 44 Q30 52 26 52 Q30 46 32 42 Z", c.get("fin", c["body"])))
        return out
    if kind == "seal":  # sitting up on its tail, face to the front
        out.append(path("M10 60 Q4 52 14 50 Q20 56 26 56 Z", c["body"]))
        out.append(path("M18 60 Q14 40 22 26 Q28 12 40 12 Q56 12 56 30 Q56 48 50 60 Z", c["body"]))
        out.append(el("ellipse", cx=38, cy=46, rx=10, ry=12, fill=c.get("belly", "#fff4e6")))
        out += [ellipse(35 + s * 14, 52, 4, 8, c["body"], rot=s * -35) for s in (-1, 1)]
        out += eyes(40, 26, 6, 2.6) + cheeks(40, 32, 10)
        out += [el("ellipse", cx=40, cy=31, rx=2.4, ry=1.6, fill=INK)]
        out += [stroke_path(f"M{num(40 + s * 4)} {num(33 + dy)} L{num(40 + s * 12)} {num(32 + dy * 2)}", width=0.8) for s in (-1, 1) for dy in (0, 2)]
        return out
    if kind == "dolphin":
        out.append(path("M4 22 Q6 30 12 34 Q6 40 6 48 Q14 42 16 36 Z", c["body"]))
        out.append(path("M14 36 Q22 16 46 20 Q56 22 60 30 L68 32 L60 36 Q52 44 34 44 Q20 44 14 36 Z", c["body"]))
        out.append(path("M36 20 Q38 10 46 8 Q44 16 46 21 Z", c["body"]))
        out.append(path("M22 40 Q40 48 60 36 Q52 44 34 44 Z", c.get("belly", "#fff4e6"), width=1))
        out.append(path("M34 42 Q30 52 24 54 Q28 46 30 42 Z", c["body"]))
        out += [el("ellipse", cx=52, cy=29, rx=1.8, ry=2.3, fill="#241c26"), el("circle", cx=52.6, cy=28.2, r=0.7, fill="#ffffff")]
        return out
    if kind == "eel":  # leviathans and sea serpents: a wave of a body
        out.append(path("M4 50 Q14 30 24 46 Q34 62 44 42 Q50 30 58 26 L66 22 Q66 36 56 38 Q50 42 46 52 Q36 66 24 52 Q14 40 8 54 Z", c["body"]))
        out += [poly([(x, y), (x + 3, y - 7), (x + 6, y + 1)], c.get("fin", "#7fc8f0"), width=1) for x, y in ((14, 38), (26, 46), (40, 46))]
        out += [el("ellipse", cx=60, cy=28, rx=1.6, ry=2, fill="#241c26")]
        out.append(stroke_path("M62 34 L66 33", width=1))
        return out
    # a plain fish; `tail` picks a koi's long fins or a round one
    fin = c.get("fin", c["body"])
    if p.get("tail") == "veil":
        out.append(path("M20 34 Q4 14 2 24 Q8 32 4 36 Q8 44 2 50 Q6 56 20 36 Z", fin))
    else:
        out.append(path("M18 34 L4 22 Q8 34 4 46 Z", fin))
    out.append(path("M32 20 Q38 10 46 16 L44 22 Z", fin))
    out.append(ellipse(38, 35, 22, 14, c["body"]))
    out += body_marks(p.get("body_marks"), c, 22, 14, cx=38, cy=35)
    out.append(path("M36 46 Q34 54 28 55 Q30 48 32 45 Z", fin))
    out.append(stroke_path("M50 24 Q46 35 50 46", width=1))
    out += [el("ellipse", cx=53, cy=31, rx=2.4, ry=2.8, fill="#241c26"), el("circle", cx=53.8, cy=30, r=0.9, fill="#ffffff")]
    out.append(stroke_path("M58 39 Q60 40 61 38", width=1.1))
    if p.get("whiskers"):
        out.append(stroke_path("M59 40 Q64 46 66 52 M59 40 Q66 42 69 46", stroke=c.get("whisk", "#c08a00"), width=1.2))
    return out


def reptile(p):
    """Dragons, drakes, lizards, frogs, turtles: a squat body with a big head."""
    c = p["c"]
    kind = p.get("shape", "drake")
    out = []
    if kind == "turtle":
        big = p.get("world")
        out += [ellipse(35 + s * 18, 54, 6, 4.5, c["body"]) for s in (-1, 1)]
        out.append(path("M12 50 Q12 24 35 22 Q58 24 58 50 Z", c["shell"]))
        out += [poly(pts, c.get("shell2", c["shell"]), width=1) for pts in
                ([(29, 30), (41, 30), (45, 40), (35, 46), (25, 40)], [(17, 44), (23, 34), (25, 40), (25, 48)], [(53, 44), (47, 34), (45, 40), (45, 48)])]
        out.append(el("rect", x=11, y=48, width=48, height=5, rx=2.5, fill=c.get("rim", c["shell"]), stroke=INK, stroke_width=1.2))
        out.append(ellipse(58, 42, 8, 7, c["body"]))
        out += [el("ellipse", cx=60, cy=40, rx=1.6, ry=2, fill="#241c26")]
        out.append(stroke_path("M60 45 Q63 46 64 44", width=1))
        if big:  # a little world on its back: trees and a hill
            out.append(path("M18 26 Q35 6 52 26 Z", "#8fd18f"))
            out += [el("rect", x=x - 1, y=y, width=2, height=5, fill="#7a5a3a") for x, y in ((26, 15), (42, 14))]
            out += [circle(x, y, 4.5, "#4f9b4f", width=1) for x, y in ((26, 13), (42, 12))]
            out.append(circle(35, 8, 3.5, "#ffe066", width=1))
        if p.get("sprout"):
            out += [stroke_path("M35 22 L35 14", stroke="#4f9b4f", width=1.6), ellipse(31, 13, 4, 2.2, "#8fd18f", width=1, rot=-20), ellipse(39, 12, 4, 2.2, "#8fd18f", width=1, rot=20)]
        return out
    if kind == "frog":
        out += [ellipse(35 + s * 15, 56, 8, 4, c["body"]) for s in (-1, 1)]
        out.append(ellipse(35, 44, 20, 15, c["body"]))
        out.append(el("ellipse", cx=35, cy=49, rx=12, ry=8, fill=c.get("belly", "#fff4e6")))
        out += body_marks(p.get("body_marks"), c, 20, 15, cx=35, cy=44)
        out += [circle(35 + s * 10, 27, 7, c["body"]) for s in (-1, 1)]
        out += [circle(35 + s * 10, 27, 4.6, "#ffffff", width=0.8) for s in (-1, 1)]
        out += [el("circle", cx=35 + s * 10, cy=27.5, r=2.6, fill="#241c26") for s in (-1, 1)]
        out += muzzle("wide", 35, 38, c) + cheeks(35, 38, 14)
        return out
    if kind == "lizard":  # newts, geckos, salamanders, axolotls
        out.append(path("M44 50 Q60 52 66 40 Q64 54 46 56 Z", c["body"]))
        out += [ellipse(35 + s * 14, 56, 5, 3, c["body"]) for s in (-1, 1)]
        out.append(ellipse(35, 48, 14, 10, c["body"]))
        out.append(el("ellipse", cx=35, cy=50, rx=8, ry=6, fill=c.get("belly", "#fff4e6")))
        out += body_marks(p.get("body_marks"), c, 14, 10, cx=35, cy=48)
        out += ears(p.get("ears"), 35, 30, 14, c) if p.get("ears") else []
        out.append(ellipse(35, 30, 17, 12, c["head"]))
        out += head_marks(p.get("marks"), c, 35, 30, 12)
        out += eyes(35, 29, 8, 2.6, p.get("eye", "round"))
        out += muzzle("wide", 35, 35, c)
        return out
    if kind == "serpent":  # coiled: serpents, wyrms, hydras
        heads = p.get("heads", 1)
        out.append(ellipse(35, 53, 24, 8, c["body"]))
        out.append(ellipse(35, 45, 18, 7, c["body"]))
        out.append(el("ellipse", cx=35, cy=53, rx=14, ry=3, fill=c.get("belly", "#fff4e6")))
        out += body_marks(p.get("body_marks"), c, 24, 8, cx=35, cy=53)
        xs = [35] if heads == 1 else ([22, 35, 48] if heads == 3 else [27, 43])
        for i, x in enumerate(xs):
            top = 18 if x == 35 else 24
            out.append(path(f"M{num(x - 5)} 46 Q{num(x - 7)} {num(top + 14)} {num(x - 3)} {num(top + 6)} L{num(x + 3)} {num(top + 6)} Q{num(x + 7)} {num(top + 14)} {num(x + 5)} 46 Z",
                            c["hcols"][i % len(c["hcols"])] if "hcols" in c else c["body"]))
            out += horns(p.get("horns"), x, top, 7, c)
            out.append(ellipse(x, top, 8, 6.5, c["hcols"][i % len(c["hcols"])] if "hcols" in c else c["head"]))
            out += eyes(x, top - 1, 3.6, 1.7)
            out.append(stroke_path(f"M{num(x)} {num(top + 5)} L{num(x)} {num(top + 9)} M{num(x)} {num(top + 9)} l-1.5 2 M{num(x)} {num(top + 9)} l1.5 2", stroke="#e0405a", width=0.9))
        if p.get("wings"):
            out = wings(p["wings"], c, 35, 36) + out
        return out
    # a chibi drake: big head, small wings, spiky tail
    out += tail(p.get("tail", "spike"), c, p)
    out += wings(p.get("wings", "bat"), c, 35, 38)
    out.append(ellipse(35, 48, 14, 12, c["body"]))
    out.append(el("ellipse", cx=35, cy=50, rx=8, ry=8, fill=c.get("belly", "#fff4e6")))
    out += [stroke_path(f"M{num(29)} {num(46 + i * 3.5)} L41 {num(46 + i * 3.5)}", width=0.7) for i in range(3)]
    out += [ellipse(35 + s * 8, 59.5, 5, 3, c["body"]) for s in (-1, 1)]
    out += horns(p.get("horns", "dragon"), 35, 26, 14, c)
    if p.get("spikes", True):
        out += [poly([(35 + dx - 2.5, 13 + abs(dx) * 0.2), (35 + dx, 7 + abs(dx) * 0.2), (35 + dx + 2.5, 13 + abs(dx) * 0.2)], c.get("spike", c.get("horn", "#f4e3c1")), width=1)
                for dx in (-5, 0, 5)]
    out.append(ellipse(35, 26, 15, 13, c["head"]))
    out += head_marks(p.get("marks"), c, 35, 26, 13)
    out += eyes(35, 25, 6, 2.6, p.get("eye", "round"))
    out += [el("ellipse", cx=35 + s * 3, cy=32, rx=0.9, ry=0.6, fill=INK) for s in (-1, 1)]
    out += muzzle(p.get("muzzle", "fangs"), 35, 34, c)
    return out


def insect(p):
    """Bees, beetles, moths, fireflies, spiders."""
    c = p["c"]
    kind = p.get("shape", "bee")
    out = []
    if kind == "spider":
        for s in (-1, 1):
            for k in range(4):
                y = 34 + k * 5
                out.append(stroke_path(f"M{num(35 + s * 10)} {num(y)} Q{num(35 + s * 22)} {num(y - 12 + k * 3)} {num(35 + s * 30)} {num(y + 8 + k * 2)}", width=2))
        out.append(circle(35, 46, 13, c["body"]))
        out += body_marks(p.get("body_marks"), c, 13, 13, cx=35, cy=46)
        out.append(circle(35, 28, 10, c["head"]))
        out += eyes(35, 27, 4.5, 2.2)
        out += [el("circle", cx=35 + s * 8, cy=23, r=1.2, fill="#241c26") for s in (-1, 1)]
        if p.get("web"):
            out.append(stroke_path("M2 2 L20 20 M2 2 L8 24 M2 2 L24 8 M5 13 Q12 12 13 5 M8 20 Q18 18 19 9", stroke="#ffffff", width=0.9))
        return out
    if kind == "beetle":
        out += [stroke_path(f"M{num(35 + s * 12)} {num(y)} L{num(35 + s * 20)} {num(y + 4)}", width=1.8) for s in (-1, 1) for y in (38, 46, 54)]
        out.append(ellipse(35, 44, 16, 16, c["body"]))
        out.append(stroke_path("M35 30 L35 60", width=1.2))
        out += [el("circle", cx=35 + s * dx, cy=y, r=2.6, fill=INK) for s in (-1, 1) for dx, y in ((7, 40), (8, 50))]
        out += horns("antennae", 35, 24, 10, c)
        out.append(ellipse(35, 26, 10, 8, c["head"]))
        out += eyes(35, 25, 4.5, 2)
        return out
    if kind == "snail":
        out.append(path("M6 58 Q6 48 20 48 L50 48 Q58 48 60 40 Q66 42 64 54 Q62 60 50 60 L10 60 Q6 60 6 58 Z", c["body"]))
        out += horns("stalks", 57, 42, 8, c)
        out += eyes(57, 43, 2.6, 1.6)
        out.append(circle(30, 36, 15, c["shell"]))
        out.append(stroke_path("M30 36 m0 -2 a2 2 0 1 1 -2 2 a5 5 0 1 1 5 5 a9 9 0 1 1 -9 -9 a12 12 0 0 1 11 4", width=1.3))
        if p.get("sprout"):
            out += [stroke_path("M30 21 L30 13", stroke="#4f9b4f", width=1.6), ellipse(26, 12, 4, 2.2, "#8fd18f", width=1, rot=-20), ellipse(34, 11, 4, 2.2, "#8fd18f", width=1, rot=20)]
        return out
    if kind == "crab":
        out += [stroke_path(f"M{num(35 + s * 12)} {num(y)} L{num(35 + s * 22)} {num(y + 6)}", width=2) for s in (-1, 1) for y in (44, 50)]
        out += [path(f"M{num(35 + s * 14)} 38 Q{num(35 + s * 22)} 32 {num(35 + s * 24)} 24", "none", width=2.5) for s in (-1, 1)]
        out += [path(f"M{num(35 + s * 24)} 26 m{num(-s * 6)} -2 a6 6 0 1 1 {num(s * 9)} -4 L{num(35 + s * 23)} 20 Z", c["body"]) for s in (-1, 1)]
        out.append(ellipse(35, 44, 17, 11, c["body"]))
        out += [stroke_path(f"M{num(35 + s * 4)} 34 L{num(35 + s * 5)} 26", width=1.3) for s in (-1, 1)]
        out += [circle(35 + s * 5, 25, 2.8, "#ffffff", width=1) for s in (-1, 1)]
        out += [el("circle", cx=35 + s * 5, cy=25, r=1.4, fill="#241c26") for s in (-1, 1)]
        out += muzzle("smile", 35, 44, c) + cheeks(35, 43, 9)
        return out
    # winged: bee, moth, firefly
    wing_c = c.get("wing", "#eaf6ff")
    if kind == "moth":
        out += [path(f"M35 34 Q{num(35 + s * 30)} 6 {num(35 + s * 32)} 28 Q{num(35 + s * 28)} 38 35 40 Z", wing_c) for s in (-1, 1)]
        out += [path(f"M35 40 Q{num(35 + s * 26)} 40 {num(35 + s * 22)} 56 Q{num(35 + s * 10)} 58 35 44 Z", c.get("wing2", wing_c)) for s in (-1, 1)]
        out += [circle(35 + s * 20, 24, 4.5, c.get("spot", "#ffffff"), width=1) for s in (-1, 1)]
        out += body_marks(p.get("wing_marks"), c, 0, 0)
        out.append(ellipse(35, 44, 6, 13, c["body"]))
        out += horns("feelers", 35, 26, 8, c)
        out.append(circle(35, 27, 8, c["head"]))
        out += eyes(35, 27, 3.5, 1.9)
        return out
    out += [ellipse(35 + s * 13, 28, 11, 7, wing_c, rot=s * -30) for s in (-1, 1)]
    out.append(ellipse(35, 44, 14, 13, c["body"]))
    if kind == "bee":
        out += [path(f"M{num(22 + i)} {num(40 + i * 7)} L{num(48 - i)} {num(40 + i * 7)} L{num(47 - i * 2)} {num(44 + i * 7)} L{num(23 + i * 2)} {num(44 + i * 7)} Z", INK, width=0)
                for i in range(2)]
        out.append(poly([(33, 56), (37, 56), (35, 61)], INK, width=0.8))
    else:  # firefly: a glowing tail
        out.append(el("circle", cx=35, cy=55, r=12, fill="#fff6a8", opacity="0.6"))
        out.append(ellipse(35, 53, 8, 6, c.get("glow", "#fff06a")))
    out += horns("antennae", 35, 28, 10, c)
    out.append(circle(35, 28, 10, c["head"]))
    out += eyes(35, 28, 4.5, 2.2)
    out += cheeks(35, 32, 6.5)
    return out


def spirit(p):
    """Jellyfish, sprites, golems, treants, titans, yetis: beings of no one animal."""
    c = p["c"]
    kind = p.get("shape", "jelly")
    out = []
    if kind == "jelly":
        out += [stroke_path(f"M{num(x)} 40 Q{num(x - 4)} 50 {num(x)} 56 Q{num(x + 4)} 60 {num(x - 1)} 63", stroke=c.get("tent", c["body"]), width=2.2)
                for x in (24, 31, 38, 45)]
        out.append(path("M12 40 Q12 12 35 12 Q58 12 58 40 Q52 44 46 40 Q40 44 35 40 Q30 44 24 40 Q18 44 12 40 Z", c["body"]))
        out.append(el("ellipse", cx=28, cy=22, rx=5, ry=3, fill="#ffffff", opacity="0.6"))
        out += eyes(35, 30, 7, 2.4) + cheeks(35, 35, 12) + muzzle("smile", 35, 34, c)
        return out
    if kind == "sprite":  # a wisp with leaf wings and a swirl of wind
        out += [ellipse(35 + s * 15, 30, 12, 6, c.get("wing", "#c9f0e8"), rot=s * -35) for s in (-1, 1)]
        out.append(path("M35 14 Q52 14 52 34 Q52 50 40 56 Q46 62 36 63 Q30 58 30 54 Q18 48 18 34 Q18 14 35 14 Z", c["body"]))
        out += [stroke_path("M14 54 Q24 48 30 56 M40 60 Q50 52 60 58", stroke="#8fcfe0", width=1.5)]
        out.append(path("M30 14 Q35 4 40 14 Z", c.get("tuft", c["body"]), width=1.2))
        out += eyes(35, 31, 6.5, 2.6) + cheeks(35, 37, 11) + muzzle("smile", 35, 37, c)
        return out
    if kind == "golem":
        out += [el("rect", x=35 + s * 15 - 5 - (s < 0) * 0, y=30, width=10, height=22, rx=3, **line_attrs(c["body"])) for s in (-1, 1)]
        out.append(poly([(20, 26), (50, 26), (54, 56), (16, 56)], c["body"]))
        out += [el("rect", x=x, y=55, width=10, height=7, rx=2, **line_attrs(c["body"])) for x in (22, 38)]
        out.append(poly([(24, 6), (46, 6), (50, 24), (20, 24)], c["head"]))
        out += [poly([(31, 34), (39, 34), (41, 42), (35, 48), (29, 42)], c.get("gem", "#ffffff"), width=1.2)]
        out += [stroke_path(d, width=1) for d in ("M24 16 L28 20", "M46 11 L42 14 L44 18", "M22 44 L28 48")]
        out += [el("rect", x=35 + s * 7 - 2.5, y=12, width=5, height=4, fill=c.get("eyeglow", "#7fe0ff"), stroke=INK, stroke_width=0.8) for s in (-1, 1)]
        return out
    if kind == "treant":
        out.append(path("M26 62 L28 34 L42 34 L44 62 L38 58 L35 62 L32 58 Z", c["body"]))
        out += [stroke_path(f"M{num(35 + s * 6)} 42 Q{num(35 + s * 16)} 38 {num(35 + s * 22)} 30", stroke=INK, width=3.6) for s in (-1, 1)]
        out += [stroke_path(f"M{num(35 + s * 6)} 42 Q{num(35 + s * 16)} 38 {num(35 + s * 22)} 30", stroke=c["body"], width=2) for s in (-1, 1)]
        out += [circle(x, y, r, c["leaf"], width=1.2) for x, y, r in ((24, 20, 11), (46, 20, 11), (35, 12, 12), (35, 26, 10), (15, 30, 5), (55, 30, 5))]
        out += [circle(x, y, 2, "#ff9db5", width=0.8) for x, y in ((28, 10), (44, 16), (20, 24))]
        out += [el("ellipse", cx=35 + s * 4, cy=44, rx=1.6, ry=2.2, fill="#241c26") for s in (-1, 1)]
        out.append(stroke_path("M32 50 Q35 52 38 50", width=1))
        return out
    if kind == "yeti":
        out += [ellipse(35 + s * 19, 44, 6, 11, c["body"], rot=s * -15) for s in (-1, 1)]
        out.append(path("M15 58 Q12 20 35 14 Q58 20 55 58 Q45 62 35 58 Q25 62 15 58 Z", c["body"]))
        out += [poly([(35 + dx - 3, 16 + abs(dx) * 0.3), (35 + dx, 8 + abs(dx) * 0.3), (35 + dx + 3, 16 + abs(dx) * 0.3)], c["body"], width=1.2) for dx in (-7, 0, 7)]
        out.append(ellipse(35, 32, 13, 10, c["face"]))
        out += horns(p.get("horns"), 35, 24, 12, c)
        out += eyes(35, 30, 5.5, 2.2) + muzzle("fangs", 35, 35, c)
        out += [ellipse(35 + s * 9, 60, 7, 3, c["face"]) for s in (-1, 1)]
        return out
    if kind == "titan":  # a sun-forged giant: armour plates and a blazing crown
        out += [el("circle", cx=35, cy=18, r=16, fill="#ffd34d", opacity="0.5")]
        out += [poly(star_points(35, 18, 17, 9, 8), c.get("flare", "#ffb42a"), width=1)]
        out += [el("rect", x=35 + s * 17 - 5, y=30, width=10, height=20, rx=4, **line_attrs(c["body"])) for s in (-1, 1)]
        out.append(path("M20 28 L50 28 L48 56 L22 56 Z", c["body"]))
        out += [el("rect", x=x, y=55, width=10, height=7, rx=2, **line_attrs(c["body"])) for x in (22, 38)]
        out.append(circle(35, 41, 5, c.get("gem", "#ff6a3a")))
        out.append(el("rect", x=25, y=8, width=20, height=18, rx=5, **line_attrs(c["head"])))
        out.append(el("rect", x=27, y=14, width=16, height=4, rx=2, fill=c.get("eyeglow", "#fff06a"), stroke=INK, stroke_width=0.8))
        return out
    if kind == "sphinx":  # a lion body lying down with a headdress
        out.append(path("M6 60 L6 48 Q8 38 22 38 L54 38 Q64 40 64 50 L64 60 Z", c["body"]))
        out += [el("rect", x=x, y=54, width=12, height=7, rx=3, **line_attrs(c["body"])) for x in (6, 50)]
        out.append(stroke_path("M6 50 Q0 40 4 34", width=2))
        out.append(path("M22 40 L24 20 Q35 8 46 20 L48 40 Z", c["cloth"]))
        out += [stroke_path(f"M{num(25 + i * 1.2)} {num(24 + i * 5)} L{num(45 - i * 1.2)} {num(24 + i * 5)}", stroke=c.get("stripe", "#3a6ad0"), width=1.6) for i in range(3)]
        out.append(ellipse(35, 26, 8, 9, c["head"]))
        out += eyes(35, 25, 3.5, 1.8) + muzzle("smile", 35, 30, c)
        return out
    if kind == "kraken":
        for i in range(6):
            x = 12 + i * 9.2
            out.append(path(f"M{num(x)} 40 Q{num(x - 6 + (i % 2) * 12)} 52 {num(x + (i - 2.5) * 2)} 62 Q{num(x + 3)} 52 {num(x + 5)} 40 Z", c["body"], width=1.2))
            out += [el("circle", cx=x + 1 + (i - 2.5) * 0.8, cy=52 + k * 4, r=1, fill=c.get("sucker", "#ffd6e4")) for k in range(2)]
        out.append(path("M12 42 Q10 8 35 8 Q60 8 58 42 Z", c["body"]))
        out += body_marks(p.get("body_marks"), c, 0, 0)
        out += eyes(35, 30, 8, 3) + muzzle("smile", 35, 36, c)
        return out
    return out


def tail(kind, c, p):
    col = c.get("tail", c["body"])
    if kind == "bushy":  # squirrels: a big S behind
        return [path("M44 56 Q66 56 62 34 Q60 18 50 14 Q62 28 52 36 Q44 44 44 56 Z", col),
                stroke_path("M50 20 Q58 30 52 42", width=0.8)]
    if kind == "fox":
        return [path("M46 56 Q68 54 64 30 Q58 40 44 46 Z", col), path("M64 30 Q66 38 62 42 Q58 38 60 34 Z", c.get("tip", "#ffffff"), width=1)]
    if kind == "foxes":  # many tails fanned out
        return [path(f"M35 52 Q{num(35 + 32 * math.cos(a))} {num(50 + 30 * math.sin(a))} {num(35 + 30 * math.cos(a + 0.3))} {num(50 + 28 * math.sin(a + 0.3))} Z", col, width=1.2)
                for a in [math.radians(d) for d in (-160, -130, -60, -30)]]
    if kind == "thin":
        return [stroke_path("M46 56 Q62 58 60 44 Q58 36 64 34", width=2.2)]
    if kind == "ringed":  # raccoons and lemurs
        return [path("M46 54 Q66 54 64 30 L58 30 Q58 48 44 48 Z", col)] + [
            stroke_path(f"M{num(x)} {num(y)} l5 1", stroke=c.get("ring", INK), width=2.4) for x, y in ((57, 34), (58, 40), (55, 46))]
    if kind == "tuft":  # lions
        return [stroke_path("M46 56 Q62 58 62 40", width=2), circle(62, 38, 3.5, c.get("mane", col))]
    if kind == "fluffy":
        return [circle(53, 52, 5, c.get("tip", "#ffffff"))]
    if kind == "curl":
        return [stroke_path("M48 50 q6 -2 5 -6 q-2 -3 -4 0", width=1.6)]
    if kind == "long":  # cats
        return [path("M46 56 Q64 58 62 40 Q60 30 66 26 Q66 32 64 40 Q66 60 46 58 Z", col)]
    if kind == "horse":
        return [path("M46 46 Q66 44 62 62 Q58 54 48 52 Z", c.get("mane_c", col))]
    if kind == "flame":
        return [path("M44 52 Q64 56 66 32 Q58 40 60 24 Q50 36 52 18 Q44 34 44 52 Z", c.get("flame", "#ff9a3a")),
                path("M46 50 Q58 50 60 36 Q54 42 54 32 Q48 42 46 50 Z", "#ffe066", width=0.8)]
    if kind == "fan":  # peacocks
        return [path(f"M35 44 L{num(35 + 33 * math.cos(a - 0.16))} {num(40 + 33 * math.sin(a - 0.16))} Q{num(35 + 37 * math.cos(a))} {num(40 + 37 * math.sin(a))} "
                     f"{num(35 + 33 * math.cos(a + 0.16))} {num(40 + 33 * math.sin(a + 0.16))} Z", col, width=1) for a in [math.radians(-180 + i * 22.5) for i in range(9)]] + [
            circle(35 + 29 * math.cos(a), 40 + 29 * math.sin(a), 3, c.get("eye_c", "#3a6ad0"), width=0.8) for a in [math.radians(-180 + i * 22.5) for i in range(9)]]
    if kind == "feathers":
        return [poly([(44, 50), (58, 54), (56, 46)], col, width=1.2)]
    if kind == "spike":
        return [path("M44 54 Q60 58 64 44 L60 42 L66 38 L58 40 Q58 50 44 48 Z", col)]
    if kind == "stars":  # a comet's trail
        return [path("M44 54 Q64 58 68 36 Q60 48 44 46 Z", col, width=1)] + [poly(star_points(x, y, 3.4, 1.5), "#fff06a", width=0.8) for x, y in ((64, 30), (58, 24))]
    if kind == "flat":  # beavers, platypus
        return [ellipse(56, 56, 10, 4, col, rot=-15)]
    return []


def wings(kind, c, cx, cy):
    col = c.get("wing", c["body"])
    out = []
    for s in (-1, 1):
        if kind == "feather":
            out.append(path(f"M{num(cx + s * 12)} {num(cy - 8)} Q{num(cx + s * 26)} {num(cy - 4)} {num(cx + s * 24)} {num(cy + 12)} "
                            f"Q{num(cx + s * 18)} {num(cy + 8)} {num(cx + s * 12)} {num(cy + 10)} Z", col))
        elif kind == "spread":  # big raised wings: hawks, rocs, pegasi, phoenixes
            out.append(path(f"M{num(cx + s * 10)} {num(cy - 4)} Q{num(cx + s * 22)} {num(cy - 34)} {num(cx + s * 34)} {num(cy - 28)} "
                            f"L{num(cx + s * 30)} {num(cy - 20)} L{num(cx + s * 34)} {num(cy - 16)} L{num(cx + s * 28)} {num(cy - 8)} "
                            f"L{num(cx + s * 31)} {num(cy - 3)} Q{num(cx + s * 20)} {num(cy + 2)} {num(cx + s * 10)} {num(cy + 6)} Z", col))
        elif kind == "bat":
            out.append(path(f"M{num(cx + s * 10)} {num(cy - 6)} L{num(cx + s * 30)} {num(cy - 22)} Q{num(cx + s * 32)} {num(cy - 6)} {num(cx + s * 28)} {num(cy + 2)} "
                            f"Q{num(cx + s * 24)} {num(cy - 2)} {num(cx + s * 20)} {num(cy + 4)} Q{num(cx + s * 16)} {num(cy)} {num(cx + s * 10)} {num(cy + 6)} Z", col))
        elif kind == "glider":  # the sugar glider's skin flaps
            out.append(path(f"M{num(cx + s * 10)} {num(cy)} Q{num(cx + s * 30)} {num(cy - 4)} {num(cx + s * 32)} {num(cy + 18)} Q{num(cx + s * 20)} {num(cy + 14)} {num(cx + s * 10)} {num(cy + 16)} Z", col))
        elif kind == "fairy":
            out.append(ellipse(cx + s * 20, cy - 14, 11, 6, col, rot=s * -35))
        elif kind == "seraph":  # two pairs of feathered wings
            out.append(path(f"M{num(cx + s * 10)} {num(cy - 6)} Q{num(cx + s * 26)} {num(cy - 30)} {num(cx + s * 34)} {num(cy - 22)} Q{num(cx + s * 26)} {num(cy - 10)} {num(cx + s * 10)} {num(cy + 2)} Z", col))
            out.append(path(f"M{num(cx + s * 10)} {num(cy + 2)} Q{num(cx + s * 28)} {num(cy + 2)} {num(cx + s * 32)} {num(cy + 14)} Q{num(cx + s * 20)} {num(cy + 14)} {num(cx + s * 10)} {num(cy + 10)} Z", col))
    return out


def body_marks(kind, c, bw, bh, cx=35, cy=48):
    mark = c.get("mark", INK)
    if kind == "spots":
        return [el("circle", cx=cx + dx * bw, cy=cy + dy * bh, r=max(1.6, bw * 0.12), fill=mark) for dx, dy in ((-0.55, -0.2), (0.5, -0.35), (0.15, 0.3), (-0.3, 0.45), (0.62, 0.25))]
    if kind == "stripes":
        return [stroke_path(f"M{num(cx + dx * bw)} {num(cy - bh * 0.8)} q{num(-2)} {num(bh * 0.6)} 0 {num(bh * 1.2)}", stroke=mark, width=2) for dx in (-0.5, 0, 0.5)]
    if kind == "stars":
        return [poly(star_points(cx + dx * bw, cy + dy * bh, 3, 1.3), c.get("mark", "#fff06a"), width=0.6) for dx, dy in ((-0.5, -0.2), (0.45, 0.1), (0, 0.5))]
    if kind == "hearts":
        return [path(f"M{num(x)} {num(y + 2)} l-3 -3 a1.6 1.6 0 0 1 3 -2 a1.6 1.6 0 0 1 3 2 Z", mark, width=0.5) for x, y in ((cx - bw * 0.5, cy - 2), (cx + bw * 0.45, cy + 2))]
    if kind == "eyes":  # moth wings' eye-spots
        return [circle(35 + s * 20, 46, 3, c.get("mark", INK), width=0.8) for s in (-1, 1)]
    if kind == "cosmos":  # a night sky in the body
        return [el("circle", cx=x, cy=y, r=r, fill="#ffffff") for x, y, r in ((24, 20, 1.2), (42, 16, 1), (48, 30, 1.4), (28, 34, 0.9), (38, 26, 0.8))]
    if kind == "scales":
        return [stroke_path(f"M{num(cx + dx * bw - 2.5)} {num(cy + dy * bh)} q2.5 2.5 5 0", stroke=mark, width=1) for dx, dy in ((-0.4, -0.3), (0, -0.3), (0.4, -0.3), (-0.2, 0.1), (0.2, 0.1))]
    if kind == "patch":
        return [el("ellipse", cx=cx - bw * 0.35, cy=cy - bh * 0.2, rx=bw * 0.3, ry=bh * 0.35, fill=mark)]
    return []


def head_marks(kind, c, hx, hy, hr):
    mark = c.get("hmark", INK)
    if kind == "mask":  # raccoons
        return [path(f"M{num(hx - hr)} {num(hy - 1)} Q{num(hx - hr * 0.5)} {num(hy - 6)} {num(hx)} {num(hy - 1)} Q{num(hx + hr * 0.5)} {num(hy - 6)} {num(hx + hr)} {num(hy - 1)} "
                     f"Q{num(hx + hr * 0.5)} {num(hy + 6)} {num(hx)} {num(hy + 2)} Q{num(hx - hr * 0.5)} {num(hy + 6)} {num(hx - hr)} {num(hy - 1)} Z", mark, width=0)]
    if kind == "patches":  # pandas
        return [el("ellipse", cx=hx + s * hr * 0.42, cy=hy + 1, rx=4.5, ry=5.5, fill=mark, transform=f"rotate({num(s * 30)} {num(hx + s * hr * 0.42)} {num(hy + 1)})") for s in (-1, 1)]
    if kind == "stripe":  # badgers: a white blaze down the face
        return [path(f"M{num(hx - 3)} {num(hy - hr)} L{num(hx + 3)} {num(hy - hr)} L{num(hx + 2.5)} {num(hy + 4)} L{num(hx - 2.5)} {num(hy + 4)} Z", c.get("hmark", "#ffffff"), width=0)] + [
            path(f"M{num(hx + s * 4)} {num(hy - hr + 1)} Q{num(hx + s * 8)} {num(hy)} {num(hx + s * 5)} {num(hy + 5)} L{num(hx + s * 9)} {num(hy + 5)} Q{num(hx + s * 11)} {num(hy - 4)} {num(hx + s * 8)} {num(hy - hr + 3)} Z", INK, width=0) for s in (-1, 1)]
    if kind == "face":  # a pale face, foxes and corgis
        return [path(f"M{num(hx - hr)} {num(hy + 1)} Q{num(hx - hr * 0.3)} {num(hy - 3)} {num(hx)} {num(hy + 4)} Q{num(hx + hr * 0.3)} {num(hy - 3)} {num(hx + hr)} {num(hy + 1)} "
                     f"Q{num(hx + hr * 0.7)} {num(hy + hr)} {num(hx)} {num(hy + hr)} Q{num(hx - hr * 0.7)} {num(hy + hr)} {num(hx - hr)} {num(hy + 1)} Z", c.get("hmark", "#ffffff"), width=0)]
    if kind == "star":
        return [poly(star_points(hx, hy - hr * 0.55, 3.6, 1.6), c.get("hmark", "#fff06a"), width=0.7)]
    if kind == "moon":
        return [path(f"M{num(hx - 2)} {num(hy - hr * 0.85)} a4 4 0 1 0 4 6 a3 3 0 1 1 -4 -6 Z", c.get("hmark", "#fff06a"), width=0.7)]
    if kind == "stripes":  # tigers, chipmunks
        return [stroke_path(f"M{num(hx + dx)} {num(hy - hr + 1)} l0 4", stroke=mark, width=2) for dx in (-4, 0, 4)]
    if kind == "spots":
        return [el("circle", cx=hx + dx, cy=hy + dy, r=1.4, fill=mark) for dx, dy in ((-8, -6), (8, -7), (-10, 0), (10, 1))]
    if kind == "gem":
        return [poly([(hx, hy - hr * 0.85), (hx + 3, hy - hr * 0.6), (hx, hy - hr * 0.35), (hx - 3, hy - hr * 0.6)], c.get("hmark", "#7fe0ff"), width=0.8)]
    if kind == "hood":  # penguins: dark head with a white face
        return [path(f"M{num(hx - hr * 0.8)} {num(hy + 3)} Q{num(hx - hr * 0.6)} {num(hy - hr * 0.7)} {num(hx)} {num(hy - 2)} Q{num(hx + hr * 0.6)} {num(hy - hr * 0.7)} {num(hx + hr * 0.8)} {num(hy + 3)} "
                     f"Q{num(hx)} {num(hy + hr)} {num(hx - hr * 0.8)} {num(hy + 3)} Z", c.get("hmark", "#ffffff"), width=0)]
    return []


def accessory(kind, c):
    """Worn things and sparkles, drawn over the creature."""
    gold, out = "#f2c84b", []
    if kind == "crown":
        out.append(poly([(27, 9), (27, 1), (31, 5), (35, 0), (39, 5), (43, 1), (43, 9)], gold, width=1.2))
        out.append(el("circle", cx=35, cy=6, r=1.4, fill="#e0405a"))
    elif kind == "tiara":
        out.append(path("M27 11 Q35 3 43 11", "none", stroke=gold, width=2))
        out.append(poly(star_points(35, 5, 3.5, 1.6), gold, width=0.8))
    elif kind == "bow":
        out += [poly([(44, 12), (52, 7), (52, 17)], "#ff6f9c", width=1.1), poly([(44, 12), (36, 7), (36, 17)], "#ff6f9c", width=1.1), circle(44, 12, 2.2, "#ff6f9c", width=1)]
    elif kind == "halo":
        out.append(el("ellipse", cx=35, cy=4, rx=10, ry=3, fill="none", stroke=gold, stroke_width=2.2))
    elif kind == "scarf":
        out.append(path("M22 38 Q35 44 48 38 L48 42 Q35 48 22 42 Z", c.get("scarf", "#e0405a"), width=1.1))
        out.append(path("M42 42 L46 52 L40 52 L38 43 Z", c.get("scarf", "#e0405a"), width=1.1))
    elif kind == "bell":
        out.append(path("M26 39 Q35 43 44 39", "none", stroke="#e0405a", width=2.2))
        out.append(circle(35, 43, 3, gold, width=1))
    elif kind == "leaf":
        out += [stroke_path("M35 12 L36 6", stroke="#4f9b4f", width=1.4), ellipse(40, 6, 5, 2.4, "#8fd18f", width=1, rot=-25)]
    elif kind == "clover":
        out += [circle(35 + dx, 9 + dy, 2.6, "#6cc46c", width=0.9) for dx, dy in ((-2.4, 0), (2.4, 0), (0, -2.4))]
    elif kind == "flower":
        out += [circle(46 + 3 * math.cos(a), 12 + 3 * math.sin(a), 2.4, c.get("petal", "#ff9db5"), width=0.8) for a in [math.radians(i * 72) for i in range(5)]]
        out.append(el("circle", cx=46, cy=12, r=1.8, fill="#ffe066"))
    elif kind == "berry":
        out += [circle(x, y, 2.4, "#8a2a6a", width=0.9) for x, y in ((52, 8), (56, 10), (53, 12))] + [ellipse(50, 5, 3, 1.5, "#5ab04a", width=0.8, rot=-20)]
    elif kind == "acorn":
        out += [ellipse(58, 50, 4, 5, "#c98a4a", width=1.1), path("M53.5 48 Q58 42 62.5 48 Z", "#7a5230", width=1.1)]
    elif kind == "teacup":  # the piglet sits in one
        out.append(path("M14 44 L56 44 Q54 62 35 62 Q16 62 14 44 Z", "#ffffff"))
        out.append(path("M56 48 q9 0 7 7 q-2 4 -8 3", "none", width=2))
        out += [el("circle", cx=x, cy=53, r=1.8, fill="#ff9db5") for x in (24, 35, 46)]
    elif kind == "monocle":
        out += [el("circle", cx=41, cy=27, r=5, fill="none", stroke=gold, stroke_width=1.4), stroke_path("M46 28 Q48 40 44 46", stroke=gold, width=0.8)]
    elif kind == "top_hat":
        out += [el("rect", x=27, y=0, width=16, height=11, fill=INK), el("rect", x=23, y=10, width=24, height=3, rx=1.5, fill=INK), el("rect", x=27, y=7, width=16, height=2, fill="#e0405a")]
    elif kind == "cap":  # pixel sunglasses
        out += [el("rect", x=x, y=24, width=8, height=5, fill=INK) for x in (23, 39)] + [el("rect", x=31, y=25, width=8, height=1.6, fill=INK)]
        out += [el("rect", x=x, y=25, width=2, height=1.6, fill="#ffffff") for x in (24, 40)]
    elif kind == "sparkles":
        out += [poly(star_points(x, y, r, r * 0.35, 4), c.get("spark", "#fff06a"), width=0.7) for x, y, r in ((6, 10, 4.5), (63, 14, 3.5), (60, 58, 3))]
    elif kind == "bolt":
        out.append(poly([(58, 2), (52, 12), (57, 12), (53, 22), (64, 9), (58, 9), (62, 2)], "#ffe066", width=1))
    elif kind == "snowflake":
        out += [stroke_path(f"M{num(8 + 5 * math.cos(a))} {num(10 + 5 * math.sin(a))} L{num(8 - 5 * math.cos(a))} {num(10 - 5 * math.sin(a))}", stroke="#7fc8f0", width=1.4) for a in [math.radians(i * 60) for i in range(3)]]
    elif kind == "flames":
        out += [path(f"M{num(x)} {num(y)} q-4 -5 0 -11 q1 5 4 6 q1 -3 0 -5 q5 4 0 10 Z", "#ff8a3a", width=0.9) for x, y in ((8, 22), (60, 26))]
    elif kind == "drops":
        out += [path(f"M{num(x)} {num(y)} q-3.5 5 0 6 q3.5 -1 0 -6 Z", "#7fc8f0", width=0.9) for x, y in ((8, 12), (62, 18))]
    elif kind == "music":
        out += [stroke_path("M58 6 L58 16 M58 6 L64 4 L64 14", width=1.4), el("circle", cx=56.5, cy=16, r=2, fill=INK), el("circle", cx=62.5, cy=14, r=2, fill=INK)]
    elif kind == "clock":
        out += [circle(60, 10, 6, "#fff4c2", width=1.2), stroke_path("M60 10 L60 6 M60 10 L63 11", width=1.1)]
    elif kind == "moon":
        out.append(path("M8 4 a7 7 0 1 0 7 11 a5.5 5.5 0 1 1 -7 -11 Z", "#fff06a", width=1))
    elif kind == "sun":
        out += [el("circle", cx=61, cy=9, r=5, fill="#ffd34d", stroke=INK, stroke_width=1)] + [
            stroke_path(f"M{num(61 + 7 * math.cos(a))} {num(9 + 7 * math.sin(a))} L{num(61 + 9.5 * math.cos(a))} {num(9 + 9.5 * math.sin(a))}", stroke="#ffb42a", width=1.4) for a in [math.radians(i * 45) for i in range(8)]]
    elif kind == "bubbles":
        out += [el("circle", cx=x, cy=y, r=r, fill="#eaf6ff", stroke="#5a8fc0", stroke_width=1) for x, y, r in ((8, 20, 3.5), (12, 10, 2.2), (62, 12, 2.8))]
    elif kind == "zzz":
        out += [stroke_path(f"M{num(x)} {num(y)} l{num(s)} 0 l{num(-s)} {num(s)} l{num(s)} 0", width=1.2) for x, y, s in ((54, 8, 5), (62, 2, 3.5))]
    elif kind == "petals":
        out += [ellipse(x, y, 3, 1.6, "#ffb3c6", width=0.7, rot=r) for x, y, r in ((8, 14, 30), (62, 10, -20), (58, 56, 50))]
    elif kind == "rainbow":
        out += [path(f"M{num(2 + i * 2)} 22 A{num(9 - i * 2)} {num(9 - i * 2)} 0 0 1 {num(20 - i * 2)} 22", "none", stroke=col, width=2) for i, col in enumerate(("#ff6f6f", "#ffd34d", "#6fc8ff"))]
    return out


BODIES = {"critter": critter, "bird": bird, "owl": owl, "fish": fish, "reptile": reptile, "insect": insect, "spirit": spirit}


def draw(p):
    out = BODIES[p["body"]](p)
    for kind in p.get("wear", ()):
        out += accessory(kind, p["c"])
    return out
