#include "render/sdl/svg_raster.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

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

// A file read, recoloured and laid out; false, with `out.error`, when it
// cannot be drawn.
struct Parsed {
    std::unique_ptr<RsvgHandle, Unref> handle;
    RsvgRectangle viewport{}, ink{};
};
bool parse(const std::string& path, const std::string& css, Parsed& file, ArtRaster& out) {
    GError* error = nullptr;
    file.handle.reset(rsvg_handle_new_from_file(path.c_str(), &error));
    if (!file.handle) {
        out.error = taken(error, "cannot read it");
        return false;
    }
    if (!css.empty() && !rsvg_handle_set_stylesheet(file.handle.get(), reinterpret_cast<const guint8*>(css.data()),
                                                    css.size(), &error)) {
        out.error = taken(error, "bad stylesheet");
        return false;
    }
    if (!ownSize(file.handle.get(), file.viewport)) {
        out.error = "it has no size";
        return false;
    }
    RsvgRectangle logical{};
    if (!rsvg_handle_get_geometry_for_layer(file.handle.get(), nullptr, &file.viewport, &file.ink, &logical, &error)) {
        out.error = taken(error, "cannot lay it out");
        return false;
    }
    return true;
}

// The part of the box's pixels the ink covers, reaching out of the box by
// at most its own size or `mostReach`: hair falls below its box, while a
// backdrop's shapes cut at the screen's edge cost pixels no one sees.
struct Reach {
    double sx = 1, sy = 1;  // from the art's space to the box's pixels
    double left = 0, top = 0, right = 0, bottom = 0;
    bool cut = false;  // the ink reaches further
};

// The file parsed and the reach of its ink in a box of `w` by `h` pixels;
// false when nothing is to be drawn, `out` telling whether that is a fault.
bool inkOf(const std::string& path, const std::string& css, const double w, const double h, Parsed& file, Reach& r,
           ArtRaster& out) {
    if (w <= 0 || h <= 0) {
        out.ok = true;
        return false;
    }
    if (!parse(path, css, file, out)) return false;
    out.ok = true;
    const RsvgRectangle& ink = file.ink;
    if (ink.width <= 0 || ink.height <= 0) return false;
    r.sx = w / file.viewport.width;
    r.sy = h / file.viewport.height;
    const double reachX = std::min<double>(w, mostReach), reachY = std::min<double>(h, mostReach);
    const double inkLeft = ink.x * r.sx, inkRight = (ink.x + ink.width) * r.sx;
    const double inkTop = ink.y * r.sy, inkBottom = (ink.y + ink.height) * r.sy;
    r.left = std::max(inkLeft, -reachX);
    r.top = std::max(inkTop, -reachY);
    r.right = std::min(inkRight, w + reachX);
    r.bottom = std::min(inkBottom, h + reachY);
    r.cut = r.left > inkLeft || r.top > inkTop || r.right < inkRight || r.bottom < inkBottom;
    return r.right > r.left && r.bottom > r.top;
}

// Draws the file with the canvas's matrix as set, then flips the pixels as
// asked and fades them into `out`.
void paint(Parsed& file, cairo_t* cr, CairoSurfacePtr canvas, const int pw, const int ph, const bool mirrorX,
           const bool mirrorY, const Tint& tint, const std::uint8_t alpha, ArtRaster& out) {
    GError* error = nullptr;
    if (!rsvg_handle_render_document(file.handle.get(), cr, &file.viewport, &error)) {
        out.ok = false;
        out.error = taken(error, "cannot draw it");
        return;
    }
    cairo_surface_flush(canvas.get());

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
}

}  // namespace

