#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "host/protocol/Bytes.h"
#include "host/protocol/CommandInfo.h"

namespace z83 {

// FE BB outside a frame: the device's confirmation of a write, or the end marker of a read answer.
struct FeBbToken {
    friend bool operator==(const FeBbToken&, const FeBbToken&) = default;
};

using Received = std::variant<CommandInfo, FeBbToken>;

// Puts received bytes back together into frames, whatever chunks the port delivers them in.
// It finds a frame by its header FC FA wherever it starts, reads its length field, and gives
// the frame once all its bytes are in and its checksum matches. Bytes that cannot start a
// frame or an FE BB token are skipped. At most one unfinished frame is kept, so it never
// holds more than 4 + 65535 bytes after a length field.
class SerialAnalysis {
public:
    // Everything this chunk completes, frames and FE BB tokens, in stream order.
    std::vector<Received> analysis(std::span<const std::uint8_t> chunk);

    // Bytes held back for a frame (or a token) not yet complete.
    std::size_t pendingSize() const { return pending_.size(); }

private:
    enum class Step { NeedMore, Consumed };

    Step takeFrame(std::span<const std::uint8_t> bytes, bool continued, std::size_t& consumed,
                   std::vector<Received>& out);

    Bytes pending_;
    bool headLogged_ = false;  // the frame at the front of pending_ has had its head line
};

}  // namespace z83
