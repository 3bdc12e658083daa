/*
 * Turns game state into request forms and answer bodies back into game state, and holds the value
 * checks both ends use. An incoming body passes through readForm, which bounds and splits it, then
 * resultOf, and after that its variables are converted and written. The login and import answers
 * share applyAll, which looks up and converts every value before it writes the first. Host
 * addresses are the one piece of changeable shared state here and sit behind a mutex; the rest
 * works on its arguments and on constant tables.
 */
#include "rules/protocol.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>

#include "build_settings.h"
#include "rules/member_table.h"

namespace kl::protocol {
namespace {

struct ResultName {
    Result result;
    std::string_view name;
};
// Read in both directions, by resultName and parseResult, so a new Result needs a row here. The
// size must equal the number of rows: a spare row would be zero-filled, pairing Result::Ok with an
// empty name, and an empty result text would then parse as Ok.
constexpr std::array<ResultName, 9> kResultNames = {{
    {Result::Ok, "ok"},
    {Result::BadRequest, "badrequest"},
    {Result::TooLarge, "toolarge"},
    {Result::Denied, "denied"},
    {Result::Unknown, "unknown"},
    {Result::Taken, "taken"},
    {Result::Used, "used"},
    {Result::Busy, "busy"},
    {Result::Error, "error"},
}};

std::mutex hostsMutex;
Hosts& handedHosts() {
    static Hosts hosts;
    return hosts;
}

// Returns a copy, made while the lock is still held; a reference could be changed under the caller
// by a later setHosts.
std::string hostOr(std::string Hosts::*member, const char* builtIn) {
    const std::lock_guard lock(hostsMutex);
    const std::string& handed = handedHosts().*member;
    return handed.empty() ? std::string(builtIn) : handed;
}

bool isSpace(const char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// An answer read strictly: its variables when it is ok, else the failure.
std::variant<Form, Result> readAnswer(const std::string_view body) {
    auto read = readForm(body);
    if (!std::holds_alternative<Form>(read)) return Result::Error;
    const Result r = resultOf(std::get<Form>(read).vars);
    if (r != Result::Ok) return r;
    return std::move(std::get<Form>(read));
}

// A received value for a member: texts as they are, the rest as 32-bit numbers.
Value received(const MemberKind kind, const std::string& text) {
    // Only the Text kind stays text. An IntOrText member goes through toInt32 here, although
    // transferKind lets it be sent as text.
    if (kind == MemberKind::Text) return text;
    return static_cast<std::int64_t>(toInt32(text));
}

// Decodes every (member, "x" + name) first and writes only when all are there.
Result applyAll(GameState& gs, const Form& form, const std::vector<std::pair<const MemberInfo*, std::string>>& wanted) {
    // Values wait here until the whole list has been found. Writing inside the first loop would
    // leave the state half changed when a later variable is missing.
    std::vector<std::pair<const MemberInfo*, Value>> values;
    values.reserve(wanted.size());
    for (const auto& [member, name] : wanted) {
        const auto it = form.vars.find(std::string(answerPrefix) + name);
        if (!member || it == form.vars.end()) return Result::Error;
        values.emplace_back(member, received(member->kind, it->second));
    }
    for (const auto& [member, value] : values) writeMember(gs, *member, value);
    return Result::Ok;
}

std::vector<const SlotAttribute*> buildLook() {
    std::vector<const SlotAttribute*> out;
    for (const SlotAttribute& a : slotAttributes())
        if (a.attr != SlotAttr::pet && a.attr != SlotAttr::peton) out.push_back(&a);
    return out;
}

}  // namespace

// Replaces the whole set: a field left empty in the new one goes back to the build's address, even
// if an earlier call had filled it.
void setHosts(Hosts hosts) {
    const std::lock_guard lock(hostsMutex);
    handedHosts() = std::move(hosts);
}

std::string makerHost() { return hostOr(&Hosts::maker, settings::makerHost); }
std::string exportHost() { return hostOr(&Hosts::exchange, settings::exportHost); }
std::string newsAddress() { return hostOr(&Hosts::news, settings::newsUrl); }

std::string communityLink(const int n) {
    if (n < 1 || n > communityLinkCount) return {};
    const std::lock_guard lock(hostsMutex);
    // Pages count from 1 and the array from 0, so page 5 reads index 4; the range check above
    // keeps the index inside both arrays.
    const std::string& handed = handedHosts().communityLinks[static_cast<std::size_t>(n - 1)];
    return handed.empty() ? std::string(settings::communityLinks[n - 1]) : handed;
}

std::string_view resultName(const Result r) {
    for (const auto& n : kResultNames)
        if (n.result == r) return n.name;
    return "error";
}

std::optional<Result> parseResult(const std::string_view name) {
    for (const auto& n : kResultNames)
        if (n.name == name) return n.result;
    return std::nullopt;
}

Result resultOf(const std::map<std::string, std::string>& answer) {
    const auto it = answer.find(std::string(resultVar));
    if (it == answer.end()) return Result::Error;
    return parseResult(it->second).value_or(Result::Error);
}

std::optional<std::int64_t> parseWhole(const std::string_view text) {
    // Twenty characters are just enough for the lowest 64-bit number with its sign. Longer text is
    // refused even if it is only padded with zeros.
    if (text.empty() || text.size() > maxWholeDigits) return std::nullopt;
    std::int64_t n = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, n);
    // Both checks are needed: ec catches text without a leading number and values past 64 bits,
    // while ptr catches a tail, as in "12a", where 12 alone would parse. A leading '+' or space
    // fails too, since from_chars skips neither.
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return n;
}

std::optional<std::int64_t> parseNumber(const std::string_view text) {
    if (text.size() != 9) return std::nullopt;
    const auto n = parseWhole(text);
    // Nine characters can still hold a sign or leading zeros: "-12345678" and "012345678" pass the
    // length test and are stopped by the range.
    if (!n || *n < firstNumber || *n > lastNumber) return std::nullopt;
    return n;
}

std::int32_t toInt32(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    double d = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, d);
    // The finite check matters because from_chars also reads "inf" and "nan", for which the
    // remainder below would have no usable value.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(d)) return 0;
    constexpr double kWrap = 4294967296.0;
    double wrapped = std::fmod(std::trunc(d), kWrap);
    // fmod keeps the sign of its first operand, and converting a negative double to an unsigned
    // type is undefined, so negatives are lifted into range first. "-1.5" is cut to -1, becomes
    // 4294967295 and ends as -1; "3000000000" ends as -1294967296.
    if (wrapped < 0) wrapped += kWrap;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}

