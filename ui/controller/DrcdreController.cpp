/*
 * Keeps the DRC/DRE record and passes on changes to its five parameters. A setter updates the
 * record before it notifies, so listeners read the new value, then sends that one value and
 * reports the edit.
 */
#include "ui/controller/DrcdreController.h"

#include <utility>

namespace dsp_panel {

DrcdreController::DrcdreController(std::unique_ptr<DRCDRCProvider> provider) : provider_(std::move(provider)) {}

void DrcdreController::setAttackTime(double value) {
    record_.attack = value;
    notify();
    provider_->sendDrcdreAttack(value);
    notifyEdited();
}

void DrcdreController::setRelease(double value) {
    record_.release = value;
    notify();
    provider_->sendDrcdreRelease(value);
    notifyEdited();
}

void DrcdreController::setThreshold(double value) {
    record_.threshold = value;
    notify();
    provider_->sendDrcdreThreshold(value);
    notifyEdited();
}

void DrcdreController::setRatio(double value) {
    record_.ratio = value;
    notify();
    provider_->sendDrcdreRatio(value);
    notifyEdited();
}

void DrcdreController::setDepth(double value) {
    record_.depth = value;
    notify();
    provider_->sendDrcdreDepth(value);
    notifyEdited();
}

// Takes the values from a freshly built model and runs them through the setters: five sends and
// five edit reports, attack first and depth last.
void DrcdreController::reset() {
    const DRCDRCModel defaults;
    setAttackTime(defaults.attack);
    setRelease(defaults.release);
    setThreshold(defaults.threshold);
    setRatio(defaults.ratio);
    setDepth(defaults.depth);
    notify();
}

// Sends nothing, and reports a replacement so that it is not taken for an edit.
void DrcdreController::updateDrcdre(const DRCDRCModel& record) {
    record_ = record;
    notify();
    notifyReplaced();
}

}  // namespace dsp_panel
