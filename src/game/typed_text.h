#pragma once
// What a text field holds after the player types into it; the profile's name
// and the studio's bubbles take typing the same way.
#include <string>
#include <string_view>

namespace kl {

// Whether a field takes control characters other than backspace (a bubble
// keeps its line breaks and tabs; a name takes none).
enum class Controls { Drop, Keep };

// The field's text after `typed` arrives: well-formed UTF-8 is added up to
// `maxChars` characters (0: no limit), a backspace (U+0008) takes the last
// character away, broken bytes are dropped, and so are other control
// characters unless the field keeps them.
std::string editedText(std::string_view current, std::string_view typed, int maxChars,
                       Controls controls = Controls::Drop);

}  // namespace kl
