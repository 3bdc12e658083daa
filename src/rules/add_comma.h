#pragma once
// The number formatter of every counter on screen: "," between groups of
// three digits. Its argument is first made a 32-bit unsigned whole number
// (fraction dropped toward zero, then modulo 2^32; not a number gives 0),
// and zero gives the empty text: callers that want "0" write it themselves.
#include <concepts>
#include <cstdint>
#include <string>

#include "platform/base/value.h"

namespace kl {

std::string addComma(std::int64_t n);
std::string addComma(double n);
// A text or nothing is not a number: it formats as 0, the empty text.
std::string addComma(const Value& v);

template <std::integral T>
requires(!std::same_as<T, std::int64_t>) std::string addComma(const T n) {
    return addComma(static_cast<std::int64_t>(n));
}

}  // namespace kl
