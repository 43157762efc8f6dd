#pragma once

#include "ui/controller/DynamicsController.h"

namespace dsp_panel {

// The limiter's state: threshold, attack and release.
class LimiterController : public DynamicsController<LimiterModel> {
public:
    using DynamicsController::DynamicsController;

    void setAttack(double value) { set(DynamicsParam::Attack, value); }
    void updateLimiter(const LimiterModel& record) { receive(record); }
};

}  // namespace dsp_panel