bool fitsKind(const VarKind kind, const std::string_view value) {
    switch (kind) {
        case VarKind::Text:
            return value.size() <= maxTextBytes;
        case VarKind::Whole:
            return parseWhole(value).has_value();
    }
    return false;
}

VarKind transferKind(const SavedKey& key) {
    return key.kind == MemberKind::Text || key.kind == MemberKind::IntOrText ? VarKind::Text : VarKind::Whole;
}

std::span<const SavedKey> transferSet() { return transferKeys(); }

std::span<const SlotAttribute* const> lookAttributes() {
    // Built once, on the first call. The list holds pointers into slotAttributes(), so the
    // elements of that table must stay in place while the program runs.
    static const std::vector<const SlotAttribute*> look = buildLook();
    return look;
}

VarKind lookKind(const SlotAttribute& a) { return a.attr == SlotAttr::namex ? VarKind::Text : VarKind::Whole; }

std::variant<Form, FormError> readForm(const std::string_view body) {
    // Checked on the encoded size before any decoding, so an oversized body costs no parsing.
    if (body.size() > maxBodyBytes) return FormError::TooLarge;
    auto pairs = parseForm(body);
    if (!pairs) return FormError::Broken;
    Form form;
    for (auto& [name, value] : *pairs)
        if (!form.vars.emplace(std::move(name), std::move(value)).second) return FormError::Repeated;
    return form;
}

std::string answer(const Result r, const FormPairs& vars) {
    FormPairs all;
    all.reserve(vars.size() + 1);
    // The result goes first and is added here, so vars must not contain one of its own: readForm
    // would refuse the answer as Repeated.
    all.emplace_back(std::string(resultVar), std::string(resultName(r)));
    all.insert(all.end(), vars.begin(), vars.end());
    return encodeForm(all);
}

FormPairs registerForm(const GameState& gs, const std::string_view typedPassword) {
    FormPairs form;
    form.reserve(transferSet().size());
    for (const SavedKey& key : transferSet()) {
        // The password comes from what the player typed, not from the member in gs; every other
        // key is read from the state.
        if (key.name == passwordVar) {
            form.emplace_back(key.name, std::string(typedPassword));
        } else {
            form.emplace_back(key.name, readMember(gs, *key.member).asText());
        }
    }
    return form;
}

