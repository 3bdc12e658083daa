/*
 * Holds the arithmetic behind drawn looks: outlines as point lists, pixel placement, key hashes
 * and colour sums. The placement functions split a position into a whole pixel and a quarter-pixel
 * phase, so positions a whole pixel apart share a phase, and the hashes mix such phases with sizes
 * and packed colours. Results depend on the arguments and constants alone, with no state between
 * calls.
 */
#include "render/look_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kl::render {

namespace {

constexpr double pi = 3.14159265358979323846;

// Pleasant, clearly different colours: hair and skin tones first, then the
// wheel, then a few odd ones, so neighbouring frames never look alike.
constexpr std::array<std::uint32_t, 40> palette = {
    0x2b2b2b, 0x5a3825, 0x8b5a2b, 0xc68642, 0xe0ac69, 0xf1c27d, 0xffdbac, 0xf5e6c8, 0xd94f4f, 0xe8743b,
    0xf2a541, 0xf7d44c, 0xb5d33d, 0x6cc24a, 0x2e9e5b, 0x1b7f79, 0x2bb3c0, 0x4aa3df, 0x3b6fd6, 0x4b4bb8,
    0x7a4fc9, 0xa45bd6, 0xd35fb7, 0xf07aa8, 0xf4a7b9, 0xc9a0dc, 0x9ad1d4, 0xb8e0a8, 0xfff1a8, 0xffc89a,
    0xa0522d, 0x708090, 0xc0c0c0, 0xffffff, 0x8fbc8f, 0xbc8f8f, 0x4682b4, 0xdaa520, 0x800020, 0x006d77,
};

// FNV-1a over whole words: keys hash without building a string.
struct Fnv {
    std::uint64_t value = 1469598103934665603ull;
    // Unsigned overflow wraps, as the hash needs. The result depends on the order of the calls, so
    // equal keys must mix their fields in one fixed order.
    void mix(const std::uint64_t v) { value = (value ^ v) * 1099511628211ull; }
};

}  // namespace

// Two opposite corners are enough while the transform moves, scales, mirrors or makes quarter
// turns. A mirror swaps the corners, so min and abs keep the origin at the top left and the size
// non-negative.
FRect targetBox(const Transform& xf, const double x, const double y, const double w, const double h) {
    const FPoint p0 = xf.apply(x, y), p1 = xf.apply(x + w, y + h);
    return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
}

std::vector<Pt> outline(const Shape shape, double x, const double y, double w, const double h, const bool variant,
                        const int frame) {
    const int v = std::max(1, frame);
    if (variant) {
        // Narrows by 0 to 18 percent and shifts x by half the loss, so the centre stays put: frame
        // 1 with w 100 gives 0.82, so x moves by 9 and w becomes 82.
        const double narrow = 1.0 - 0.06 * ((v * 3) % 4);
        x += w * (1 - narrow) / 2;
        w *= narrow;
    }
    const double cx = x + w / 2, cy = y + h / 2;
    std::vector<Pt> pts;
    switch (shape) {
        case Shape::Rect:
        case Shape::Round: {
            double radius = shape == Shape::Round ? std::min(w, h) * 0.2 : 0;
            // Replaces the radius for Rect and Round alike: frame 1 gives 0.2 of the shorter side,
            // frame 2 gives 0.4 and frame 5 gives 0, a square corner.
            if (variant) radius = std::min(w, h) * 0.1 * ((v * 2) % 5);
            radius = std::min(radius, std::min(w, h) / 2);
            const bool notch = variant && v % 3 == 0;
            // Adds a quarter arc as seven points, starting at angle `from`. With y growing
            // downward the angle runs clockwise, so the calls below must go top left, top right,
            // bottom right, bottom left, with the notch between the first two, or the outline
            // would cross itself.
            const auto corner = [&](const double ccx, const double ccy, const double from) {
                for (int i = 0; i <= 6; ++i) {
                    const double a = from + (pi / 2) * i / 6.0;
                    pts.push_back({ccx + radius * std::cos(a), ccy + radius * std::sin(a)});
                }
            };
            const auto addNotch = [&] {
                if (!notch) return;
                pts.push_back({cx - w * 0.12, y});
                pts.push_back({cx, y + h * 0.15});
                pts.push_back({cx + w * 0.12, y});
            };
            // A radius this small would put seven nearly equal points at each corner, so plain
            // corners are used.
            if (radius <= 0.5) {
                pts = {{x, y}};
                addNotch();
                pts.push_back({x + w, y});
                pts.push_back({x + w, y + h});
                pts.push_back({x, y + h});
                return pts;
            }
            corner(x + radius, y + radius, pi);
            addNotch();
            corner(x + w - radius, y + radius, 1.5 * pi);
            corner(x + w - radius, y + h - radius, 0);
            corner(x + radius, y + h - radius, 0.5 * pi);
            return pts;
        }
        case Shape::Ellipse: {
            // A superellipse: 2 is the ellipse, higher squarer, lower pinched.
            const double n = variant ? 1.6 + 0.5 * (v % 5) : 2.0;
            constexpr int steps = 48;
            for (int i = 0; i < steps; ++i) {
                const double a = 2 * pi * i / steps;
                const double c = std::cos(a), s = std::sin(a);
                // The power is taken of the absolute value, since a negative base with a
                // fractional exponent gives NaN; copysign then puts the point back in its
                // quadrant.
                const double px = std::copysign(std::pow(std::abs(c), 2.0 / n), c);
                const double py = std::copysign(std::pow(std::abs(s), 2.0 / n), s);
                pts.push_back({cx + w / 2 * px, cy + h / 2 * py});
            }
            return pts;
        }
        case Shape::Triangle: {
            // The apex moves at most 3/8 of the width from the centre, so it stays inside the box:
            // frame 1 gives (5 - 3) / 8, a quarter of the width to the right.
            const double apex = variant ? cx + w * (((v * 5) % 7) - 3) / 8.0 : cx;
            return {{apex, y}, {x + w, y + h}, {x, y + h}};
        }
        case Shape::Star: {
            const int points = variant ? 4 + v % 5 : 5;
            const double inner = variant ? 0.35 + 0.05 * (v % 4) : 0.45;
            for (int i = 0; i < points * 2; ++i) {
                // Starts at -pi/2 so the first tip points up. Even steps are tips on the box's
                // ellipse, odd ones the inner corners.
                const double a = -pi / 2 + pi * i / points;
                const double r = i % 2 == 0 ? 1.0 : inner;
                pts.push_back({cx + w / 2 * r * std::cos(a), cy + h / 2 * r * std::sin(a)});
            }
            return pts;
        }
        case Shape::None:
            break;
    }
    return pts;
}

