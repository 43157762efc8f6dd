/*
 * Holds the volume record, passes the user's changes on to the provider and takes over the records
 * the provider delivers, telling the listeners after each.
 */
#include "ui/controller/VolumeController.h"

#include "ui/controller/SliderImageController.h"
#include "ui/util/Headroom.h"
#include "ui/util/ImageUtil.h"

#include <algorithm>
#include <cmath>

#include <utility>

namespace dsp_panel {

VolumeController::VolumeController(std::unique_ptr<VolumeProvider> provider) : provider_(std::move(provider)) {
    provider_->setReceiver(this);
}

void VolumeController::onInit() {
    // The second picture is requested when the first has arrived, so the single notify follows
    // both.
    ImageUtil::getImage(SliderImageController::kThumbImagePath, lifetimeContext(), [this](const QImage&) {
        ImageUtil::getImage(SliderImageController::kTrackImagePath, lifetimeContext(),
                            [this](const QImage&) { notify(); });
    });
}

// On 0.5 dB steps, -3.3 is -6.6 steps, rounds to -7 and is held as -3.5.
void VolumeController::setVolume(double volume) {
    // A refused edit still notifies, so a view that has already moved can show the unchanged
    // record again.
    if (!mayEdit()) {
        notify();
        return;
    }
    // The device keeps the volume in 0.5 dB steps: the panel holds what the device will hold.
    record_.volume = std::clamp(std::round(volume / headroom::kVolumeStep) * headroom::kVolumeStep,
                                headroom::kMinVolume, headroom::kMaxVolume);
    notify();
    provider_->sendVolume(volume);
    notifyEdited();
}

void VolumeController::receive(const Volume& record) {
    record_ = record;
    notify();
    notifyReplaced();
}

}  // namespace dsp_panel
