// Server answers as the network may deliver them: the URL-encoded decoder
// the HTTP client runs on every body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/curl_http.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const kl::HttpAnswer answer = kl::makeAnswer(body);
    // Decoding never makes text: every name and value is at most the body.
    for (const auto& [name, value] : answer.vars) {
        if (name.size() + value.size() > body.size()) __builtin_trap();
    }
    return 0;
}
