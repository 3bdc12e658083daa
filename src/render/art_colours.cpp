/*
 * Derives a part's tones with artColours and appends one CSS rule per tone to a growing string,
 * then adds the skin's two rules. It keeps no state, and the string stays empty when both colours
 * are none.
 */
#include "render/art_colours.h"

#include <cstdio>

#include "render/look_geometry.h"

namespace kl::render {

namespace {

// Moves each channel the given share of its way to 255 and keeps alpha: at 0.35, 100 becomes 100 +
// 155 * 0.35 = 154.25, stored as 154.
Rgba towardsWhite(const Rgba& c, const double amount) {
    const auto lift = [amount](const std::uint8_t v) { return channel(v + (255 - v) * amount); };
    return {lift(c.r), lift(c.g), lift(c.b), c.a};
}

void rule(std::string& css, const char* cls, const char* property, const Rgba& c) {
    char text[64];
    std::snprintf(text, sizeof text, ".%s{%s:#%02x%02x%02x !important}", cls, property, c.r, c.g, c.b);
    css += text;
}

}  // namespace

ArtColours artColours(const Rgba& main) {
    const Rgba opaque{main.r, main.g, main.b, 255};
    return {opaque, shade(opaque, 0.75), towardsWhite(opaque, 0.35), shade(opaque, 0.4)};
}

std::string artStylesheet(const std::optional<Rgba>& part, const std::optional<Rgba>& skin) {
    std::string css;
    if (part) {
        const ArtColours c = artColours(*part);
        rule(css, "c-main", "fill", c.main);
        rule(css, "c-shade", "fill", c.shade);
        rule(css, "c-light", "fill", c.light);
        rule(css, "c-line", "stroke", c.line);
    }
    if (skin) {
        // Skin folds are softer than cloth's.
        const Rgba opaque{skin->r, skin->g, skin->b, 255};
        rule(css, "s-main", "fill", opaque);
        rule(css, "s-shade", "fill", shade(opaque, 0.86));
    }
    return css;
}

}  // namespace kl::render
