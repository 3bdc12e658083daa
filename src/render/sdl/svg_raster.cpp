#include "render/sdl/svg_raster.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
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

// Whether the file fades or masks a shape or group: librsvg draws those
// through a picture of their own, which under a turn it smears or refuses.
bool fadesGroups(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::size_t at = text.find("opacity"); at != std::string::npos; at = text.find("opacity", at + 1))
        if (at == 0 || text[at - 1] != '-') return true;  // fill- and stroke-opacity are drawn directly
    return text.find("<mask") != std::string::npos || text.find("<filter") != std::string::npos;
}

// Draws the file with the canvas's matrix as set; false, with `out.error`,
// when librsvg refuses.
bool render(Parsed& file, cairo_t* cr, ArtRaster& out) {
    GError* error = nullptr;
    if (rsvg_handle_render_document(file.handle.get(), cr, &file.viewport, &error)) return true;
    out.ok = false;
    out.error = taken(error, "cannot draw it");
    return false;
}

// Flips the drawn pixels as asked and fades them into `out`.
void finish(CairoSurfacePtr canvas, const int pw, const int ph, const bool mirrorX, const bool mirrorY,
            const Tint& tint, const std::uint8_t alpha, ArtRaster& out) {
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
    if (!render(file, cr.get(), out)) return out;
    out.x = mirrorX ? w - right : left;
    out.y = mirrorY ? h - bottom : top;
    finish(std::move(canvas), pw, ph, mirrorX, mirrorY, tint, alpha, out);
    return out;
}

