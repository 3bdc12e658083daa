#pragma once
// An art file drawn with librsvg at the size it is shown. The file is read
// and parsed for each drawing: librsvg keeps a stylesheet once set, so one
// parsed file cannot serve two colours; the drawings are what is kept.
#include <SDL.h>

#include <string>

#include "platform/runtime/clip.h"
#include "render/sdl/sdl_handles.h"

namespace kl::render {

// The picture of a file's art scaled into a box of `w` by `h` pixels, art
// reaching out of its box included (up to a box's size on each side).
struct ArtRaster {
    bool ok = false;     // false: the file is missing or broken, `error` says why
    SurfacePtr surface;  // 32-bit ARGB, not premultiplied; null when nothing shows
    int x = 0, y = 0;    // the picture's top-left from the box's top-left
    std::string error;
};

// `css` is a user stylesheet (the recolouring); the picture is mirrored as
// asked and the tint applied to every pixel.
ArtRaster rasteriseArt(const std::string& path, int w, int h, const std::string& css, bool mirrorX, bool mirrorY,
                       const Tint& tint);

}  // namespace kl::render
