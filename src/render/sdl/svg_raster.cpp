#include "render/sdl/svg_raster.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "render/look_geometry.h"

namespace kl::render {

namespace {

struct Unref {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Takes the error's message and frees it.
std::string taken(GError* error, const char* otherwise) {
    std::string text = error && error->message ? error->message : otherwise;
    if (error) g_error_free(error);
    return text;
}

// The art's own space: its viewBox, else its width and height.
bool ownSize(RsvgHandle* handle, RsvgRectangle& viewport) {
    gboolean hasW = false, hasH = false, hasBox = false;
    RsvgLength lw{}, lh{};
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
    viewport = {0, 0, box.width, box.height};
    if (!hasBox) {
        double w = 0, h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) return false;
        viewport = {0, 0, w, h};
    }
    return viewport.width > 0 && viewport.height > 0;
}

}  // namespace

ArtRaster rasteriseArt(const std::string& path, const int w, const int h, const std::string& css, const bool mirrorX,
                       const bool mirrorY, const Tint& tint, const std::uint8_t alpha) {
    ArtRaster out;
    if (w <= 0 || h <= 0) {
        out.ok = true;
        return out;
    }
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, Unref> handle{rsvg_handle_new_from_file(path.c_str(), &error)};
    if (!handle) {
        out.error = taken(error, "cannot read it");
        return out;
    }
    if (!css.empty() &&
        !rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(css.data()), css.size(), &error)) {
        out.error = taken(error, "bad stylesheet");
        return out;
    }
    RsvgRectangle viewport{};
    if (!ownSize(handle.get(), viewport)) {
        out.error = "it has no size";
        return out;
    }
    RsvgRectangle ink{}, logical{};
    if (!rsvg_handle_get_geometry_for_layer(handle.get(), nullptr, &viewport, &ink, &logical, &error)) {
        out.error = taken(error, "cannot lay it out");
        return out;
    }
    out.ok = true;
    if (ink.width <= 0 || ink.height <= 0) return out;

    // The part of the box's pixels the ink covers, reaching out of the box by
    // at most its own size or `mostReach`: hair falls below its box, while a
    // backdrop's shapes cut at the screen's edge cost pixels no one sees.
    const double sx = w / viewport.width, sy = h / viewport.height;
    const double reachX = std::min<double>(w, mostReach), reachY = std::min<double>(h, mostReach);
    const int left = static_cast<int>(std::floor(std::max(ink.x * sx, -reachX)));
    const int right = static_cast<int>(std::ceil(std::min((ink.x + ink.width) * sx, w + reachX)));
    const int top = static_cast<int>(std::floor(std::max(ink.y * sy, -reachY)));
    const int bottom = static_cast<int>(std::ceil(std::min((ink.y + ink.height) * sy, h + reachY)));
    const int pw = right - left, ph = bottom - top;
    if (pw <= 0 || ph <= 0) return out;

    CairoSurfacePtr canvas{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph)};
    const std::unique_ptr<cairo_t, Unref> cr{cairo_create(canvas.get())};
    // Drawn unmirrored, then the pixels flipped: librsvg refuses some
    // drawings under a mirroring matrix.
    cairo_translate(cr.get(), -left, -top);
    cairo_scale(cr.get(), sx, sy);
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
        out.ok = false;
        out.error = taken(error, "cannot draw it");
        return out;
    }
    cairo_surface_flush(canvas.get());
    out.x = mirrorX ? w - right : left;
    out.y = mirrorY ? h - bottom : top;

    // Cairo premultiplies; SDL blends plain colours. Undone in place, and
    // the surface handed over is a view of cairo's pixels, which it keeps.
    auto* pixels = cairo_image_surface_get_data(canvas.get());
    const int pitch = cairo_image_surface_get_stride(canvas.get());
    const auto rowAt = [pixels, pitch](const int y) { return reinterpret_cast<std::uint32_t*>(pixels + y * pitch); };
    if (mirrorX)
        for (int y = 0; y < ph; ++y) std::reverse(rowAt(y), rowAt(y) + pw);
    if (mirrorY)
        for (int y = 0; y < ph / 2; ++y) std::swap_ranges(rowAt(y), rowAt(y) + pw, rowAt(ph - 1 - y));
    const bool tinted = tint != Tint{};
    for (int y = 0; y < ph; ++y) {
        std::uint32_t* const row = rowAt(y);
        for (int x = 0; x < pw; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 0 || (a == 255 && !tinted && alpha == 255)) continue;
            std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a < 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            if (tinted) {
                r = channel(r * tint.rm + tint.ro);
                g = channel(g * tint.gm + tint.go);
                b = channel(b * tint.bm + tint.bo);
            }
            // Drawn whole, then faded: overlapping shapes cover each other as opaque.
            row[x] = (a * alpha + 127) / 255 << 24 | r << 16 | g << 8 | b;
        }
    }
    out.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels, pw, ph, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
    if (out.surface) out.pixels = std::move(canvas);
    return out;
}

}  // namespace kl::render
