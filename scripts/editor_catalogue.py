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
    spec = {"frames": total, "stops": "all", "look": {"shape": "none"}, "hit": False,
            "children": [{"name": "ring", "class": ring, "frames": [1, frames], "box": OFF, "boxes": boxes}]}
    if none:
        spec["labels"] = {"none": total}
    return spec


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
        spec = classes.get(c.get("class"), {})
        if any(k.get("class") == "edring" for k in spec.get("children", [])):
            c["layer"] = -1


def write(page, classes, children):
    under_their_cells(classes, children)
    doc = {"classes": classes, "extend": {"customize": {"children": children}}}
    path = os.path.join(OUT, f"editor_{page}.json")
    with open(path, "w") as f:
        f.write("{\n")
        f.write('  "classes": {\n')
        items = list(classes.items())
        for i, (name, spec) in enumerate(items):
            f.write(f"    {json.dumps(name)}: {json.dumps(spec)}{',' if i < len(items) - 1 else ''}\n")
        f.write("  },\n")
        f.write('  "extend": {"customize": {"children": [\n')
        for i, c in enumerate(children):
            f.write(f"    {json.dumps(c)}{',' if i < len(children) - 1 else ''}\n")
        f.write("  ]}}\n}\n")
    json.loads(open(path).read())  # still JSON
    del doc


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


ARROW_Y = {5: 596, 6: 332, 8: 534, 9: 316, 10: 478, 11: 478, 12: 478}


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
    kids += family("preset", "HeadPortrait", fr, cells)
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
    write("body", classes, kids)


def hair():
    classes = {
        "edhairpic": {"frames": 181, "stops": "all",
                      "look": {"shape": "ellipse", "fillFrom": "hairc", "variant": True, "label": "{frame}"},
                      "hit": False, "children": [{"name": "hairc", "class": "FigHairColour", "box": [0, 0, 1, 1]}]},
        "edbackhairpic": {"frames": 181, "stops": "all",
                          "look": {"shape": "ellipse", "fillFrom": "hairc", "variant": True},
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
                              "label": "{frame}"},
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
                         "look": {"shape": "ellipse", "fill": "#c0404e", "variant": True, "label": "{frame}"},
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
                                     "label": "{frame}"},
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


if __name__ == "__main__":
    shared()
    presets()
    body()
    hair()
    eyes()
    mouth()
    accessory(1)
    accessory(2)
