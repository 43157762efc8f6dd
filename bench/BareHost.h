#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/protocol/SerialAnalysis.h"

namespace z83::bench {

// The simulator's own share of the link's figures: a host that is nothing but one thread on a
// blocking terminal. Each frame is written after its wire time (as LineTap does for the real
// host), then the thread reads until the device's FE BB for it is back, and only then sends the
// next. What this takes beyond the wire time is the simulator and the pseudo-terminal; whatever
// the real host takes beyond this is the host's own.
class BareHost {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit BareHost(const std::string& terminalPath);
    ~BareHost();
    BareHost(const BareHost&) = delete;
    BareHost& operator=(const BareHost&) = delete;

    // Milliseconds from the first write to the last frame's FE BB; false frames fail the bench.
    double exchange(const std::vector<Bytes>& frames);
    // Bytes written and read by the last exchange().
    std::size_t bytesCrossed() const { return bytesCrossed_; }

private:
    void awaitConfirmation();

    int fd_ = -1;
    SerialAnalysis stream_;
    std::size_t bytesCrossed_ = 0;
};

}  // namespace z83::bench
