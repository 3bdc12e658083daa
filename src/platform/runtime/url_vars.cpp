/*
 * Wraps a body as a successful answer with its variables already decoded.
 */
#include "platform/runtime/url_vars.h"

namespace kl {

HttpAnswer makeAnswer(std::string body, const int status) {
    HttpAnswer answer;
    answer.ok = true;
    answer.status = status;
    // Decoded first, since the next line moves the body away.
    answer.vars = decodeUrlVars(body);
    answer.body = std::move(body);
    return answer;
}

}  // namespace kl
