#pragma once
// Owning handles for SDL's objects: whoever holds one frees it, once.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace kl::render {

template <auto release>
struct Releases {
    template <class T>
    void operator()(T* p) const {
        release(p);
    }
};

using TexturePtr = std::unique_ptr<SDL_Texture, Releases<SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Releases<SDL_FreeSurface>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Releases<SDL_DestroyRenderer>>;
using FontPtr = std::unique_ptr<TTF_Font, Releases<TTF_CloseFont>>;

// Sets a texture's scaling only when it changes: some renderers rebind the
// texture to set it.
inline void useScaleMode(SDL_Texture* texture, const SDL_ScaleMode mode) {
    SDL_ScaleMode now{};
    if (SDL_GetTextureScaleMode(texture, &now) != 0 || now != mode) SDL_SetTextureScaleMode(texture, mode);
}

}  // namespace kl::render