LookPlacement placeLook(const FRect& box) {
    // Snaps to quarter pixels, then floors, so the phase is 0 to 3 even left of zero: 10.3 becomes
    // 10.25, pixel 10 and phase 1, while -0.3 becomes -0.25, pixel -1 and phase 3.
    const float qx = std::round(box.x * 4) / 4, qy = std::round(box.y * 4) / 4;
    const float ix = std::floor(qx), iy = std::floor(qy);
    LookPlacement p;
    p.w8 = static_cast<int>(std::lround(box.w * 8));
    p.h8 = static_cast<int>(std::lround(box.h * 8));
    p.phaseX = static_cast<int>(std::lround((qx - ix) * 4));
    p.phaseY = static_cast<int>(std::lround((qy - iy) * 4));
    // The phase pushes the box to the right, so it counts towards the size before rounding up:
    // width 20.5 at phase 1 needs 21 pixels plus the pad on both sides.
    p.pictureW = static_cast<int>(std::ceil(box.w + qx - ix)) + 2 * lookPad;
    p.pictureH = static_cast<int>(std::ceil(box.h + qy - iy)) + 2 * lookPad;
    p.originX = static_cast<int>(ix) - lookPad;
    p.originY = static_cast<int>(iy) - lookPad;
    // The box's corner at the pad plus the quarter pixel.
    p.shift = {qx - ix + lookPad - box.x, qy - iy + lookPad - box.y};
    return p;
}

std::size_t LookKeyHash::operator()(const LookKey& k) const {
    Fnv h;
    const auto mix = [&h](const std::uint64_t v) { h.mix(v); };
    mix(static_cast<std::uint64_t>(k.shape));
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.frame)));
    // Going through uint32 stops a negative value's sign bits from spilling into the upper half.
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.w8)) << 32 | static_cast<std::uint32_t>(k.h8));
    mix(static_cast<std::uint64_t>(k.phaseX) << 8 | static_cast<std::uint64_t>(k.phaseY));
    mix(static_cast<std::uint64_t>(k.fill) << 32 | k.stroke);
    mix(static_cast<std::uint64_t>(k.button) | static_cast<std::uint64_t>(k.mirrorX) << 1 |
        static_cast<std::uint64_t>(k.mirrorY) << 2);
    return static_cast<std::size_t>(h.value);
}

