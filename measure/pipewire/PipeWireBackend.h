#pragma once

#include "measure/AudioBackend.h"
#include "measure/pipewire/PipeWireConnection.h"

namespace z83::measure {

// The measurement's audio on the desktop's PipeWire server. Each call is one connection of its own,
// with a thread loop that lives as long as the call. Nothing of libpipewire is set up before the
// first call.
class PipeWireBackend final : public AudioBackend {
public:
    explicit PipeWireBackend(PipeWireTimeouts timeouts = {}) : timeouts_(timeouts) {}

    [[nodiscard]] AudioNodes nodes() override;
    [[nodiscard]] int rate() override;
    [[nodiscard]] Recording playAndRecord(const PlayRecordRequest& request, std::stop_token stop) override;

private:
    PipeWireTimeouts timeouts_;
};

}  // namespace z83::measure
