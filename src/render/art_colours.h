#pragma once
// How a look drawn from a file is recoloured: the classes the art names for
// its part's colour and for the skin that shows through it, and the user
// stylesheet that sets them. One file serves every colour and keeps its
// shading. Plain values, tested without a device.
#include <optional>
#include <string>

#include "platform/runtime/catalogue.h"

namespace kl::render {

// The four tones of one part colour: `main` as given, `shade` darker for its
// folds, `light` for its highlights and `line` a dark outline of the same hue.
struct ArtColours {
    Rgba main, shade, light, line;
    bool operator==(const ArtColours&) const = default;
};
ArtColours artColours(const Rgba& main);

// The stylesheet for librsvg: `c-main`, `c-shade`, `c-light` (fills) and
// `c-line` (a stroke) from `part`, `s-main` and a softer `s-shade` (fills)
// from `skin`;
// each is left to the file's own defaults when its colour is none. Marked
// important, since a user stylesheet loses to the file's own <style>.
std::string artStylesheet(const std::optional<Rgba>& part, const std::optional<Rgba>& skin);

}  // namespace kl::render
