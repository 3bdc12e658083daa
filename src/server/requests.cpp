/*
 * Turns a request body into a typed request or the failure to answer with. Each parser takes the
 * same path: readBody() splits the body, take() or takeNumber() picks the variables out, and a
 * request is returned only once they all fit. The helpers hand out pointers into the parsed form,
 * so the values are copied into the request before that form goes. firstTooLong() stands apart and
 * reads the raw body again, since a bare Result cannot carry a variable's name.
 */
#include "server/requests.h"

namespace kl::server {
namespace {

using protocol::Form;
using protocol::FormError;
using protocol::VarKind;

Parsed<Form> readBody(const std::string_view body) {
    auto read = protocol::readForm(body);
    if (const auto* form = std::get_if<Form>(&read)) return std::move(*form);
    return std::get<FormError>(read) == FormError::TooLarge ? Result::TooLarge : Result::BadRequest;
}

// The value of a variable of that kind, or nothing when it is missing or
// does not fit.
const std::string* take(const Form& form, const std::string_view name, const VarKind kind) {
    // The returned pointer looks into `form`, so it must not outlive it.
    const auto it = form.vars.find(std::string(name));
    if (it == form.vars.end() || !protocol::fitsKind(kind, it->second)) return nullptr;
    return &it->second;
}

// A text over its limit is too large rather than malformed.
Result missingOrTooLong(const Form& form, const std::string_view name) {
    // Meant for after take() has refused the name: by itself it cannot tell a good value from a
    // malformed one, and answers BadRequest for both.
    const auto it = form.vars.find(std::string(name));
    return it != form.vars.end() && it->second.size() > protocol::maxTextBytes ? Result::TooLarge : Result::BadRequest;
}

std::optional<std::int64_t> takeNumber(const Form& form, const std::string_view name) {
    // Missing, malformed and unparsable all come back as an empty optional, and the callers answer
    // BadRequest for each.
    const std::string* v = take(form, name, VarKind::Whole);
    return v ? protocol::parseNumber(*v) : std::nullopt;
}

}  // namespace

Parsed<RegisterRequest> parseRegister(const std::string_view body) {
    auto read = readBody(body);
    if (const auto* failed = std::get_if<Result>(&read)) return *failed;
    const Form& form = std::get<Form>(read);

    RegisterRequest req;
    const auto account = takeNumber(form, protocol::accountVar);
    if (!account) return Result::BadRequest;
    req.account = *account;
    req.values.reserve(protocol::transferSet().size());
    // The first variable that fails ends the parse. The password is in the same set but goes to
    // its own field, so it never lands among the values.
    for (const SavedKey& key : protocol::transferSet()) {
        const std::string* v = take(form, key.name, protocol::transferKind(key));
        if (!v) return missingOrTooLong(form, key.name);
        if (key.name == protocol::passwordVar) {
            req.password = *v;
        } else {
            req.values.emplace_back(key.name, *v);
        }
    }
    return req;
}

Parsed<LoginRequest> parseLogin(const std::string_view body) {
    auto read = readBody(body);
    if (const auto* failed = std::get_if<Result>(&read)) return *failed;
    const Form& form = std::get<Form>(read);

    const auto account = takeNumber(form, protocol::accountVar);
    const std::string* password = take(form, protocol::passwordVar, VarKind::Text);
    // With a bad account and an overlong password the answer is BadRequest, because the account is
    // checked first.
    if (!account) return Result::BadRequest;
    if (!password) return missingOrTooLong(form, protocol::passwordVar);
    return LoginRequest{*account, *password};
}

Parsed<ExportRequest> parseExport(const std::string_view body) {
    auto read = readBody(body);
    if (const auto* failed = std::get_if<Result>(&read)) return *failed;
    const Form& form = std::get<Form>(read);

    ExportRequest req;
    const auto code = takeNumber(form, protocol::codeVar);
    if (!code) return Result::BadRequest;
    req.code = *code;
    // Walking the attributes rather than the form fixes the order of `look` whatever order the
    // body had, and leaves out variables that are not asked for.
    for (const SlotAttribute* a : protocol::lookAttributes()) {
        const std::string* v = take(form, a->name, protocol::lookKind(*a));
        if (!v) return missingOrTooLong(form, a->name);
        req.look.emplace_back(std::string(a->name), *v);
    }
    return req;
}

Parsed<ImportRequest> parseImport(const std::string_view body) {
    auto read = readBody(body);
    if (const auto* failed = std::get_if<Result>(&read)) return *failed;
    const auto code = takeNumber(std::get<Form>(read), protocol::codeVar);
    if (!code) return Result::BadRequest;
    return ImportRequest{*code};
}

Parsed<RedeemRequest> parseRedeem(const std::string_view body) {
    auto read = readBody(body);
    if (const auto* failed = std::get_if<Result>(&read)) return *failed;
    const Form& form = std::get<Form>(read);

    const std::string* code = take(form, protocol::codeVar, VarKind::Whole);
    const auto account = takeNumber(form, protocol::accountVar);
    const std::string* password = take(form, protocol::passwordVar, VarKind::Text);
    if (!code || !account) return Result::BadRequest;
    if (!password) return missingOrTooLong(form, protocol::passwordVar);
    // A failed parse becomes -1, so the one test below refuses it together with negative numbers.
    const std::int64_t number = protocol::parseWhole(*code).value_or(-1);
    if (number < 0) return Result::BadRequest;
    return RedeemRequest{number, *account, *password};
}

// An empty result has three causes: a body over its own limit, which is not parsed at all, one
// that does not parse, or no text over the limit. A value of exactly maxTextBytes still passes.
std::string firstTooLong(const std::string_view body) {
    if (body.size() > protocol::maxBodyBytes) return {};
    const auto pairs = parseForm(body);
    if (!pairs) return {};
    for (const auto& [name, value] : *pairs)
        if (value.size() > protocol::maxTextBytes) return name;
    return {};
}

}  // namespace kl::server
