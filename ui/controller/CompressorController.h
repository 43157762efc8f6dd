#pragma once

#include "ui/controller/DynamicsController.h"

namespace dsp_panel {

// The compressor's state: threshold, attack, release and ratio.
class CompressorController : public DynamicsController<CompressorModel> {
public:
    using DynamicsController::DynamicsController;

    void setAttack(double value) { set(DynamicsParam::Attack, value); }
    void setRatio(double value) { set(DynamicsParam::Ratio, value); }
    void updateCompressor(const CompressorModel& record) { receive(record); }
};

}  // namespace dsp_panel
