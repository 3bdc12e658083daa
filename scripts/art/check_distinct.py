#!/usr/bin/env python3
"""Every two frames of an art family must differ in shape, not in colour alone.

    check_distinct.py FAMILY...                 exit 1 when two frames look alike
    check_distinct.py --worst N FAMILY...       also print the N closest pairs
    check_distinct.py --sheet OUT.png FAMILY    a contact sheet in the files' own colours

Each frame of assets/art/<family>/ is drawn alone at 64 px (longer side) with
every fill class in one flat grey and every line class in black; two frames
differ where one covers a pixel the other leaves clear, or where one has a line
the other has not. Every pair must differ in at least 10 % of the pixels the
two cover together. Empty frames (an empty choice) are exempt.
"""
import argparse
import concurrent.futures
import io
import math
import os
import pathlib
import re
import subprocess
import sys
import tempfile

try:
    from PIL import Image
except ImportError:  # the interpreter CMake found may lack the Debian module
    if os.path.exists("/usr/bin/python3") and sys.executable != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    raise

ART = pathlib.Path(__file__).resolve().parent.parent.parent / "assets" / "art"
CELL = 64
MIN_SHARE = 0.10
FLAT = (".c-main,.c-shade,.c-light,.s-main,.s-shade{fill:#b4b4b4 !important}"
        ".c-line{stroke:#000000 !important}")
VIEWBOX = re.compile(r'viewBox="([^"]+)"')
STYLE = re.compile(r"<style>(.*?)</style>\n?", re.S)
DRAWING = re.compile(r"<(path|rect|circle|ellipse|polygon|polyline|line)\b")


def frames(family):
    files = sorted((ART / family).glob("*.svg"))
    if not files:
        raise SystemExit(f"no art in assets/art/{family}/")
    return [(f.stem, f.read_text(encoding="utf-8")) for f in files]


def inner(text, tag):
    """The file's drawing without its <svg> wrapper and style, ids made unique."""
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    body = STYLE.sub("", body)
    return body.replace('id="', f'id="{tag}-').replace("url(#", f"url(#{tag}-")


def sheet(family, items, cell, css):
    """One SVG with every frame in its own cell; returns (svg text, cell w, cell h, columns)."""
    vb = [float(v) for v in VIEWBOX.search(items[0][1]).group(1).split()]
    scale = cell / max(vb[2], vb[3])
    w, h = max(1, round(vb[2] * scale)), max(1, round(vb[3] * scale))
    cols = max(1, math.ceil(math.sqrt(len(items))))
    rows = math.ceil(len(items) / cols)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * w}" height="{rows * h}">\n'
           f"<style>{css}</style>\n"]
    for k, (stem, text) in enumerate(items):
        x, y = (k % cols) * w, (k // cols) * h
        out.append(f'<svg x="{x}" y="{y}" width="{w}" height="{h}" '
                   f'viewBox="{" ".join(str(v) for v in vb)}">{inner(text, f"{family}{stem}")}</svg>\n')
    out.append("</svg>\n")
    return "".join(out), w, h, cols


def render(svg_text, tmp, name):
    src = pathlib.Path(tmp) / f"{name}.svg"
    src.write_text(svg_text, encoding="utf-8")
    png = subprocess.run(["rsvg-convert", str(src)], check=True, capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def masks(image, w, h, cols, count):
    """Per frame: (covered pixels, line pixels) as bit sets."""
    out = []
    for k in range(count):
        x, y = (k % cols) * w, (k // cols) * h
        cell = image.crop((x, y, x + w, y + h))
        cover = line = 0
        for i, (r, g, b, a) in enumerate(cell.getdata()):
            if a > 127:
                cover |= 1 << i
                if r * 299 + g * 587 + b * 114 < 110_000:
                    line |= 1 << i
        out.append((cover, line))
    return out


def compare(family, tmp):
    items = [(stem, text) for stem, text in frames(family) if DRAWING.search(text)]
    if len(items) < 2:
        return family, []
    text, w, h, cols = sheet(family, items, CELL, FLAT)
    ms = masks(render(text, tmp, family), w, h, cols, len(items))
    pairs = []
    for a in range(len(ms)):
        ca, la = ms[a]
        for b in range(a + 1, len(ms)):
            cb, lb = ms[b]
            union = (ca | cb).bit_count()
            differ = ((ca ^ cb) | (la ^ lb)).bit_count()
            pairs.append((differ / union if union else 0.0, items[a][0], items[b][0]))
    pairs.sort()
    return family, pairs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("families", nargs="+")
    parser.add_argument("--worst", type=int, default=0)
    parser.add_argument("--sheet")
    args = parser.parse_args()
    if args.sheet:
        items = frames(args.families[0])
        css = next((m for m in (STYLE.search(text) for _, text in items) if m), None)
        text, *_ = sheet(args.families[0], items, 96, css.group(1) if css else "")
        with tempfile.TemporaryDirectory() as tmp:
            backed = text.replace("</style>\n", '</style>\n<rect width="100%" height="100%" fill="#fff8f0"/>\n', 1)
            render(backed, tmp, "sheet").save(args.sheet)
        return 0
    failed = False
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor() as pool:
        for family, pairs in pool.map(lambda f: compare(f, tmp), args.families):
            alike = [p for p in pairs if p[0] < MIN_SHARE]
            for share, a, b in alike[:20]:
                print(f"{family}: frames {a} and {b} differ in only {share:.1%} of their pixels")
            if len(alike) > 20:
                print(f"{family}: ... {len(alike)} pairs in all")
            for share, a, b in pairs[:args.worst]:
                print(f"{family}: {a}-{b} {share:.1%}")
            failed |= bool(alike)
            print(f"{family}: {len(pairs)} pairs, closest {pairs[0][0]:.1%}" if pairs else f"{family}: nothing to compare")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
