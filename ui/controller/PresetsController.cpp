#include "ui/controller/PresetsController.h"

#include <utility>

namespace dsp_panel {

PresetsController::PresetsController(std::unique_ptr<PresetsProvider> provider) : provider_(std::move(provider)) {
    provider_->setReceiver(this);
}

void PresetsController::setPresets(double value) {
    record_.presets = value;
    notify();
    provider_->sendPresets(value);
    notifyReplaced();
}

void PresetsController::savePresets(double value) {
    provider_->savePresets(value);
    notifyReplaced();
}

void PresetsController::receive(const Presets& record) {
    record_.presets = record.presets;
    notify();
    notifyReplaced();
}

}  // namespace dsp_panel
