"""Face accessories (FigShades, both layers `shades` and `shades2`): glasses,
sunglasses, monocles, patches and masks. Frames 1 and 2 are the empty choice;
3-70 are seventeen styles in four looks each."""
from figure_shapes import (INK, P, circle, doc, ellipse, empty, frame_file, group, line_path, path, poly,
                           rect, ring, smooth, star, table_entry)

W, H = 60, 20
COLOURS = ("#c8464a", "#8e2c30", "#ee8a8c", "#4a1416")
GLASS = dict(fill="#dff2ff", fill_opacity=0.35)
DARK = dict(fill="#23232e", fill_opacity=0.9)
EYES = ((13.5, 11), (46.5, 11))   # eye centres in the box

STYLES = ("round", "square", "cat_eye", "round_dark", "wayfarer", "aviator", "half_rim", "monocle",
          "patch", "goggles", "visor", "hearts", "stars", "face_mask", "masquerade", "plaster",
          "moustache")


def lens_shape(kind, cx, cy, r):
    if kind in ("round", "round_dark", "monocle", "goggles"):
        return f'<circle cx="{cx}" cy="{cy}" r="{r}"/>', lambda cls, **kw: circle(cx, cy, r, cls, **kw)
    if kind in ("square", "half_rim", "wayfarer"):
        top = r * (1.1 if kind == "wayfarer" else 1)
        pts = [(cx - top, cy - r * 0.8), (cx + top, cy - r * 0.8), (cx + r * 0.9, cy + r * 0.8),
               (cx - r * 0.9, cy + r * 0.8)] if kind == "wayfarer" else \
              [(cx - r, cy - r * 0.75), (cx + r, cy - r * 0.75), (cx + r, cy + r * 0.75), (cx - r, cy + r * 0.75)]
        return None, lambda cls, **kw: poly(pts, cls, **kw)
    if kind == "cat_eye":
        out = 1 if cx > W / 2 else -1
        pts = [(cx - r * out * 0.9, cy - r * 0.3), (cx + r * out * 1.3, cy - r * 0.95), (cx + r * out, cy + r * 0.4),
               (cx, cy + r * 0.8), (cx - r * out, cy + r * 0.4)]
        return None, lambda cls, **kw: path(smooth(pts), cls, **kw)
    if kind == "aviator":
        d = str(P().M(cx - r, cy - r * 0.7).L(cx + r, cy - r * 0.7).Q(cx + r * 1.1, cy + r, cx, cy + r)
                .Q(cx - r * 1.1, cy + r, cx - r, cy - r * 0.7).Z())
        return None, lambda cls, **kw: path(d, cls, **kw)
    if kind == "hearts":
        d = str(P().M(cx, cy + r).C(cx - r * 1.6, cy - r * 0.2, cx - r, cy - r * 1.4, cx, cy - r * 0.5)
                .C(cx + r, cy - r * 1.4, cx + r * 1.6, cy - r * 0.2, cx, cy + r).Z())
        return None, lambda cls, **kw: path(d, cls, **kw)
    pts = star(cx, cy, r * 1.25, r * 0.6, 5)
    return None, lambda cls, **kw: poly(pts, cls, **kw)


def glasses(kind, r, width, look):
    body = []
    lenses = EYES if kind != "monocle" else (EYES[look % 2],)
    dark = kind in ("round_dark", "wayfarer", "aviator", "hearts", "stars") or (kind == "goggles" and look >= 2)
    for cx, cy in lenses:
        _, draw = lens_shape(kind, cx, cy, r)
        body.append(draw(None, **(DARK if dark else GLASS)))
        if kind == "half_rim":
            body.append(line_path(str(P().M(cx - r, cy - r * 0.75).L(cx + r, cy - r * 0.75)), width * 1.6, "c-line"))
            body.append(rect(cx - r, cy - r * 0.75 - width, 2 * r, width * 1.6, "c-main"))
        else:
            body.append(ring(f"rim{int(cx)}", lambda fill: draw(None, fill=fill), cx, cy,
                             1 + width / (2 * r), 1 - width / (2 * r)))
            body.append(draw(None, fill="none", stroke=INK, stroke_width=0.4, stroke_opacity=0.5))
        body.append(path(str(P().M(cx - r * 0.5, cy - r * 0.2).Q(cx - r * 0.4, cy - r * 0.55, cx - r * 0.05, cy - r * 0.6)),
                         None, fill="none", stroke="#ffffff", stroke_width=0.9, stroke_linecap="round"))
    if kind == "monocle":
        cx, cy = lenses[0]
        side = 1 if cx > W / 2 else -1
        body.append(line_path(str(P().M(cx + side * r * 0.7, cy + r * 0.7).Q(cx + side * 10, cy + 14, cx + side * 4, H + 4)),
                              0.9, None, stroke="#c8a040"))
        return body
    bridge_y = EYES[0][1] - r * 0.4
    inner = EYES[0][0] + r, EYES[1][0] - r
    bridge = P().M(inner[0], bridge_y).Q(W / 2, bridge_y - 3, inner[1], bridge_y)
    if look == 3:
        bridge.M(inner[0], bridge_y - 3).L(inner[1], bridge_y - 3)
    body.append(line_path(str(bridge), width, "c-line"))
    if kind == "goggles":
        body.insert(0, rect(0, EYES[0][1] - 2.5, W, 5, "c-shade"))
        body.insert(1, rect(0, EYES[0][1] - 2.5, W, 5, "c-line", fill="none", stroke_width=0.8))
    else:
        for x0, x1 in ((EYES[0][0] - r, 0.5), (EYES[1][0] + r, W - 0.5)):
            body.append(line_path(str(P().M(x0, bridge_y).L(x1, bridge_y - 1)), width * 0.8, "c-line"))
    return body


