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
// frame or an FE BB token are skipped. A length field longer than the longest answer the device
// sends (the equaliser download) marks a false head (noise, or a device reset in the middle of
// an answer), so at most one answer's worth of bytes is ever held back.
class SerialAnalysis {
public:
    // The length field of the equaliser download answer: code, module, register, a 4-byte block
    // head, 31 bands of 10 bytes, checksum.
    static constexpr std::size_t kLongestLengthField = 3 + 4 + 31 * 10 + 1;

    // Everything this chunk completes, frames and FE BB tokens, in stream order.
    std::vector<Received> analysis(std::span<const std::uint8_t> chunk);

    // Forgets everything held back: a newly opened port starts a new stream.
    void reset();

    // The frame held back will not be completed (its answer is overdue): drops its head and
    // reads the bytes that followed it again, so a confirmation or frame behind a false head
    // is not lost. Gives what those bytes complete.
    std::vector<Received> resynchronise();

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
