#pragma once

#include "ui/controller/SliderImageController.h"
#include "ui/model/DynamicsModels.h"
#include "ui/provider/DRCDRCProvider.h"

#include <memory>

namespace dsp_panel {

// The DRC/DRE stage's state. Each setter stores the value, notifies and sends it (throttled).
class DrcdreController : public SliderImageController {
public:
    explicit DrcdreController(std::unique_ptr<DRCDRCProvider> provider);

    DRCDRCProvider& provider() { return *provider_; }
    const DRCDRCModel& record() const { return record_; }

    void setAttackTime(double value);
    void setRelease(double value);
    void setThreshold(double value);
    void setRatio(double value);
    void setDepth(double value);
    // Back to attack 35, release 16, threshold −60, ratio 4, depth 0, through the setters.
    void reset();

    // From the host: replaces the record; nothing is sent.
    void updateDrcdre(const DRCDRCModel& record);

private:
    std::unique_ptr<DRCDRCProvider> provider_;
    DRCDRCModel record_;
};

}  // namespace dsp_panel
