/*
 * Encodes name and value pairs into a form body and decodes a body back. Both decoders share one
 * splitter, which hands each decoded pair to a callback; a strict flag decides whether a broken
 * escape ends the parse or stays in the text. Splitting comes before decoding, so an escaped '&'
 * or '=' inside a value never cuts it.
 */
#include "platform/base/url_form.h"

namespace kl {
namespace {

// Gives -1 for a character that is no hex digit; both letter cases are accepted.
int hexDigit(const char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isUnreserved(const unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Decodes one name or value; `strict` refuses a broken escape instead of
// keeping it as it is.
std::optional<std::string> decodeComponent(const std::string_view in, const bool strict) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < in.size() && hexDigit(in[i + 1]) >= 0 && hexDigit(in[i + 2]) >= 0) {
            // Two digits make one byte: "%4a" gives 4 * 16 + 10 = 74, the letter J.
            out += static_cast<char>(hexDigit(in[i + 1]) * 16 + hexDigit(in[i + 2]));
            i += 2;
        } else if (c == '%' && strict) {
            return std::nullopt;
        } else {
            // In lenient mode a broken '%' lands here alone, and the characters after it are then
            // read as usual.
            out += c;
        }
    }
    return out;
}

// Calls `take(name, value)` for each piece; false when a strict decode fails.
template <typename Take>
bool forEachPair(const std::string_view body, const bool strict, Take&& take) {
    std::size_t start = 0;
    // The bound includes size(), where substr still gives an empty piece; an empty body or a
    // trailing '&' thus ends the loop without a pair.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view piece = body.substr(start, end - start);
        if (!piece.empty()) {
            // Only the first '=' splits, so "a=b=c" gives the value "b=c".
            const std::size_t eq = piece.find('=');
            const auto name = decodeComponent(piece.substr(0, eq), strict);
            const auto value = eq == std::string_view::npos ? std::optional<std::string>("")
                                                            : decodeComponent(piece.substr(eq + 1), strict);
            if (!name || !value) return false;
            take(std::move(*name), std::move(*value));
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string encodeFormComponent(const std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be negative, which would make the shift below index outside the table.
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string encodeForm(const FormPairs& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        // Once a pair is written there is at least its '=', so this test holds even when the first
        // name is empty.
        if (!out.empty()) out += '&';
        out += encodeFormComponent(name);
        out += '=';
        out += encodeFormComponent(value);
    }
    return out;
}

std::optional<FormPairs> parseForm(const std::string_view body) {
    FormPairs pairs;
    const bool ok = forEachPair(body, true, [&](std::string name, std::string value) {
        pairs.emplace_back(std::move(name), std::move(value));
    });
    if (!ok) return std::nullopt;
    return pairs;
}

std::map<std::string, std::string> decodeUrlVars(const std::string& body) {
    std::map<std::string, std::string> vars;
    forEachPair(body, false, [&](std::string name, std::string value) { vars[std::move(name)] = std::move(value); });
    return vars;
}

}  // namespace kl
