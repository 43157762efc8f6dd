#pragma once

#include "ui/controller/SliderImageController.h"
#include "ui/model/DynamicsModels.h"
#include "ui/provider/CompressorProvider.h"

#include <memory>

namespace dsp_panel {

// The compressor's state. Each setter stores the value, notifies and sends it (throttled).
class CompressorController : public SliderImageController {
public:
    explicit CompressorController(std::unique_ptr<CompressorProvider> provider);

    CompressorProvider& provider() { return *provider_; }
    const CompressorModel& record() const { return record_; }

    void setAttck(double value);
    void setRelease(double value);
    void setThreshold(double value);
    void setRatio(double value);
    // Back to attack 35, release 16, threshold 0, ratio 1, through the setters.
    void reset();

    // From the host: replaces the record; nothing is sent.
    void updateCompressor(const CompressorModel& record);

private:
    std::unique_ptr<CompressorProvider> provider_;
    CompressorModel record_;
};

}  // namespace dsp_panel
