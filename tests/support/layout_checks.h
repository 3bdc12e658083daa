#pragma once
// Geometry a player notices: boxes drawn over each other, and art that pokes
// out of a rounded panel.
#include <algorithm>
#include <cmath>

#include "platform/runtime/clip.h"

namespace kl {

inline bool overlap(const Box& a, const Box& b) {
    return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) && std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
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

}  // namespace kl
