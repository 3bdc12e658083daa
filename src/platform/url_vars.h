#pragma once
// The answers of the game's servers: url-encoded variables.
#include <map>
#include <string>

#include "services.h"

namespace kl {

// Decodes "a=1&b=x%20y" (with '+' as a space) into variables. A name
// without '=' gets an empty value; a later duplicate replaces an earlier one.
std::map<std::string, std::string> decodeUrlVars(const std::string& body);

// A completed answer with that body, decoded, as a server would give it.
HttpAnswer makeAnswer(std::string body, int status = 200);

}  // namespace kl