std::size_t ArtKeyHash::operator()(const ArtKey& k) const {
    Fnv h;
    const auto mix = [&h](const std::uint64_t v) { h.mix(v); };
    // Hashes the address and not what it points at, so the value means nothing outside this run.
    mix(reinterpret_cast<std::uintptr_t>(k.family));
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.frame)));
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.w)) << 32 | static_cast<std::uint32_t>(k.h));
    mix(static_cast<std::uint64_t>(k.part) << 32 | k.skin);
    mix(k.tint);
    mix(static_cast<std::uint64_t>(k.mirrorX) | static_cast<std::uint64_t>(k.mirrorY) << 1 |
        static_cast<std::uint64_t>(k.alpha) << 2);
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.turn)) << 16 |
        static_cast<std::uint64_t>(k.phaseX) << 8 | k.phaseY);
    return static_cast<std::size_t>(h.value);
}

ArtTurnPlace placeTurnedArt(const double degrees, const double pivotX, const double pivotY) {
    constexpr long whole = 360L * turnSteps;
    ArtTurnPlace p;
    // The remainder keeps the sign of a negative angle, so a whole turn is added and reduced
    // again: -90 degrees lands on the step of 270, and 360 on 0.
    p.turn = static_cast<int>((std::lround(degrees * turnSteps) % whole + whole) % whole);
    const auto place = [](const double at, int& pixel, std::uint8_t& phase) {
        const double quarters = std::round(at * 4);
        pixel = static_cast<int>(std::floor(quarters / 4));
        phase = static_cast<std::uint8_t>(quarters - 4.0 * pixel);
    };
    place(pivotX, p.pivotX, p.phaseX);
    place(pivotY, p.pivotY, p.phaseY);
    return p;
}

std::uint64_t tintKey(const Tint& t) {
    // Multipliers below 2 in 1/128 steps, offsets as channels: a byte each.
    const auto times = [](const double m) { return static_cast<std::uint64_t>(channel(m * 128)); };
    const auto plus = [](const double o) { return static_cast<std::uint64_t>(channel(o)); };
    return times(t.rm) | times(t.gm) << 8 | times(t.bm) << 16 | plus(t.ro) << 24 | plus(t.go) << 32 | plus(t.bo) << 40;
}

// Reads the bytes in the order tintKey packs them. Multipliers return rounded to 1/128: 0.7 is
// stored as 90 and comes back as 0.703125.
Tint tintOfKey(const std::uint64_t key) {
    const auto byte = [key](const int at) { return static_cast<double>((key >> at) & 0xff); };
    return {byte(0) / 128, byte(8) / 128, byte(16) / 128, byte(24), byte(32), byte(40)};
}

// Clamps before the cast, so 300 gives 255 and -20 gives 0 instead of wrapping; halves round up.
std::uint8_t channel(const double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// Red is in the top byte and alpha in the lowest, the order unpacked relies on; the palette's
// words have no alpha byte.
std::uint32_t packed(const Rgba& c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

Rgba unpacked(const std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

// The result applies `inner` first, then `outer`. With inner 0.5 and +10, outer 2 and +5, it is 1
// and +25: 100 becomes 125 either way. Nothing is clamped between the two steps.
Tint compose(const Tint& outer, const Tint& inner) {
    return {outer.rm * inner.rm,
            outer.gm * inner.gm,
            outer.bm * inner.bm,
            outer.rm * inner.ro + outer.ro,
            outer.gm * inner.go + outer.go,
            outer.bm * inner.bo + outer.bo};
}

// Opacity comes from `alpha` alone and the colour's own is ignored: 0.5 gives 127.5, stored as
// 128.
Rgba paint(const Rgba& c, const Tint& t, const double alpha) {
    return {channel(c.r * t.rm + t.ro), channel(c.g * t.gm + t.go), channel(c.b * t.bm + t.bo), channel(alpha * 255.0)};
}

Rgba shade(Rgba c, const double factor) {
    c.r = channel(c.r * factor);
    c.g = channel(c.g * factor);
    c.b = channel(c.b * factor);
    return c;
}

double luminance(const Rgba& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// Frames count from 1 and wrap both ways: 41 takes the first colour again, and 0 takes the last,
// since the added n lifts the remainder -1 to 39.
Rgba paletteColour(const int frame) {
    const int n = static_cast<int>(palette.size());
    const int index = ((frame - 1) % n + n) % n;
    const std::uint32_t v = palette[static_cast<std::size_t>(index)];
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 0xff};
}

int paletteSize() { return static_cast<int>(palette.size()); }

// Only the exact text "low" lowers the quality; any other value means High.
Quality qualityOf(const std::string_view requested) { return requested == "low" ? Quality::Low : Quality::High; }

}  // namespace kl::render
