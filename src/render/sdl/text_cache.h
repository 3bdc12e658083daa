#pragma once
// Texts drawn once into textures in their colours and kept, with the sizes
// at which fitted texts fit. The face is found through fontconfig.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/catalogue.h"
#include "render/look_geometry.h"
#include "render/sdl/sdl_handles.h"
#include "render/sdl/texture_lru.h"

namespace kl::render {

// The file of the face fontconfig gives for `family`; "" when it has none.
std::string findFontFile(const std::string& family);

class TextCache {
public:
    static constexpr const char* family = "DejaVu Sans";

    explicit TextCache(SDL_Renderer* renderer);

    // A text's picture is `w` by `h`; the texture holds only its `shown` part.
    struct Picture {
        TexturePtr texture;
        int w = 0, h = 0;
        SDL_Rect shown{0, 0, 0, 0};
    };
    // Null when the text cannot be drawn (no face, nothing inked).
    const Picture* picture(const std::string& text, int pixelSize, int wrapWidth, Align align, SDL_Color colour,
                           Quality quality);
    // Draws `text` with its top-left at (x, y) inside a box `boxWidth` wide (and
    // at most `maxHeight` tall when that is given).
    void draw(const std::string& text, int pixelSize, int wrapWidth, Align align, float x, float y, float boxWidth,
              SDL_Color colour, Quality quality, int maxHeight = 0);
    // Draws a picture that `picture` gave, as `draw` would.
    void blit(const Picture& picture, Align align, float x, float y, float boxWidth, Uint8 alpha, Quality quality,
              int maxHeight = 0);
    // The largest size, down to a smallest, at which `text` wrapped at
    // `wrapWidth` is at most `room` tall.
    int fittedSize(const std::string& text, int pixelSize, int wrapWidth, Align align, SDL_Color colour, float room,
                   Quality quality);

    std::size_t cached() const { return pictures_.size(); }

    // While set, a blit draws nothing and notes where its ink would go (for
    // placement checks).
    void measureInto(std::optional<SDL_FRect>* into) { measure_ = into; }

private:
    struct Key {
        std::string text;
        int pixelSize, wrapWidth;
        Align align;
        std::uint32_t colour;  // packed, the alpha left out: a fade only dims the blit
        Quality quality;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    bool fontMissing_ = false;
    std::map<int, FontPtr> fonts_;
    static constexpr std::size_t mostTexts = 512;
    TextureLru<Key, Picture, KeyHash> pictures_;  // texts are bounded by count alone
    // Fitted sizes by text, size, wrap, alignment, quality and room (the
    // colour's place in the key holds the room).
    static constexpr std::size_t mostFits = 512;
    std::unordered_map<Key, int, KeyHash> fits_;
    std::optional<SDL_FRect>* measure_ = nullptr;
};

}  // namespace kl::render
