#include "ui/controller/LimiterController.h"

#include <utility>

namespace dsp_panel {

LimiterController::LimiterController(std::unique_ptr<LimiterProvider> provider) : provider_(std::move(provider)) {}

void LimiterController::setAttck(double value) {
    record_.attack = value;
    notify();
    provider_->sendLimiterAttack(value);
}

void LimiterController::setRelease(double value) {
    record_.release = value;
    notify();
    provider_->sendLimiterRelease(value);
}

void LimiterController::setThreshold(double value) {
    record_.threshold = value;
    notify();
    provider_->sendLimiterThreshold(value);
}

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
}

}  // namespace dsp_panel
