#pragma once
// Geometry a player notices: boxes drawn over each other, art that pokes
// out of a rounded panel, words that run into other words or out of their
// box.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/clip.h"

namespace kl {

inline bool overlap(const Box& a, const Box& b) {
    return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) && std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

// `inner` within `outer`, give or take `slack` on every side.
inline bool inside(const Box& inner, const Box& outer, const double slack = 0.5) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

// Inside the rounded box the renderer draws for `outer` (corner radius a
// fifth of its shorter side): a corner of `inner` in a corner's square must
// lie within that corner's arc.
inline bool insideRounded(const Box& inner, const Box& outer) {
    if (inner.x < outer.x || inner.y < outer.y || inner.x + inner.w > outer.x + outer.w ||
        inner.y + inner.h > outer.y + outer.h)
        return false;
    const double r = std::min(outer.w, outer.h) * 0.2;
    for (const double px : {inner.x, inner.x + inner.w})
        for (const double py : {inner.y, inner.y + inner.h}) {
            const double cx = std::clamp(px, outer.x + r, outer.x + outer.w - r);
            const double cy = std::clamp(py, outer.y + r, outer.y + outer.h - r);
            if (std::hypot(px - cx, py - cy) > r + 0.5) return false;
        }
    return true;
}

// ---- What is on show.

inline bool onStage(const Box& b) {
    return b.w * b.h > 1 && b.x >= 0 && b.y >= 0 && b.x + b.w <= 1280 && b.y + b.h <= 720;
}

// Some of it within the stage: a clip parked far off it is put away, not shown.
inline bool inSight(const Box& b) { return b.w * b.h > 1 && overlap(b, Box{0, 0, 1280, 720}); }

// Whether the clip's own art draws anything on its frame.
inline bool hasArt(const Clip& clip) {
    if (clip.isTextField() || clip.width * clip.height <= 1) return false;
    if (clip.pictureBytes()) return true;
    const Look& look = clip.classSpec().lookAt(clip.frame());
    return (look.shape != Shape::None && look.alpha > 0) || !look.label.empty();
}

// Visits every clip under `root` that is drawn: visible and not faded out,
// with all its ancestors up to `root`.
inline void eachShown(const Clip& root, const std::function<void(const Clip&)>& visit) {
    if (!root.visible || root.alpha <= 0) return;
    visit(root);
    for (const auto& child : root.children()) eachShown(*child, visit);
}

// ---- Words.

// A text as a player reads it: a text field's words or a look's label, with
// the box it is given and the part of it the ink covers.
struct ShownText {
    std::string path;
    std::string words;
    Box box;
    Box ink;
};

// Where the ink of a clip's text lands on the stage (the renderer knows);
// nothing when it cannot tell, and the box stands in for the ink.
using InkOf = std::function<std::optional<Box>(const Clip&)>;

inline std::vector<ShownText> shownTexts(const Clip& root, const InkOf& inkOf) {
    std::vector<ShownText> out;
    eachShown(root, [&](const Clip& clip) {
        std::string words;
        if (clip.isTextField())
            words = clip.text;
        else if (const Look& look = clip.classSpec().lookAt(clip.frame()); hasArt(clip) && look.art.empty()) {
            // A look drawn from an art file shows no label.
            std::string scratch;
            words = look.label.at(clip.frame(), scratch);
        }
        if (words.find_first_not_of(" \n") == std::string::npos) return;
        const Box box = clip.stageBox();
        if (!inSight(box)) return;
        const std::optional<Box> ink = inkOf ? inkOf(clip) : std::nullopt;
        if (ink && ink->w * ink->h <= 0) return;
        out.push_back({clip.path(), words, box, ink.value_or(box)});
    });
    return out;
}

// Words that leave their own box, and words that run into other words. A
// drop shadow (the same words beside them in the same parent) is part of
// its text.
inline std::vector<std::string> textFaults(const std::vector<ShownText>& texts) {
    std::vector<std::string> found;
    const auto parentOf = [](const std::string& path) {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash);
    };
    for (const ShownText& t : texts)
        if (!inside(t.ink, t.box, 1.0)) found.push_back("\"" + t.words + "\" leaves its box: " + t.path);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const ShownText &a = texts[i], &b = texts[j];
            if (a.words == b.words && parentOf(a.path) == parentOf(b.path)) continue;
            if (overlap(a.ink, b.ink))
                found.push_back("\"" + a.words + "\" runs into \"" + b.words + "\": " + a.path + " / " + b.path);
        }
    return found;
}

