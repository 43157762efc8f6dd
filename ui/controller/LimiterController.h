#pragma once

#include "ui/controller/SliderImageController.h"
#include "ui/model/DynamicsModels.h"
#include "ui/provider/LimiterProvider.h"

#include <memory>

namespace dsp_panel {

// The limiter's state. Each setter stores the value, notifies and sends it (throttled).
class LimiterController : public SliderImageController {
public:
    explicit LimiterController(std::unique_ptr<LimiterProvider> provider);

    LimiterProvider& provider() { return *provider_; }
    const LimiterModel& record() const { return record_; }

    void setAttck(double value);
    void setRelease(double value);
    void setThreshold(double value);
    // Back to attack 35, release 16, threshold −1, through the setters.
    void reset();

    // From the host: replaces the record; nothing is sent.
    void updateLimiter(const LimiterModel& record);

private:
    std::unique_ptr<LimiterProvider> provider_;
    LimiterModel record_;
};

}  // namespace dsp_panel
