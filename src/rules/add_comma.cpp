/*
 * Writes a number as digits in comma-separated groups, with integers, reals and `Value`s all led
 * through one 32-bit formatter.
 */
#include "rules/add_comma.h"

#include <cmath>

namespace kl {
namespace {

std::string format(std::uint32_t n) {
    std::string out;
    while (n > 0) {
        const std::uint32_t g = n % 1000;
        // Only the leading group goes unpadded: 1005 first gives ",005", then "1" in front.
        if (n > 999) {
            std::string group = std::to_string(g);
            group.insert(0, 3 - group.size(), '0');
            out.insert(0, "," + group);
        } else {
            out.insert(0, std::to_string(g));
        }
        n /= 1000;
    }
    return out;
}

}  // namespace

std::string addComma(const std::int64_t n) {
    // The conversion to an unsigned type is modulo 2^32 by definition.
    return format(static_cast<std::uint32_t>(n));
}

std::string addComma(const double n) {
    if (!std::isfinite(n)) return format(0);
    double m = std::fmod(std::trunc(n), 4294967296.0);
    // `fmod` keeps the sign, so -1.5 gives -1 and wraps to 4294967295, as the integer -1 does.
    if (m < 0) m += 4294967296.0;
    return format(static_cast<std::uint32_t>(m));
}

std::string addComma(const Value& v) {
    if (v.isInt()) return addComma(v.asInt());
    if (v.isReal()) return addComma(v.asReal());
    return format(0);
}

}  // namespace kl
