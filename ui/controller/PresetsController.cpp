/*
 * Holds the active preset and routes choices of it. A choice from the menu or the selector goes to
 * the choice handler if one is set; otherwise mayEdit decides.
 */
#include "ui/controller/PresetsController.h"

#include <utility>

namespace dsp_panel {

PresetsController::PresetsController(std::unique_ptr<PresetsProvider> provider) : provider_(std::move(provider)) {
    provider_->setReceiver(this);
}

void PresetsController::choose(int preset) {
    if (choiceHandler_)
        choiceHandler_(preset);
    else if (mayEdit())
        setPresets(preset);
}

void PresetsController::setPresets(int value) {
    record_.presets = value;
    notify();
    provider_->sendPresets(value);
}

void PresetsController::savePresets(int value) {
    provider_->savePresets(value);
}

void PresetsController::receive(const Presets& record) {
    // Stored without sending, so the host's own value is not echoed back.
    record_.presets = record.presets;
    notify();
    notifyReplaced();
}

void PresetsController::receiveMenuChoice(int preset) {
    choose(preset);
}

}  // namespace dsp_panel
