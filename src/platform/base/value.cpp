/*
 * Converts a stored value to the type the caller wants, whatever type it holds. The conversions
 * never throw: a value that can't be read as a number becomes 0, and an empty one becomes "" as
 * text.
 */
#include "platform/base/value.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace kl {

std::int64_t Value::asInt() const {
    if (isInt()) return std::get<std::int64_t>(v_);
    if (isReal()) {
        const double d = std::get<double>(v_);
        if (!std::isfinite(d)) return 0;
        // Casting a double outside the 64-bit range is undefined, so large values are pinned to
        // the limits from 9.2e18 on, just short of the real one.
        if (d >= 9.2e18) return INT64_MAX;
        if (d <= -9.2e18) return INT64_MIN;
        return static_cast<std::int64_t>(std::trunc(d));
    }
    if (isText()) {
        const auto& s = std::get<std::string>(v_);
        std::int64_t n = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
        // The whole text must be used up: "12" gives 12, but "12x", " 12" and "" give 0.
        if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return n;
    }
    return 0;
}

double Value::asReal() const {
    if (isReal()) return std::get<double>(v_);
    if (isInt()) return static_cast<double>(std::get<std::int64_t>(v_));
    if (isText()) {
        const auto& s = std::get<std::string>(v_);
        double d = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), d);
        if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return d;
    }
    return 0;
}

std::string Value::asText() const {
    if (isText()) return std::get<std::string>(v_);
    if (isInt()) return std::to_string(std::get<std::int64_t>(v_));
    if (isReal()) {
        std::ostringstream out;
        // 17 significant digits are enough to read the same double back; 0.1 comes out as
        // 0.10000000000000001.
        out.precision(17);
        out << std::get<double>(v_);
        return out.str();
    }
    return {};
}

const std::string& Value::text() const { return std::get<std::string>(v_); }

}  // namespace kl
