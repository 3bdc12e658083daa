#pragma once
// The URL-encoded form ("a=1&b=x%20y"), both ways. Knows nothing of the game:
// the HTTP service, the online protocol and the account server share it.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kl {

using FormPairs = std::vector<std::pair<std::string, std::string>>;

// Every byte but the unreserved ones (letters, digits, "-._~") as %XX.
std::string encodeFormComponent(std::string_view text);
// "name=value" pairs joined by '&', in the order given.
std::string encodeForm(const FormPairs& pairs);

// Strict: the pairs in order, repeats kept, '+' as a space; nothing when an
// escape is broken ("%zz", a '%' near the end). A name without '=' gets an
// empty value; empty pieces between '&'s are skipped.
std::optional<FormPairs> parseForm(std::string_view body);

// Lenient, for answers read as they come: a broken escape stays as written
// and a later duplicate replaces an earlier one.
std::map<std::string, std::string> decodeUrlVars(const std::string& body);

}  // namespace kl
