// The account server's reading of request bodies: whatever arrives, each
// endpoint either refuses it or yields a request that encodes back whole.

#include "server/requests.h"
#include "server_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    using namespace kl;
    using fuzz::check;
    const std::string_view body = fuzz::body(data, size);

    const auto reg = server::parseRegister(body);
    if (const auto* r = std::get_if<server::RegisterRequest>(&reg)) {
        check(r->values.size() + 1 == protocol::transferSet().size());
        check(parseForm(encodeForm(r->values)) == r->values);
    }
    const auto exp = server::parseExport(body);
    if (const auto* r = std::get_if<server::ExportRequest>(&exp)) {
        check(r->look.size() == protocol::lookAttributes().size());
        check(parseForm(encodeForm(r->look)) == r->look);
    }
    const auto login = server::parseLogin(body);
    if (const auto* r = std::get_if<server::LoginRequest>(&login))
        check(r->account >= protocol::firstNumber && r->account <= protocol::lastNumber);
    (void)server::parseImport(body);
    (void)server::parseRedeem(body);
    return 0;
}
