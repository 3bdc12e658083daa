#pragma once
// A loop that redraws on every frame writes a text only when it changes:
// either the field's text is compared, or what the text was made from is
// remembered and the text made again only when that changes.
#include <optional>
#include <string_view>

#include "platform/runtime/clip.h"

namespace kl {

inline void show(Clip& field, const std::string_view text) {
    if (field.text != text) field.text = text;
}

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
