// The protocol's reading of answers as the game gets them: the strict form
// reader, the result, the 32-bit conversion of every value, and the codec
// giving back what it was given.
#include <string>

#include "rules/protocol.h"
#include "server_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    using namespace kl;
    using fuzz::check;
    const std::string_view body = fuzz::body(data, size);

    const auto form = protocol::readForm(body);
    if (const auto* f = std::get_if<protocol::Form>(&form)) {
        (void)protocol::resultOf(f->vars);
        for (const auto& [name, value] : f->vars) {
            (void)protocol::toInt32(value);
            (void)protocol::fitsKind(protocol::VarKind::Whole, value);
        }
    }
    const auto lenient = decodeUrlVars(std::string(body));
    (void)protocol::resultOf(lenient);

    // Any bytes, split into a name and a value, survive a round trip.
    const std::size_t half = size / 2;
    const FormPairs pairs = {{std::string(body.substr(0, half)), std::string(body.substr(half))}};
    const auto back = parseForm(encodeForm(pairs));
    check(back.has_value());
    if (!pairs[0].first.empty() || !pairs[0].second.empty()) check(*back == pairs);
    return 0;
}
