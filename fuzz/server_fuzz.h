#pragma once
// What the server's fuzz targets share: the input as a body, and a failed
// property as a crash the fuzzer reports.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kl::fuzz {

inline std::string_view body(const std::uint8_t* data, const std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void check(const bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace kl::fuzz