ArtRaster rasteriseTurnedArt(const std::string& path, const ArtTurn& turn, const std::string& css, const bool mirrorX,
                             const bool mirrorY, const Tint& tint, const std::uint8_t alpha) {
    ArtRaster out;
    const double w = turn.w, h = turn.h;
    Parsed file;
    Reach reach;
    if (!inkOf(path, css, w, h, file, reach, out)) return out;

    // The box's middle goes to o = Q * R(drawn) * c: librsvg draws the turn
    // left over after whole quarter turns, within 45 degrees, and never a
    // mirror (it refuses some drawings under either); the quarter turns and
    // the mirrors, Q, move whole pixels afterwards. A mirror then a turn is
    // the opposite turn then the mirror.
    const bool oneMirror = mirrorX != mirrorY;
    const double degrees = oneMirror ? -turn.degrees : turn.degrees + (mirrorX ? 180 : 0);
    const long quarters = std::lround(degrees / 90);
    const double drawn = (degrees - 90.0 * static_cast<double>(quarters)) * std::numbers::pi / 180;
    int q[2][2];  // R(quarters), then the mirror
    const int turns = static_cast<int>((quarters % 4 + 4) % 4);
    const int cosQ = turns == 0 ? 1 : turns == 2 ? -1 : 0, sinQ = turns == 1 ? 1 : turns == 3 ? -1 : 0;
    q[0][0] = cosQ;
    q[0][1] = -sinQ;
    q[1][0] = sinQ;
    q[1][1] = cosQ;
    if (oneMirror)
        for (int a = 0; a < 2; ++a) q[mirrorX ? 0 : 1][a] = -q[mirrorX ? 0 : 1][a];

    // The reach's corners about the box's middle, where they end.
    const double cos = std::cos(drawn), sin = std::sin(drawn);
    double lo[2] = {0, 0}, hi[2] = {0, 0};
    bool first = true;
    for (const double bx : {reach.left, reach.right})
        for (const double by : {reach.top, reach.bottom}) {
            const double cx = bx - w / 2, cy = by - h / 2;
            const double g[2] = {cx * cos - cy * sin, cx * sin + cy * cos};
            for (int p = 0; p < 2; ++p) {
                const double o = q[p][0] * g[0] + q[p][1] * g[1];
                lo[p] = first ? o : std::min(lo[p], o);
                hi[p] = first ? o : std::max(hi[p], o);
            }
            first = false;
        }
    const double phase[2] = {turn.phaseX, turn.phaseY};
    int from[2], size[2];
    for (int p = 0; p < 2; ++p) {
        from[p] = static_cast<int>(std::floor(phase[p] + lo[p]));
        size[p] = static_cast<int>(std::ceil(phase[p] + hi[p])) - from[p];
        if (size[p] <= 0) return out;
    }
    // Each axis of the drawing is one of the picture's, perhaps reversed;
    // the drawing is shifted so that its pixels are the picture's.
    int axis[2], sign[2], drawnSize[2];
    double shift[2];
    for (int a = 0; a < 2; ++a) {
        axis[a] = q[0][a] != 0 ? 0 : 1;
        sign[a] = q[axis[a]][a];
        const int p = axis[a];
        drawnSize[a] = size[p];
        shift[a] = sign[a] > 0 ? phase[p] - from[p] : from[p] + size[p] - phase[p];
    }

    CairoSurfacePtr canvas{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, drawnSize[0], drawnSize[1])};
    const std::unique_ptr<cairo_t, Unref> cr{cairo_create(canvas.get())};
    cairo_translate(cr.get(), shift[0], shift[1]);
    cairo_rotate(cr.get(), drawn);
    cairo_translate(cr.get(), -w / 2, -h / 2);
    if (reach.cut) {
        cairo_rectangle(cr.get(), reach.left, reach.top, reach.right - reach.left, reach.bottom - reach.top);
        cairo_clip(cr.get());
    }
    bool drawnTurned = false;
    if (!fadesGroups(path)) {
        cairo_save(cr.get());
        cairo_scale(cr.get(), reach.sx, reach.sy);
        drawnTurned = render(file, cr.get(), out);
        cairo_restore(cr.get());
    }
    if (!drawnTurned) {
        // Drawn upright and its pixels turned.
        ArtRaster upright;
        const int left = static_cast<int>(std::floor(reach.left)), top = static_cast<int>(std::floor(reach.top));
        const int uw = static_cast<int>(std::ceil(reach.right)) - left;
        const int uh = static_cast<int>(std::ceil(reach.bottom)) - top;
        const CairoSurfacePtr flat{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, uw, uh)};
        const std::unique_ptr<cairo_t, Unref> flatCr{cairo_create(flat.get())};
        cairo_translate(flatCr.get(), -left, -top);
        cairo_scale(flatCr.get(), reach.sx, reach.sy);
        if (!render(file, flatCr.get(), upright)) {
            out.error = upright.error;
            return out;
        }
        cairo_surface_flush(flat.get());
        cairo_set_source_surface(cr.get(), flat.get(), left, top);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr.get());
        out.ok = true;
        out.error.clear();
    }
    out.x = from[0];
    out.y = from[1];
    if (q[0][0] == 1 && q[1][1] == 1) {
        finish(std::move(canvas), size[0], size[1], false, false, tint, alpha, out);
        return out;
    }
    // The quarter turns and mirrors, pixel for pixel.
    cairo_surface_flush(canvas.get());
    CairoSurfacePtr picture{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size[0], size[1])};
    const auto rows = [](cairo_surface_t* surface, const int y) {
        return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                y * cairo_image_surface_get_stride(surface));
    };
    for (int v = 0; v < drawnSize[1]; ++v) {
        const std::uint32_t* row = rows(canvas.get(), v);
        for (int u = 0; u < drawnSize[0]; ++u) {
            int at[2];
            at[axis[0]] = sign[0] > 0 ? u : size[axis[0]] - 1 - u;
            at[axis[1]] = sign[1] > 0 ? v : size[axis[1]] - 1 - v;
            rows(picture.get(), at[1])[at[0]] = row[u];
        }
    }
    cairo_surface_mark_dirty(picture.get());
    finish(std::move(picture), size[0], size[1], false, false, tint, alpha, out);
    return out;
}

}  // namespace kl::render
