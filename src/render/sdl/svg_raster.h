#pragma once
// An art file drawn with librsvg at the size it is shown. The file is read
// and parsed for each drawing: librsvg keeps a stylesheet once set, so one
// parsed file cannot serve two colours; the drawings are what is kept. A
// drawing touches no SDL renderer, so several can be made at once on threads
// of their own.
#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/clip.h"
#include "render/sdl/sdl_handles.h"

namespace kl::render {

// How far art may reach out of its box, in pixels, at most.
constexpr int mostReach = 96;

// The picture of a file's art scaled into a box of `w` by `h` pixels, art
// reaching out of its box included (up to the box's size, or `mostReach`).
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, Releases<cairo_surface_destroy>>;

struct ArtRaster {
    bool ok = false;         // false: the file is missing or broken, `error` says why
    CairoSurfacePtr pixels;  // what `surface` shows
    SurfacePtr surface;      // 32-bit ARGB, not premultiplied; null when nothing shows
    int x = 0, y = 0;        // the picture's top-left from the box's top-left (turned: from the pivot's pixel)
    std::string error;
};

// `css` is a user stylesheet (the recolouring); the picture is mirrored as
// asked, and the tint and `alpha` (0..255) applied to every pixel.
ArtRaster rasteriseArt(const std::string& path, int w, int h, const std::string& css, bool mirrorX, bool mirrorY,
                       const Tint& tint, std::uint8_t alpha = 255);

// A box of `w` by `h` pixels (fractions kept), mirrored as asked and then
// turned by `degrees` clockwise about its middle, which lies (`phaseX`,
// `phaseY`) into its pixel: drawn turned, so it is blitted as it is.
struct ArtTurn {
    double w = 0, h = 0;
    double degrees = 0;
    double phaseX = 0, phaseY = 0;
};
ArtRaster rasteriseTurnedArt(const std::string& path, const ArtTurn& turn, const std::string& css, bool mirrorX,
                             bool mirrorY, const Tint& tint, std::uint8_t alpha = 255);

}  // namespace kl::render
