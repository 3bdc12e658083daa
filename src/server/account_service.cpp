/*
 * Turns request bodies into answers: handle() finds the path in one table, the handler named there
 * parses the body, and replyFor() makes the outcome a status and an encoded body. Handlers that
 * check a password first begin an attempt with the shared throttle and mark it failed when the
 * password is wrong. All password hashing passes through hash() and verify(), which share one
 * semaphore. A StoreError is caught only in handle(), so a handler called directly lets it escape.
 */
#include "server/account_service.h"

#include <sodium.h>

#include <stdexcept>
#include <unordered_map>

#include "server/requests.h"

namespace kl::server {
namespace {

using protocol::Result;

// Outcomes of a well-formed request, such as Denied, Busy or Taken, travel as 200; replyFor() also
// hands the result to protocol::answer, so the body and not the status has to tell them apart.
int statusOf(const Result r) {
    switch (r) {
        case Result::BadRequest:
            return 400;
        case Result::TooLarge:
            return 413;
        case Result::Error:
            return 500;
        default:
            return 200;
    }
}

// The answer of a login or an import: each value under "x" and its name.
FormPairs prefixed(const FormPairs& values) {
    FormPairs out;
    out.reserve(values.size());
    for (const auto& [name, value] : values) out.emplace_back(std::string(protocol::answerPrefix) + name, value);
    return out;
}

// A stored set read back; a row that does not decode is the store's fault.
FormPairs storedPairs(const std::string& encoded) {
    auto pairs = parseForm(encoded);
    if (!pairs) throw StoreError("a stored row does not decode");
    return std::move(*pairs);
}

}  // namespace

Reply replyFor(const Result r, const FormPairs& vars) { return Reply{statusOf(r), protocol::answer(r, vars)}; }

namespace {

// A refused request; one too large names its first text over the limit, so
// the player learns what to shorten.
Reply refusal(const Result r, const std::string_view body) {
    if (r != Result::TooLarge) return replyFor(r);
    // The name may come back empty; the answer then carries the result and no variable.
    const std::string name = firstTooLong(body);
    return replyFor(r, name.empty() ? FormPairs{} : FormPairs{{std::string(protocol::tooLongVar), name}});
}

}  // namespace

AccountService::AccountService(ServerStore& store, Content content, const Options options, Clock clock)
    : store_(store), content_(std::move(content)), options_(options), throttle_(options.throttle, std::move(clock)) {
    // sodium_init() gives 1 when the library is already running, so only a negative value is a
    // failure. It has to come before the first hash, on the next line.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    // Made with the same cost options as the accounts' own hashes, because verifying against it
    // must cost as much as verifying against a real one. hash() reads options_, which the
    // initializer list has set by now.
    unknownAccountHash_ = hash("no account has this password");
}

// One endpoint. `hashes` must be true for a handler that reaches hash() or verify(): the front
// sends those requests to the password workers and answers the others on its reader threads.
struct AccountService::Route {
    std::string_view path;
    Reply (AccountService::*serve)(std::string_view body, const std::string& address);
    bool hashes;
};

std::span<const AccountService::Route> AccountService::routes() {
    // Static, so the returned span and the pointers that route() keeps into this table stay valid
    // for the whole run.
    static const Route kRoutes[] = {
        {protocol::registerPath, &AccountService::registerOrUpload, true},
        {protocol::loginPath, &AccountService::login, true},
        {protocol::redeemPath, &AccountService::redeem, true},
        {protocol::exportPath, &AccountService::exportLook, false},
        {protocol::importPath, &AccountService::importLook, false},
        {protocol::newsPath, &AccountService::news, false},
    };
    return kRoutes;
}

const AccountService::Route* AccountService::route(const std::string_view path) {
    // Built once on the first call, which the language makes safe between threads, and only read
    // afterwards, so lookups take no lock. The keys are views of the paths in the table.
    static const std::unordered_map<std::string_view, const Route*> byPath = [] {
        std::unordered_map<std::string_view, const Route*> out;
        for (const Route& r : routes()) out.emplace(r.path, &r);
        return out;
    }();
    const auto it = byPath.find(path);
    return it == byPath.end() ? nullptr : it->second;
}

bool AccountService::hashes(const std::string_view path) {
    const Route* r = route(path);
    return r && r->hashes;
}

std::vector<std::string_view> AccountService::paths() {
    std::vector<std::string_view> out;
    for (const Route& r : routes()) out.push_back(r.path);
    return out;
}

// Only StoreError becomes an answer here; another exception passes through to the caller. An
// unknown path gives nothing, and the caller decides what to send.
std::optional<Reply> AccountService::handle(const std::string_view path, const std::string_view body,
                                            const std::string& address) {
    const Route* r = route(path);
    if (!r) return std::nullopt;
    try {
        return (this->*r->serve)(body, address);
    } catch (const StoreError& e) {
        // The path has matched the table by now, so the log line holds a known path and the
        // store's message, not text of the client's choosing.
        if (options_.log) options_.log(std::string(path) + ": " + e.what());
        return replyFor(Result::Error);
    }
}

// Waits while four other hashes or checks are running. The string that results carries its own
// salt and cost, so the same password hashed twice gives two different strings.
std::string AccountService::hash(const std::string& password) {
    const bool fast = options_.hashCost == HashCost::Fast;
    const auto ops = fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto mem = fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    hashing_.acquire();
    const int rc = crypto_pwhash_str(out, password.data(), password.size(), ops, mem);
    // Released before the result is looked at, so the throw below cannot keep a slot.
    hashing_.release();
    if (rc != 0) throw StoreError("out of memory for a password hash");
    return out;
}

// Salt and cost are read from `stored`, not from the options, so a hash made at another cost
// setting still verifies.
bool AccountService::verify(const std::string& stored, const std::string& password) {
    hashing_.acquire();
    const bool ok = crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
    hashing_.release();
    return ok;
}

bool AccountService::checkPassword(const std::optional<ServerStore::Account>& account, const std::string& password) {
    if (!account) {
        // The outcome is dropped on purpose: even the password this hash was made from must give
        // false when there is no account.
        verify(unknownAccountHash_, password);
        return false;
    }
    return verify(account->passwordHash, password);
}

Reply AccountService::registerOrUpload(const std::string_view body, const std::string& address) {
    auto parsed = parseRegister(body);
    if (const auto* failed = std::get_if<Result>(&parsed)) return refusal(*failed, body);
    // A reference into `parsed`, which therefore has to outlive it; the other handlers do the
    // same.
    const RegisterRequest& req = std::get<RegisterRequest>(parsed);
    auto attempt = throttle_.begin(address, req.account);
    // Refused before any hash is computed, so a throttled caller costs little.
    if (!attempt) return replyFor(Result::Busy);
    const std::string values = encodeForm(req.values);

    // Not one transaction: a hash takes tens of milliseconds, and the store
    // would be held for every other request meanwhile. Each write instead
    // goes through only if the row is still what was read (none, or the same
    // password hash); a register that loses a race reads again.
    for (int round = 0; round < 3; ++round) {
        // Say two registers for one new number both find no row here. One creates it; the other's
        // createAccount is not Done, so it goes round again, finds the row and must now prove the
        // password just stored. With the same password it replaces the values, with another it is
        // Denied.
        const auto existing = store_.account(req.account);
        if (!existing) {
            if (store_.createAccount(req.account, hash(req.password), values) == Write::Done) {
                return replyFor(Result::Ok);
            }
            continue;
        }
        if (!verify(existing->passwordHash, req.password)) {
            attempt->failed();
            return replyFor(Result::Denied);
        }
        // The hash just verified is the condition of the write: had the row's password changed
        // since it was read, the values would not be replaced under it.
        if (store_.replaceAccount(req.account, existing->passwordHash, values) == Write::Done) {
            return replyFor(Result::Ok);
        }
    }
    // Three rounds lost to other writers; this request has written nothing.
    return replyFor(Result::Error);
}

Reply AccountService::login(const std::string_view body, const std::string& address) {
    auto parsed = parseLogin(body);
    if (const auto* failed = std::get_if<Result>(&parsed)) return refusal(*failed, body);
    const LoginRequest& req = std::get<LoginRequest>(parsed);
    auto attempt = throttle_.begin(address, req.account);
    if (!attempt) return replyFor(Result::Busy);

    const auto account = store_.account(req.account);
    // A true result implies that the account exists, which is what lets the code below dereference
    // it.
    if (!checkPassword(account, req.password)) {
        attempt->failed();
        return replyFor(Result::Denied);
    }
    // The password is kept only as its hash; the one just proven is sent back.
    const FormPairs stored = storedPairs(account->values);
    // Holds views of the names and pointers to the values in `stored`, which must stay unchanged
    // while this is used. If a name came twice, the first would count.
    std::map<std::string_view, const std::string*> byName;
    for (const auto& [name, value] : stored) byName.emplace(name, &value);
    FormPairs set;
    set.reserve(protocol::transferSet().size());
    // The transfer set decides the names and their order in the answer; a stored name outside it
    // is not sent.
    for (const SavedKey& key : protocol::transferSet()) {
        if (key.name == protocol::passwordVar) {
            set.emplace_back(key.name, req.password);
            continue;
        }
        const auto it = byName.find(key.name);
        // A missing value fails the whole login through handle(), so the client never takes a
        // partial set for its saved game.
        if (it == byName.end()) throw StoreError("a stored account lacks " + key.name);
        set.emplace_back(key.name, *it->second);
    }
    return replyFor(Result::Ok, prefixed(set));
}

Reply AccountService::exportLook(const std::string_view body, const std::string&) {
    auto parsed = parseExport(body);
    if (const auto* failed = std::get_if<Result>(&parsed)) return refusal(*failed, body);
    const ExportRequest& req = std::get<ExportRequest>(parsed);
    // A code is never reused: no export replaces someone else's character.
    if (store_.putLook(req.code, encodeForm(req.look)) != Write::Done) return replyFor(Result::Taken);
    return replyFor(Result::Ok);
}

Reply AccountService::importLook(const std::string_view body, const std::string&) {
    auto parsed = parseImport(body);
    if (const auto* failed = std::get_if<Result>(&parsed)) return refusal(*failed, body);
    const std::int64_t code = std::get<ImportRequest>(parsed).code;
    // Only bodies of Ok answers are put in the cache, so a hit is always answered Ok. Entries
    // cannot go stale because a code's look is not replaced. Unknown is not cached: a code
    // exported later is found at once.
    if (auto answer = imports_.find(code)) return Reply{statusOf(Result::Ok), std::move(*answer)};
    const auto look = store_.look(code);
    if (!look) return replyFor(Result::Unknown);
    Reply reply = replyFor(Result::Ok, prefixed(storedPairs(*look)));
    imports_.put(code, reply.body);
    return reply;
}

Reply AccountService::redeem(const std::string_view body, const std::string& address) {
    auto parsed = parseRedeem(body);
    if (const auto* failed = std::get_if<Result>(&parsed)) return refusal(*failed, body);
    const RedeemRequest& req = std::get<RedeemRequest>(parsed);
    auto attempt = throttle_.begin(address, req.account);
    if (!attempt) return replyFor(Result::Busy);

    // Only the owner collects: a number with no account answers as a wrong password.
    if (!checkPassword(store_.account(req.account), req.password)) {
        attempt->failed();
        return replyFor(Result::Denied);
    }
    const auto code = content_.codes.find(req.code);
    if (code == content_.codes.end()) {
        // Codes are guessed like passwords.
        attempt->failed();
        return replyFor(Result::Unknown);
    }
    // The bundle is told only after the store has accepted this code for this account. Used does
    // not count as a failed attempt, as both password and code were right.
    if (store_.redeem(req.code, req.account) != Write::Done) return replyFor(Result::Used);
    const Bundle& b = code->second;
    return replyFor(Result::Ok, {{std::string(protocol::gemsVar), std::to_string(b.gems)},
                                 {std::string(protocol::fiveStarVar), std::to_string(b.fiveStar)},
                                 {std::string(protocol::sixStarVar), std::to_string(b.sixStar)}});
}

Reply AccountService::news(const std::string_view, const std::string&) {
    FormPairs vars{{std::string(protocol::newsCountVar), std::to_string(content_.news.size())}};
    for (std::size_t i = 0; i < content_.news.size(); ++i) {
        const NewsItem& item = content_.news[i];
        // Names are numbered from 1: two items give a count of 2 and variables ending in 1 and 2.
        // An item without a picture still sends its picture variable, empty, so each number has
        // all three.
        const std::string n = std::to_string(i + 1);
        vars.emplace_back(std::string(protocol::newsTitleVar) + n, item.title);
        vars.emplace_back(std::string(protocol::newsTextVar) + n, item.text);
        vars.emplace_back(std::string(protocol::newsPictureVar) + n,
                          item.picture.empty() ? "" : std::string(protocol::newsPicturePath) + item.picture);
    }
    return replyFor(Result::Ok, vars);
}

// Looks only among the pictures loaded at start and opens no file, so a name outside the news list
// finds nothing.
std::optional<Reply> AccountService::picture(const std::string& name) const {
    const auto it = content_.pictures.find(name);
    if (it == content_.pictures.end()) return std::nullopt;
    return Reply{200, it->second, "image/png"};
}

}  // namespace kl::server
