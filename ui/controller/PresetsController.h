#pragma once

#include "ui/controller/BaseController.h"
#include "ui/model/StatusModels.h"
#include "ui/provider/PresetsProvider.h"

#include <memory>

namespace dsp_panel {

// The active preset: 0 to 6 sound presets, 7 to 16 user presets, 17 off, −1 none known yet.
class PresetsController : public BaseController, public PresetsProvider::Receiver {
public:
    explicit PresetsController(std::unique_ptr<PresetsProvider> provider);

    PresetsProvider& provider() { return *provider_; }
    const Presets& record() const { return record_; }

    // Stores the preset, notifies and asks the host to switch to it.
    void setPresets(double value);
    // Asks the host to save the current sound as preset `value`; the state stays.
    void savePresets(double value);

    // From the host: takes over its preset value.
    void receive(const Presets& record) override;

private:
    std::unique_ptr<PresetsProvider> provider_;
    Presets record_;
};

}  // namespace dsp_panel