def other(kind, look):
    side = look % 2
    big = look >= 2
    body = []
    if kind == "patch":
        cx, cy = EYES[side]
        r = 7.5 if big else 6
        body.append(line_path(str(P().M(0, 3 if side else 17).L(W, 17 if side else 3)), 1.4, None, stroke=INK))
        body.append(ellipse(cx, cy, r, r * 0.9, "c-main"))
        body.append(ellipse(cx, cy, r, r * 0.9, "c-line", fill="none", stroke_width=1.2))
        if big:
            body.append(poly(star(cx, cy, 3, 1.2, 5), None, fill="#ffffff"))
    elif kind == "visor":
        h = 9 if big else 6
        d = str(P().M(2, 11 - h / 2).Q(W / 2, 11 - h, W - 2, 11 - h / 2).L(W - 3, 11 + h / 2)
                .Q(W / 2, 11 + h * 0.2, 3, 11 + h / 2).Z())
        body += [path(d, None, **DARK), path(d, "c-line", fill="none", stroke_width=1.6 + side * 1.4)]
        body.append(line_path(str(P().M(8, 11 - h / 2 + 1.5).L(W - 8, 11 - h / 2 + 1.5)), 0.8, None, stroke="#ffffff"))
    elif kind == "face_mask":
        top, bot = (1, 19) if big else (4, 17)
        d = str(P().M(6, top + 2).Q(W / 2, top - 2, W - 6, top + 2).L(W - 8, bot - 2).Q(W / 2, bot + 2, 8, bot - 2).Z())
        body += [path(d, "c-main"), path(d, "c-line", fill="none", stroke_width=1)]
        for j in range(2 + side):
            y = top + (bot - top) * (j + 1) / (3 + side)
            body.append(line_path(str(P().M(10, y).Q(W / 2, y - 1.5, W - 10, y)), 0.8))
        for x, y in ((6, top + 2), (W - 6, top + 2)):
            body.append(line_path(str(P().M(x, y).L(0 if x < W / 2 else W, y - 2)), 0.9, None, stroke="#f0f0f0"))
    elif kind == "masquerade":
        pts = ([(W / 2, 8), (40, 4), (50, 0), (52, 5), (57, 4), (57, 12), (48, 18), (36, 16), (W / 2, 13),
                (24, 16), (12, 18), (3, 12), (3, 4), (8, 5), (10, 0), (20, 4)],
               [(W / 2, 9), (40, 1), (60, 0), (57, 12), (46, 19), (36, 16), (W / 2, 13), (24, 16), (14, 19),
                (3, 12), (0, 0), (20, 1)],
               [(W / 2, 6), (58, 6), (57, 15), (W / 2, 14), (3, 15), (2, 6)],
               [(W / 2 - 2, 4), (40, 2), (56, 3), (58, 12), (48, 19), (36, 17), (W / 2 - 2, 14)])[look]
        body += [path(smooth(pts), "c-main"), path(smooth(pts), "c-line", fill="none", stroke_width=1)]
        for cx, cy in (EYES if look < 3 else EYES[1:]):
            body.append(ellipse(cx, cy, 4.5, 3, None, fill="#ffffff", fill_opacity=0.9, stroke=INK, stroke_width=0.8))
    elif kind == "plaster":
        cx = 18 if side else 42
        pts = [(cx - 8, 8), (cx + 8, 14)] if not big else [(cx - 10, 6), (cx + 10, 15)]
        for sign in (1, -1):
            (x0, y0), (x1, y1) = pts
            g = [rect(cx - 9, 8.5, 18, 5, "c-light", rx=2), rect(cx - 9, 8.5, 18, 5, "c-line", rx=2, fill="none", stroke_width=0.8),
                 rect(cx - 3, 9.5, 6, 3, "c-shade")]
            body.append(group(g, f"rotate({30 * sign} {cx} 11)"))
            if not big:
                break
    else:  # moustache
        spread = 12 if big else 9
        curl = 3 if side else 0
        d = str(P().M(W / 2, 8).Q(W / 2 - spread * 0.5, 5, W / 2 - spread, 9).Q(W / 2 - spread - 3, 6 - curl, W / 2 - spread - 5, 9 - curl)
                .Q(W / 2 - spread - 2, 14, W / 2 - spread * 0.4, 12).Q(W / 2, 11, W / 2 + spread * 0.4, 12)
                .Q(W / 2 + spread + 2, 14, W / 2 + spread + 5, 9 - curl).Q(W / 2 + spread + 3, 6 - curl, W / 2 + spread, 9)
                .Q(W / 2 + spread * 0.5, 5, W / 2, 8).Z())
        body += [path(d, "c-main"), path(d, "c-line", fill="none", stroke_width=0.9)]
    return body


def shades(frame):
    entry = table_entry(frame, STYLES, 4)
    if entry is None:
        return empty(W, H)
    kind, look = entry
    if kind in ("patch", "visor", "face_mask", "masquerade", "plaster", "moustache"):
        return doc(W, H, other(kind, look), COLOURS)
    r = (6.5, 8, 6.5, 5.2)[look]
    width = (1.4, 1.4, 2.8, 1.4)[look]
    return doc(W, H, glasses(kind, r, width, look), COLOURS)


def generate():
    for frame in range(1, 71):
        yield frame_file("shades", frame), shades(frame)
