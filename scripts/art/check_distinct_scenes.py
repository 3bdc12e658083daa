#!/usr/bin/env python3
"""Fails when two frames of a scene family could only be told apart by colour.

Each frame is rendered alone at the size a player sees it (pets at 64 px,
backdrops and wallpapers at thumbnail size) and reduced to its shape: where
it is opaque and where its outlines and inner lines run. Colour is dropped,
so a recoloured copy counts as the same frame. Every two frames of a group
must differ in at least 10 % of their shape pixels.

    check_distinct_scenes.py [family ...]   (default: every family below)
"""
import concurrent.futures
import itertools
import os
import pathlib
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops, ImageFilter

ART = pathlib.Path(__file__).resolve().parent.parent.parent / "assets" / "art"
MIN_SHARE = 0.10

# family -> (width, height, frames per group): frames are compared within
# their group only (pets within a tier).
FAMILIES = {
    "pet": (64, 58, 20),
    "studiobackdrop": (128, 72, None),
    "edwallpic": (108, 56, None),
}


def render(svg, out, width, height):
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", out, svg], check=True)
    return out


def shape(png):
    """0 outside, 1 inside, 2 on a line: lines are where the picture changes
    sharply between neighbours, whatever the colours on either side."""
    im = Image.open(png).convert("RGBA")
    alpha = im.getchannel("A").point(lambda a: 255 if a > 128 else 0)
    grey = Image.new("RGB", im.size, "#808080")
    grey.paste(im.convert("RGB"), mask=im.getchannel("A"))
    edges = grey.convert("L").filter(ImageFilter.FIND_EDGES).point(lambda v: 255 if v > 24 else 0)
    edges = ImageChops.logical_or(edges.convert("1"), ImageChops.logical_xor(
        alpha.convert("1"), alpha.filter(ImageFilter.MinFilter(3)).convert("1")))
    inside = alpha.point(lambda a: 1 if a else 0)
    return Image.composite(Image.new("L", im.size, 2), inside, edges.convert("L"))


def share(a, b):
    """The part of both frames' shape pixels (inside or on a line) that differ."""
    differ = ImageChops.difference(a, b).point(lambda v: 1 if v else 0).histogram()[1]
    if a.getextrema()[0] == 1 and b.getextrema()[0] == 1:
        # Opaque everywhere (a full scene): only the lines carry its shape.
        lines = ImageChops.lighter(a, b).point(lambda v: 1 if v == 2 else 0).histogram()[1]
        return differ / max(lines, 1)
    part = ImageChops.lighter(a, b).point(lambda v: 1 if v else 0).histogram()[1]
    return differ / max(part, 1)


def check(family, tmp, pool):
    width, height, group = FAMILIES[family]
    files = sorted((ART / family).glob("*.svg"))
    if not files:
        return [f"{family}: no frames under assets/art/{family}"]
    pngs = list(pool.map(lambda f: render(str(f), os.path.join(tmp, f"{family}-{f.stem}.png"), width, height), files))
    shapes = [shape(p) for p in pngs]
    group = group or len(files)
    failures = []
    for start in range(0, len(files), group):
        for i, j in itertools.combinations(range(start, min(start + group, len(files))), 2):
            s = share(shapes[i], shapes[j])
            if s < MIN_SHARE:
                failures.append(f"{family}: frames {files[i].stem} and {files[j].stem} differ in {s:.1%} of their shape")
    return failures


def main():
    families = sys.argv[1:] or list(FAMILIES)
    failures = []
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
        for family in families:
            failures += check(family, tmp, pool)
    for line in failures:
        print(line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
