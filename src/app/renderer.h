#pragma once
// The placeholder renderer: draws the clip tree with the catalogue's looks.
// The window and the headless runner's `shot` share it, so a screenshot shows
// what the window shows. Each look is rasterised once into a texture that
// later frames blit, so a frame costs little even without a GPU. A clip that
// holds a picture (PNG bytes) shows it, decoded once, instead of its look.
// The stage's display quality picks antialiased text and smoothed scaling
// (high) or the cheaper path (low).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/runtime/stage.h"
#include "render/look_geometry.h"
#include "render/sdl/look_raster.h"
#include "render/sdl/sdl_handles.h"
#include "render/sdl/svg_raster.h"
#include "render/sdl/text_cache.h"
#include "render/sdl/texture_lru.h"

namespace kl {

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the whole stage at its logical 1280x720; the caller presents.
    void draw(Stage& stage);

    // Where a text field's words or a look's label are inked on the stage,
    // as a draw would place them; nothing for a clip that shows no text.
    std::optional<Box> textInk(const Clip& clip);

    // Looks rasterised so far and kept (for tests and benchmarks).
    size_t cachedLooks() const { return looks_.size(); }
    long long cachedLookPixels() const { return looks_.pixels(); }
    size_t cachedArt() const { return arts_.size(); }
    long long cachedArtPixels() const { return arts_.pixels(); }
    size_t cachedPictures() const { return pictures_.size(); }
    // Art pictures drawn so far, and frames drawn twice for art they lacked.
    long long madeArt() const { return madeArt_; }
    long long redrawnFrames() const { return redrawnFrames_; }
    size_t cachedTexts() const { return texts_.cached(); }

    // Larger pictures are refused and the clip keeps its look.
    static constexpr int mostPictureSide = 2048;

private:
    // A clip's picture as decoded; no texture when its bytes are none we show.
    struct Picture {
        render::TexturePtr texture;
        int w = 0, h = 0;
    };
    // A look's art file as drawn; not ok when the file is missing or broken.
    struct ArtPicture {
        render::LookPicture picture;
        int x = 0, y = 0;  // the picture's top-left from the box's (turned: from its middle's pixel)
        bool ok = false;
    };
    // An art picture being made, off the drawing thread but its texture.
    struct ArtJob {
        render::ArtKey key;
        render::ArtRaster raster;
        render::PictureParts parts;
    };

    void drawClip(const Clip& clip, const Affine& parent, const Tint& parentTint, double parentAlpha);
    render::Transform upright(const Affine& placed, const Clip& clip);
    void drawArt(const Clip& clip, const render::Transform& xf, const Tint& tint, double alpha);
    // The look's art file in `box`, faded by the clip's own alpha; false when
    // the file is missing or broken, so the shape stands in.
    bool drawFile(const Clip& clip, const Look& look, const render::FRect& box, const render::Transform& xf,
                  const Tint& tint, Uint8 clipAlpha);
    // Draws the art the frame's first pass found missing, several at once.
    void makeMissingArt(Stage& stage);
    static void rasterise(const std::string& directory, ArtJob& job);
    const ArtPicture& keepArt(Stage& stage, ArtJob& job);
    void clear();
    void drawLabel(const Clip& clip, const Look& look, const render::FRect& box, const Rgba& fill, Uint8 alpha8);
    bool drawPicture(const Clip& clip, const render::Transform& xf, const Tint& tint, double alpha);
    const Picture& picture(const Clip& clip);
    void drawTextField(const Clip& clip, const render::Transform& xf, const Tint& tint, double alpha);
    // Draws a look's shown part with its top-left at (x, y), turned by
    // `turn_` unless the picture is drawn turned already.
    void blitLook(const render::LookPicture& look, int x, int y, bool turnIt = true);
    SDL_ScaleMode scaleMode() const;

    SDL_Renderer* renderer_;
    bool unscaled_ = false;  // the picture maps onto the target pixel for pixel
    render::Quality quality_ = render::Quality::High;
    // The clip being drawn is turned by `degrees` about (x, y) on the target.
    struct Turn {
        bool on = false;
        double degrees = 0;
        float x = 0, y = 0;
    };
    Turn turn_;
    std::string label_;  // a label with its frame number, kept to spare an allocation a frame

    render::TextCache texts_;
    // Rasterised looks, bounded by count and by pixels.
    static constexpr size_t lookCacheSize = 2048;
    static constexpr long long lookCachePixels = 16LL << 20;  // 64 MB
    render::TextureLru<render::LookKey, render::LookPicture, render::LookKeyHash> looks_{lookCacheSize,
                                                                                         lookCachePixels};
    // The looks' art files as drawn, bounded by count and by pixels.
    static constexpr size_t artCacheSize = 4096;
    static constexpr long long artCachePixels = 8LL << 20;  // 32 MB
    render::TextureLru<render::ArtKey, ArtPicture, render::ArtKeyHash> arts_{artCacheSize, artCachePixels};
    std::unordered_set<std::string> badFiles_;  // each logged once
    // While a frame's first pass runs: the art it lacks, each once, in the
    // order it is drawn. The pass draws none of it; the pictures are then
    // made at once and the frame drawn again.
    bool gathering_ = false;
    long long madeArt_ = 0, redrawnFrames_ = 0;
    std::vector<render::ArtKey> missing_;
    std::unordered_set<render::ArtKey, render::ArtKeyHash> missingKeys_;
    // Decoded pictures by the clips' picture ids, bounded by count and pixels.
    static constexpr size_t pictureCacheSize = 16;
    static constexpr long long pictureCachePixels = 16LL << 20;  // 64 MB
    render::TextureLru<std::uint64_t, Picture> pictures_{pictureCacheSize, pictureCachePixels};
};

// A 1280x720 picture drawn with SDL's software renderer, with no display.
// Kept from shot to shot, so later shots reuse the looks already drawn.
class Offscreen {
public:
    Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    // Draws the stage into the picture.
    void draw(Stage& stage);
    // Draws the stage and writes the picture as a PNG.
    bool save(Stage& stage, const std::string& pngPath, std::string* error);
    SDL_Surface* picture() const { return surface_.get(); }
    Renderer* renderer() const { return renderer_.get(); }

private:
    // In this order: the renderer's textures go before the software
    // renderer, which goes before the picture it draws into.
    render::SurfacePtr surface_;
    std::vector<Uint8*> rows_;  // into surface_
    render::RendererPtr soft_;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
};

// Renders the stage offscreen with a software renderer and writes a PNG;
// needs no display. One shot: a run of shots keeps an Offscreen.
bool saveScreenshot(Stage& stage, const std::string& pngPath, std::string* error);

}  // namespace kl
