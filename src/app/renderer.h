#pragma once
// The placeholder renderer: draws the clip tree with the catalogue's looks.
// The window and the headless runner's `shot` share it, so a screenshot shows
// what the window shows.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/stage.h"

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

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    enum class Align { Left, Center, Right };

    void drawClip(const Clip& clip, const Transform& parent, const Tint& parentTint, double parentAlpha);
    void drawArt(const Clip& clip, const Transform& xf, const Tint& tint, double alpha);
    void drawTextField(const Clip& clip, const Transform& xf, const Tint& tint, double alpha);
    void fillPolygon(const std::vector<SDL_FPoint>& outline, SDL_FPoint centre, SDL_Color colour);
    void strokePolygon(const std::vector<SDL_FPoint>& outline, float width, SDL_Color colour);
    // Draws `text` with its top-left at (x, y) inside a box `boxWidth` wide.
    void drawText(const std::string& text, int pixelSize, int wrapWidth, Align align, float x, float y, float boxWidth,
                  SDL_Color colour);
    const TextTexture* textTexture(const std::string& text, int pixelSize, int wrapWidth, Align align);
    TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    std::map<int, TTF_Font*> fonts_;
    bool fontMissing_ = false;

    // Small LRU of rendered texts, white, tinted per draw with colour mods.
    static constexpr size_t textCacheSize = 512;
    std::list<std::string> lru_;  // most recently used first
    struct Cached {
        TextTexture text;
        std::list<std::string>::iterator place;
    };
    std::unordered_map<std::string, Cached> texts_;
};

// Renders the stage offscreen with a software renderer and writes a PNG;
// needs no display.
bool saveScreenshot(Stage& stage, const std::string& pngPath, std::string* error);

// Placeholder palette used by colour children; index = (frame - 1) mod size.
Renderer::Rgb paletteColour(int frame);
int paletteSize();

}  // namespace kl
