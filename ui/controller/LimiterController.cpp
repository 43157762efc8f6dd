/*
 * Keeps the limiter's values in one record: a setter stores, notifies, sends and then reports an
 * edit, while a whole record from updateLimiter is reported as a replacement and not sent.
 */
#include "ui/controller/LimiterController.h"

#include <utility>

namespace dsp_panel {

LimiterController::LimiterController(std::unique_ptr<LimiterProvider> provider) : provider_(std::move(provider)) {}

void LimiterController::setAttck(double value) {
    record_.attack = value;
    notify();
    provider_->sendLimiterAttack(value);
    notifyEdited();
}

void LimiterController::setRelease(double value) {
    record_.release = value;
    notify();
    provider_->sendLimiterRelease(value);
    notifyEdited();
}

void LimiterController::setThreshold(double value) {
    record_.threshold = value;
    notify();
    provider_->sendLimiterThreshold(value);
    notifyEdited();
}

// Going through the setters sends each default and reports three edits, one per value.
void LimiterController::reset() {
    const LimiterModel defaults;
    setAttck(defaults.attack);
    setRelease(defaults.release);
    setThreshold(defaults.threshold);
    notify();
}

void LimiterController::updateLimiter(const LimiterModel& record) {
    record_ = record;
    notify();
    notifyReplaced();
}

}  // namespace dsp_panel
