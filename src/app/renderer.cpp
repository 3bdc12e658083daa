#include "app/renderer.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace kl {

namespace {

constexpr const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr double pi = 3.14159265358979323846;
constexpr int logicalWidth = static_cast<int>(Stage::width);
constexpr int logicalHeight = static_cast<int>(Stage::height);
constexpr SDL_Color background{0xec, 0xe8, 0xe1, 0xff};

// Pleasant, clearly different colours: hair and skin tones first, then the
// wheel, then a few odd ones, so neighbouring frames never look alike.
constexpr std::array<uint32_t, 40> palette = {
    0x2b2b2b, 0x5a3825, 0x8b5a2b, 0xc68642, 0xe0ac69, 0xf1c27d, 0xffdbac, 0xf5e6c8, 0xd94f4f, 0xe8743b,
    0xf2a541, 0xf7d44c, 0xb5d33d, 0x6cc24a, 0x2e9e5b, 0x1b7f79, 0x2bb3c0, 0x4aa3df, 0x3b6fd6, 0x4b4bb8,
    0x7a4fc9, 0xa45bd6, 0xd35fb7, 0xf07aa8, 0xf4a7b9, 0xc9a0dc, 0x9ad1d4, 0xb8e0a8, 0xfff1a8, 0xffc89a,
    0xa0522d, 0x708090, 0xc0c0c0, 0xffffff, 0x8fbc8f, 0xbc8f8f, 0x4682b4, 0xdaa520, 0x800020, 0x006d77,
};

Renderer::Rgb fromHex(const uint32_t v) {
    return {static_cast<double>((v >> 16) & 0xff), static_cast<double>((v >> 8) & 0xff), static_cast<double>(v & 0xff)};
}

// "#rrggbb" or "#rgb"; anything else is a neutral grey.
Renderer::Rgb parseColour(const std::string& text) {
    const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 3) return {204, 204, 204};
    if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return {204, 204, 204};
    uint32_t v = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    if (hex.size() == 3)
        v = ((v & 0xf00) << 12 | (v & 0xf00) << 8) | ((v & 0x0f0) << 8 | (v & 0x0f0) << 4) |
            ((v & 0x00f) << 4 | (v & 0x00f));
    return fromHex(v);
}

// A child's tint applied inside its parent's: the parent's transform acts on
// what the child's produced.
Tint compose(const Tint& outer, const Tint& inner) {
    return {outer.rm * inner.rm,
            outer.gm * inner.gm,
            outer.bm * inner.bm,
            outer.rm * inner.ro + outer.ro,
            outer.gm * inner.go + outer.go,
            outer.bm * inner.bo + outer.bo};
}

Uint8 channel(const double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 255.0))); }

SDL_Color paint(const Renderer::Rgb& c, const Tint& t, const double alpha) {
    return {channel(c.r * t.rm + t.ro), channel(c.g * t.gm + t.go), channel(c.b * t.bm + t.bo), channel(alpha * 255.0)};
}

SDL_Color shade(SDL_Color c, const double factor) {
    c.r = channel(c.r * factor);
    c.g = channel(c.g * factor);
    c.b = channel(c.b * factor);
    return c;
}

