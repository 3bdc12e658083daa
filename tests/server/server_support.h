#pragma once
// Requests as the game builds them, for the server's tests.
#include <httplib.h>

#include <map>
#include <string>

#include "rules/protocol.h"

namespace kl::test {

using Answer = std::map<std::string, std::string>;

// A whole transfer set for `account`: every key, texts that test the codec.
inline FormPairs transferSet(const std::int64_t account, const std::string& password, const int seed = 0) {
    FormPairs form;
    int n = seed;
    for (const SavedKey& key : protocol::transferSet()) {
        std::string value;
        if (key.name == protocol::accountVar) {
            value = std::to_string(account);
        } else if (key.name == protocol::passwordVar) {
            value = password;
        } else if (protocol::transferKind(key) == protocol::VarKind::Text) {
            value = "\"" + key.name +
                    "\" says: it's\nline two & \xC3\xA9t\xC3\xA9 \xE2\x9C\xA8 +%= " + std::to_string(seed);
        } else {
            value = std::to_string(++n % 3 == 0 ? -n : n);
        }
        form.emplace_back(key.name, value);
    }
    return form;
}

// A character's look, every attribute of it.
inline FormPairs lookForm(const std::int64_t code, const std::string& name) {
    FormPairs form{{std::string(protocol::codeVar), std::to_string(code)}};
    int n = 0;
    for (const SlotAttribute* a : protocol::lookAttributes())
        form.emplace_back(std::string(a->name),
                          protocol::lookKind(*a) == protocol::VarKind::Text ? name : std::to_string(++n));
    return form;
}

// Posts a body as the game does; an empty answer with status 0 when the exchange failed.
struct Posted {
    int status = 0;
    Answer vars;
    protocol::Result result = protocol::Result::Error;
};

inline Posted postBody(httplib::Client& client, const std::string_view path, const std::string& body) {
    const auto res = client.Post(std::string(path), body, "application/x-www-form-urlencoded");
    Posted p;
    if (!res) return p;
    p.status = res->status;
    p.vars = decodeUrlVars(res->body);
    p.result = protocol::resultOf(p.vars);
    return p;
}

inline Posted post(httplib::Client& client, const std::string_view path, const FormPairs& form) {
    return postBody(client, path, encodeForm(form));
}

inline FormPairs without(FormPairs form, const std::string& name) {
    std::erase_if(form, [&](const auto& p) { return p.first == name; });
    return form;
}

inline FormPairs with(FormPairs form, const std::string& name, const std::string& value) {
    for (auto& [k, v] : form)
        if (k == name) v = value;
    return form;
}

}  // namespace kl::test
