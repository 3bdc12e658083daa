#include "app/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/runtime/services.h"
#include "render/art_colours.h"
#include "render/sdl/png_io.h"
#include "render/sdl/work_threads.h"

namespace kl {

namespace {

using render::FRect;
using render::Quality;
using render::Transform;

constexpr int logicalWidth = static_cast<int>(Stage::width);
constexpr int logicalHeight = static_cast<int>(Stage::height);
constexpr SDL_Color background{0xec, 0xe8, 0xe1, 0xff};

SDL_Color sdlColour(const Rgba& c) { return {c.r, c.g, c.b, c.a}; }

// The colour a clip shows of its own: a skin tone's, say.
Rgba ownFill(const Clip& clip) {
    const Look& look = clip.classSpec().lookAt(clip.frame());
    return look.palette ? render::paletteColour(clip.frame()) : look.fill;
}

// What looks like a button: a labelled shape that answers the pointer. A
// clip that only takes the pointer (the tutorial's dim layer) is drawn plain.
bool looksLikeButton(const Clip& clip, const Look& look) {
    return clip.hasHandlers() && !look.label.empty() && look.shape != Shape::None;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), texts_(renderer) {}

SDL_ScaleMode Renderer::scaleMode() const {
    return quality_ == Quality::High ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

void Renderer::clear() {
    if (unscaled_) {
        // No letterbox bars: one clear paints the whole picture.
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer_);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        const SDL_Rect all{0, 0, logicalWidth, logicalHeight};
        SDL_RenderFillRect(renderer_, &all);
    }
}

void Renderer::draw(Stage& stage) {
    quality_ = render::qualityOf(stage.requests.quality);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    if (lw != logicalWidth || lh != logicalHeight) SDL_RenderSetLogicalSize(renderer_, logicalWidth, logicalHeight);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    unscaled_ = ow == logicalWidth && oh == logicalHeight;
    clear();
    // Art not drawn before is gathered and drawn on several threads, then
    // the frame is drawn again with it; a warm frame is drawn once.
    gathering_ = true;
    drawClip(stage.root(), Affine{}, Tint{}, 1.0);
    gathering_ = false;
    if (missing_.empty()) return;
    ++redrawnFrames_;
    makeMissingArt(stage);
    clear();
    drawClip(stage.root(), Affine{}, Tint{}, 1.0);
}

// A turned clip's art is drawn upright about the middle of its box and the
// blit turns it there, so its label and text stay in the middle; an unturned
// one is placed exactly as scaling alone places it.
Transform Renderer::upright(const Affine& m, const Clip& clip) {
    if (!m.turned()) {
        turn_ = {};
        return {m.a, m.d, m.tx, m.ty};
    }
    // m = turn * scale, the mirror kept on x as the clips keep it.
    const double angle = std::atan2(-m.c, m.d);
    const double sx = m.a * std::cos(angle) + m.b * std::sin(angle), sy = std::hypot(m.c, m.d);
    const double cx = clip.classSpec().size.x + clip.width / 2, cy = clip.classSpec().size.y + clip.height / 2;
    const double px = m.a * cx + m.c * cy + m.tx, py = m.b * cx + m.d * cy + m.ty;
    turn_ = {true, angle * 180 / std::numbers::pi, static_cast<float>(px), static_cast<float>(py)};
    return {sx, sy, px - sx * cx, py - sy * cy};
}

void Renderer::drawClip(const Clip& clip, const Affine& parent, const Tint& parentTint, const double parentAlpha) {
    if (!clip.visible) return;
    const double alpha = parentAlpha * clip.alpha;
    if (alpha <= 0) return;
    const Affine placed = parent.then(clip.placement());
    const Transform xf = upright(placed, clip);
    const Tint tint = render::compose(parentTint, clip.tint);
    if (clip.isTextField())
        drawTextField(clip, xf, tint, alpha);
    else if (!clip.pictureBytes() || !drawPicture(clip, xf, tint, alpha))
        drawArt(clip, xf, tint, alpha);
    for (const auto& child : clip.children()) drawClip(*child, placed, tint, alpha);
}

void Renderer::drawArt(const Clip& clip, const Transform& xf, const Tint& tint, const double alpha) {
    const ClassSpec& cls = clip.classSpec();
    const Look& look = cls.lookAt(clip.frame());
    const double w = clip.width, h = clip.height;
    if (w <= 0 || h <= 0) return;

    Rgba fill = look.fill;
    if (!look.fillFrom.empty()) {
        if (const Clip* colour = clip.tryChild(look.fillFrom)) fill = render::paletteColour(colour->frame());
    } else if (look.palette) {
        fill = render::paletteColour(clip.frame());
    }
    const double a = alpha * std::clamp(look.alpha, 0.0, 1.0);
    const Rgba fillColour = render::paint(fill, tint, a);

    const FRect box = render::targetBox(xf, cls.size.x, cls.size.y, w, h);
    const Uint8 alpha8 = render::channel(a * 255.0);
    // A drawn file is the whole picture: the shape and its label stand in
    // only while there is none.
    if (!look.art.empty() && alpha8 > 0 && drawFile(clip, look, box, xf, tint, render::channel(alpha * 255.0))) return;
    const bool button = looksLikeButton(clip, look);
    if (look.shape != Shape::None && alpha8 > 0 && box.w > 0 && box.h > 0) {
        if (look.shape == Shape::Rect && !look.variant && !look.stroke && !button && alpha8 == 255 && !turn_.on) {
            // An opaque plain rectangle is a fill, without blending.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, fillColour.r, fillColour.g, fillColour.b, 255);
            const SDL_FRect rect{box.x, box.y, box.w, box.h};
            SDL_RenderFillRectF(renderer_, &rect);
        } else {
            // The alpha is drawn into the picture too: a blit without colour
            // or alpha modulation is the software renderer's fast path.
            const Rgba stroke = look.stroke ? render::paint(*look.stroke, tint, 1.0) : Rgba{0, 0, 0, 0};
            const render::LookPlacement at = render::placeLook(box);
            const render::LookKey key{look.shape,
                                      look.variant ? std::max(1, clip.frame()) : 0,
                                      at.w8,
                                      at.h8,
                                      at.phaseX,
                                      at.phaseY,
                                      render::packed(fillColour),
                                      render::packed(stroke),
                                      button,
                                      xf.a < 0,
                                      xf.d < 0};
            const render::LookPicture* made = looks_.find(key);
            if (!made) {
                render::LookPicture drawn = render::rasteriseLook(renderer_, key, Box{cls.size.x, cls.size.y, w, h}, xf,
                                                                  at.shift, at.pictureW, at.pictureH);
                const long long pixels = static_cast<long long>(drawn.w) * drawn.h;
                made = &looks_.keep(key, std::move(drawn), pixels);
            }
            if (made->texture) blitLook(*made, at.originX + made->x, at.originY + made->y);
        }
    }

    if (!look.label.empty() && a > 0) drawLabel(clip, look, box, fillColour, alpha8);
}

void Renderer::drawLabel(const Clip& clip, const Look& look, const FRect& box, const Rgba& fill, const Uint8 alpha8) {
    const int px = std::clamp(static_cast<int>(std::lround(std::min<double>(box.h * 0.45, 20.0))), 8, 20);
    const SDL_Color ink = look.shape == Shape::None || render::luminance(fill) > 140
                              ? SDL_Color{0x20, 0x20, 0x20, alpha8}
                              : SDL_Color{0xff, 0xff, 0xff, alpha8};
    const std::string& text = look.label.at(clip.frame(), label_);
    const int wrap = std::max(0, static_cast<int>(box.w) - 2);
    if (const auto* t = texts_.picture(text, px, wrap, Align::Center, ink, quality_))
        texts_.blit(*t, Align::Center, box.x + 1, box.y + (box.h - static_cast<float>(t->h)) / 2, box.w - 2, ink.a,
                    quality_);
}

std::optional<Box> Renderer::textInk(const Clip& clip) {
    // The clip's own transform, as drawClip builds it from the root down.
    std::vector<const Clip*> chain;
    for (const Clip* c = &clip; c; c = c->parent()) chain.push_back(c);
    Affine placed;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) placed = placed.then((*it)->placement());
    const Transform xf = upright(placed, clip);
    std::optional<SDL_FRect> inked;
    texts_.measureInto(&inked);
    if (clip.isTextField()) {
        drawTextField(clip, xf, Tint{}, 1.0);
    } else if (const Look& look = clip.classSpec().lookAt(clip.frame()); !look.label.empty()) {
        const FRect box =
            render::targetBox(xf, clip.classSpec().size.x, clip.classSpec().size.y, clip.width, clip.height);
        if (box.w > 0 && box.h > 0) drawLabel(clip, look, box, render::paint(look.fill, Tint{}, look.alpha), 255);
    }
    texts_.measureInto(nullptr);
    if (!inked) return std::nullopt;
    return Box{inked->x, inked->y, inked->w, inked->h};
}

bool Renderer::drawFile(const Clip& clip, const Look& look, const FRect& box, const Transform& xf, const Tint& tint,
                        const Uint8 clipAlpha) {
    const std::string& directory = clip.stage().catalogue().artDirectory();
    if (directory.empty()) return false;
    render::ArtKey key;
    key.family = &look.art;
    key.frame = look.artFrameAt(std::max(1, clip.frame()));
    // Turned art is drawn turned about the box's middle, its size kept to an
    // eighth of a pixel; upright art lands on whole pixels.
    const render::ArtTurnPlace turned =
        turn_.on ? render::placeTurnedArt(turn_.degrees, turn_.x, turn_.y) : render::ArtTurnPlace{};
    int x = 0, y = 0;
    if (turned.turn != 0) {
        key.turn = turned.turn;
        key.phaseX = turned.phaseX;
        key.phaseY = turned.phaseY;
        key.w = static_cast<int>(std::lround(box.w * 8));
        key.h = static_cast<int>(std::lround(box.h * 8));
        x = turned.pivotX;
        y = turned.pivotY;
    } else {
        x = static_cast<int>(std::lround(box.x));
        y = static_cast<int>(std::lround(box.y));
        key.w = static_cast<int>(std::lround(box.x + box.w)) - x;
        key.h = static_cast<int>(std::lround(box.y + box.h)) - y;
    }
    if (key.w <= 0 || key.h <= 0) return true;
    if (!look.fillFrom.empty())
        if (const Clip* colour = clip.tryChild(look.fillFrom))
            key.part = render::packed(render::paletteColour(colour->frame()));
    // A clip whose own frame is its colour (a skin tone) is drawn in it.
    if (look.fillFrom.empty() && clip.classSpec().look.palette) key.part = key.skin = render::packed(ownFill(clip));
    if (const Clip* skin = clip.tryChild("skinc")) key.skin = render::packed(ownFill(*skin));
    key.tint = render::tintKey(tint);
    key.alpha = render::channel(std::clamp(look.alpha, 0.0, 1.0) * 255.0);
    key.mirrorX = xf.a < 0;
    key.mirrorY = xf.d < 0;

    const ArtPicture* made = arts_.find(key);
    if (!made) {
        if (gathering_) {
            if (missingKeys_.insert(key).second) missing_.push_back(key);
            return true;
        }
        ArtJob job{key, {}, {}};
        rasterise(directory, job);
        made = &keepArt(clip.stage(), job);
    }
    if (!made->ok) return false;
    SDL_Texture* texture = made->picture.texture.get();
    if (!texture) return true;
    const int at = x + made->x + made->picture.x, top = y + made->y + made->picture.y;
    const bool turnIt = turned.turn == 0;  // a turn that rounds to none is still the blit's
    if (clipAlpha == 255) {
        blitLook(made->picture, at, top, turnIt);
        return true;
    }
    // The look's own alpha is in the picture; a fading clip's is applied at
    // the blit, so a fade draws no new pictures.
    SDL_SetTextureAlphaMod(texture, clipAlpha);
    render::useScaleMode(texture, scaleMode());
    const SDL_Rect dest{at, top, made->picture.w, made->picture.h};
    if (turn_.on && turnIt) {
        const SDL_FPoint pivot{turn_.x - static_cast<float>(at), turn_.y - static_cast<float>(top)};
        const SDL_FRect turnedDest{static_cast<float>(at), static_cast<float>(top), static_cast<float>(dest.w),
                                   static_cast<float>(dest.h)};
        SDL_RenderCopyExF(renderer_, texture, nullptr, &turnedDest, turn_.degrees, &pivot, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopy(renderer_, texture, nullptr, &dest);
    }
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void Renderer::rasterise(const std::string& directory, ArtJob& job) {
    const render::ArtKey& key = job.key;
    const std::string path = artFile(directory, *key.family, key.frame);
    const auto colour = [](const std::uint32_t packed) {
        return packed ? std::optional<Rgba>(render::unpacked(packed)) : std::nullopt;
    };
    const std::string css = render::artStylesheet(colour(key.part), colour(key.skin));
    const Tint tint = render::tintOfKey(key.tint);
    if (key.turn != 0) {
        const render::ArtTurn turn{key.w / 8.0, key.h / 8.0, static_cast<double>(key.turn) / render::turnSteps,
                                   key.phaseX / 4.0, key.phaseY / 4.0};
        job.raster = render::rasteriseTurnedArt(path, turn, css, key.mirrorX, key.mirrorY, tint, key.alpha);
    } else {
        job.raster = render::rasteriseArt(path, key.w, key.h, css, key.mirrorX, key.mirrorY, tint, key.alpha);
    }
    if (job.raster.surface) job.parts = render::partsOf(job.raster.surface.get());
}

const Renderer::ArtPicture& Renderer::keepArt(Stage& stage, ArtJob& job) {
    const render::ArtRaster& raster = job.raster;
    ++madeArt_;
    ArtPicture drawn;
    drawn.ok = raster.ok;
    if (!raster.ok) {
        const std::string path = artFile(stage.catalogue().artDirectory(), *job.key.family, job.key.frame);
        if (badFiles_.insert(path).second)
            stage.log().line("art: " + path + ": " + raster.error + "; drawn as its shape");
    }
    if (raster.surface) {
        drawn.picture = render::pictureOf(renderer_, raster.surface.get(), job.parts);
        drawn.x = raster.x;
        drawn.y = raster.y;
    }
    const long long pixels = static_cast<long long>(drawn.picture.w) * drawn.picture.h;
    return arts_.keep(job.key, std::move(drawn), pixels);
}

void Renderer::makeMissingArt(Stage& stage) {
    std::vector<ArtJob> jobs;
    jobs.reserve(missing_.size());
    for (const render::ArtKey& key : missing_) jobs.push_back({key, {}, {}});
    missing_.clear();
    missingKeys_.clear();
    const std::string& directory = stage.catalogue().artDirectory();
    render::onThreads(jobs.size(), [&](const std::size_t i) { rasterise(directory, jobs[i]); });
    // Textures are made on the drawing thread, in the order they are drawn.
    for (ArtJob& job : jobs) keepArt(stage, job);
}

// Scaled into the art's box whole, centred, keeping its proportions. False
// when the bytes are no picture, so the clip shows its look instead.
bool Renderer::drawPicture(const Clip& clip, const Transform& xf, const Tint& tint, const double alpha) {
    const Picture& shown = picture(clip);
    if (!shown.texture) return false;
    const double w = clip.width, h = clip.height;
    if (w <= 0 || h <= 0) return true;
    const double scale = std::min(w / shown.w, h / shown.h);
    const double pw = shown.w * scale, ph = shown.h * scale;
    const double x0 = clip.classSpec().size.x + (w - pw) / 2, y0 = clip.classSpec().size.y + (h - ph) / 2;
    const FRect box = render::targetBox(xf, x0, y0, pw, ph);
    const SDL_FRect dest{box.x, box.y, box.w, box.h};
    const int flip = (xf.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (xf.d < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_Texture* texture = shown.texture.get();
    render::useScaleMode(texture, scaleMode());
    // A photo takes the tint's multipliers and the alpha (fades dim it too).
    SDL_SetTextureColorMod(texture, render::channel(255 * tint.rm), render::channel(255 * tint.gm),
                           render::channel(255 * tint.bm));
    SDL_SetTextureAlphaMod(texture, render::channel(alpha * 255));
    const SDL_FPoint pivot{turn_.x - dest.x, turn_.y - dest.y};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dest, turn_.degrees, turn_.on ? &pivot : nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return true;
}

const Renderer::Picture& Renderer::picture(const Clip& clip) {
    const std::uint64_t id = clip.pictureId();
    if (const Picture* kept = pictures_.find(id)) return *kept;
    // Decoded once, bad bytes included: a picture that failed is not tried again each frame.
    Picture made;
    if (const render::SurfacePtr decoded = render::decodePicture(*clip.pictureBytes(), mostPictureSide)) {
        made.texture.reset(SDL_CreateTextureFromSurface(renderer_, decoded.get()));
        if (made.texture) {
            made.w = decoded->w;
            made.h = decoded->h;
            SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
        }
    }
    const long long pixels = static_cast<long long>(made.w) * made.h;
    return pictures_.keep(id, std::move(made), pixels);
}

void Renderer::drawTextField(const Clip& clip, const Transform& xf, const Tint& tint, const double alpha) {
    const TextSpec* desc = clip.textSpec();
    if (!desc || clip.text.empty()) return;
    const FRect box = render::targetBox(xf, clip.classSpec().size.x, clip.classSpec().size.y, clip.width, clip.height);
    // Fields keep a small gutter, as text fields do.
    constexpr float gutter = 2;
    const int px = std::clamp(static_cast<int>(std::lround(desc->size * std::abs(xf.d))), 4, 300);
    const int wrap = box.w > 2 * gutter ? static_cast<int>(box.w - 2 * gutter) : 0;
    const SDL_Color ink = sdlColour(render::paint(desc->colour, tint, alpha));
    const float width = std::max(0.0f, box.w - 2 * gutter);
    if (!desc->fit) {
        texts_.draw(clip.text, px, wrap, desc->align, box.x + gutter, box.y + gutter, width, ink, quality_);
        return;
    }
    // A player's text in a bubble: smaller until it fits, and never out of its box.
    const float room = std::max(0.0f, box.h - 2 * gutter);
    const int fitted = texts_.fittedSize(clip.text, px, wrap, desc->align, ink, room, quality_);
    texts_.draw(clip.text, fitted, wrap, desc->align, box.x + gutter, box.y + gutter, width, ink, quality_,
                std::max(1, static_cast<int>(room)));
}

void Renderer::blitLook(const render::LookPicture& look, const int x, const int y, const bool turnIt) {
    SDL_Texture* texture = look.texture.get();
    const SDL_Rect& core = look.core;
    if (turn_.on && turnIt) {
        render::useScaleMode(texture, scaleMode());
        const SDL_FRect dest{static_cast<float>(x), static_cast<float>(y), static_cast<float>(look.w),
                             static_cast<float>(look.h)};
        const SDL_FPoint pivot{turn_.x - dest.x, turn_.y - dest.y};
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dest, turn_.degrees, &pivot, SDL_FLIP_NONE);
        return;
    }
    if (!unscaled_ || core.w <= 0) {
        render::useScaleMode(texture, scaleMode());
        const SDL_Rect dest{x, y, look.w, look.h};
        SDL_RenderCopy(renderer_, texture, nullptr, &dest);
        return;
    }
    // Blending an opaque pixel only copies it: the opaque middle is copied,
    // and only the edges around it blend. Unscaled, the pieces meet exactly.
    const std::array<SDL_Rect, 4> edges{
        SDL_Rect{0, 0, look.w, core.y}, SDL_Rect{0, core.y + core.h, look.w, look.h - core.y - core.h},
        SDL_Rect{0, core.y, core.x, core.h}, SDL_Rect{core.x + core.w, core.y, look.w - core.x - core.w, core.h}};
    for (const SDL_Rect& part : edges) {
        if (part.w <= 0 || part.h <= 0) continue;
        const SDL_Rect dest{x + part.x, y + part.y, part.w, part.h};
        SDL_RenderCopy(renderer_, texture, &part, &dest);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect dest{x + core.x, y + core.y, core.w, core.h};
    SDL_RenderCopy(renderer_, texture, &core, &dest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

Offscreen::Offscreen() {
    const auto fail = [this](const std::string& what) { error_ = what + ": " + SDL_GetError(); };
    if (SDL_Init(0) != 0) {
        fail("SDL_Init");
        return;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        fail("TTF_Init");
        return;
    }
    // The looks' own pictures share this layout, so blits copy without converting.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, logicalWidth, logicalHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        fail("cannot make the picture");
        return;
    }
    // The encoder reads the rows where the renderer drew them.
    rows_.resize(static_cast<size_t>(surface_->h));
    for (int y = 0; y < surface_->h; ++y)
        rows_[static_cast<size_t>(y)] = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch;
    soft_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!soft_) {
        fail("cannot make the software renderer");
        return;
    }
    renderer_ = std::make_unique<Renderer>(soft_.get());
}

void Offscreen::draw(Stage& stage) {
    if (!renderer_) return;
    renderer_->draw(stage);
    SDL_RenderFlush(soft_.get());  // drawing is batched until a flush
}

bool Offscreen::save(Stage& stage, const std::string& pngPath, std::string* error) {
    if (!ok()) {
        if (error) *error = error_;
        return false;
    }
    draw(stage);
    return render::writePng(pngPath, surface_.get(), rows_.data(), error);
}

bool saveScreenshot(Stage& stage, const std::string& pngPath, std::string* error) {
    Offscreen picture;
    return picture.save(stage, pngPath, error);
}

}  // namespace kl