double luminance(const SDL_Color& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

struct Pt {
    double x, y;
};

// The outline of a shape in the clip's own coordinates. With `variant` the
// frame number changes proportions and details, so part 3 and part 7 differ
// at a glance even in one colour.
std::vector<Pt> outline(const std::string& shape, double x, double y, double w, const double h, const bool variant,
                        const int frame) {
    const int v = std::max(1, frame);
    if (variant) {
        const double narrow = 1.0 - 0.06 * ((v * 3) % 4);
        x += w * (1 - narrow) / 2;
        w *= narrow;
    }
    const double cx = x + w / 2, cy = y + h / 2;
    std::vector<Pt> pts;
    if (shape == "rect" || shape == "round") {
        double radius = shape == "round" ? std::min(w, h) * 0.2 : 0;
        if (variant) radius = std::min(w, h) * 0.1 * ((v * 2) % 5);
        radius = std::min(radius, std::min(w, h) / 2);
        const bool notch = variant && v % 3 == 0;
        const auto corner = [&](const double ccx, const double ccy, const double from) {
            for (int i = 0; i <= 6; ++i) {
                const double a = from + (pi / 2) * i / 6.0;
                pts.push_back({ccx + radius * std::cos(a), ccy + radius * std::sin(a)});
            }
        };
        if (radius <= 0.5) {
            pts = {{x, y}};
            if (notch) {
                pts.push_back({cx - w * 0.12, y});
                pts.push_back({cx, y + h * 0.15});
                pts.push_back({cx + w * 0.12, y});
            }
            pts.push_back({x + w, y});
            pts.push_back({x + w, y + h});
            pts.push_back({x, y + h});
            return pts;
        }
        corner(x + radius, y + radius, pi);
        if (notch) {
            pts.push_back({cx - w * 0.12, y});
            pts.push_back({cx, y + h * 0.15});
            pts.push_back({cx + w * 0.12, y});
        }
        corner(x + w - radius, y + radius, 1.5 * pi);
        corner(x + w - radius, y + h - radius, 0);
        corner(x + radius, y + h - radius, 0.5 * pi);
        return pts;
    }
    if (shape == "ellipse") {
        // A superellipse: 2 is the ellipse, higher squarer, lower pinched.
        const double n = variant ? 1.6 + 0.5 * (v % 5) : 2.0;
        constexpr int steps = 48;
        for (int i = 0; i < steps; ++i) {
            const double a = 2 * pi * i / steps;
            const double c = std::cos(a), s = std::sin(a);
            const double px = std::copysign(std::pow(std::abs(c), 2.0 / n), c);
            const double py = std::copysign(std::pow(std::abs(s), 2.0 / n), s);
            pts.push_back({cx + w / 2 * px, cy + h / 2 * py});
        }
        return pts;
    }
    if (shape == "triangle") {
        const double apex = variant ? cx + w * (((v * 5) % 7) - 3) / 8.0 : cx;
        return {{apex, y}, {x + w, y + h}, {x, y + h}};
    }
    if (shape == "star") {
        const int points = variant ? 4 + v % 5 : 5;
        const double inner = variant ? 0.35 + 0.05 * (v % 4) : 0.45;
        for (int i = 0; i < points * 2; ++i) {
            const double a = -pi / 2 + pi * i / points;
            const double r = i % 2 == 0 ? 1.0 : inner;
            pts.push_back({cx + w / 2 * r * std::cos(a), cy + h / 2 * r * std::sin(a)});
        }
        return pts;
    }
    return pts;
}

void fillPolygon(SDL_Renderer* target, const std::vector<SDL_FPoint>& pts, const SDL_FPoint centre,
                 const SDL_Color colour) {
    if (pts.size() < 3 || colour.a == 0) return;
    // A fan from the centre: every outline drawn here is star-shaped about it.
    std::vector<SDL_Vertex> verts;
    verts.reserve(pts.size() + 1);
    verts.push_back({centre, colour, {0, 0}});
    for (const auto& p : pts) verts.push_back({p, colour, {0, 0}});
    std::vector<int> index;
    index.reserve(pts.size() * 3);
    const int n = static_cast<int>(pts.size());
    for (int i = 0; i < n; ++i) {
        index.push_back(0);
        index.push_back(1 + i);
        index.push_back(1 + (i + 1) % n);
    }
    SDL_RenderGeometry(target, nullptr, verts.data(), static_cast<int>(verts.size()), index.data(),
                       static_cast<int>(index.size()));
}

void strokePolygon(SDL_Renderer* target, const std::vector<SDL_FPoint>& pts, const float width,
                   const SDL_Color colour) {
    if (pts.size() < 2 || colour.a == 0) return;
    std::vector<SDL_Vertex> verts;
    std::vector<int> index;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const SDL_FPoint p = pts[i], q = pts[(i + 1) % n];
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len < 1e-3f) continue;
        const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
        // Stretched a little past both ends so the corners close.
        const float ex = dx / len * width / 2, ey = dy / len * width / 2;
        const int base = static_cast<int>(verts.size());
        verts.push_back({{p.x - ex + nx, p.y - ey + ny}, colour, {0, 0}});
        verts.push_back({{q.x + ex + nx, q.y + ey + ny}, colour, {0, 0}});
        verts.push_back({{q.x + ex - nx, q.y + ey - ny}, colour, {0, 0}});
        verts.push_back({{p.x - ex - nx, p.y - ey - ny}, colour, {0, 0}});
        for (const int k : {0, 1, 2, 0, 2, 3}) index.push_back(base + k);
    }
    if (!verts.empty())
        SDL_RenderGeometry(target, nullptr, verts.data(), static_cast<int>(verts.size()), index.data(),
                           static_cast<int>(index.size()));
}

constexpr std::array<const char*, 6> shapeNames = {"none", "rect", "round", "ellipse", "triangle", "star"};

int shapeIndex(const std::string& shape) {
    for (size_t i = 0; i < shapeNames.size(); ++i)
        if (shape == shapeNames[i]) return static_cast<int>(i);
    return 0;
}

