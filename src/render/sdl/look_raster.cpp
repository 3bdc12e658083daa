/*
 * Turns a look's key into a texture. rasteriseLook places the shape's outline in the picture's own
 * pixels, paints it in layers with a software renderer on a temporary surface, applies the look's
 * alpha to the finished pixels and passes the surface to pictureOf. There partsOf finds the box
 * that shows and its solid core, and only that box becomes a texture of the caller's renderer. The
 * order of the layers matters, since each covers the ones before it.
 */
#include "render/sdl/look_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/sdl/picture_parts.h"

namespace kl::render {

namespace {

SDL_Color sdlColour(const Rgba& c) { return {c.r, c.g, c.b, c.a}; }

void fillPolygon(SDL_Renderer* target, const std::vector<SDL_FPoint>& pts, const SDL_FPoint centre,
                 const SDL_Color colour) {
    if (pts.size() < 3 || colour.a == 0) return;
    // A fan from the centre: every outline drawn here is star-shaped about it.
    std::vector<SDL_Vertex> verts;
    verts.reserve(pts.size() + 1);
    verts.push_back({centre, colour, {0, 0}});
    for (const auto& p : pts) verts.push_back({p, colour, {0, 0}});
    std::vector<int> index;
    index.reserve(pts.size() * 3);
    const int n = static_cast<int>(pts.size());
    for (int i = 0; i < n; ++i) {
        // Corner 0 is the centre and the outline starts at 1; the modulo closes the fan. With four
        // points the last triangle is 0, 4, 1.
        index.push_back(0);
        index.push_back(1 + i);
        index.push_back(1 + (i + 1) % n);
    }
    SDL_RenderGeometry(target, nullptr, verts.data(), static_cast<int>(verts.size()), index.data(),
                       static_cast<int>(index.size()));
}

// Each edge becomes a quad of its own, the last one running back to the first point. An edge from
// (0,0) to (10,0) with width 2 covers x from -1 to 11 and y from -1 to 1.
void strokePolygon(SDL_Renderer* target, const std::vector<SDL_FPoint>& pts, const float width,
                   const SDL_Color colour) {
    if (pts.size() < 2 || colour.a == 0) return;
    std::vector<SDL_Vertex> verts;
    std::vector<int> index;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const SDL_FPoint p = pts[i], q = pts[(i + 1) % n];
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Coinciding points have no direction, and dividing by their length would give no usable
        // corners.
        if (len < 1e-3f) continue;
        const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
        // Stretched a little past both ends so the corners close.
        const float ex = dx / len * width / 2, ey = dy / len * width / 2;
        // Counted from the vertices so far, not from i, because skipped edges add none.
        const int base = static_cast<int>(verts.size());
        verts.push_back({{p.x - ex + nx, p.y - ey + ny}, colour, {0, 0}});
        verts.push_back({{q.x + ex + nx, q.y + ey + ny}, colour, {0, 0}});
        verts.push_back({{q.x + ex - nx, q.y + ey - ny}, colour, {0, 0}});
        verts.push_back({{p.x - ex - nx, p.y - ey - ny}, colour, {0, 0}});
        for (const int k : {0, 1, 2, 0, 2, 3}) index.push_back(base + k);
    }
    if (!verts.empty())
        SDL_RenderGeometry(target, nullptr, verts.data(), static_cast<int>(verts.size()), index.data(),
                           static_cast<int>(index.size()));
}

}  // namespace

