#pragma once
// The names of numbered children ("hairbt1" .. "hairbt20"), made by the
// compiler: the page table names its cells with them, so no entry or redraw
// builds a name.
#include <array>
#include <cstddef>
#include <string_view>

namespace kl {

// A string literal that can be a template argument.
template <std::size_t N>
struct NamePart {
    char text[N]{};
    constexpr NamePart(const char (&s)[N]) {  // converts a literal on purpose
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

namespace detail {

// The characters of the names, one fixed row each.
template <NamePart Prefix, int Count, NamePart Suffix>
struct NumberedNameText {
    static_assert(Count >= 1 && Count <= 99, "one or two digits");
    static constexpr std::size_t kLongest = Prefix.view().size() + 2 + Suffix.view().size();
    std::array<std::array<char, kLongest>, Count> text{};
    std::array<std::size_t, Count> size{};
    constexpr NumberedNameText() {
        for (int n = 1; n <= Count; ++n) {
            auto& out = text[static_cast<std::size_t>(n - 1)];
            std::size_t at = 0;
            for (const char c : Prefix.view()) out[at++] = c;
            if (n >= 10) out[at++] = static_cast<char>('0' + n / 10);
            out[at++] = static_cast<char>('0' + n % 10);
            for (const char c : Suffix.view()) out[at++] = c;
            size[static_cast<std::size_t>(n - 1)] = at;
        }
    }
};

template <NamePart Prefix, int Count, NamePart Suffix>
inline constexpr NumberedNameText<Prefix, Count, Suffix> kNumberedNameText{};

}  // namespace detail

// numberedNames<"shadesbt", 20, "a"> holds "shadesbt1a" .. "shadesbt20a";
// the name of number n is at n - 1.
template <NamePart Prefix, int Count, NamePart Suffix = "">
inline constexpr std::array<std::string_view, Count> numberedNames = [] {
    const auto& t = detail::kNumberedNameText<Prefix, Count, Suffix>;
    std::array<std::string_view, Count> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = {t.text[i].data(), t.size[i]};
    return names;
}();

}  // namespace kl
