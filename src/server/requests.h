#pragma once
// The account server's reading of a request body: the variables the endpoint
// needs, each once and of its kind. Knows no storage and no HTTP, so the
// fuzzer and the tests reach it directly.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "rules/protocol.h"

namespace kl::server {

using protocol::Result;

struct RegisterRequest {
    std::int64_t account = 0;
    std::string password;
    FormPairs values;  // the transfer set less passx, in the registry's order
};

struct LoginRequest {
    std::int64_t account = 0;
    std::string password;
};

struct ExportRequest {
    std::int64_t code = 0;
    FormPairs look;  // the look attributes in their order
};

struct ImportRequest {
    std::int64_t code = 0;
};

// A server code is redeemed by the account's owner, with its password.
struct RedeemRequest {
    std::int64_t code = 0;  // a promotional code is a number
    std::int64_t account = 0;
    std::string password;
};

// Each gives the request, or the failure to answer with.
template <typename T>
using Parsed = std::variant<T, Result>;

Parsed<RegisterRequest> parseRegister(std::string_view body);
Parsed<LoginRequest> parseLogin(std::string_view body);
Parsed<ExportRequest> parseExport(std::string_view body);
Parsed<ImportRequest> parseImport(std::string_view body);
Parsed<RedeemRequest> parseRedeem(std::string_view body);

// The name of the body's first text over the limit, or "".
std::string firstTooLong(std::string_view body);

}  // namespace kl::server
