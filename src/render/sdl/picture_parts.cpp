/*
 * Reads the alpha bytes of a 32-bit surface to find the box that shows and a solid rectangle
 * inside it, and copies such a box into a texture. shownPart comes first, as its result is the
 * area the other two work on.
 */
#include "render/sdl/picture_parts.h"

#include <algorithm>
#include <cstdint>

namespace kl::render {

namespace {

const std::uint32_t* row(const SDL_Surface* surface, const int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
}

}  // namespace

SDL_Rect shownPart(const SDL_Surface* surface) {
    // Starts inside out, so the first visible pixel sets every side and an x1 still at -1 means
    // there was none.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        const std::uint32_t* pixels = row(surface, y);
        int first = -1, last = -1;
        for (int x = 0; x < surface->w; ++x)
            if (pixels[x] >> 24) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return {0, 0, 0, 0};
    // Visible columns 10 to 19 become 9 to 20, a width of 12. At the surface's edge there is no
    // pixel to add.
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(surface->w - 1, x1 + 1);
    y1 = std::min(surface->h - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TexturePtr textureOfPart(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& part) {
    // A view into the surface's own pixels, nothing copied, so it keeps the full pitch and must
    // not outlive them.
    const SurfacePtr view{
        SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(surface->pixels) + part.y * surface->pitch + part.x * 4,
                                           part.w, part.h, 32, surface->pitch, surface->format->format)};
    if (!view) return nullptr;
    return TexturePtr{SDL_CreateTextureFromSurface(renderer, view.get())};
}

SDL_Rect opaqueCore(const SDL_Surface* surface, const SDL_Rect& shown) {
    const auto opaque = [surface](const int x, const int y) { return row(surface, y)[x] >> 24 == 0xff; };
    const int cx = shown.x + shown.w / 2, cy = shown.y + shown.h / 2;
    if (!opaque(cx, cy)) return {0, 0, 0, 0};
    int l = cx, r = cx;
    while (l > shown.x && opaque(l - 1, cy)) --l;
    while (r < shown.x + shown.w - 1 && opaque(r + 1, cy)) ++r;
    // The width is settled on the middle row and a row joins only if opaque across all of it, so
    // the result need not be the largest solid rectangle.
    const auto rowOpaque = [&](const int y) {
        for (int x = l; x <= r; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    int t = cy, b = cy;
    while (t > shown.y && rowOpaque(t - 1)) --t;
    while (b < shown.y + shown.h - 1 && rowOpaque(b + 1)) ++b;
    constexpr int leastCore = 2048;
    // 64 by 32 pixels is just enough; 64 by 31 is not.
    if ((r - l + 1) * (b - t + 1) < leastCore) return {0, 0, 0, 0};
    return {l - shown.x, t - shown.y, r - l + 1, b - t + 1};
}

}  // namespace kl::render
