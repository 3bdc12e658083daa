/*
 * Reads and writes game state members by name through one table, built on first use from the
 * member list. That list is expanded twice with different macro bodies, first for the single
 * members and then for the families, which fixes the table's order. A lookup turns a name into an
 * entry, the entry's locator turns a state into a typed pointer, and a write passes through
 * convertForKind before it touches the state. Entries hold no addresses into a state, so one table
 * serves every GameState.
 */
#include "rules/member_table.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

namespace kl {
namespace {

template <auto M>
MemberRef locateSingle(GameState& g, std::int64_t) {
    return &(g.*M);
}

template <auto M>
MemberRef locateInFamily(GameState& g, const std::int64_t i) {
    return (g.*M).find(i);
}

template <auto M>
void addFamily(std::vector<MemberInfo>& out, const char* prefix, const MemberKind kind) {
    using F = std::remove_reference_t<decltype(std::declval<GameState&>().*M)>;
    // An index that contains refuses gets no entry, so a gap in a family is an unknown name, not
    // an empty member.
    for (std::int64_t i = F::first; i <= F::last; ++i)
        if (F::contains(i)) out.push_back({std::string(prefix) + std::to_string(i), kind, &locateInFamily<M>, i});
}

std::vector<MemberInfo> buildSingles() {
    std::vector<MemberInfo> t;
#define KL_INT(n) t.push_back({#n, MemberKind::Int, &locateSingle<&GameState::n>, 0});
#define KL_REAL(n) t.push_back({#n, MemberKind::Real, &locateSingle<&GameState::n>, 0});
#define KL_TEXT(n) t.push_back({#n, MemberKind::Text, &locateSingle<&GameState::n>, 0});
#define KL_VALUE(n) t.push_back({#n, MemberKind::IntOrText, &locateSingle<&GameState::n>, 0});
// Families expand to nothing in this pass; buildTable does the reverse and appends them behind the
// singles.
#define KL_INT_FAMILY(m, p, count)
#define KL_REAL_FAMILY(m, p, count)
#define KL_TEXT_FAMILY(m, p, count)
#define KL_SPARSE_INT_FAMILY(m, p, count, holes)
#include "rules/game_state_members.inc"
#include "rules/game_state_members_end.inc"
    return t;
}

std::vector<MemberInfo> buildTable() {
    std::vector<MemberInfo> t = buildSingles();
#define KL_INT(n)
#define KL_REAL(n)
#define KL_TEXT(n)
#define KL_VALUE(n)
#define KL_INT_FAMILY(m, p, count) addFamily<&GameState::m>(t, #p, MemberKind::Int);
#define KL_REAL_FAMILY(m, p, count) addFamily<&GameState::m>(t, #p, MemberKind::Real);
#define KL_TEXT_FAMILY(m, p, count) addFamily<&GameState::m>(t, #p, MemberKind::Text);
#define KL_SPARSE_INT_FAMILY(m, p, count, holes) addFamily<&GameState::m>(t, #p, MemberKind::Int);
#include "rules/game_state_members.inc"
#include "rules/game_state_members_end.inc"
    return t;
}

// is_transparent, here and in std::equal_to<>, lets find take a string_view without building a
// std::string for the lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(const std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The table is filled by its initialiser before the constructor body numbers its entries. The map
// stores those positions, and emplace would keep the first if a name came twice.
struct Index {
    std::vector<MemberInfo> table = buildTable();
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> byName;
    Index() {
        byName.reserve(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) byName.emplace(table[i].name, i);
    }
};

// Built once, on the first call, and const from then on, so pointers that findMember hands out
// stay valid while the program runs.
const Index& index() {
    static const Index idx;
    return idx;
}

// from_chars skips no blanks, and stopping early counts as failure, so "12.5" is refused at the
// point. A number beyond 64 bits is refused too, not clamped.
std::optional<std::int64_t> readWholeText(const std::string& s) {
    std::int64_t n = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return n;
}

// Unlike readWholeText this takes exponents: "1e3" gives 1000.
std::optional<double> readRealText(const std::string& s) {
    double d = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return d;
}

// Truncates toward zero, so -2.7 gives -2. Not-a-number and the two bounds are dealt with first
// because casting a double outside the 64-bit range is undefined.
std::optional<std::int64_t> truncateReal(const double d) {
    if (std::isnan(d)) return std::nullopt;
    // The bound is exact as a double; everything beyond it clamps.
    constexpr auto limit = static_cast<double>(kWholeLimit);
    if (d >= limit) return kWholeLimit;
    if (d <= -limit) return -kWholeLimit;
    return static_cast<std::int64_t>(std::trunc(d));
}

std::optional<Value> boundedWhole(const std::optional<std::int64_t> n) {
    if (!n) return std::nullopt;
    return Value(boundToWhole(*n));
}

// Without a precision argument to_chars writes the shortest text that reads back as the same
// double, which fits well within 64 characters.
std::string realText(const double d) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

}  // namespace

const std::vector<MemberInfo>& members() { return index().table; }

const MemberInfo* findMember(const std::string_view name) {
    const auto& idx = index();
    const auto it = idx.byName.find(name);
    return it == idx.byName.end() ? nullptr : &idx.table[it->second];
}

std::optional<Value> convertForKind(const MemberKind kind, const Value& v) {
    switch (kind) {
        case MemberKind::Int:
            if (v.isInt()) return Value(boundToWhole(v.asInt()));
            if (v.isReal()) return boundedWhole(truncateReal(v.asReal()));
            if (v.isText()) return boundedWhole(readWholeText(v.text()));
            return std::nullopt;
        case MemberKind::Real:
            if (v.isNumber()) return Value(v.asReal());
            if (v.isText()) {
                if (const auto d = readRealText(v.text())) return Value(*d);
            }
            return std::nullopt;
        case MemberKind::Text:
            if (v.isText()) return v;
            if (v.isInt()) return Value(v.asText());
            if (v.isReal()) return Value(realText(v.asReal()));
            return std::nullopt;
        case MemberKind::IntOrText:
            if (v.isInt()) return Value(boundToWhole(v.asInt()));
            if (v.isReal()) return boundedWhole(truncateReal(v.asReal()));
            return v;
    }
    return std::nullopt;
}

Value readMember(const GameState& gs, const MemberInfo& m) {
    // locate only takes an address; nothing is written through it here.
    const MemberRef ref = m.locate(const_cast<GameState&>(gs), m.index);
    return std::visit([](const auto* p) -> Value { return Value(*p); }, ref);
}

SetResult writeMember(GameState& gs, const MemberInfo& m, const Value& v) {
    // Converting first means that a rejection leaves the member alone. The result has to hold the
    // type that the located pointer needs: a whole number for Int, a real for Real, a text for
    // Text.
    const auto converted = convertForKind(m.kind, v);
    if (!converted) return SetResult::Rejected;
    const MemberRef ref = m.locate(gs, m.index);
    if (auto* p = std::get_if<std::int64_t*>(&ref))
        **p = converted->asInt();
    else if (auto* p = std::get_if<double*>(&ref))
        **p = converted->asReal();
    else if (auto* p = std::get_if<std::string*>(&ref))
        **p = converted->text();
    else
        **std::get_if<Value*>(&ref) = *converted;
    return SetResult::Ok;
}

std::optional<Value> getMember(const GameState& gs, const std::string_view name) {
    const MemberInfo* m = findMember(name);
    if (!m) return std::nullopt;
    return readMember(gs, *m);
}

SetResult setMember(GameState& gs, const std::string_view name, const Value& v) {
    const MemberInfo* m = findMember(name);
    if (!m) return SetResult::NotFound;
    return writeMember(gs, *m, v);
}

}  // namespace kl
