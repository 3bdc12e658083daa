#pragma once
// Cutting a drawn picture down to what shows before it becomes a texture.
#include <SDL.h>

#include "render/sdl/sdl_handles.h"

namespace kl::render {

// The box around a picture's visible pixels with one clear pixel kept on
// each side (a filtered, scaled blit then fades out at the edge as before);
// empty when nothing shows. `surface` is 32-bit with alpha in the top byte.
SDL_Rect shownPart(const SDL_Surface* surface);

// A texture of `part` of a 32-bit `surface`; null when it cannot be made.
TexturePtr textureOfPart(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& part);

// A band of fully opaque pixels through the middle of `shown`, relative to
// it; empty when it would be too small to be worth a blit of its own.
SDL_Rect opaqueCore(const SDL_Surface* surface, const SDL_Rect& shown);

}  // namespace kl::render
