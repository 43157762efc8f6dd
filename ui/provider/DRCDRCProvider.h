/*
 * Pairs five setters with five throttles, each keeping its own last value and delay, so a quick
 * change of two parameters leads to two separate calls.
 */
#pragma once

#include "ui/provider/BaseProvider.h"

namespace dsp_panel {

// The DRC/DRE stage's channel client: receives its record, sends each parameter throttled ("update/drcdre").
class DRCDRCProvider : public BaseProvider {
public:
    DRCDRCProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                   std::shared_ptr<TimerSource> timers);

    void sendDrcdreAttack(double value) { attack_.send(value); }
    void sendDrcdreRelease(double value) { release_.send(value); }
    void sendDrcdreThreshold(double value) { threshold_.send(value); }
    void sendDrcdreRatio(double value) { ratio_.send(value); }
    void sendDrcdreDepth(double value) { depth_.send(value); }
    void flushPendingSends() override;

private:
    void bindChannel();

    // A setter only records its value here; the call follows when the throttle's 300 ms are over
    // or flushPendingSends runs.
    ScalarThrottle attack_;
    ScalarThrottle release_;
    ScalarThrottle threshold_;
    ScalarThrottle ratio_;
    ScalarThrottle depth_;
};

}  // namespace dsp_panel