inline double overlapArea(const Box& a, const Box& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Solid art: a player cannot see through it.
inline bool solidArt(const Clip& clip) {
    if (!hasArt(clip)) return false;
    double alpha = clip.pictureBytes() ? 1.0 : clip.classSpec().lookAt(clip.frame()).alpha;
    for (const Clip* c = &clip; c; c = c->parent()) alpha *= c->alpha;
    return alpha >= 0.6 && (clip.pictureBytes() || clip.classSpec().lookAt(clip.frame()).shape != Shape::None);
}

// Words and the solid art drawn after them that hides some of their ink
// (their own parents' art is drawn before them). Words wholly under one
// piece of art are put away on purpose (a message over a keypad) and are
// `hidden`; a tenth of the ink or more under art is a fault.
struct Covering {
    std::vector<std::string> faults;
    std::set<std::string> hidden;  // paths
};

inline Covering coveredTexts(const Clip& root, const InkOf& inkOf) {
    std::vector<const Clip*> order;
    eachShown(root, [&](const Clip& clip) { order.push_back(&clip); });
    Covering out;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::vector<ShownText> own = shownTexts(*order[i], inkOf);
        if (own.empty() || own.front().path != order[i]->path()) continue;
        const ShownText& text = own.front();
        const double area = text.ink.w * text.ink.h;
        std::string fault;
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const Clip& over = *order[j];
            if (!solidArt(over)) continue;
            const double covered = overlapArea(over.stageBox(), text.ink);
            if (covered >= area - 0.5) {
                out.hidden.insert(text.path);
                fault.clear();
                break;
            }
            if (covered >= 0.1 * area && fault.empty())
                fault = "\"" + text.words + "\" under " + over.path() + ": " + text.path;
        }
        if (!fault.empty()) out.faults.push_back(fault);
    }
    return out;
}

// ---- Panels.

// A clip that may stand outside the panel it belongs to because the art
// means it, and why: matched on the end of its path.
struct Outside {
    std::string_view path;
    std::string_view why;
};

inline bool endsWith(const std::string& path, const std::string_view tail) {
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

// The controls and the pictures under `panel` that lie outside its drawn
// box (rounded when the panel is a rounded shape), but for the listed
// exceptions and what is under them.
inline std::vector<std::string> outsideThePanel(const Clip& panel, const std::vector<Outside>& allowed) {
    const Box outer = panel.stageBox();
    const bool rounded = panel.classSpec().lookAt(panel.frame()).shape == Shape::Round;
    std::vector<std::string> found;
    std::function<void(const Clip&)> walk = [&](const Clip& clip) {
        if (!clip.visible || clip.alpha <= 0) return;
        const std::string path = clip.path();
        for (const Outside& o : allowed)
            if (endsWith(path, o.path)) return;
        if (&clip != &panel && (hasArt(clip) || clip.hasHandlers()) && clip.width * clip.height > 1) {
            const Box b = clip.stageBox();
            if (!inSight(b)) return;  // put away off the stage
            if (!(rounded ? insideRounded(b, outer) : inside(b, outer))) {
                found.push_back(path);  // what it holds goes with it
                return;
            }
        }
        for (const auto& child : clip.children()) walk(*child);
    };
    walk(panel);
    return found;
}

}  // namespace kl
