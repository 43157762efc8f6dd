#pragma once

#include <sstream>
#include <string>

#include "host/protocol/Bytes.h"

namespace z83::test {

// "FC FA 04 00" -> bytes, so expected frames read as they are written down.
inline Bytes hexBytes(const std::string& text) {
    Bytes bytes;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    }
    return bytes;
}

}  // namespace z83::test