uint32_t packed(const SDL_Color& c) {
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

// What looks like a button: a labelled shape that answers the pointer. A
// clip that only takes the pointer (the tutorial's dim layer) is drawn plain.
bool looksLikeButton(const Clip& clip, const Look& look) {
    return clip.hasHandlers() && !look.label.empty() && look.shape != "none";
}

// Room around a look's box in its texture: the outline's half width and
// stretched corners, and a button's shadow.
constexpr int lookPad = 6;

std::string replaceFrame(std::string label, const int frame) {
    const std::string key = "{frame}", value = std::to_string(frame);
    for (size_t at = label.find(key); at != std::string::npos; at = label.find(key, at + value.size()))
        label.replace(at, key.size(), value);
    return label;
}

// Reads what a PNG declares before decoding it: the size in its header, and
// chunks that all lie inside the bytes up to the end marker. A small file
// that claims a huge picture, or a chunk running past the end (the decoder
// would read on through it), is refused before anything is allocated.
bool pngIsWholeAndWithin(const std::string_view bytes, const int most) {
    constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 33 || !bytes.starts_with(signature) || bytes.substr(12, 4) != "IHDR") return false;
    const auto word = [bytes](const size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
        return v;
    };
    const uint32_t w = word(16), h = word(20);
    const auto limit = static_cast<uint32_t>(most);
    if (w < 1 || h < 1 || w > limit || h > limit) return false;
    // Each chunk: length, type, data, checksum.
    for (size_t at = signature.size(); bytes.size() - at >= 12;) {
        const size_t length = word(at);
        if (length > bytes.size() - at - 12) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += 12 + length;
    }
    return false;
}

// Only PNG, and only within the size; null for anything else.
SDL_Surface* decodePicture(const std::string& bytes, const int most) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX) || !pngIsWholeAndWithin(bytes, most)) return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in) return nullptr;
    SDL_Surface* picture = IMG_LoadPNG_RW(in);
    SDL_RWclose(in);
    if (picture && (picture->w > most || picture->h > most)) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

// The box around a picture's visible pixels with one clear pixel kept on
// each side (a filtered, scaled blit then fades out at the edge as before);
// empty when nothing shows.
SDL_Rect shownPart(const SDL_Surface* surface) {
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        int first = -1, last = -1;
        for (int x = 0; x < surface->w; ++x)
            if (row[x] >> 24) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return {0, 0, 0, 0};
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(surface->w - 1, x1 + 1);
    y1 = std::min(surface->h - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A texture of `part` of a 32-bit `surface`; null when it cannot be made.
SDL_Texture* textureOfPart(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& part) {
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(surface->pixels) + part.y * surface->pitch + part.x * 4,
                                           part.w, part.h, 32, surface->pitch, surface->format->format);
    if (!view) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, view);
    SDL_FreeSurface(view);
    return texture;
}

// A band of fully opaque pixels through the middle of `shown`, relative to
// it; empty when it would be too small to be worth a blit of its own.
SDL_Rect opaqueCore(const SDL_Surface* surface, const SDL_Rect& shown) {
    const auto opaque = [surface](const int x, const int y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        return row[x] >> 24 == 0xff;
    };
    const int cx = shown.x + shown.w / 2, cy = shown.y + shown.h / 2;
    if (!opaque(cx, cy)) return {0, 0, 0, 0};
    int l = cx, r = cx;
    while (l > shown.x && opaque(l - 1, cy)) --l;
    while (r < shown.x + shown.w - 1 && opaque(r + 1, cy)) ++r;
    const auto rowOpaque = [&](const int y) {
        for (int x = l; x <= r; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    int t = cy, b = cy;
    while (t > shown.y && rowOpaque(t - 1)) --t;
    while (b < shown.y + shown.h - 1 && rowOpaque(b + 1)) ++b;
    constexpr int leastCore = 2048;
    if ((r - l + 1) * (b - t + 1) < leastCore) return {0, 0, 0, 0};
    return {l - shown.x, t - shown.y, r - l + 1, b - t + 1};
}

// Keeps a texture in an LRU cache bounded by count and by pixels, dropping
// the least recently used to make room.
template <class Cache, class Key>
typename Cache::mapped_type& keepTexture(Cache& cache, std::list<Key>& lru, long long& pixels, const size_t most,
                                         const long long mostPixels, const Key& key, typename Cache::mapped_type made) {
    const long long more = static_cast<long long>(made.w) * made.h;
    while (!lru.empty() && (cache.size() >= most || pixels + more > mostPixels)) {
        const auto old = cache.find(lru.back());
        if (old->second.texture) SDL_DestroyTexture(old->second.texture);
        pixels -= static_cast<long long>(old->second.w) * old->second.h;
        cache.erase(old);
        lru.pop_back();
    }
    lru.push_front(key);
    made.place = lru.begin();
    pixels += more;
    return cache[key] = made;
}

}  // namespace

Renderer::Rgb paletteColour(const int frame) {
    const int n = static_cast<int>(palette.size());
    const int index = ((frame - 1) % n + n) % n;
    return fromHex(palette[static_cast<size_t>(index)]);
}

int paletteSize() { return static_cast<int>(palette.size()); }

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit()) TTF_Init();
}

