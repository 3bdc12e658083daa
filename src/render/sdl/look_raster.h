#pragma once
// Drawing a look's shape once into a picture of its own, which later frames
// blit; a look's art file, drawn elsewhere, is kept the same way.
#include <SDL.h>

#include "platform/runtime/catalogue.h"
#include "render/look_geometry.h"
#include "render/sdl/sdl_handles.h"

namespace kl::render {

// The shown part of a look's picture, `x`, `y` into the padded picture.
struct LookPicture {
    TexturePtr texture;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_Rect core{0, 0, 0, 0};  // fully opaque, within the shown part
};

// The look `key` for the box `box` of a clip's space, which `xf` places on
// the target, drawn into a `w` by `h` picture shifted by `shift`; a texture
// of `renderer`'s. No texture when nothing shows or it cannot be made.
LookPicture rasteriseLook(SDL_Renderer* renderer, const LookKey& key, const Box& box, const Transform& xf, FPoint shift,
                          int w, int h);

// The shown part of a 32-bit `surface` and its opaque core; found on any
// thread, before the texture is made on the renderer's.
struct PictureParts {
    SDL_Rect shown{0, 0, 0, 0};
    SDL_Rect core{0, 0, 0, 0};
};
PictureParts partsOf(const SDL_Surface* surface);

// The shown part of a 32-bit `surface` with its opaque core, as a texture of
// `renderer`'s; no texture when nothing shows.
LookPicture pictureOf(SDL_Renderer* renderer, SDL_Surface* surface, const PictureParts& parts);
inline LookPicture pictureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
    return pictureOf(renderer, surface, partsOf(surface));
}

}  // namespace kl::render
