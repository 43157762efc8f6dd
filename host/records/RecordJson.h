#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

namespace z83 {

// The records' JSON: a compact object whose values are all strings, in the writer's key order.
std::string recordJsonString(std::span<const std::pair<const char*, std::string>> members);
std::string recordJsonString(std::initializer_list<std::pair<const char*, std::string>> members);

// The value texts: "%d", "%lu" and "%f" (six decimals).
std::string intText(std::int32_t value);
std::string unsignedText(std::uint64_t value);
std::string realText(double value);

}  // namespace z83
