/*
 * Applies typed bytes to a field's text from left to right, one UTF-8 character at a time.
 * characterLength checks each character before editedText appends it, erases for it or skips it.
 * The running count follows both additions and erasures, so the limit is measured in code points,
 * not bytes.
 */
#include "game/typed_text.h"

#include <cstdint>

namespace kl {

namespace {

constexpr char kBackspace = '\b';

bool continuation(const unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at text[at], 0 if broken.
std::size_t characterLength(const std::string_view text, const std::size_t at) {
    const auto byte = [&text](const std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms, so two-byte characters need no later check for
    // them.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Keeps the loop inside the text; a character split between two calls is lost.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuation(byte(at + i))) return 0;
        // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000)) return 0;
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

std::size_t characters(const std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if (!continuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

void dropLastCharacter(std::string& text) {
    while (!text.empty() && continuation(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace

std::string editedText(const std::string_view current, const std::string_view typed, const int maxChars,
                       const Controls controls) {
    std::string text(current);
    std::size_t count = characters(text);
    for (std::size_t at = 0; at < typed.size();) {
        const std::size_t length = characterLength(typed, at);
        if (length == 0) {
            // Skips one byte only, so in E2 41 the A survives.
            ++at;
            continue;
        }
        const char first = typed[at];
        // Tested before the control rule, so a Keep field erases too.
        if (first == kBackspace) {
            if (count > 0) {
                dropLastCharacter(text);
                --count;
            }
        } else if (length > 1 || controls == Controls::Keep ||
                   (static_cast<unsigned char>(first) >= 0x20 && first != 0x7F)) {
            // Checked per character, so a backspace makes room: at limit 3, abc plus backspace and
            // d gives abd. Text already over the limit is not cut.
            if (maxChars <= 0 || count < static_cast<std::size_t>(maxChars)) {
                text.append(typed.substr(at, length));
                ++count;
            }
        }
        at += length;
    }
    return text;
}

}  // namespace kl
