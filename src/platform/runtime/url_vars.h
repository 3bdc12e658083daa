#pragma once
// The answers of the game's servers: url-encoded variables.
#include <map>
#include <string>

#include "platform/base/url_form.h"
#include "platform/runtime/services.h"

namespace kl {

// A completed answer with that body, decoded, as a server would give it.
HttpAnswer makeAnswer(std::string body, int status = 200);

}  // namespace kl
