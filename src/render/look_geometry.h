#pragma once
// What the renderer works out before it touches a device: outlines of the
// looks' shapes, where a look's picture lands on the target and what makes
// two drawings of it the same picture, colours under tints, the palette and
// the display quality. Plain values, tested without SDL.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/catalogue.h"
#include "platform/runtime/clip.h"

namespace kl::render {

struct Pt {
    double x, y;
};
struct FPoint {
    float x, y;
};
struct FRect {
    float x, y, w, h;
};

// Stage-to-target mapping without rotation: p' = (a*x + tx, d*y + ty).
struct Transform {
    double a = 1, d = 1, tx = 0, ty = 0;
    Transform then(double x, double y, double sx, double sy) const { return {a * sx, d * sy, a * x + tx, d * y + ty}; }
    FPoint apply(double x, double y) const { return {static_cast<float>(a * x + tx), static_cast<float>(d * y + ty)}; }
};

// The box (x, y, w, h) of a clip's own space on the target, as a rectangle
// whatever the mirroring.
FRect targetBox(const Transform& xf, double x, double y, double w, double h);

// The outline of a shape in the clip's own coordinates. With `variant` the
// frame number changes proportions and details, so part 3 and part 7 differ
// at a glance even in one colour.
std::vector<Pt> outline(Shape shape, double x, double y, double w, double h, bool variant, int frame);

// Room around a look's box in its picture: the outline's half width and
// stretched corners, and a button's shadow.
constexpr int lookPad = 6;

// Where a look's picture goes: it is blitted at a whole pixel and the quarter
// pixel left over is drawn into it, so it lands where a polygon would have.
struct LookPlacement {
    int w8 = 0, h8 = 0;          // size on the target in eighths of a pixel
    int phaseX = 0, phaseY = 0;  // the quarter pixel the box starts at
    int pictureW = 0, pictureH = 0;
    int originX = 0, originY = 0;  // the picture's top-left on the target
    FPoint shift{0, 0};            // from the target to the picture
};
LookPlacement placeLook(const FRect& box);

// What makes two drawings of a look the same picture; the place is not part
// of it. A look drawn from a file would add the file to it.
struct LookKey {
    Shape shape = Shape::None;
    int frame = 0;  // the variant's proportions and mark; 0 for a plain shape
    int w8 = 0, h8 = 0;
    int phaseX = 0, phaseY = 0;
    std::uint32_t fill = 0, stroke = 0;  // packed RGBA; the fill's alpha is the look's
    bool button = false, mirrorX = false, mirrorY = false;
    bool operator==(const LookKey&) const = default;
};
struct LookKeyHash {
    std::size_t operator()(const LookKey& k) const;
};

// What makes two drawings of a look's art file the same picture: the file,
// the size drawn, the colours, the tint, the mirroring and the turn. A turned
// drawing is made turned, so a frame blits it without turning it.
struct ArtKey {
    const std::string* family = nullptr;  // the look's art, which the catalogue keeps
    int frame = 0;
    int w = 0, h = 0;                  // whole pixels; turned, eighths of a pixel
    std::uint32_t part = 0, skin = 0;  // packed RGBA; alpha 0: the file's own colours
    std::uint64_t tint = 0;            // tintKey()
    std::uint8_t alpha = 255;          // the look's own, drawn into the picture
    bool mirrorX = false, mirrorY = false;
    int turn = 0;                         // clockwise, in steps of `turnSteps` a degree; 0 upright
    std::uint8_t phaseX = 0, phaseY = 0;  // turned: the quarter pixel its middle lies in
    bool operator==(const ArtKey&) const = default;
};
struct ArtKeyHash {
    std::size_t operator()(const ArtKey& k) const;
};
// A sixteenth of a degree moves a point 150 pixels out by 0.05 pixels.
constexpr int turnSteps = 16;

// Where a turned look's art goes: its box's middle, quarter pixels kept in
// the key and the whole pixel its picture is placed from.
struct ArtTurnPlace {
    int turn = 0;  // 0: as good as upright
    int pivotX = 0, pivotY = 0;
    std::uint8_t phaseX = 0, phaseY = 0;
};
ArtTurnPlace placeTurnedArt(double degrees, double pivotX, double pivotY);

// ---- Colours

std::uint8_t channel(double v);  // rounded and kept within 0..255
std::uint32_t packed(const Rgba& c);
Rgba unpacked(std::uint32_t v);
// A child's tint applied inside its parent's: the parent's transform acts on
// what the child's produced.
Tint compose(const Tint& outer, const Tint& inner);
Rgba paint(const Rgba& c, const Tint& t, double alpha);
Rgba shade(Rgba c, double factor);
// A tint to the 1/255 step its drawing keeps, and back: a key the same
// tint always makes, from which the drawing is made.
std::uint64_t tintKey(const Tint& t);
Tint tintOfKey(std::uint64_t key);
double luminance(const Rgba& c);

// Placeholder palette used by colour children; index = (frame - 1) mod size.
Rgba paletteColour(int frame);
int paletteSize();

// ---- Quality

// High while the figure is shown without its controls: antialiased text and
// smoothed scaling. Low, the cheaper path, draws text without antialiasing
// and scales by the nearest pixel.
enum class Quality : std::uint8_t { High, Low };
Quality qualityOf(std::string_view requested);  // anything but "low" is high

}  // namespace kl::render
