/*
 * Turns a text into a texture once for each distinct look and copies that texture to the renderer
 * while it stays cached. A request goes from a key lookup, through the font opened for its size
 * and an SDL_ttf surface, to a texture cut to the inked part; a blit then adds the cut-away margin
 * back to the position. Fitting a text to a height goes through the same pictures, so the sizes it
 * tries are left drawn. Failures are stored like successes, which spares a text that cannot be
 * drawn a new attempt on every frame.
 */
#include "render/sdl/text_cache.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>

#include "render/sdl/picture_parts.h"

namespace kl::render {

std::string findFontFile(const std::string& family) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            // The path belongs to `match`, so it is copied into `file` before the pattern is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    const auto mix = [&h](const std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    // Size and wrap width each get their own half of the word. Going through 32 unsigned bits
    // first keeps a negative width from spreading its sign over the size.
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.pixelSize)) << 32 |
        static_cast<std::uint32_t>(k.wrapWidth));
    mix(static_cast<std::uint64_t>(k.colour) << 16 | static_cast<std::uint64_t>(k.align) << 8 |
        static_cast<std::uint64_t>(k.quality));
    return h;
}

namespace {

// Looked up once a run: fontconfig reads its configuration and font lists
// on every lookup, which would cost a one-off shot more than its drawing.
const std::string& fontFile() {
    static const std::string file = findFontFile(TextCache::family);
    return file;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer)
    : renderer_(renderer), fontFile_(fontFile()), pictures_(mostTexts, std::numeric_limits<long long>::max()) {
    // SDL_ttf must be running before `font` opens a face; a library already started elsewhere is
    // not started a second time.
    if (!TTF_WasInit()) TTF_Init();
}

TTF_Font* TextCache::font(const int pixelSize) {
    // A null font is found here too, so a size that failed to open is not tried again.
    // `fontMissing_` limits the message to the first failure across all sizes.
    if (const auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second.get();
    FontPtr f{fontFile_.empty() ? nullptr : TTF_OpenFont(fontFile_.c_str(), pixelSize)};
    if (!f && !fontMissing_) {
        if (fontFile_.empty())
            std::fprintf(stderr, "renderer: fontconfig has no face for %s\n", family);
        else
            std::fprintf(stderr, "renderer: cannot open %s: %s\n", fontFile_.c_str(), TTF_GetError());
        fontMissing_ = true;
    }
    return fonts_.emplace(pixelSize, std::move(f)).first->second.get();
}

namespace {

// Without antialiasing: one ink, clear or opaque, in the layout of the
// antialiased pictures so both are cut and blitted alike.
SurfacePtr solidText(TTF_Font* f, const std::string& text, const SDL_Color ink, const int wrapWidth) {
    const SurfacePtr paletted{wrapWidth > 0
                                  ? TTF_RenderUTF8_Solid_Wrapped(f, text.c_str(), ink, static_cast<Uint32>(wrapWidth))
                                  : TTF_RenderUTF8_Solid(f, text.c_str(), ink)};
    if (!paletted) return nullptr;
    // The solid renderers give an 8-bit paletted surface, while `picture` looks for the inked part
    // only in 4-byte pixels with alpha.
    return SurfacePtr{SDL_ConvertSurfaceFormat(paletted.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
}

}  // namespace

// The pointer leads into the cache and holds only until its entry is dropped, which a later call
// that adds another text can do. Use it before asking for more pictures.
const TextCache::Picture* TextCache::picture(const std::string& text, const int pixelSize, const int wrapWidth,
                                             const Align align, const SDL_Color colour, const Quality quality) {
    Key key{text, pixelSize, wrapWidth, align, packed(Rgba{colour.r, colour.g, colour.b, 255}), quality};
    if (const Picture* kept = pictures_.find(key)) return kept->texture ? kept : nullptr;
    Picture made;
    if (TTF_Font* f = font(pixelSize)) {
        // In their colour: a blit without colour modulation is the fast path.
        const SDL_Color ink{colour.r, colour.g, colour.b, 255};
        // The alignment is a setting of the font, which all texts of this size share, so it is set
        // again before each wrapped rendering.
        if (wrapWidth > 0)
            TTF_SetFontWrappedAlign(f, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                       : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
        SurfacePtr surface;
        if (quality == Quality::Low)
            surface = solidText(f, text, ink, wrapWidth);
        else if (wrapWidth > 0)
            surface.reset(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), ink, static_cast<Uint32>(wrapWidth)));
        else
            surface.reset(TTF_RenderUTF8_Blended(f, text.c_str(), ink));
        if (surface) {
            made.w = surface->w;
            made.h = surface->h;
            // Only the inked part is blitted; the line spacing around it is clear.
            const SDL_Rect shown =
                SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->BytesPerPixel == 4
                    ? shownPart(surface.get())
                    : SDL_Rect{0, 0, 0, 0};
            if (shown.w > 0) made.texture = textureOfPart(renderer_, surface.get(), shown);
            made.shown = shown;
            // With no inked part found, or no texture made from it, the whole surface is uploaded.
            // `shown` must then cover the full picture, because `blit` takes the texture to be
            // exactly that part.
            if (!made.texture) {
                made.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
                made.shown = {0, 0, made.w, made.h};
            }
            if (made.texture) SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
        }
    }
    // A failed drawing counts as 0 pixels but still takes one of the `mostTexts` places.
    const long long pixels = static_cast<long long>(made.w) * made.h;
    const Picture& slot = pictures_.keep(key, std::move(made), pixels);
    return slot.texture ? &slot : nullptr;
}

void TextCache::draw(const std::string& text, const int pixelSize, const int wrapWidth, const Align align,
                     const float x, const float y, const float boxWidth, const SDL_Color colour, const Quality quality,
                     const int maxHeight) {
    if (text.empty() || colour.a == 0) return;
    if (const Picture* t = picture(text, pixelSize, wrapWidth, align, colour, quality))
        blit(*t, align, x, y, boxWidth, colour.a, quality, maxHeight);
}

void TextCache::blit(const Picture& t, const Align align, const float x, const float y, const float boxWidth,
                     const Uint8 alpha, const Quality quality, const int maxHeight) {
    if (alpha == 0) return;
    // Lines below `maxHeight` are left out.
    const int kept = maxHeight > 0 ? std::min(t.h, maxHeight) : t.h;
    // The texture starts at the first inked row, so the rows above it come off the height limit.
    // With `shown` 30 tall from row 5 and a limit of 20, min(30, 20 - 5) leaves 15 rows; a limit
    // of 5 or less leaves nothing to draw.
    const SDL_Rect part{0, 0, t.shown.w, std::min(t.shown.h, kept - t.shown.y)};
    if (part.h <= 0) return;
    // Alignment uses the full picture width, not the inked one, so the clear margins keep their
    // place. A picture 80 wide in a box of 200 starts at x + 60 centred and at x + 120 on the
    // right.
    const float w = static_cast<float>(t.w);
    float left = x;
    if (align == Align::Center) left = x + (boxWidth - w) / 2;
    if (align == Align::Right) left = x + boxWidth - w;
    if (measure_) {
        *measure_ = SDL_FRect{left + static_cast<float>(t.shown.x), y + static_cast<float>(t.shown.y),
                              static_cast<float>(part.w), static_cast<float>(part.h)};
        return;
    }
    SDL_Texture* texture = t.texture.get();
    // Scale mode and alpha stay with the texture, and blits of other quality or fade share it, so
    // both are set each time.
    useScaleMode(texture, quality == Quality::High ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureAlphaMod(texture, alpha);  // 255 but in a fade
    const SDL_FRect dest{left + static_cast<float>(t.shown.x), y + static_cast<float>(t.shown.y),
                         static_cast<float>(part.w), static_cast<float>(part.h)};
    SDL_RenderCopyF(renderer_, texture, part.h < t.shown.h ? &part : nullptr, &dest);
}

// Steps down one pixel at a time until the picture is no taller than `room`. Size 8 is accepted
// unmeasured, and a `pixelSize` of 8 or less comes back unchanged. For example, if size 20 is too
// tall and 19 fits, the result is 19.
int TextCache::fittedSize(const std::string& text, const int pixelSize, const int wrapWidth, const Align align,
                          const SDL_Color colour, const float room, const Quality quality) {
    // The size depends on the text and its box, not on the ink; found once,
    // not by measuring size after size on every frame.
    Key key{text, pixelSize, wrapWidth, align, std::bit_cast<std::uint32_t>(room), quality};
    if (const auto it = fits_.find(key); it != fits_.end()) return it->second;
    constexpr int smallest = 8;
    int fitted = pixelSize;
    while (fitted > smallest) {
        const Picture* t = picture(text, fitted, wrapWidth, align, colour, quality);
        // A text that cannot be drawn has no height to compare, so the search stops at the current
        // size.
        if (!t || static_cast<float>(t->h) <= room) break;
        --fitted;
    }
    // Dropping all fits at once bounds the map without tracking use; a dropped size is simply
    // searched for again.
    if (fits_.size() >= mostFits) fits_.clear();
    fits_.emplace(std::move(key), fitted);
    return fitted;
}

}  // namespace kl::render
