#pragma once

#include "ui/provider/BaseProvider.h"

namespace dsp_panel {

// The limiter's channel client: receives its record, sends each parameter throttled ("update/limiter").
class LimiterProvider : public BaseProvider {
public:
    LimiterProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                    std::shared_ptr<TimerSource> timers);

    void sendLimiterAttack(double value) { attack_.send(value); }
    void sendLimiterRelease(double value) { release_.send(value); }
    void sendLimiterThreshold(double value) { threshold_.send(value); }
    void flushPendingSends() override;

private:
    void bindChannel();

    ScalarThrottle attack_;
    ScalarThrottle release_;
    ScalarThrottle threshold_;
};

}  // namespace dsp_panel
