#!/usr/bin/env python3
"""Writes the catalogue files of the editor's look pages
(assets/catalogue/editor_<page>.json): their panel children and placeholder
art. The markers ring a cell by their own frame, so their rings have one
place per frame; that is what makes writing them by hand impractical.

Run from the repository root: python3 scripts/editor_catalogue.py
"""
import json
import os

OUT = os.path.join("assets", "catalogue")

# The renderer's palette: colour value c is PALETTE[c - 1].
PALETTE = [
    "#2b2b2b", "#5a3825", "#8b5a2b", "#c68642", "#e0ac69", "#f1c27d", "#ffdbac", "#f5e6c8", "#d94f4f", "#e8743b",
    "#f2a541", "#f7d44c", "#b5d33d", "#6cc24a", "#2e9e5b", "#1b7f79", "#2bb3c0", "#4aa3df", "#3b6fd6", "#4b4bb8",
]
# The figure's skin tones (FigSkin), tone t is SKIN[t - 1].
SKIN = ["#ffe3cc", "#f7d0ae", "#f1c27d", "#e0ac69", "#c68642", "#a86b3c", "#8d5524", "#6b3e1f", "#4a2a14", "#ffd6dc",
        "#fbe9d7", "#e8c4a0", "#d9a066", "#b97a57", "#cfe3ff", "#c9f0c3", "#e6d3ff", "#bfbfbf", "#fff4b3", "#9fd8e6"]
OFF = [-3000, -3000, 0, 0]
COLOUR_ORDER = [8, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12]
BUTTON = {"shape": "round", "fill": "#fbe3ec", "stroke": "#c0507a"}


def button_class(label, fill="#fbe3ec"):
    return {"frames": 1, "look": dict(BUTTON, fill=fill, label=label)}