LookPicture rasteriseLook(SDL_Renderer* renderer, const LookKey& key, const Box& box, const Transform& xf,
                          const FPoint shift, const int w, const int h) {
    // Drawn once into a picture of its own, the box's corner `lookPad` inside.
    const SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)};
    // Declared after the surface it draws into, so it is destroyed first. A failed surface leaves
    // it null too, and one check covers both.
    const RendererPtr raster{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
    if (!raster) return {};
    SDL_Renderer* r = raster.get();
    // Without blending the clear really writes transparent pixels, and the first fill replaces
    // what it covers, alpha included.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    const double bx = box.x, by = box.y, cw = box.w, ch = box.h;
    // Adding the shift turns target coordinates into picture ones: with tx 100.25 and a shift of
    // -94, the clip's x = 0 lands at 6.25.
    const Transform local{xf.a, xf.d, xf.tx + shift.x, xf.ty + shift.y};
    const auto at = [&local](const double x, const double y) {
        const FPoint p = local.apply(x, y);
        return SDL_FPoint{p.x, p.y};
    };
    const auto place = [&at](const std::vector<Pt>& from) {
        std::vector<SDL_FPoint> pts;
        pts.reserve(from.size());
        for (const Pt& p : from) pts.push_back(at(p.x, p.y));
        return pts;
    };
    const bool variant = key.frame != 0;
    const std::vector<SDL_FPoint> pts = place(outline(key.shape, bx, by, cw, ch, variant, key.frame));
    const SDL_FPoint centre = at(bx + cw / 2, by + ch / 2);
    // The alpha is left out here and applied to the whole picture at the end.
    const Rgba fill{unpacked(key.fill).r, unpacked(key.fill).g, unpacked(key.fill).b, 255};
    if (key.button) {
        // A soft drop shadow lifts it off the page: it looks pressable.
        std::vector<SDL_FPoint> shadow = pts;
        // The offset is added after placing, so it is 3 target pixels whatever the clip's scale.
        for (auto& p : shadow) p = {p.x + 3, p.y + 3};
        fillPolygon(r, shadow, {centre.x + 3, centre.y + 3}, SDL_Color{0, 0, 0, 70});
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    fillPolygon(r, pts, centre, sdlColour(fill));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (variant) {
        // A darker mark whose place turns with the frame number.
        const double radius = std::min(cw, ch) * 0.12, angle = key.frame * 2.4;
        // Each frame turns the mark by 2.4 radians, about 137 degrees, on an ellipse a fifth of
        // the box's size from the middle. In a 100 by 100 box frame 1 puts it about 14.7 left of
        // the middle and 13.5 below, with radius 12.
        const double mx = bx + cw / 2 + std::cos(angle) * cw * 0.2, my = by + ch / 2 + std::sin(angle) * ch * 0.2;
        fillPolygon(r, place(outline(Shape::Ellipse, mx - radius, my - radius, 2 * radius, 2 * radius, false, 1)),
                    at(mx, my), sdlColour(shade(fill, 0.6)));
    }
    if (key.button) {
        std::vector<SDL_FPoint> light = pts;
        for (auto& p : light)
            p = {p.x + (centre.x - p.x > 0 ? 1.5f : -1.5f), p.y + (centre.y - p.y > 0 ? 1.5f : -1.5f)};
        strokePolygon(r, light, 1.5f, SDL_Color{255, 255, 255, 110});
    }
    // A look without an outline has a clear stroke in its key.
    if (key.stroke != 0) {
        // The stroke's own alpha byte is not used: the line is drawn opaque and fades with
        // everything else by the fill's alpha.
        const Rgba stroke = unpacked(key.stroke);
        strokePolygon(r, pts, 2.0f, SDL_Color{stroke.r, stroke.g, stroke.b, 255});
    }
    // SDL may queue drawing commands; they must have reached the surface before its pixels are
    // read below.
    SDL_RenderFlush(r);
    if (const auto alpha = static_cast<std::uint8_t>(key.fill & 0xff); alpha < 255) {
        // Drawn at full strength so the parts cover each other as they
        // would opaque; the whole then takes the clip's alpha.
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = row[x];
                // The shadow's 70 under an alpha of 128 becomes 35. At alpha 0 nothing is left to
                // show, and the result has no texture.
                const std::uint32_t pa = (p >> 24) * alpha / 255;
                row[x] = (p & 0x00ffffffu) | pa << 24;
            }
        }
    }
    return pictureOf(renderer, surface.get());
}

PictureParts partsOf(const SDL_Surface* surface) {
    PictureParts parts;
    parts.shown = shownPart(surface);
    // opaqueCore reads the middle pixel of the part, so it must not be given an empty one.
    if (parts.shown.w > 0) parts.core = opaqueCore(surface, parts.shown);
    return parts;
}

// `parts` must have been found on this same surface. When the texture cannot be made the position
// and size are still filled in, so success is told by the texture alone.
LookPicture pictureOf(SDL_Renderer* renderer, SDL_Surface* surface, const PictureParts& parts) {
    // Only the part that shows is kept: the pad and the clear corners
    // would cost a blend per pixel on every frame for nothing.
    LookPicture made;
    if (const SDL_Rect& shown = parts.shown; shown.w > 0) {
        made.texture = textureOfPart(renderer, surface, shown);
        made.x = shown.x;
        made.y = shown.y;
        made.w = shown.w;
        made.h = shown.h;
        made.core = parts.core;
        if (made.texture) SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    }
    return made;
}

}  // namespace kl::render
