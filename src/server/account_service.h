#pragma once
// The account server's endpoints, apart from HTTP: a request body and the
// caller's address in, an answer out. A failure answer changes nothing.
#include <functional>
#include <semaphore>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/protocol.h"
#include "server/content.h"
#include "server/look_cache.h"
#include "server/server_store.h"
#include "server/throttle.h"

namespace kl::server {

struct Reply {
    int status = 200;
    std::string body;  // URL-encoded
    std::string contentType = "application/x-www-form-urlencoded";
};

// How hard a password hash is to compute; Fast is for tests and the fuzzer.
enum class HashCost { Interactive, Fast };

class AccountService {
public:
    struct Options {
        HashCost hashCost = HashCost::Interactive;
        Throttle::Limits throttle{};
        // Where the server's own failures are told; never a request's content.
        std::function<void(const std::string&)> log;
    };
    AccountService(ServerStore& store, Content content, Options options, Clock clock);

    // Serves the endpoint at `path`; nothing for a path the protocol lacks.
    std::optional<Reply> handle(std::string_view path, std::string_view body, const std::string& address);
    // Whether the endpoint at `path` computes a password hash, so the front
    // can keep those requests in a queue of their own.
    static bool hashes(std::string_view path);
    // Every endpoint's path, for the front's routes.
    static std::vector<std::string_view> paths();

    // Creates the account, or replaces its saved game when the password is its own.
    Reply registerOrUpload(std::string_view body, const std::string& address);
    Reply login(std::string_view body, const std::string& address);
    Reply exportLook(std::string_view body, const std::string& address);
    Reply importLook(std::string_view body, const std::string& address);
    Reply redeem(std::string_view body, const std::string& address);
    Reply news(std::string_view body, const std::string& address);
    std::optional<Reply> picture(const std::string& name) const;

private:
    struct Route;
    static std::span<const Route> routes();
    static const Route* route(std::string_view path);

    std::string hash(const std::string& password);
    bool verify(const std::string& hash, const std::string& password);
    // Checks a password against an account that may not exist, taking as
    // long either way, so the time tells nothing about the number.
    bool checkPassword(const std::optional<ServerStore::Account>& account, const std::string& password);

    ServerStore& store_;
    Content content_;
    Options options_;
    Throttle throttle_;
    std::string unknownAccountHash_;
    LookCache imports_;
    // Each hash takes tens of megabytes; a few at a time.
    std::counting_semaphore<4> hashing_{4};
};

Reply replyFor(protocol::Result r, const FormPairs& vars = {});

}  // namespace kl::server