Renderer::~Renderer() {
    for (auto& [key, cached] : looks_)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    for (auto& [key, cached] : texts_)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    for (auto& [id, cached] : pictures_)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void Renderer::draw(Stage& stage) {
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    if (lw != logicalWidth || lh != logicalHeight) SDL_RenderSetLogicalSize(renderer_, logicalWidth, logicalHeight);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    unscaled_ = ow == logicalWidth && oh == logicalHeight;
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
    drawClip(stage.root(), Transform{}, Tint{}, 1.0);
}

void Renderer::drawClip(const Clip& clip, const Transform& parent, const Tint& parentTint, const double parentAlpha) {
    if (!clip.visible) return;
    const double alpha = parentAlpha * clip.alpha;
    if (alpha <= 0) return;
    const Transform xf = parent.then(clip.x, clip.y, clip.scaleX, clip.scaleY);
    const Tint tint = compose(parentTint, clip.tint);
    if (clip.isTextField())
        drawTextField(clip, xf, tint, alpha);
    else if (!clip.pictureBytes() || !drawPicture(clip, xf, tint, alpha))
        drawArt(clip, xf, tint, alpha);
    for (const auto& child : clip.children()) drawClip(*child, xf, tint, alpha);
}

void Renderer::drawArt(const Clip& clip, const Transform& xf, const Tint& tint, const double alpha) {
    const Look& look = clip.classSpec().lookAt(clip.frame());
    const double bx = clip.classSpec().size.x, by = clip.classSpec().size.y, w = clip.width, h = clip.height;
    if (w <= 0 || h <= 0) return;

    Rgb fill = parseColour(look.fill);
    if (!look.fillFrom.empty()) {
        if (const Clip* colour = clip.tryChild(look.fillFrom)) fill = paletteColour(colour->frame());
    } else if (look.palette) {
        fill = paletteColour(clip.frame());
    }
    const double a = alpha * std::clamp(look.alpha, 0.0, 1.0);
    const SDL_Color fillColour = paint(fill, tint, a);

    const int shape = shapeIndex(look.shape);
    const SDL_FPoint p0 = xf.apply(bx, by), p1 = xf.apply(bx + w, by + h);
    const float left = std::min(p0.x, p1.x), top = std::min(p0.y, p1.y);
    const float boxW = std::abs(p1.x - p0.x), boxH = std::abs(p1.y - p0.y);
    const Uint8 alpha8 = channel(a * 255.0);
    const bool button = looksLikeButton(clip, look);
    if (shape != 0 && alpha8 > 0 && boxW > 0 && boxH > 0) {
        if (shape == 1 && !look.variant && look.stroke.empty() && !button && alpha8 == 255) {
            // An opaque plain rectangle is a fill, without blending.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, fillColour.r, fillColour.g, fillColour.b, 255);
            const SDL_FRect rect{left, top, boxW, boxH};
            SDL_RenderFillRectF(renderer_, &rect);
        } else {
            // The alpha is drawn into the picture too: a blit without colour
            // or alpha modulation is the software renderer's fast path.
            const SDL_Color stroke =
                look.stroke.empty() ? SDL_Color{0, 0, 0, 0} : paint(parseColour(look.stroke), tint, 1.0);
            // Blitted at a whole pixel; the quarter pixel left over is drawn
            // into the picture, so it lands where a polygon would have.
            const float qx = std::round(left * 4) / 4, qy = std::round(top * 4) / 4;
            const float ix = std::floor(qx), iy = std::floor(qy);
            const LookKey key{shape,
                              look.variant ? std::max(1, clip.frame()) : 0,
                              static_cast<int>(std::lround(boxW * 8)),
                              static_cast<int>(std::lround(boxH * 8)),
                              static_cast<int>(std::lround((qx - ix) * 4)),
                              static_cast<int>(std::lround((qy - iy) * 4)),
                              packed(fillColour),
                              packed(stroke),
                              button,
                              xf.a < 0,
                              xf.d < 0};
            const int texW = static_cast<int>(std::ceil(boxW + qx - ix)) + 2 * lookPad;
            const int texH = static_cast<int>(std::ceil(boxH + qy - iy)) + 2 * lookPad;
            // From the target to the picture: the box's corner at the pad plus the quarter pixel.
            const SDL_FPoint shift{qx - ix + lookPad - left, qy - iy + lookPad - top};
            if (const LookTexture* t = lookTexture(key, clip, look, xf, shift, texW, texH))
                blitLook(*t, static_cast<int>(ix) - lookPad + t->x, static_cast<int>(iy) - lookPad + t->y);
        }
    }

    if (!look.label.empty() && a > 0) drawLabel(clip, look, {left, top, boxW, boxH}, fillColour);
}

void Renderer::drawLabel(const Clip& clip, const Look& look, const SDL_FRect& box, const SDL_Color& fill) {
    const int px = std::clamp(static_cast<int>(std::lround(std::min<double>(box.h * 0.45, 20.0))), 8, 20);
    const SDL_Color ink = shapeIndex(look.shape) == 0 || luminance(fill) > 140 ? SDL_Color{0x20, 0x20, 0x20, fill.a}
                                                                               : SDL_Color{0xff, 0xff, 0xff, fill.a};
    const std::string text = replaceFrame(look.label, clip.frame());
    const int wrap = std::max(0, static_cast<int>(box.w) - 2);
    if (const TextTexture* t = textTexture(text, px, wrap, Align::Center, ink))
        drawText(text, px, wrap, Align::Center, box.x + 1, box.y + (box.h - static_cast<float>(t->h)) / 2, box.w - 2,
                 ink);
}

std::optional<Box> Renderer::textInk(const Clip& clip) {
    // The clip's own transform, as drawClip builds it from the root down.
    std::vector<const Clip*> chain;
    for (const Clip* c = &clip; c; c = c->parent()) chain.push_back(c);
    Transform xf;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        xf = xf.then((*it)->x, (*it)->y, (*it)->scaleX, (*it)->scaleY);
    inked_.reset();
    measuring_ = true;
    if (clip.isTextField()) {
        drawTextField(clip, xf, Tint{}, 1.0);
    } else if (const Look& look = clip.classSpec().lookAt(clip.frame()); !look.label.empty()) {
        const double bx = clip.classSpec().size.x, by = clip.classSpec().size.y;
        const SDL_FPoint p0 = xf.apply(bx, by), p1 = xf.apply(bx + clip.width, by + clip.height);
        const SDL_FRect box{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
        if (box.w > 0 && box.h > 0) drawLabel(clip, look, box, paint(parseColour(look.fill), Tint{}, look.alpha));
    }
    measuring_ = false;
    return inked_;
}

// Scaled into the art's box whole, centred, keeping its proportions. False
// when the bytes are no picture, so the clip shows its look instead.
bool Renderer::drawPicture(const Clip& clip, const Transform& xf, const Tint& tint, const double alpha) {
    const PictureTexture& picture = pictureTexture(clip);
    if (!picture.texture) return false;
    const double w = clip.width, h = clip.height;
    if (w <= 0 || h <= 0) return true;
    const double scale = std::min(w / picture.w, h / picture.h);
    const double pw = picture.w * scale, ph = picture.h * scale;
    const double x0 = clip.classSpec().size.x + (w - pw) / 2, y0 = clip.classSpec().size.y + (h - ph) / 2;
    const SDL_FPoint p0 = xf.apply(x0, y0), p1 = xf.apply(x0 + pw, y0 + ph);
    const SDL_FRect dest{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
    const int flip = (xf.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (xf.d < 0 ? SDL_FLIP_VERTICAL : 0);
    // A photo takes the tint's multipliers and the alpha (fades dim it too).
    SDL_SetTextureColorMod(picture.texture, channel(255 * tint.rm), channel(255 * tint.gm), channel(255 * tint.bm));
    SDL_SetTextureAlphaMod(picture.texture, channel(alpha * 255));
    SDL_RenderCopyExF(renderer_, picture.texture, nullptr, &dest, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

const Renderer::PictureTexture& Renderer::pictureTexture(const Clip& clip) {
    const uint64_t id = clip.pictureId();
    if (const auto it = pictures_.find(id); it != pictures_.end()) {
        pictureLru_.splice(pictureLru_.begin(), pictureLru_, it->second.place);
        return it->second;
    }
    // Decoded once, bad bytes included: a picture that failed is not tried again each frame.
    PictureTexture made;
    if (SDL_Surface* decoded = decodePicture(*clip.pictureBytes(), mostPictureSide)) {
        made.texture = SDL_CreateTextureFromSurface(renderer_, decoded);
        if (made.texture) {
            made.w = decoded->w;
            made.h = decoded->h;
            SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
        }
        SDL_FreeSurface(decoded);
    }
    return keepTexture(pictures_, pictureLru_, picturePixels_, pictureCacheSize, pictureCachePixels, id, made);
}

void Renderer::drawTextField(const Clip& clip, const Transform& xf, const Tint& tint, const double alpha) {
    const TextSpec* desc = clip.textSpec();
    if (!desc || clip.text.empty()) return;
    const double bx = clip.classSpec().size.x, by = clip.classSpec().size.y;
    const SDL_FPoint p0 = xf.apply(bx, by), p1 = xf.apply(bx + clip.width, by + clip.height);
    const float left = std::min(p0.x, p1.x), top = std::min(p0.y, p1.y);
    const float boxW = std::abs(p1.x - p0.x);
    // Fields keep a small gutter, as text fields do.
    constexpr float gutter = 2;
    const int px = std::clamp(static_cast<int>(std::lround(desc->size * std::abs(xf.d))), 4, 300);
    const int wrap = boxW > 2 * gutter ? static_cast<int>(boxW - 2 * gutter) : 0;
    const Align align = desc->align == "center" ? Align::Center : desc->align == "right" ? Align::Right : Align::Left;
    const SDL_Color ink = paint(parseColour(desc->colour), tint, alpha);
    if (!desc->fit) {
        drawText(clip.text, px, wrap, align, left + gutter, top + gutter, std::max(0.0f, boxW - 2 * gutter), ink);
        return;
    }
    // A player's text in a bubble: smaller until it fits, and never out of its box.
    const float boxH = std::abs(p1.y - p0.y);
    const float room = std::max(0.0f, boxH - 2 * gutter);
    const int fitted = fittedSize(clip.text, px, wrap, align, ink, room);
    drawText(clip.text, fitted, wrap, align, left + gutter, top + gutter, std::max(0.0f, boxW - 2 * gutter), ink,
             std::max(1, static_cast<int>(room)));
}

size_t Renderer::LookKeyHash::operator()(const LookKey& k) const {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<uint64_t>(k.shape));
    mix(static_cast<uint64_t>(static_cast<uint32_t>(k.frame)));
    mix(static_cast<uint64_t>(static_cast<uint32_t>(k.w8)) << 32 | static_cast<uint32_t>(k.h8));
    mix(static_cast<uint64_t>(k.phaseX) << 8 | static_cast<uint64_t>(k.phaseY));
    mix(static_cast<uint64_t>(k.fill) << 32 | k.stroke);
    mix(static_cast<uint64_t>(k.button) | static_cast<uint64_t>(k.mirrorX) << 1 |
        static_cast<uint64_t>(k.mirrorY) << 2);
    return static_cast<size_t>(h);
}

const Renderer::LookTexture* Renderer::lookTexture(const LookKey& key, const Clip& clip, const Look& look,
                                                   const Transform& xf, const SDL_FPoint shift, const int w,
                                                   const int h) {
    if (const auto it = looks_.find(key); it != looks_.end()) {
        lookLru_.splice(lookLru_.begin(), lookLru_, it->second.place);
        return it->second.texture ? &it->second : nullptr;
    }
    // Drawn once into a picture of its own, the box's corner `lookPad` inside.
    LookTexture made;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* raster = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (raster) {
        SDL_SetRenderDrawBlendMode(raster, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(raster, 0, 0, 0, 0);
        SDL_RenderClear(raster);
        const double bx = clip.classSpec().size.x, by = clip.classSpec().size.y, cw = clip.width, ch = clip.height;
        const Transform local{xf.a, xf.d, xf.tx + shift.x, xf.ty + shift.y};
        const auto place = [&local](const std::vector<Pt>& from) {
            std::vector<SDL_FPoint> pts;
            pts.reserve(from.size());
            for (const Pt& p : from) pts.push_back(local.apply(p.x, p.y));
            return pts;
        };
        const std::vector<SDL_FPoint> pts = place(outline(look.shape, bx, by, cw, ch, look.variant, key.frame));
        const SDL_FPoint centre = local.apply(bx + cw / 2, by + ch / 2);
        const SDL_Color fill{static_cast<Uint8>(key.fill >> 24), static_cast<Uint8>(key.fill >> 16),
                             static_cast<Uint8>(key.fill >> 8), 255};
        if (key.button) {
            // A soft drop shadow lifts it off the page: it looks pressable.
            std::vector<SDL_FPoint> shadow = pts;
            for (auto& p : shadow) p = {p.x + 3, p.y + 3};
            fillPolygon(raster, shadow, {centre.x + 3, centre.y + 3}, SDL_Color{0, 0, 0, 70});
            SDL_SetRenderDrawBlendMode(raster, SDL_BLENDMODE_BLEND);
        }
        fillPolygon(raster, pts, centre, fill);
        SDL_SetRenderDrawBlendMode(raster, SDL_BLENDMODE_BLEND);
        if (look.variant) {
            // A darker mark whose place turns with the frame number.
            const double r = std::min(cw, ch) * 0.12, angle = key.frame * 2.4;
            const double mx = bx + cw / 2 + std::cos(angle) * cw * 0.2, my = by + ch / 2 + std::sin(angle) * ch * 0.2;
            fillPolygon(raster, place(outline("ellipse", mx - r, my - r, 2 * r, 2 * r, false, 1)), local.apply(mx, my),
                        shade(fill, 0.6));
        }
        if (key.button) {
            std::vector<SDL_FPoint> light = pts;
            for (auto& p : light)
                p = {p.x + (centre.x - p.x > 0 ? 1.5f : -1.5f), p.y + (centre.y - p.y > 0 ? 1.5f : -1.5f)};
            strokePolygon(raster, light, 1.5f, SDL_Color{255, 255, 255, 110});
        }
        if (!look.stroke.empty()) {
            const SDL_Color stroke{static_cast<Uint8>(key.stroke >> 24), static_cast<Uint8>(key.stroke >> 16),
                                   static_cast<Uint8>(key.stroke >> 8), 255};
            strokePolygon(raster, pts, 2.0f, stroke);
        }
        SDL_RenderFlush(raster);
        if (const Uint8 alpha = static_cast<Uint8>(key.fill & 0xff); alpha < 255) {
            // Drawn at full strength so the parts cover each other as they
            // would opaque; the whole then takes the clip's alpha.
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < w; ++x) {
                    const uint32_t p = row[x];
                    const uint32_t pa = (p >> 24) * alpha / 255;
                    row[x] = (p & 0x00ffffffu) | pa << 24;
                }
            }
        }
        // Only the part that shows is kept: the pad and the clear corners
        // would cost a blend per pixel on every frame for nothing.
        if (const SDL_Rect shown = shownPart(surface); shown.w > 0) {
            made.texture = textureOfPart(renderer_, surface, shown);
            made.x = shown.x;
            made.y = shown.y;
            made.w = shown.w;
            made.h = shown.h;
            made.core = opaqueCore(surface, shown);
            if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        }
    }
    if (raster) SDL_DestroyRenderer(raster);
    if (surface) SDL_FreeSurface(surface);

    const auto& slot = keepTexture(looks_, lookLru_, lookPixels_, lookCacheSize, lookCachePixels, key, made);
    return slot.texture ? &slot : nullptr;
}

int Renderer::fittedSize(const std::string& text, const int pixelSize, const int wrapWidth, const Align align,
                         const SDL_Color colour, const float room) {
    // The size depends on the text and its box, not on the ink; found once,
    // not by measuring size after size on every frame.
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + ':' + std::to_string(wrapWidth) + ':' + std::to_string(static_cast<int>(align));
    key += ':' + std::to_string(std::bit_cast<uint32_t>(room));
    if (const auto it = fits_.find(key); it != fits_.end()) return it->second;
    constexpr int smallest = 8;
    int fitted = pixelSize;
    while (fitted > smallest) {
        const TextTexture* t = textTexture(text, fitted, wrapWidth, align, colour);
        if (!t || static_cast<float>(t->h) <= room) break;
        --fitted;
    }
    if (fits_.size() >= fitCacheSize) fits_.clear();
    fits_.emplace(std::move(key), fitted);
    return fitted;
}

void Renderer::blitLook(const LookTexture& look, const int x, const int y) {
    const SDL_Rect& core = look.core;
    if (!unscaled_ || core.w <= 0) {
        const SDL_Rect dest{x, y, look.w, look.h};
        SDL_RenderCopy(renderer_, look.texture, nullptr, &dest);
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
        SDL_RenderCopy(renderer_, look.texture, &part, &dest);
    }
    SDL_SetTextureBlendMode(look.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect dest{x + core.x, y + core.y, core.w, core.h};
    SDL_RenderCopy(renderer_, look.texture, &core, &dest);
    SDL_SetTextureBlendMode(look.texture, SDL_BLENDMODE_BLEND);
}

TTF_Font* Renderer::font(const int pixelSize) {
    if (const auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath, pixelSize);
    if (!f && !fontMissing_) {
        std::fprintf(stderr, "renderer: cannot open %s: %s\n", fontPath, TTF_GetError());
        fontMissing_ = true;
    }
    fonts_[pixelSize] = f;
    return f;
}

const Renderer::TextTexture* Renderer::textTexture(const std::string& text, const int pixelSize, const int wrapWidth,
                                                   const Align align, const SDL_Color colour) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + ':' + std::to_string(wrapWidth) + ':' + std::to_string(static_cast<int>(align));
    key += ':' + std::to_string(packed(SDL_Color{colour.r, colour.g, colour.b, 255}));
    if (const auto it = texts_.find(key); it != texts_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.place);
        return it->second.texture ? &it->second : nullptr;
    }
    TextTexture made;
    if (TTF_Font* f = font(pixelSize)) {
        // In their colour: a blit without colour modulation is the fast path.
        const SDL_Color ink{colour.r, colour.g, colour.b, 255};
        SDL_Surface* surface = nullptr;
        if (wrapWidth > 0) {
            TTF_SetFontWrappedAlign(f, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                       : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
            surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), ink, static_cast<Uint32>(wrapWidth));
        } else {
            surface = TTF_RenderUTF8_Blended(f, text.c_str(), ink);
        }
        if (surface) {
            made.w = surface->w;
            made.h = surface->h;
            // Only the inked part is blitted; the line spacing around it is clear.
            const SDL_Rect shown =
                SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->BytesPerPixel == 4
                    ? shownPart(surface)
                    : SDL_Rect{0, 0, 0, 0};
            made.texture = shown.w > 0 ? textureOfPart(renderer_, surface, shown) : nullptr;
            made.shown = shown;
            if (!made.texture) {
                made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                made.shown = {0, 0, made.w, made.h};
            }
            SDL_FreeSurface(surface);
            if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        }
    }
    const TextTexture& slot =
        keepTexture(texts_, lru_, textPixels_, textCacheSize, std::numeric_limits<long long>::max(), key, made);
    return slot.texture ? &slot : nullptr;
}

void Renderer::drawText(const std::string& text, const int pixelSize, const int wrapWidth, const Align align,
                        const float x, const float y, const float boxWidth, const SDL_Color colour,
                        const int maxHeight) {
    if (text.empty() || colour.a == 0) return;
    const TextTexture* t = textTexture(text, pixelSize, wrapWidth, align, colour);
    if (!t) return;
    // Lines below `maxHeight` are left out.
    const int kept = maxHeight > 0 ? std::min(t->h, maxHeight) : t->h;
    const SDL_Rect part{0, 0, t->shown.w, std::min(t->shown.h, kept - t->shown.y)};
    if (part.h <= 0) return;
    const float w = static_cast<float>(t->w);
    float left = x;
    if (align == Align::Center) left = x + (boxWidth - w) / 2;
    if (align == Align::Right) left = x + boxWidth - w;
    const SDL_FRect dest{left + static_cast<float>(t->shown.x), y + static_cast<float>(t->shown.y),
                         static_cast<float>(part.w), static_cast<float>(part.h)};
    if (measuring_) {
        inked_ = Box{dest.x, dest.y, dest.w, dest.h};
        return;
    }
    SDL_SetTextureAlphaMod(t->texture, colour.a);  // 255 but in a fade
    SDL_RenderCopyF(renderer_, t->texture, part.h < t->shown.h ? &part : nullptr, &dest);
}

namespace {

struct PngFailure {
    char message[160] = "out of memory";
};

void onPngError(png_structp png, const png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Written for speed rather than size: a run may take many shots, and a
// debugging picture of a few MB is fine. Stored deflate blocks and no row
// filter leave libpng little to do but checksums. libpng reports errors by
// longjmp, so nothing here has a destructor.
bool encodePng(FILE* file, const SDL_Surface* surface, Uint8* const* rows, PngFailure* failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 0);
    png_set_compression_buffer_size(png, 1 << 17);
    png_write_info(png, info);
    // ARGB8888 words hold B, G, R, A in memory on little-endian machines. The
    // window shows the frame opaque; its alpha byte only holds blending's
    // rounding, so it is left out.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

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
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, logicalWidth, logicalHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        fail("cannot make the picture");
        return;
    }
    // The encoder reads the rows where the renderer drew them.
    rows_.resize(static_cast<size_t>(surface_->h));
    for (int y = 0; y < surface_->h; ++y)
        rows_[static_cast<size_t>(y)] = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch;
    soft_ = SDL_CreateSoftwareRenderer(surface_);
    if (!soft_) {
        fail("cannot make the software renderer");
        return;
    }
    renderer_ = std::make_unique<Renderer>(soft_);
}

Offscreen::~Offscreen() {
    renderer_.reset();  // its textures belong to the software renderer
    if (soft_) SDL_DestroyRenderer(soft_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::draw(Stage& stage) {
    if (!renderer_) return;
    renderer_->draw(stage);
    SDL_RenderFlush(soft_);  // drawing is batched until a flush
}

bool Offscreen::save(Stage& stage, const std::string& pngPath, std::string* error) {
    if (!ok()) {
        if (error) *error = error_;
        return false;
    }
    draw(stage);
    // Written over an earlier shot of the same name rather than truncated
    // first: emptying a file makes the file system free its pages and flush
    // the new ones on close, which costs more than encoding the picture.
    const int fd = ::open(pngPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    struct stat fileInfo {};
    FILE* file = fd >= 0 && ::fstat(fd, &fileInfo) == 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        const int why = errno;
        if (fd >= 0) ::close(fd);
        if (error) *error = "cannot write " + pngPath + ": " + std::strerror(why);
        return false;
    }
    // Only a regular file has a length to cut; a pipe or a device is just written.
    const bool regular = S_ISREG(fileInfo.st_mode);
    PngFailure failure;
    const bool encoded = encodePng(file, surface_, rows_.data(), &failure);
    const long length = encoded && std::fflush(file) == 0 ? std::ftell(file) : -1;
    const bool cut = encoded && (!regular || (length >= 0 && ::ftruncate(fd, length) == 0));
    const int why = errno;
    const bool closed = std::fclose(file) == 0;
    if (encoded && cut && closed) return true;
    // A torn picture would look like a real one to whoever opens it.
    if (regular) std::remove(pngPath.c_str());
    if (error)
        *error = "cannot write " + pngPath + ": " + (encoded ? std::strerror(cut ? errno : why) : failure.message);
    return false;
}

bool saveScreenshot(Stage& stage, const std::string& pngPath, std::string* error) {
    Offscreen picture;
    return picture.save(stage, pngPath, error);
}

}  // namespace kl
