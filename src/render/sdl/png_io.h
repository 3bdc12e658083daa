#pragma once
// Pictures in and out as PNG: a download decoded for a clip, a shot written
// to a file.
#include <SDL.h>

#include <string>
#include <string_view>

#include "render/sdl/sdl_handles.h"

namespace kl::render {

// Reads what a PNG declares before decoding it: the size in its header, and
// chunks that all lie inside the bytes up to the end marker.
bool pngIsWholeAndWithin(std::string_view bytes, int most);

// Only PNG, and only within `most` pixels a side; null for anything else.
SurfacePtr decodePicture(const std::string& bytes, int most);

// Writes an ARGB8888 picture, whose rows start at `rows`, as an opaque PNG.
// On failure no file is left behind and `error` says why.
bool writePng(const std::string& path, const SDL_Surface* picture, Uint8* const* rows, std::string* error);

}  // namespace kl::render
