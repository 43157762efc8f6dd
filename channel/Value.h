#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace channel {

// The standard value encoding of every channel: nothing, an integer or a text.
using Value = std::variant<std::monostate, std::int64_t, std::string>;

// A call on a method channel: a method name and at most one argument.
struct MethodCall {
    std::string method;
    Value argument;
};

// What crosses the messenger: a plain message value or a method call.
using Envelope = std::variant<Value, MethodCall>;

inline bool isNothing(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}
inline const std::int64_t* asInteger(const Value& v) {
    return std::get_if<std::int64_t>(&v);
}
inline const std::string* asText(const Value& v) {
    return std::get_if<std::string>(&v);
}

}  // namespace channel
