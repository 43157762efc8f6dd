#include "ui/controller/CompressorController.h"

#include <utility>

namespace dsp_panel {

CompressorController::CompressorController(std::unique_ptr<CompressorProvider> provider)
    : provider_(std::move(provider)) {}

void CompressorController::setAttck(double value) {
    record_.attack = value;
    notify();
    provider_->sendCompressorAttack(value);
}

void CompressorController::setRelease(double value) {
    record_.release = value;
    notify();
    provider_->sendCompressorRelease(value);
}

void CompressorController::setThreshold(double value) {
    record_.threshold = value;
    notify();
    provider_->sendCompressorThreshold(value);
}

void CompressorController::setRatio(double value) {
    record_.ratio = value;
    notify();
    provider_->sendCompressorRatio(value);
}

void CompressorController::reset() {
    const CompressorModel defaults;
    setAttck(defaults.attack);
    setRelease(defaults.release);
    setThreshold(defaults.threshold);
    setRatio(defaults.ratio);
    notify();
}

void CompressorController::updateCompressor(const CompressorModel& record) {
    record_ = record;
    notify();
}

}  // namespace dsp_panel
