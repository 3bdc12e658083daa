#pragma once
// The game's numbers were written as doubles, exact to 2^53; the rules that
// round a double into a whole number keep it there, so no later sum or
// conversion can overflow.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kl {

inline constexpr std::int64_t kWholeLimit = std::int64_t{1} << 53;

// floor(d) within -2^53..2^53; not a number gives 0.
inline std::int64_t floorToWhole(const double d) {
    if (std::isnan(d)) return 0;
    constexpr double limit = static_cast<double>(kWholeLimit);
    if (d >= limit) return kWholeLimit;
    if (d <= -limit) return -kWholeLimit;
    return static_cast<std::int64_t>(std::floor(d));
}

// A whole number brought within -2^53..2^53.
inline std::int64_t boundToWhole(const std::int64_t n) { return std::clamp(n, -kWholeLimit, kWholeLimit); }

}  // namespace kl
