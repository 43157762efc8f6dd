#pragma once

#include "ui/controller/DynamicsController.h"

namespace dsp_panel {

// The DRC/DRE stage's state: threshold, attack, release, ratio and depth.
class DrcdreController : public DynamicsController<DRCDRCModel> {
public:
    using DynamicsController::DynamicsController;

    void setAttackTime(double value) { set(DynamicsParam::Attack, value); }
    void setRatio(double value) { set(DynamicsParam::Ratio, value); }
    void setDepth(double value) { set(DynamicsParam::Depth, value); }
    void updateDrcdre(const DRCDRCModel& record) { receive(record); }
};

}  // namespace dsp_panel
