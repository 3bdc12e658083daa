#pragma once
// The placeholder renderer: draws the clip tree with the catalogue's looks.
// The window and the headless runner's `shot` share it, so a screenshot shows
// what the window shows. Each look is rasterised once into a texture that
// later frames blit, so a frame costs little even without a GPU. A clip that
// holds a picture (PNG bytes) shows it, decoded once, instead of its look.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/stage.h"

namespace kl {

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the whole stage at its logical 1280x720; the caller presents.
    void draw(Stage& stage);

    // Stage-to-target mapping without rotation: p' = (a*x + tx, d*y + ty).
    struct Transform {
        double a = 1, d = 1, tx = 0, ty = 0;
        Transform then(double x, double y, double sx, double sy) const {
            return {a * sx, d * sy, a * x + tx, d * y + ty};
        }
        SDL_FPoint apply(double x, double y) const {
            return {static_cast<float>(a * x + tx), static_cast<float>(d * y + ty)};
        }
    };
    struct Rgb {
        double r = 0, g = 0, b = 0;
    };

    // Where a text field's words or a look's label are inked on the stage,
    // as a draw would place them; nothing for a clip that shows no text.
    std::optional<Box> textInk(const Clip& clip);

    // Looks rasterised so far and kept (for tests and benchmarks).
    size_t cachedLooks() const { return looks_.size(); }
    long long cachedLookPixels() const { return lookPixels_; }
    size_t cachedPictures() const { return pictures_.size(); }

    // Larger pictures are refused and the clip keeps its look.
    static constexpr int mostPictureSide = 2048;

private:
    // A text's picture is `w` by `h`; the texture holds only its `shown` part.
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        SDL_Rect shown{0, 0, 0, 0};
        std::list<std::string>::iterator place;
    };
    // What makes two drawings of a look the same picture; the place is not
    // part of it.
    struct LookKey {
        int shape;           // index of the shape's name
        int frame;           // the variant's proportions and mark; 0 for a plain shape
        int w8, h8;          // size on the target in eighths of a pixel
        int phaseX, phaseY;  // the quarter pixel the box starts at
        uint32_t fill, stroke;
        bool button, mirrorX, mirrorY;
        bool operator==(const LookKey&) const = default;
    };
    struct LookKeyHash {
        size_t operator()(const LookKey& k) const;
    };
    // The shown part of a look's picture, `x`, `y` into the padded picture.
    struct LookTexture {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
        SDL_Rect core{0, 0, 0, 0};  // fully opaque, within the shown part
        std::list<LookKey>::iterator place;
    };
    // A clip's picture as decoded; no texture when its bytes are none we show.
    struct PictureTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::list<uint64_t>::iterator place;
    };
    enum class Align { Left, Center, Right };

    void drawClip(const Clip& clip, const Transform& parent, const Tint& parentTint, double parentAlpha);
    void drawArt(const Clip& clip, const Transform& xf, const Tint& tint, double alpha);
    void drawLabel(const Clip& clip, const Look& look, const SDL_FRect& box, const SDL_Color& fill);
    bool drawPicture(const Clip& clip, const Transform& xf, const Tint& tint, double alpha);
    const PictureTexture& pictureTexture(const Clip& clip);
    void drawTextField(const Clip& clip, const Transform& xf, const Tint& tint, double alpha);
    const LookTexture* lookTexture(const LookKey& key, const Clip& clip, const Look& look, const Transform& xf,
                                   SDL_FPoint shift, int w, int h);
    // Draws `text` with its top-left at (x, y) inside a box `boxWidth` wide (and
    // at most `maxHeight` tall when that is given).
    void drawText(const std::string& text, int pixelSize, int wrapWidth, Align align, float x, float y, float boxWidth,
                  SDL_Color colour, int maxHeight = 0);
    const TextTexture* textTexture(const std::string& text, int pixelSize, int wrapWidth, Align align,
                                   SDL_Color colour);
    // The largest size, down to a smallest, at which `text` wrapped at
    // `wrapWidth` is at most `room` tall.
    int fittedSize(const std::string& text, int pixelSize, int wrapWidth, Align align, SDL_Color colour, float room);
    TTF_Font* font(int pixelSize);
    // Draws a look's shown part with its top-left at (x, y).
    void blitLook(const LookTexture& look, int x, int y);

    SDL_Renderer* renderer_;
    std::map<int, TTF_Font*> fonts_;
    bool fontMissing_ = false;
    bool unscaled_ = false;   // the picture maps onto the target pixel for pixel
    bool measuring_ = false;  // drawText only notes where the ink would go
    std::optional<Box> inked_;

    // Small LRU of rendered texts, in their colours.
    static constexpr size_t textCacheSize = 512;
    std::list<std::string> lru_;  // most recently used first
    std::unordered_map<std::string, TextTexture> texts_;
    long long textPixels_ = 0;  // texts are bounded by count alone
    // Fitted sizes of bubble texts by text, size, wrap and room.
    static constexpr size_t fitCacheSize = 512;
    std::unordered_map<std::string, int> fits_;

    // LRU of rasterised looks, bounded by count and by pixels.
    static constexpr size_t lookCacheSize = 2048;
    static constexpr long long lookCachePixels = 16LL << 20;  // 64 MB
    std::list<LookKey> lookLru_;                              // most recently used first
    std::unordered_map<LookKey, LookTexture, LookKeyHash> looks_;
    long long lookPixels_ = 0;

    // Decoded pictures by the clips' picture ids, bounded by count and pixels.
    static constexpr size_t pictureCacheSize = 16;
    static constexpr long long pictureCachePixels = 16LL << 20;  // 64 MB
    std::list<uint64_t> pictureLru_;                             // most recently used first
    std::unordered_map<uint64_t, PictureTexture> pictures_;
    long long picturePixels_ = 0;
};

// A 1280x720 picture drawn with SDL's software renderer, with no display.
// Kept from shot to shot, so later shots reuse the looks already drawn.
class Offscreen {
public:
    Offscreen();
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    // Draws the stage into the picture.
    void draw(Stage& stage);
    // Draws the stage and writes the picture as a PNG.
    bool save(Stage& stage, const std::string& pngPath, std::string* error);
    SDL_Surface* picture() const { return surface_; }
    Renderer* renderer() const { return renderer_.get(); }

private:
    SDL_Surface* surface_ = nullptr;
    std::vector<Uint8*> rows_;  // into surface_
    SDL_Renderer* soft_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
};

// Renders the stage offscreen with a software renderer and writes a PNG;
// needs no display. One shot: a run of shots keeps an Offscreen.
bool saveScreenshot(Stage& stage, const std::string& pngPath, std::string* error);

// Placeholder palette used by colour children; index = (frame - 1) mod size.
Renderer::Rgb paletteColour(int frame);
int paletteSize();

}  // namespace kl