FormPairs loginForm(const std::int64_t account, const std::string_view password) {
    return {{std::string(accountVar), std::to_string(account)}, {std::string(passwordVar), std::string(password)}};
}

Result applyLoginAnswer(GameState& gs, const std::string_view body) {
    auto read = readAnswer(body);
    if (const auto* failed = std::get_if<Result>(&read)) return *failed;
    std::vector<std::pair<const MemberInfo*, std::string>> wanted;
    wanted.reserve(transferSet().size());
    for (const SavedKey& key : transferSet()) wanted.emplace_back(key.member, key.name);
    return applyAll(gs, std::get<Form>(read), wanted);
}

FormPairs exportForm(const GameState& gs, const std::int64_t slot, const std::int64_t code) {
    FormPairs form{{std::string(codeVar), std::to_string(code)}};
    for (const SlotAttribute* a : lookAttributes()) {
        // The member is found by attribute name plus slot number, "namex" and 3 giving "namex3". A
        // slot without such members still yields every variable, each with an empty value.
        const MemberInfo* m = findMember(std::string(a->name) + std::to_string(slot));
        form.emplace_back(std::string(a->name), m ? readMember(gs, *m).asText() : std::string());
    }
    return form;
}

FormPairs importForm(const std::int64_t code) { return {{std::string(codeVar), std::to_string(code)}}; }

Result applyImportAnswer(GameState& gs, const std::string_view body) {
    auto read = readAnswer(body);
    if (const auto* failed = std::get_if<Result>(&read)) return *failed;
    std::vector<std::pair<const MemberInfo*, std::string>> wanted;
    for (const SlotAttribute* a : lookAttributes()) {
        const std::string name(a->name);
        // The target member's own name carries the prefix, while the name beside it goes without,
        // because applyAll adds the prefix itself when it looks up the variable.
        wanted.emplace_back(findMember(std::string(answerPrefix) + name), name);
    }
    return applyAll(gs, std::get<Form>(read), wanted);
}

FormPairs redeemForm(const std::int64_t code, const std::int64_t account, const std::string_view password) {
    return {{std::string(codeVar), std::to_string(code)},
            {std::string(accountVar), std::to_string(account)},
            {std::string(passwordVar), std::string(password)}};
}

std::string tooLongName(const std::string_view body) {
    const auto read = readForm(body);
    const auto* form = std::get_if<Form>(&read);
    if (!form) return {};
    const auto it = form->vars.find(std::string(tooLongVar));
    return it == form->vars.end() ? std::string() : it->second;
}

std::string describeText(const std::string_view name) {
    // Gives the number after the prefix, or "" when the name doesn't fit, which lets the tests
    // below fall through to the general wording. Going through parseWhole also drops leading
    // zeros: "namex03" reads as character 3.
    const auto numbered = [name](const std::string_view prefix) -> std::string {
        if (!name.starts_with(prefix)) return {};
        const auto n = parseWhole(name.substr(prefix.size()));
        return n && *n >= 1 && *n <= 99 ? std::to_string(*n) : std::string();
    };
    if (name == passwordVar) return "the password";
    if (const std::string n = numbered("chattext"); !n.empty()) return "the speech bubble of studio place " + n;
    if (const std::string n = numbered("namex"); !n.empty()) return "the name of character " + n;
    return "a saved text";
}

std::variant<RedeemBundle, Result> readRedeemAnswer(const std::string_view body) {
    auto read = readAnswer(body);
    if (const auto* failed = std::get_if<Result>(&read)) return *failed;
    const auto& vars = std::get<Form>(read).vars;
    // Plain whole numbers only: a bundle never takes anything away, and an
    // amount past 32 bits is not wrapped into another one.
    const auto amount = [&](const std::string_view name) -> std::optional<std::int32_t> {
        const auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        const auto n = parseWhole(it->second);
        // Zero passes, so a code may pay only one of the three kinds; 2147483647 is the largest
        // amount, and 2147483648 makes the whole answer an Error.
        if (!n || *n < 0 || *n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        return static_cast<std::int32_t>(*n);
    };
    const auto gems = amount(gemsVar), five = amount(fiveStarVar), six = amount(sixStarVar);
    if (!gems || !five || !six) return Result::Error;
    return RedeemBundle{*gems, *five, *six};
}

}  // namespace kl::protocol
