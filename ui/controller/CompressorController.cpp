/*
 * Keeps the compressor's record and passes changes on. Each setter stores the value before
 * notifying, so a listener that reads the record sees the new one, then sends that single
 * parameter and reports an edit.
 */
#include "ui/controller/CompressorController.h"

#include <utility>

namespace dsp_panel {

CompressorController::CompressorController(std::unique_ptr<CompressorProvider> provider)
    : provider_(std::move(provider)) {}

void CompressorController::setAttck(double value) {
    record_.attack = value;
    notify();
    provider_->sendCompressorAttack(value);
    notifyEdited();
}

void CompressorController::setRelease(double value) {
    record_.release = value;
    notify();
    provider_->sendCompressorRelease(value);
    notifyEdited();
}

void CompressorController::setThreshold(double value) {
    record_.threshold = value;
    notify();
    provider_->sendCompressorThreshold(value);
    notifyEdited();
}

void CompressorController::setRatio(double value) {
    record_.ratio = value;
    notify();
    provider_->sendCompressorRatio(value);
    notifyEdited();
}

// Goes through the setters, so each of the four parameters is sent and reported as its own edit.
void CompressorController::reset() {
    const CompressorModel defaults;
    setAttck(defaults.attack);
    setRelease(defaults.release);
    setThreshold(defaults.threshold);
    setRatio(defaults.ratio);
    notify();
}

// Takes over a whole record without sending it, and reports a replacement rather than an edit.
void CompressorController::updateCompressor(const CompressorModel& record) {
    record_ = record;
    notify();
    notifyReplaced();
}

}  // namespace dsp_panel
