#pragma once

#include "ui/controller/BaseController.h"
#include "ui/model/StatusModels.h"
#include "ui/provider/VolumeProvider.h"

#include <memory>

namespace dsp_panel {

// The output volume as the host reports it; an imported equaliser file's preamp changes it.
class VolumeController : public BaseController, public VolumeProvider::Receiver {
public:
    explicit VolumeController(std::unique_ptr<VolumeProvider> provider);

    VolumeProvider& provider() { return *provider_; }
    const Volume& record() const { return record_; }

    // Loads the two dynamics slider pictures without keeping them, then notifies.
    void onInit() override;

    // Sets the volume (dB), on the device's 0.5 dB steps, and sends it (throttled).
    void setVolume(double volume);

    // From the host: replaces the record.
    void receive(const Volume& record) override;

private:
    std::unique_ptr<VolumeProvider> provider_;
    Volume record_;
};

}  // namespace dsp_panel
