#pragma once
// What the screens' loops share: the clips a loop touches are bound once, by
// the screen's entry, and a text is written only when it changes.
#include <optional>
#include <string_view>

#include "platform/runtime/clip.h"

namespace kl {

// A screen's clips of its last entry, kept as a module on Game (the loop
// itself is attached once and stays). They live while the main movie stays
// on the screen's frames; `Clips::screen`, a weak pointer to one of them,
// tells when they are gone.
template <class Clips>
class BoundClips {
public:
    Clips& bind(Clip& main) { return clips_.emplace(main); }
    Clips* live() { return clips_ && !clips_->screen.expired() ? &*clips_ : nullptr; }

private:
    std::optional<Clips> clips_;
};

inline void show(Clip& field, const std::string_view text) {
    if (field.text != text) field.text = text;
}

// What a text (or a group of them) was last made from.
template <class From>
class MadeFrom {
public:
    // True, remembering `now`, when it differs from what was last made from.
    bool changed(const From& now) {
        if (last_ == now) return false;
        last_ = now;
        return true;
    }

private:
    std::optional<From> last_;
};

}  // namespace kl