ArtRaster rasteriseArt(const std::string& path, const int w, const int h, const std::string& css, const bool mirrorX,
                       const bool mirrorY, const Tint& tint, const std::uint8_t alpha) {
    ArtRaster out;
    Parsed file;
    Reach reach;
    if (!inkOf(path, css, w, h, file, reach, out)) return out;
    const int left = static_cast<int>(std::floor(reach.left)), right = static_cast<int>(std::ceil(reach.right));
    const int top = static_cast<int>(std::floor(reach.top)), bottom = static_cast<int>(std::ceil(reach.bottom));
    const int pw = right - left, ph = bottom - top;
    if (pw <= 0 || ph <= 0) return out;

    CairoSurfacePtr canvas{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph)};
    const std::unique_ptr<cairo_t, Unref> cr{cairo_create(canvas.get())};
    // Drawn unmirrored, then the pixels flipped: librsvg refuses some
    // drawings under a mirroring matrix.
    cairo_translate(cr.get(), -left, -top);
    cairo_scale(cr.get(), reach.sx, reach.sy);
    out.x = mirrorX ? w - right : left;
    out.y = mirrorY ? h - bottom : top;
    paint(file, cr.get(), std::move(canvas), pw, ph, mirrorX, mirrorY, tint, alpha, out);
    return out;
}

ArtRaster rasteriseTurnedArt(const std::string& path, const ArtTurn& turn, const std::string& css, bool mirrorX,
                             bool mirrorY, const Tint& tint, const std::uint8_t alpha) {
    ArtRaster out;
    const double w = turn.w, h = turn.h;
    Parsed file;
    Reach reach;
    if (!inkOf(path, css, w, h, file, reach, out)) return out;
    // Still drawn unmirrored: a mirror then a turn is the opposite turn then
    // the mirror, and both mirrors are half a turn.
    double degrees = turn.degrees;
    if (mirrorX && mirrorY) {
        degrees += 180;
        mirrorX = mirrorY = false;
    } else if (mirrorX || mirrorY) {
        degrees = -degrees;
    }
    const double radians = degrees * std::numbers::pi / 180, cos = std::cos(radians), sin = std::sin(radians);
    // The reach's corners about the box's middle, turned.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const double bx : {reach.left, reach.right})
        for (const double by : {reach.top, reach.bottom}) {
            const double cx = bx - w / 2, cy = by - h / 2;
            const double gx = cx * cos - cy * sin, gy = cx * sin + cy * cos;
            minX = first ? gx : std::min(minX, gx);
            maxX = first ? gx : std::max(maxX, gx);
            minY = first ? gy : std::min(minY, gy);
            maxY = first ? gy : std::max(maxY, gy);
            first = false;
        }
    // A flipped axis puts the middle's offset `o` at -o after the flip.
    const auto span = [](const double phase, const double lo, const double hi, const bool flipped, int& from, int& to,
                         double& shift) {
        from = static_cast<int>(std::floor(flipped ? phase - hi : phase + lo));
        to = static_cast<int>(std::ceil(flipped ? phase - lo : phase + hi));
        shift = flipped ? to - phase : phase - from;
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    double shiftX = 0, shiftY = 0;
    span(turn.phaseX, minX, maxX, mirrorX, left, right, shiftX);
    span(turn.phaseY, minY, maxY, mirrorY, top, bottom, shiftY);
    const int pw = right - left, ph = bottom - top;
    if (pw <= 0 || ph <= 0) return out;

    CairoSurfacePtr canvas{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph)};
    const std::unique_ptr<cairo_t, Unref> cr{cairo_create(canvas.get())};
    cairo_translate(cr.get(), shiftX, shiftY);
    cairo_rotate(cr.get(), radians);
    cairo_translate(cr.get(), -w / 2, -h / 2);
    if (reach.cut) {
        cairo_rectangle(cr.get(), reach.left, reach.top, reach.right - reach.left, reach.bottom - reach.top);
        cairo_clip(cr.get());
    }
    cairo_scale(cr.get(), reach.sx, reach.sy);
    out.x = left;
    out.y = top;
    paint(file, cr.get(), std::move(canvas), pw, ph, mirrorX, mirrorY, tint, alpha, out);
    return out;
}

}  // namespace kl::render
