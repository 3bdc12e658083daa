#pragma once
// The answers of the game's servers: url-encoded variables.
#include <map>
#include <string>

#include "services.h"
#include "url_form.h"

namespace kl {

// A completed answer with that body, decoded, as a server would give it.
HttpAnswer makeAnswer(std::string body, int status = 200);

}  // namespace kl