def grid(x, y, cols, dx, dy, n, w, h):
    """Boxes of cells 1..n laid out in rows."""
    return [[x + dx * (k % cols), y + dy * (k // cols), w, h] for k in range(n)]


def ring_marker(frames, place, none=True, ring="edring"):
    """A marker clip: frame f shows a ring at place(f) (None: no ring)."""
    boxes = {}
    for f in range(1, frames + 1):
        b = place(f)
        boxes[str(f)] = [b[0] - 4, b[1] - 4, b[2] + 8, b[3] + 8] if b else OFF
    total = frames + (1 if none else 0)
    entry = {"frames": total, "stops": "all", "look": {"shape": "none"}, "hit": False,
            "children": [{"name": "ring", "class": ring, "frames": [1, frames], "box": OFF, "boxes": boxes}]}
    if none:
        entry["labels"] = {"none": total}
    return entry


def child(name, cls, frames, box, **extra):
    c = {"name": name, "class": cls, "frames": frames, "box": box}
    c.update(extra)
    return c


def family(prefix, cls, frames, boxes, suffix=""):
    return [child(f"{prefix}{k}{suffix}", cls, frames, b) for k, b in enumerate(boxes, start=1)]


def text(name, frames, box, initial="", size=18, align="center", colour="#7a3a55"):
    return {"name": name, "frames": frames, "box": box,
            "text": {"initial": initial, "size": size, "align": align, "colour": colour}}


def under_their_cells(classes, children):
    """Markers sit on the layer below the page's cells: a ring drawn over a
    thumbnail or a colour button would tint what it marks."""
    for c in children:
        entry = classes.get(c.get("class"), {})
        if any(k.get("class") == "edring" for k in entry.get("children", [])):
            c["layer"] = -1


def write(page, classes, children, main_children=None):
    """The page's classes and panel children; `main_children` go on the main movie."""
    under_their_cells(classes, children)
    path = os.path.join(OUT, f"editor_{page}.json")

    def rows(f, items):
        for i, c in enumerate(items):
            f.write(f"    {json.dumps(c)}{',' if i < len(items) - 1 else ''}\n")
    with open(path, "w") as f:
        f.write("{\n")
        f.write('  "classes": {\n')
        items = list(classes.items())
        for i, (name, entry) in enumerate(items):
            f.write(f"    {json.dumps(name)}: {json.dumps(entry)}{',' if i < len(items) - 1 else ''}\n")
        f.write("  },\n")
        f.write('  "extend": {"customize": {"children": [\n')
        rows(f, children)
        if main_children:
            f.write('  ]}, "MainTimeline": {"children": [\n')
            rows(f, main_children)
        f.write("  ]}}\n}\n")
    json.loads(open(path).read())  # still JSON


def swatch_buttons(prefix, frames, boxes, colours, classes):
    out = []
    for k, (b, c) in enumerate(zip(boxes, colours), start=1):
        out.append(child(f"{prefix}{k}", f"edswatchbt{c}", frames, b))
    return out


def shared():
    """Classes every look page uses (editor_common.json)."""
    classes = {
        "edring": {"frames": 1, "look": {"shape": "round", "fill": "#ffd23f", "stroke": "#e0567a"}, "hit": False},
        "edcellbt": {"frames": 1, "look": {"shape": "none"}, "hit": True},
        "edcellbg": {"frames": 1, "look": {"shape": "round", "fill": "#fff5f8", "stroke": "#f0c0d0"}, "hit": False},
        "ednextbt": button_class("Next >"),
        "edprevbt": button_class("< Prev"),
    }
    # Colour buttons wear the colour they give.
    for c in range(1, len(PALETTE) + 1):
        classes[f"edswatchbt{c}"] = {"frames": 1, "look": {"shape": "round", "fill": PALETTE[c - 1],
                                                           "stroke": "#7a3a55"}}
    write("common", classes, [])


ARROW_Y = {5: 596, 6: 332, 8: 534, 9: 316, 10: 478, 11: 478, 12: 478,
           13: 556, 14: 556, 15: 556, 16: 556, 17: 556, 18: 556}


def arrows(frame, nxt, prv):
    y = ARROW_Y[frame]
    return [child(prv, "edprevbt", [frame, frame], [560, y, 110, 32]),
            child(nxt, "ednextbt", [frame, frame], [930, y, 110, 32])]


def presets():
    classes = {
        "edsettab1": button_class("Set 1"),
        "edsettab2": button_class("Set 2"),
        "edrandommark": {"frames": 1, "look": {"shape": "star", "fill": "#f7d44c", "stroke": "#c08a00",
                                               "label": "?"}, "hit": False},
    }
    cells = grid(480, 172, 5, 124, 104, 20, 100, 100)
    tabs = [[480, 132, 120, 32], [610, 132, 120, 32]]
    classes["edpresetpick"] = ring_marker(20, lambda f: cells[f - 1])
    classes["edpresetset"] = ring_marker(2, lambda f: tabs[f - 1], none=False)
    fr = [5, 5]
    kids = family("cellbg", "edcellbg", fr, cells)
    # The portraits sit a little in from their cells, so that a tall hat stays in.
    kids += [child(f"preset{k}", "HeadPortrait", fr, [x + 10, y + 10, 100, 110], boxes={"5": [x + 10, y + 10, 100, 110, 0.8, 0.8]})
             for k, (x, y, _, _) in enumerate(cells, start=1)]
    kids += [child("randomthing", "edrandommark", fr, [cells[0][0] + 70, cells[0][1] + 2, 28, 28])]
    kids += [child("presetpick", "edpresetpick", fr, [0, 0, 0, 0])]
    kids += family("presetbt", "edcellbt", fr, cells)
    kids += [child("femalebto", "edsettab1", fr, tabs[0]), child("malebto", "edsettab2", fr, tabs[1]),
             child("genderthingy2", "edpresetset", fr, [0, 0, 0, 0])]
    kids += arrows(5, "nextbto", "prevbto")
    write("presets", classes, kids)


def body():
    classes = {}
    heights = [5, 4, 3, 1, 2]
    hboxes = grid(480, 132, 5, 112, 0, 5, 104, 34)
    for k, h in enumerate(heights, start=1):
        classes[f"edheightbt{k}"] = button_class(f"Height {h}")
    classes["edheightmark"] = ring_marker(5, lambda v: hboxes[heights.index(v)], none=False)
    pcells = grid(480, 180, 8, 76, 74, 16, 70, 70)
    # The pose sheet: frame n shows the sixteen poses of page n.
    sheet_children = []
    for n in range(1, 9):
        for k in range(1, 17):
            v = 16 * (n - 1) + k
            cls = f"edpose{v}"
            classes[cls] = {"frames": 1, "look": {"shape": "round", "fill": PALETTE[(v - 1) % 20],
                                                 "stroke": "#7a3a55", "label": f"Pose {v}", "alpha": 0.55},
                            "hit": False}
            b = pcells[k - 1]
            sheet_children.append(child(f"pose{k}", cls, [n, n], b))
    classes["edposesheet"] = {"frames": 8, "stops": "all", "look": {"shape": "none"}, "hit": False,
                              "children": sheet_children}
    classes["edposemark"] = ring_marker(128, lambda v: pcells[(v - 1) % 16])
    sboxes = grid(480, 384, 10, 54, 0, 10, 48, 40)
    tones = [[2, 1, 3, 4, 5, 6, 7, 8, 9, 10], list(range(11, 21))]
    tone_children = []
    for n in (1, 2):
        for k in range(1, 11):
            t = tones[n - 1][k - 1]
            cls = f"edtone{t}"
            classes[cls] = {"frames": 1, "look": {"shape": "round", "fill": SKIN[t - 1],
                                                 "stroke": "#7a3a55", "label": str(t)}, "hit": False}
            tone_children.append(child(f"tone{k}", cls, [n, n], sboxes[k - 1]))
    classes["edskinsheet"] = {"frames": 2, "stops": "all", "look": {"shape": "none"}, "hit": False,
                              "children": tone_children}

    def tone_place(v):
        if v <= 10:
            return sboxes[tones[0].index(v)]
        return sboxes[v - 11]
    classes["edskinmark"] = ring_marker(20, tone_place)
    classes["edskinmorebt"] = button_class("More tones")
    classes["edexpandbt"] = button_class("Wider")
    classes["edexpandbta"] = button_class("Narrower")
    fr = [6, 7]
    kids = []
    for k, b in enumerate(hboxes, start=1):
        kids.append(child(f"heightbt{k}", f"edheightbt{k}", fr, b))
    kids.append(child("heightthingy", "edheightmark", fr, [0, 0, 0, 0]))
    kids.append(child("poseshow", "edposesheet", fr, [0, 0, 0, 0]))
    kids.append(child("poseselected", "edposemark", fr, [0, 0, 0, 0]))
    kids += family("posebt", "edcellbt", fr, pcells)
    kids.append(child("skintones", "edskinsheet", fr, [0, 0, 0, 0]))
    kids.append(child("skincolors", "edskinmark", fr, [0, 0, 0, 0]))
    kids += family("skinbt", "edcellbt", fr, sboxes)
    kids.append(child("skinmorebt", "edskinmorebt", fr, [1030, 388, 80, 34]))
    kids.append(child("expandbt", "edexpandbt", [6, 6], [480, 450, 120, 34]))
    kids.append(child("expandbta", "edexpandbta", [7, 7], [480, 450, 120, 34]))
    y = ARROW_Y[6]
    kids += [child("prevbtf", "edprevbt", fr, [560, y, 110, 32]), child("nextbtf", "ednextbt", fr, [930, y, 110, 32])]
    widen(kids)
    write("body", classes, kids)


# The wide body page (panel frame 7) shows the same controls larger, grown
# from the page's top left corner into the room the tab bar leaves.
WIDE_SCALE = 1.2
WIDE_ORIGIN = (480, 132)


def widen(kids):
    s, (ox, oy) = WIDE_SCALE, WIDE_ORIGIN
    for c in kids:
        x, y, w, h = c["box"]
        if c["frames"] == [6, 6]:
            continue
        if w == 0 and h == 0:
            # Sheets and markers draw at panel coordinates: scale them about the origin.
            wide = [round(ox * (1 - s), 2), round(oy * (1 - s), 2), 0, 0, s, s]
        else:
            wide = [round(ox + (x - ox) * s, 2), round(oy + (y - oy) * s, 2), w, h, s, s]
        c["boxes"] = {"6": [x, y, w, h], "7": wide}


# The thumbnails draw the worn part's own art, in its colour; hair frames past
# the 170 drawn are never shown and have none.
BEYOND_HAIR = {str(f): {"art": ""} for f in range(171, 182)}


def hair():
    classes = {
        "edhairpic": {"frames": 181, "stops": "all",
                      "look": {"shape": "ellipse", "fillFrom": "hairc", "variant": True, "art": "hair"},
                      "frameLooks": BEYOND_HAIR,
                      "hit": False, "children": [{"name": "hairc", "class": "FigHairColour", "box": [0, 0, 1, 1]}]},
        "edbackhairpic": {"frames": 181, "stops": "all",
                          "look": {"shape": "ellipse", "fillFrom": "hairc", "variant": True, "art": "back_hair"},
                          "frameLooks": BEYOND_HAIR,
                          "hit": False, "children": [{"name": "hairc", "class": "FigHairColour", "box": [0, 0, 1, 1]}]},
        "edhairthumb": {"frames": 1, "size": [0, 0, 104, 86],
                        "look": {"shape": "round", "fill": "#fff5f8", "stroke": "#f0c0d0"}, "hit": False,
                        "children": [{"name": "backhair", "class": "edbackhairpic", "box": [18, 14, 68, 66]},
                                     {"name": "skinc", "class": "FigSkin", "box": [30, 24, 44, 48]},
                                     {"name": "hair", "class": "edhairpic", "box": [20, 8, 64, 30]}]},
        "edsettabf": button_class("Female"),
        "edsettabm": button_class("Male"),
    }
    cells = grid(480, 172, 5, 124, 90, 20, 104, 86)
    tabs = [[480, 132, 120, 32], [610, 132, 120, 32]]

    def hair_place(v):
        if 2 <= v <= 100:
            return cells[(v - 2) % 20]
        if 102 <= v <= 168:
            return cells[(v - 102) % 20]
        # No button gives 1, 101 or 169-181: a ring there would stand on an
        # empty or hidden cell.
        return None
    classes["edhairmark"] = ring_marker(181, hair_place)
    classes["edhairset"] = ring_marker(2, lambda f: tabs[f - 1], none=False)
    sw = grid(480, 584, 12, 48, 0, 12, 40, 36)
    classes["edhaircolourmark"] = ring_marker(12, lambda c: sw[COLOUR_ORDER.index(c)], none=False)
    fr = [8, 8]
    kids = family("item", "edhairthumb", fr, cells)
    kids.append(child("hairselected", "edhairmark", fr, [0, 0, 0, 0]))
    kids += family("hairbt", "edcellbt", fr, cells)
    kids += [child("femalebt", "edsettabf", fr, tabs[0]), child("malebt", "edsettabm", fr, tabs[1]),
             child("genderthingy", "edhairset", fr, [0, 0, 0, 0])]
    kids += swatch_buttons("colorbt", fr, sw, COLOUR_ORDER, classes)
    kids.append(child("haircolors", "edhaircolourmark", fr, [0, 0, 0, 0]))
    kids += arrows(8, "nextbt", "prevbt")
    write("hair", classes, kids)


def face_strip(classes):
    classes["edfacestrip"] = {"frames": 1, "size": [0, 0, 620, 36], "look": {"shape": "none"}, "hit": False,
                              "children": [
                                  {"name": "eyesbt", "class": "edfacetabeyes", "box": [0, 0, 146, 34]},
                                  {"name": "mouthbt", "class": "edfacetabmouth", "box": [156, 0, 146, 34]},
                                  {"name": "acc1bt", "class": "edfacetabacc1", "box": [312, 0, 146, 34]},
                                  {"name": "acc2bt", "class": "edfacetabacc2", "box": [468, 0, 146, 34]}]}
    classes["edfacetabeyes"] = button_class("Eyes")
    classes["edfacetabmouth"] = button_class("Mouth")
    classes["edfacetabacc1"] = button_class("Accessory 1")
    classes["edfacetabacc2"] = button_class("Accessory 2")


def eyes():
    classes = {
        "edeyepic": {"frames": 120, "stops": "all",
                     "look": {"shape": "ellipse", "fillFrom": "eyec", "variant": True, "stroke": "#2b2b2b",
                              "art": "eye"},
                     "hit": False, "children": [{"name": "eyec", "class": "FigEyeColour", "box": [0, 0, 1, 1]}]},
        "edeyethumb": {"frames": 1, "size": [0, 0, 70, 64],
                       "look": {"shape": "round", "fill": "#fff5f8", "stroke": "#f0c0d0"}, "hit": False,
                       "children": [{"name": "eye", "class": "edeyepic", "box": [15, 12, 40, 40]}]},
        "edsamebt": button_class("Both eyes"),
        "edmixleftbt": button_class("Eye 1"),
        "edmixrightbt": button_class("Eye 2"),
        "edbrowleft": button_class("<"),
        "edbrowright": button_class(">"),
        "edbrowon1": button_class("Eyebrow 1"),
        "edbrowon2": button_class("Eyebrow 2"),
        "edonoff": {"frames": 2, "stops": "all", "look": {"shape": "round", "fill": "#6cc24a", "label": "On"},
                    "frameLooks": {"2": {"shape": "round", "fill": "#c0c0c0", "label": "Off"}}, "hit": False},
        "edonx": {"frames": 1, "look": {"shape": "none"}, "hit": False,
                  "children": [{"name": "on1", "class": "edonoff", "box": [612, 512, 60, 30]},
                               {"name": "on2", "class": "edonoff", "box": [812, 512, 60, 30]}]},
        "edbrowshow": {"frames": 1, "look": {"shape": "round", "fill": "#ffffff", "stroke": "#c0507a"}, "hit": False,
                       "size": [0, 0, 80, 34],
                       "children": [{"name": "eyebrows", "box": [0, 6, 80, 24],
                                     "text": {"initial": "1", "size": 18, "align": "center", "colour": "#7a3a55"}}]},
        "edbrowlabel": {"frames": 1, "look": {"shape": "none", "label": "Eyebrow shape"}, "hit": False},
    }
    face_strip(classes)
    cells = grid(480, 176, 8, 78, 68, 16, 70, 64)
    classes["edeyemark"] = ring_marker(112, lambda v: cells[(v - 1) % 16])
    sw = grid(480, 364, 12, 48, 0, 12, 40, 36)
    classes["edeyecolourmark"] = ring_marker(12, lambda c: sw[COLOUR_ORDER.index(c)], none=False)
    modes = [[480, 414, 130, 34], [620, 414, 110, 34], [740, 414, 110, 34]]
    classes["edeyemode"] = ring_marker(3, lambda m: modes[m - 1], none=False)
    fr = [9, 9]
    kids = [child("topface", "edfacestrip", [9, 12], [480, 130, 620, 36])]
    # The strip is one clip on the four face frames; each frame rings its own sub-tab from below.
    kids += [child("facetabmark", "edring", [f, f], [476 + 156 * (f - 9), 126, 154, 42], layer=-1) for f in range(9, 13)]
    kids += family("eye", "edeyethumb", fr, cells)
    kids.append(child("eyesselected", "edeyemark", fr, [0, 0, 0, 0]))
    kids += family("eyebt", "edcellbt", fr, cells)
    kids += arrows(9, "nextbta", "prevbta")
    kids += swatch_buttons("eyecolorbt", fr, sw, COLOUR_ORDER, classes)
    kids.append(child("eyecolors", "edeyecolourmark", fr, [0, 0, 0, 0]))
    kids += [child("samebt", "edsamebt", fr, modes[0]), child("mixleftbt", "edmixleftbt", fr, modes[1]),
             child("mixrightbt", "edmixrightbt", fr, modes[2]),
             child("eyechoice", "edeyemode", fr, [0, 0, 0, 0])]
    kids += [child("eyebrowlabel", "edbrowlabel", fr, [480, 464, 140, 34]),
             child("eyebrowleftbt", "edbrowleft", fr, [630, 464, 44, 34]),
             child("eyebrowshow", "edbrowshow", fr, [684, 464, 80, 34]),
             child("eyebrowrightbt", "edbrowright", fr, [774, 464, 44, 34])]
    kids += [child("eyebrowonbt1", "edbrowon1", fr, [480, 512, 124, 32]),
             child("eyebrowonbt2", "edbrowon2", fr, [680, 512, 124, 32]),
             child("onx", "edonx", fr, [0, 0, 0, 0])]
    write("eyes", classes, kids)


def mouth():
    classes = {
        "edmouththumb": {"frames": 80, "stops": "all",
                         "look": {"shape": "ellipse", "fill": "#c0404e", "variant": True, "art": "mouth"},
                         "hit": False},
    }
    cells = grid(480, 176, 5, 124, 74, 20, 104, 70)
    inner = [[b[0] + 22, b[1] + 18, 60, 34] for b in cells]
    classes["edmouthmark"] = ring_marker(80, lambda v: cells[(v - 1) % 20])
    blush = grid(480, 530, 4, 130, 0, 4, 120, 34)
    names = ["No blush", "Low", "Medium", "High"]
    for k, n in enumerate(names, start=1):
        classes[f"edblushbt{k}"] = button_class(n)
    order = [4, 1, 2, 3]
    classes["edblushmark"] = ring_marker(4, lambda b: blush[order.index(b)], none=False)
    fr = [10, 10]
    kids = family("cellbg", "edcellbg", fr, cells)
    kids += family("mouth", "edmouththumb", fr, inner)
    kids.append(child("mouthselected", "edmouthmark", fr, [0, 0, 0, 0]))
    kids += family("mouthbt", "edcellbt", fr, cells)
    kids += arrows(10, "nextbtb", "prevbtb")
    kids += [child(f"blushbt{k}", f"edblushbt{k}", fr, b) for k, b in enumerate(blush, start=1)]
    kids.append(child("blushpick", "edblushmark", fr, [0, 0, 0, 0]))
    write("mouth", classes, kids)


def accessory(n):
    frame = 10 + n
    classes = {}
    if n == 1:
        classes = {
            "edshadespic": {"frames": 70, "stops": "all",
                            "look": {"shape": "round", "fillFrom": "shadesc", "variant": True, "stroke": "#4a4a4a",
                                     "art": "shades"},
                            "hit": False,
                            "children": [{"name": "shadesc", "class": "FigShadesColour", "box": [0, 0, 1, 1]}]},
            "edshadesthumb": {"frames": 1, "size": [0, 0, 104, 70],
                              "look": {"shape": "round", "fill": "#fff5f8", "stroke": "#f0c0d0"}, "hit": False,
                              "children": [{"name": "shades", "class": "edshadespic", "box": [17, 20, 70, 30]}]},
        }
    cells = grid(480, 176, 5, 124, 74, 20, 104, 70)
    sw = grid(480, 530, 4, 60, 0, 4, 48, 36)
    marker = "shadesselected" if n == 1 else "shadesxselected"
    classes[f"edacc{n}mark"] = ring_marker(61, lambda v: cells[(v - 2) % 20] if v >= 2 else None)
    classes[f"edacc{n}colourmark"] = ring_marker(4, lambda c: sw[c - 1], none=False)
    fr = [frame, frame]
    suffix = "" if n == 1 else "a"
    kids = family("shades", "edshadesthumb", fr, cells)
    kids.append(child(marker, f"edacc{n}mark", fr, [0, 0, 0, 0]))
    kids += family("shadesbt", "edcellbt", fr, cells, suffix=suffix)
    kids += arrows(frame, "nextbtc" if n == 1 else "nextbtd", "prevbtc" if n == 1 else "prevbtd")
    prefix = "shadescolorbt" if n == 1 else "shadesxcolorbt"
    kids += swatch_buttons(prefix, fr, sw, [1, 2, 3, 4], classes)
    kids.append(child("colorpick" if n == 1 else "colorpickx", f"edacc{n}colourmark", fr, [0, 0, 0, 0]))
    write(f"accessory{n}", classes, kids)


# ---- Outfit, pet and profile pages.

OUTFIT_CELLS = grid(480, 176, 8, 78, 0, 8, 70, 70) + grid(480, 254, 8, 78, 0, 8, 70, 70)
LAYER_TABS = [[480, 132, 140, 32], [630, 132, 140, 32]]


def marker_for(cells, per_page, first_value, last_value):
    """Frame v rings the cell that shows v; values no cell shows ring nothing."""
    def place(v):
        if v < first_value or v > last_value:
            return None
        return cells[(v - first_value) % per_page]
    return place


def layer_tabs(classes, prefix, names, fr, buttons, indicator):
    for k, n in enumerate(names, start=1):
        classes[f"ed{prefix}tab{k}"] = button_class(n)
    classes[f"ed{prefix}tabmark"] = ring_marker(len(names), lambda f: LAYER_TABS[f - 1], none=False)
    kids = [child(b, f"ed{prefix}tab{k}", fr, LAYER_TABS[k - 1]) for k, b in enumerate(buttons, start=1)]
    kids.append(child(indicator, f"ed{prefix}tabmark", fr, [0, 0, 0, 0]))
    return kids


def clothes():
    frame = 13
    fr = [frame, frame]
    # A small figure: the figure's clothes parts at half size, feet at the bottom.
    s = 0.5
    parts = [("backthigh", "FigThigh", -26, -120, 24, 72), ("backshoulder", "FigShoulder", -46, -206, 18, 52),
             ("backhand", "FigHand", -46, -158, 18, 48), ("thigh", "FigThigh", 2, -120, 24, 72),
             ("body", "FigTorso", -30, -212, 60, 92), ("belt", "FigBelt", -32, -128, 64, 12),
             ("shoulder", "FigShoulder", 28, -206, 18, 52), ("hand", "FigHand", 28, -158, 18, 48)]
    ox, oy = 35, 112
    # The figure's own parts, less the number the torso wears on the figure.
    with open(os.path.join(OUT, "figure.json")) as f:
        figure = json.load(f)["classes"]
    classes = {}
    doll = []
    for name, cls, x, y, w, h in parts:
        own = "edcl" + cls[3:]
        if own not in classes:
            entry = json.loads(json.dumps(figure[cls]))
            entry["look"].pop("label", None)
            classes[own] = entry
        px, py = ox + x * s, oy + y * s
        doll.append({"name": name, "class": own, "box": [px, py, w, h], "boxes": {"1": [px, py, w, h, s, s]}})
    classes["edclothesthumb"] = {"frames": 1, "size": [0, 0, 70, 70],
                                 "look": {"shape": "round", "fill": "#fff5f8", "stroke": "#f0c0d0"}, "hit": False,
                                 "children": doll}
    cells = OUTFIT_CELLS

    def place(v):
        if 2 <= v <= 81:
            return cells[(v - 2) % 16]
        if 102 <= v <= 165:
            return cells[(v - 102) % 16]
        return None
    classes["edclothesmark"] = ring_marker(165, place)
    sw = grid(480, 350, 3, 60, 0, 3, 48, 36)
    classes["edclothescolourmark"] = ring_marker(3, lambda c: sw[c - 1], none=False)
    kids = family("clothes", "edclothesthumb", fr, cells)
    kids.append(child("armorselected", "edclothesmark", fr, [0, 0, 0, 0]))
    kids += family("armorbt", "edcellbt", fr, cells)
    kids += layer_tabs(classes, "clothes", ["Set 1", "Set 2"], fr, ["genderbt", "genderbt2"], "genderthingyx")
    kids += swatch_buttons("armorcolorbt", fr, sw, [1, 2, 3], classes)
    kids.append(child("armorcolors", "edclothescolourmark", fr, [0, 0, 0, 0]))
    kids.append(text("colourcaption", fr, [680, 354, 200, 28], "Clothes colour", size=16, align="left"))
    kids += arrows(frame, "nextbte", "prevbte")
    write("clothes", classes, kids)


# The figure's part at its own size, scaled to fit a 70x70 thumbnail.
PART_SIZE = {"FigHat": (68, 48), "FigWeapon": (16, 125), "FigCape": (88, 150)}


def picture(name, cls):
    w, h = PART_SIZE[cls]
    s = min(56 / w, 60 / h)
    x, y = (70 - w * s) / 2, (70 - h * s) / 2
    return {"name": name, "class": cls, "box": [x, y, w, h], "boxes": {"1": [x, y, w, h, s, s]}}


def layered(page, frame, picture_cls, last_value, colours, ids, names=None):
    """Hats, weapons and capes: one layered catalogue, sixteen to a page."""
    fr = [frame, frame]
    cells = OUTFIT_CELLS
    classes = {
        f"ed{page}thumb": {"frames": 1, "size": [0, 0, 70, 70],
                           "look": {"shape": "round", "fill": "#fff5f8", "stroke": "#f0c0d0"}, "hit": False,
                           "children": [picture(ids["picture"], picture_cls)]},
    }
    marker_frames = {"hats": 129, "weapons": 97, "capes": 81}[page]
    classes[f"ed{page}mark"] = ring_marker(marker_frames, marker_for(cells, 16, 2, last_value))
    sw = grid(480, 350, colours, 60, 0, colours, 48, 36)
    classes[f"ed{page}colourmark"] = ring_marker(colours, lambda c: sw[c - 1], none=False)
    kids = family(ids["thumbnail"], f"ed{page}thumb", fr, cells)
    kids.append(child(ids["marker"], f"ed{page}mark", fr, [0, 0, 0, 0]))
    kids += family(ids["cell"], "edcellbt", fr, cells)
    kids += layer_tabs(classes, page, ["Layer 1", "Layer 2"], fr, ids["layers"], ids["layerIndicator"])
    kids += swatch_buttons(ids["colourButton"], fr, sw, list(range(1, colours + 1)), classes)
    kids.append(child(ids["colourIndicator"], f"ed{page}colourmark", fr, [0, 0, 0, 0]))
    if names:
        kids.append(text(names, fr, [480 + 60 * colours + 10, 354, 200, 28], "", size=18, align="left"))
    kids += arrows(frame, ids["next"], ids["prev"])
    write(page, classes, kids)


def pet():
    frame = 17
    fr = [frame, frame]
    cells = grid(480, 176, 5, 124, 72, 20, 104, 66)
    classes = {
        "edpetthumb": {"frames": 1, "size": [0, 0, 104, 66],
                       "look": {"shape": "round", "fill": "#fff5f8", "stroke": "#f0c0d0"}, "hit": False,
                       "children": [{"name": "pet", "class": "PetPicture", "box": [27, 2, 50, 46],
                                     "boxes": {"1": [27, 4, 70, 64, 0.72, 0.72]}}]},
        # Frame 1 the lock over the picture, frame 2 nothing. Its word sits
        # on a strip below the pet, clear of the pet's own number.
        "edlock": {"frames": 2, "stops": "all", "size": [0, 0, 104, 66],
                   "look": {"shape": "round", "fill": "#6a6a7a", "alpha": 0.55},
                   "frameLooks": {"2": {"shape": "none", "label": ""}}, "hit": False,
                   "children": [{"name": "tag", "class": "edlocktag", "frames": [1, 1], "box": [6, 47, 92, 18]}]},
        "edlocktag": {"frames": 1, "size": [0, 0, 92, 18],
                      "look": {"shape": "round", "fill": "#4a4a5a", "alpha": 0.85, "label": "Locked"}, "hit": False},
    }
    classes["edpetmark"] = ring_marker(120, lambda v: cells[(v - 1) % 20])
    tabs = grid(480, 132, 6, 104, 0, 6, 96, 32)
    for k in range(1, 7):
        classes[f"edpetpagebt{k}"] = button_class(f"Tier {k}")
    classes["edpetpagemark"] = ring_marker(6, lambda p: tabs[p - 1], none=False)
    places = grid(480, 470, 4, 130, 0, 4, 120, 34)
    for k, n in enumerate(["In front", "Behind", "No pet", "Pet only"], start=1):
        classes[f"edpetposbt{k}"] = button_class(n)
    classes["edpetposmark"] = ring_marker(4, lambda p: places[p - 1], none=False)
    kids = family("pet", "edpetthumb", fr, cells)
    kids += family("lockx", "edlock", fr, cells)
    kids.append(child("petselected", "edpetmark", fr, [0, 0, 0, 0]))
    kids += family("petbt", "edcellbt", fr, cells)
    kids += [child(f"petpagebt{k}", f"edpetpagebt{k}", fr, b) for k, b in enumerate(tabs, start=1)]
    kids.append(child("petthingy", "edpetpagemark", fr, [0, 0, 0, 0]))
    kids += [child(f"petposbt{k}", f"edpetposbt{k}", fr, b) for k, b in enumerate(places, start=1)]
    kids.append(child("petposition", "edpetposmark", fr, [0, 0, 0, 0]))
    kids += arrows(frame, "nextbty", "prevbty")
    write("pet", classes, kids)


SHEET_FIELDS = [
    ("heightx", "Height"), ("skincolor", "Skin"), ("hair", "Hair"), ("haircolor", "Hair colour"),
    ("eyes", "Eyes"), ("eyescolor", "Eye colour 1"), ("eyescolorx", "Eye colour 2"), ("weapon", "Weapon 1"),
    ("weaponcolor", "Weapon 1 colour"), ("weaponx", "Weapon 2"), ("weaponxcolor", "Weapon 2 colour"),
    ("armor", "Clothes"), ("armorcolor", "Clothes colour"), ("cape", "Cape 1"), ("capecolor", "Cape 1 colour"),
    ("capex", "Cape 2"), ("capexcolor", "Cape 2 colour"), ("hat", "Hat 1"), ("hatcolor", "Hat 1 colour"),
    ("hatx", "Hat 2"), ("hatxcolor", "Hat 2 colour"), ("shades", "Accessory 1"),
    ("shadescolor", "Accessory 1 colour"), ("shadesx", "Accessory 2"), ("shadesxcolor", "Accessory 2 colour"),
    ("mouth", "Mouth"), ("blush", "Blush"), ("eyebrows", "Eyebrows"), ("eyebrowon", "Eyebrow 1 shown"),
    ("eyebrowonx", "Eyebrow 2 shown"), ("pose", "Pose"), ("pet", "Pet"), ("peton", "Pet placement"),
    ("wp", "Wallpaper"),
]


def numbers_sheet(classes):
    """The part-number sheet `numbers`: frame 1 closed, frame 2 the 34 numbers."""
    kids = [text("title", [2, 2], [240, 96, 800, 36], "Part numbers", size=24, colour="#c0406a")]
    for i, (field, caption) in enumerate(SHEET_FIELDS):
        col, row = divmod(i, 17)
        x, y = 280 + 380 * col, 146 + 28 * row
        kids.append(text(f"caption{i + 1}", [2, 2], [x, y, 220, 26], caption, size=16, align="left"))
        kids.append(text(field, [2, 2], [x + 230, y, 110, 26], "", size=16, align="right", colour="#202020"))
    classes["edsheetclose"] = button_class("Close")
    kids.append(child("closebt", "edsheetclose", [2, 2], [910, 100, 110, 38]))
    classes["proofilenumbers"] = {"frames": 2, "stops": "all", "size": [0, 0, 1280, 720],
                                  "look": {"shape": "none"},
                                  "frameLooks": {"2": {"shape": "round", "fill": "#fffafc", "stroke": "#e0567a"}},
                                  # Open, it covers the screen and takes the taps meant for what it hides.
                                  "hitFrames": [2], "children": kids}


def profile():
    frame = 18
    fr = [frame, frame]
    classes = {
        "edwallpic": {"frames": 161, "stops": "all",
                      "look": {"shape": "rect", "palette": True, "variant": True, "label": "{frame}", "art": "edwallpic"},
                      "hit": False},
        "edwallthumb": {"frames": 1, "size": [0, 0, 120, 68],
                        "look": {"shape": "round", "fill": "#fff5f8", "stroke": "#f0c0d0"}, "hit": False,
                        "children": [{"name": "bgx", "class": "edwallpic", "box": [6, 6, 108, 56]}]},
        "edstarpic": {"frames": 6, "stops": "all",
                      "look": {"shape": "round", "fill": "#f7d44c", "stroke": "#c08a00", "label": "{frame} stars",
                               "art": "edstarpic"},
                      "hit": False},
        "edstarholder": {"frames": 1, "size": [0, 0, 120, 40], "look": {"shape": "none"}, "hit": False,
                         "children": [{"name": "star", "class": "edstarpic", "box": [0, 0, 120, 40]}]},
        "edstarleft": button_class("<"),
        "edstarright": button_class(">"),
        "edsavebt": button_class("Save"),
        "ednumbersbt": button_class("Numbers"),
        "edcardbt": button_class("Card"),
        "ednamebox": {"frames": 1, "look": {"shape": "round", "fill": "#ffffff", "stroke": "#c0507a"}, "hit": False},
    }
    elements = ["WATER", "WIND", "FIRE", "LIGHT", "DARKNESS", "NEUTRAL"]
    for k, n in enumerate(elements, start=1):
        classes[f"edelementbt{k}"] = button_class(n.title())
    cells = grid(480, 184, 3, 130, 76, 9, 120, 68)
    classes["edwallmark"] = ring_marker(162, lambda v: cells[(v - 1) % 9] if v <= 161 else None)
    kids = [text("namecaption", fr, [480, 136, 56, 30], "Name", size=16, align="left"),
            child("namebox", "ednamebox", fr, [536, 132, 300, 38]),
            dict(text("namexx", fr, [544, 139, 286, 26], "", size=16, align="left"),
                 text={"initial": "", "size": 16, "align": "left", "colour": "#7a3a55", "maxChars": 24}),
            child("savebt", "edsavebt", fr, [846, 132, 80, 38]),
            child("numbersbt", "ednumbersbt", fr, [880, 470, 106, 36]),
            child("gachashowbt", "edcardbt", fr, [994, 470, 106, 36])]
    kids += family("bg", "edwallthumb", fr, cells)
    kids.append(child("bgselected", "edwallmark", fr, [0, 0, 0, 0]))
    kids += family("bgbt", "edcellbt", fr, cells)
    kids += [text("rarecaption", fr, [880, 184, 220, 24], "Rarity", size=16, align="left"),
             child("starleftbt", "edstarleft", fr, [880, 214, 40, 40]),
             child("star", "edstarholder", fr, [925, 214, 130, 40]),
             child("starrightbt", "edstarright", fr, [1060, 214, 40, 40])]
    ebt = grid(880, 340, 2, 112, 40, 6, 108, 34)
    kids += [text("elementcaption", fr, [880, 266, 220, 24], "Element", size=16, align="left"),
             child("elementxxx", "edcardelement", fr, [880, 292, 40, 40]),
             text("elementx", fr, [930, 298, 170, 30], "", size=18, align="left")]
    kids += [child(f"elementbt{k}", f"edelementbt{k}", fr, b) for k, b in enumerate(ebt, start=1)]
    kids += arrows(frame, "nextbtw", "prevbtw")
    numbers_sheet(classes)
    main = [child("numbers", "proofilenumbers", [10, 14], [0, 0, 0, 0], layer=56)]
    write("profile", classes, kids, main)


if __name__ == "__main__":
    shared()
    presets()
    body()
    hair()
    eyes()
    mouth()
    accessory(1)
    accessory(2)
    clothes()
    layered("hats", 14, "FigHat", 117, 4,
            dict(picture="hat", thumbnail="hat", marker="hatselected", cell="hatbt", layers=["hatequip1", "hatequip2"],
                 layerIndicator="hatthingy", colourButton="hatcolorbt", colourIndicator="hatcolorpick",
                 next="nextbtg", prev="prevbtg"))
    layered("weapons", 15, "FigWeapon", 97, 6,
            dict(picture="weapon", thumbnail="weapon", marker="weaponselected", cell="weaponbt",
                 layers=["weaponequip1", "weaponequip2"], layerIndicator="weaponthingy",
                 colourButton="weaponcolorbt", colourIndicator="weaponcolorxxx", next="nextbth", prev="prevbth"),
            names="elementa")
    layered("capes", 16, "FigCape", 80, 4,
            dict(picture="cape", thumbnail="cape", marker="capeselected", cell="capebt",
                 layers=["capeequip1", "capeequip2"], layerIndicator="capethingy", colourButton="capecolorbt",
                 colourIndicator="capecolorpick", next="nextbtz", prev="prevbtz"))
    pet()
    profile()
