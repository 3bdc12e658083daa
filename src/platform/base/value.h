#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace kl {

// A member that can hold a whole number, a real or a text, or nothing yet.
// Stored values and server answers arrive in this form.
class Value {
public:
    Value() = default;
    Value(std::int64_t n) : v_(n) {}
    Value(int n) : v_(static_cast<std::int64_t>(n)) {}
    Value(double d) : v_(d) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isNumber() const { return isInt() || isReal(); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    std::int64_t asInt() const;  // texts that read as whole numbers convert; else 0
    double asReal() const;
    std::string asText() const;       // numbers in plain decimal; nothing gives ""
    const std::string& text() const;  // precondition: isText()

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

}  // namespace kl
