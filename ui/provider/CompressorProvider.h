/*
 * Gives the four compressor parameters a throttle each, so dragging one neither holds back nor
 * replaces a waiting value of another.
 */
#pragma once

#include "ui/provider/BaseProvider.h"

namespace dsp_panel {

// The compressor's channel client: receives its record, sends each parameter throttled ("update/compressor").
class CompressorProvider : public BaseProvider {
public:
    CompressorProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                       std::shared_ptr<TimerSource> timers);

    void sendCompressorAttack(double value) { attack_.send(value); }
    void sendCompressorRelease(double value) { release_.send(value); }
    void sendCompressorThreshold(double value) { threshold_.send(value); }
    void sendCompressorRatio(double value) { ratio_.send(value); }
    // Needed before a preset call, which would otherwise overtake edits that still wait in a
    // throttle.
    void flushPendingSends() override;

private:
    void bindChannel();

    ScalarThrottle attack_;
    ScalarThrottle release_;
    ScalarThrottle threshold_;
    ScalarThrottle ratio_;
};

}  // namespace dsp_panel
